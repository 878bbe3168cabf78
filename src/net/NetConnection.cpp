#include "net/NetConnection.h"

#include <SFML/System/Sleep.hpp>
#include <algorithm>
#include <iostream>

NetConnection::NetConnection(sf::UdpSocket* shared) : socket(shared) {}

NetConnection::NetConnection() : socket(nullptr), ownSocket(std::make_unique<sf::UdpSocket>()) {
    ownSocket->bind(sf::Socket::AnyPort);
    ownSocket->setBlocking(false);
    socket = ownSocket.get();
}

bool NetConnection::send(sf::Packet& packet) {
    // An unresolved address has no destination (the OS would take its 0.0.0.0 as this host).
    if (!socket || address == sf::IpAddress::None) return false;
    for (int attempt = 1; attempt <= sendAttempts; ++attempt) {
        if (socket->send(packet, address, port) == sf::Socket::Done) return true;
        if (attempt < sendAttempts) sf::sleep(sf::milliseconds(sendRetryPauseMs));
    }
    return false;
}

void NetConnection::queue(const sf::Packet& datagram) {
    // The reader pops or clears the inbox directly, unseen: the byte count is exact again
    // whenever the inbox is empty, and until then errs towards dropping early.
    if (inbox.empty()) inboxBytes = 0;
    while (!inbox.empty() &&
           (inbox.size() >= inboxLimit || inboxBytes + datagram.getDataSize() > inboxByteLimit)) {
        const std::size_t size = inbox.front().getDataSize();
        inboxBytes -= std::min(size, inboxBytes);
        inbox.pop();
        if (inbox.empty()) inboxBytes = 0;
        if (dropped++ == 0)
            std::cerr << "Inbox of connection " << id << " (" << address.toString() << ":" << port
                      << ") is full; dropping its oldest datagrams" << std::endl;
    }
    // A fresh copy so a reader starts at the type, whatever was read from `datagram`; filled
    // in place since a packet has no move and would be copied twice.
    inbox.emplace();
    inbox.back().append(datagram.getData(), datagram.getDataSize());
    inboxBytes += datagram.getDataSize();
}

bool NetConnection::matches(const sf::IpAddress& senderAddress, unsigned short senderPort) const {
    return address == senderAddress && port == senderPort;
}
