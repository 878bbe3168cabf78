#include "net/NetConnection.h"

#include <SFML/System/Sleep.hpp>

NetConnection::NetConnection(sf::UdpSocket* socket) : socket(socket) {}

NetConnection::NetConnection() : socket(nullptr), ownSocket(std::make_unique<sf::UdpSocket>()) {
    ownSocket->bind(sf::Socket::AnyPort);
    ownSocket->setBlocking(false);
    socket = ownSocket.get();
}

bool NetConnection::send(sf::Packet& packet) {
    // An unresolved address has no destination (the OS would take its 0.0.0.0 as this host).
    if (!socket || address == sf::IpAddress::None)
        return false;
    for (int attempt = 1; attempt <= sendAttempts; ++attempt) {
        if (socket->send(packet, address, port) == sf::Socket::Done)
            return true;
        if (attempt < sendAttempts)
            sf::sleep(sf::milliseconds(sendRetryPauseMs));
    }
    return false;
}

bool NetConnection::matches(const sf::IpAddress& senderAddress, unsigned short senderPort) const {
    return address == senderAddress && port == senderPort;
}
