// Drives a bound peer with arbitrary datagrams and calls. Every sender is 127.0.0.1 on a port
// this program owns (two stand-in remotes, or the peer itself), so replies never leave it.
//
// Input: a sequence of operations, each one byte followed by its arguments:
//   0 e        connect to endpoint e
//   1 e n ...  hand the next n bytes to handleDatagram as if sent by endpoint e
//   2 e n ...  send the next n bytes from endpoint e over loopback (self sends to itself)
//   3          update
//   4          clearInboxes
//   5 i        getConnection(i); read the front of its inbox as type, vec3 and quaternion
// Endpoints: e % 3 picks remote 0, remote 1 or the peer's own port.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>

#include "net/NetPeer.h"
#include "net/PacketStreams.h"

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;

    bool done() const { return pos >= size; }
    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }
};

const sf::IpAddress loopback(127, 0, 0, 1);
sf::UdpSocket* remotes[2];  // live for the whole run

void drain(sf::UdpSocket& socket) {
    char buffer[sf::UdpSocket::MaxDatagramSize];
    std::size_t received = 0;
    sf::IpAddress from;
    unsigned short fromPort = 0;
    while (socket.receive(buffer, sizeof buffer, received, from, fromPort) == sf::Socket::Done) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(nullptr);  // the peer's status lines would flood the log
    for (sf::UdpSocket*& remote : remotes) {
        remote = new sf::UdpSocket();
        if (remote->bind(sf::Socket::AnyPort, loopback) != sf::Socket::Done) return 1;
        remote->setBlocking(false);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NetPeer peer;
    peer.bind(sf::Socket::AnyPort);
    const unsigned short selfPort = peer.socket->getLocalPort();
    auto portOf = [&](std::uint8_t e) {
        e %= 3;
        return e == 2 ? selfPort : remotes[e]->getLocalPort();
    };

    Input in{data, size};
    while (!in.done()) {
        const int op = in.byte() % 6;
        switch (op) {
            case 0:
                peer.connect(loopback, portOf(in.byte()));
                break;
            case 1:
            case 2: {
                const std::uint8_t e = in.byte();
                const std::size_t n = std::min<std::size_t>(in.byte(), in.size - in.pos);
                if (op == 2) {
                    sf::UdpSocket* from = e % 3 == 2 ? peer.socket : remotes[e % 3];
                    from->send(in.data + in.pos, n, loopback, selfPort);
                } else {
                    sf::Packet datagram;
                    datagram.append(in.data + in.pos, n);
                    peer.handleDatagram(datagram, loopback, portOf(e));
                }
                in.pos += n;
                break;
            }
            case 3:
                peer.update();
                break;
            case 4:
                peer.clearInboxes();
                break;
            case 5: {
                NetConnection* c = peer.getConnection(static_cast<std::int8_t>(in.byte()));
                if (c && !c->inbox.empty()) {
                    sf::Packet front = c->inbox.front();
                    sf::Int32 type = 0;
                    glm::vec3 v(0.f);
                    glm::quat q(1.f, 0.f, 0.f, 0.f);
                    front >> type >> v >> q;
                    c->inbox.pop();
                }
                break;
            }
        }
    }
    for (sf::UdpSocket* remote : remotes) drain(*remote);
    return 0;
}
