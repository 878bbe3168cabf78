#pragma once

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/Packet.hpp>
#include <SFML/Network/SocketSelector.hpp>
#include <SFML/Network/UdpSocket.hpp>

// A plain UDP socket standing for the far side of a connection, read with a bounded wait,
// so a test that expects a datagram fails instead of hanging when none comes.
struct UdpRemote {
    UdpRemote() { bound = socket.bind(sf::Socket::AnyPort) == sf::Socket::Done; }
    unsigned short port() const { return socket.getLocalPort(); }
    // The type of the next datagram within `wait`, or -1.
    sf::Int32 nextType(sf::Time wait = sf::seconds(5)) {
        sf::SocketSelector selector;
        selector.add(socket);
        if (!selector.wait(wait)) return -1;
        sf::Packet packet;
        sf::IpAddress from;
        unsigned short fromPort = 0;
        sf::Int32 type = -1;
        if (socket.receive(packet, from, fromPort) != sf::Socket::Done || !(packet >> type)) return -1;
        return type;
    }
    // Datagrams waiting now, each read within 50 ms.
    int countWaiting() {
        int count = 0;
        while (nextType(sf::milliseconds(50)) != -1) ++count;
        return count;
    }

    sf::UdpSocket socket;
    bool bound = false;
};
