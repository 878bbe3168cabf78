// The peer under hostile or careless traffic: strangers' requests, data nobody reads, and a
// flood of random and well-formed datagrams on loopback.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/NetMessageType.h"
#include "net/NetPeer.h"
#include "net/udp_remote.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

const sf::IpAddress loopback(127, 0, 0, 1);

sf::Packet typed(sf::Int32 type) {
    sf::Packet packet;
    packet << type;
    return packet;
}

// Sends a bare message type from `from` to the peer on `port`.
sf::Socket::Status sendType(sf::UdpSocket& from, sf::Int32 type, unsigned short port) {
    sf::Packet packet = typed(type);
    return from.send(packet, loopback, port);
}

// A bound peer whose clock the test moves by hand.
struct ClockedPeer {
    ClockedPeer() {
        peer.clock = [this] { return now; };
        peer.bind(sf::Socket::AnyPort);
    }
    NetPeer peer;
    double now = 1000.0;
};

std::size_t incomingCount(const NetPeer& peer) {
    std::size_t count = 0;
    for (const NetConnection* c : peer.connections) count += c->incoming ? 1 : 0;
    return count;
}

// Each request from a new source port made a connection that never went away.
TEST(NetFloodTest, StrangersRequestsAreBoundedAndUnansweredOnesExpire) {
    ClockedPeer clocked;
    NetPeer& peer = clocked.peer;
    CaptureStdout();
    CaptureStderr();
    for (unsigned short port = 20000; port < 21000; ++port)
        peer.handleDatagram(typed(CONNECT_REQUEST), loopback, port);
    GetCapturedStdout();
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(peer.connections.size(), NetPeer::maxIncomingConnections);
    EXPECT_EQ(peer.refusedRequests, 1000 - NetPeer::maxIncomingConnections);
    EXPECT_EQ(err, "Too many incoming connections; dropping requests from new senders\n");

    // One of them answers and stays; the others expire once their lifetime has passed.
    peer.handleDatagram(typed(CONNECT_CONFIRM), loopback, 20005);
    clocked.now += NetPeer::unconfirmedLifetime;
    peer.update();
    EXPECT_EQ(peer.connections.size(), NetPeer::maxIncomingConnections);
    clocked.now += 0.1;
    peer.update();
    ASSERT_EQ(peer.connections.size(), 1u);
    EXPECT_EQ(peer.connections[0]->port, 20005);
    EXPECT_TRUE(peer.connections[0]->confirmed);

    // A connection made by connect is the application's: it never expires.
    CaptureStdout();
    NetConnection* mine = peer.connect(loopback, 21000);
    peer.handleDatagram(typed(CONNECT_REQUEST), loopback, 21001);
    GetCapturedStdout();
    clocked.now += 60.0;
    peer.update();
    ASSERT_EQ(peer.connections.size(), 2u);
    EXPECT_EQ(peer.connections[1], mine);
}

// Every data datagram repeated the request to every unconfirmed connection.
TEST(NetFloodTest, RepeatedRequestsArePacedWhateverTheData) {
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    ClockedPeer clocked;
    NetPeer& peer = clocked.peer;
    CaptureStdout();
    ASSERT_NE(peer.connect(loopback, remote.port()), nullptr);
    GetCapturedStdout();
    ASSERT_EQ(remote.nextType(), CONNECT_REQUEST);

    for (int i = 0; i < 300; ++i) peer.handleDatagram(typed(7), loopback, 1);
    EXPECT_EQ(remote.countWaiting(), 1);
    clocked.now += NetPeer::resendInterval;
    for (int i = 0; i < 300; ++i) peer.handleDatagram(typed(7), loopback, 1);
    EXPECT_EQ(remote.countWaiting(), 1);
}

// Inboxes nobody reads grew without end.
TEST(NetFloodTest, FullInboxDropsItsOldestAndSaysSo) {
    ClockedPeer clocked;
    NetPeer& peer = clocked.peer;
    CaptureStdout();
    NetConnection* known = peer.connect(loopback, 20000);
    GetCapturedStdout();
    known->confirmed = true;

    struct Case {
        const char* name;
        std::size_t payload;  // bytes after the type
        std::size_t sent;
        std::size_t kept;
    };
    const Case cases[] = {
        {"many small", 0, NetConnection::inboxLimit + 10, NetConnection::inboxLimit},
        {"few large", 60000, 100, NetConnection::inboxByteLimit / 60004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clearInboxes();
        known->dropped = 0;
        CaptureStderr();
        for (std::size_t i = 0; i < c.sent; ++i) {
            sf::Packet datagram = typed(static_cast<sf::Int32>(100 + i));
            const std::string payload(c.payload, 'x');
            datagram.append(payload.data(), payload.size());
            peer.handleDatagram(datagram, loopback, 20000);
        }
        const std::string err = GetCapturedStderr();
        ASSERT_EQ(known->inbox.size(), c.kept);
        EXPECT_EQ(known->dropped, c.sent - c.kept);
        // The newest are kept, in order.
        sf::Int32 type = 0;
        sf::Packet front = known->inbox.front();
        ASSERT_TRUE(front >> type);
        EXPECT_EQ(type, static_cast<sf::Int32>(100 + c.sent - c.kept));
        EXPECT_EQ(err, "Inbox of connection 1 (127.0.0.1:20000) is full; dropping its oldest datagrams\n");
    }
}

// Resident memory of this process in bytes, from /proc; 0 where there is none.
long residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * 4096;
}

// 100 000 datagrams from 200 sockets: random bytes, requests, confirmations and data, with
// nobody reading the inboxes. An honest remote that joined before keeps getting answers.
TEST(NetFloodTest, PeerUnderAFloodKeepsAnsweringWithBoundedMemory) {
    NetPeer peer;
    peer.bind(sf::Socket::AnyPort);
    const unsigned short peerPort = peer.socket->getLocalPort();

    // The honest remote joins and confirms, so its connection is permanent.
    UdpRemote honest;
    ASSERT_TRUE(honest.bound);
    CaptureStdout();
    CaptureStderr();
    ASSERT_EQ(sendType(honest.socket, CONNECT_REQUEST, peerPort), sf::Socket::Done);
    peer.update();
    ASSERT_EQ(honest.nextType(), CONNECT_REQUEST);
    ASSERT_EQ(honest.nextType(), CONNECT_CONFIRM);
    ASSERT_EQ(sendType(honest.socket, CONNECT_CONFIRM, peerPort), sf::Socket::Done);

    std::vector<std::unique_ptr<sf::UdpSocket>> flooders;
    for (int i = 0; i < 200; ++i) {
        flooders.push_back(std::make_unique<sf::UdpSocket>());
        ASSERT_EQ(flooders.back()->bind(sf::Socket::AnyPort), sf::Socket::Done);
        flooders.back()->setBlocking(false);
    }
    std::mt19937 random(12);
    const long residentBefore = residentBytes();
    int answered = 0;
    for (int sent = 0; sent < 100000; ++sent) {
        sf::UdpSocket& flooder = *flooders[random() % flooders.size()];
        std::string bytes(random() % 200, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        switch (random() % 4) {
            case 0:
                break;  // random bytes as they are
            case 1:
                bytes = std::string("\0\0\0\0", 4);
                break;
            case 2:
                bytes = std::string("\0\0\0\1", 4);
                break;
            default:
                bytes.replace(0, std::min<std::size_t>(bytes.size(), 4), "\0\0\0\7", 4);
                break;
        }
        flooder.send(bytes.data(), bytes.size(), loopback, peerPort);  // a full buffer drops it
        if (sent % 200 == 0) peer.update();
        if (sent % 10000 == 9999) {
            // Still answering: the honest remote's request is confirmed.
            ASSERT_EQ(sendType(honest.socket, CONNECT_REQUEST, peerPort), sf::Socket::Done);
            for (int tries = 0; tries < 100; ++tries) {
                peer.update();
                const sf::Int32 type = honest.nextType(sf::milliseconds(20));
                if (type == CONNECT_CONFIRM) {
                    ++answered;
                    break;
                }
            }
        }
    }
    peer.update();
    GetCapturedStdout();
    GetCapturedStderr();
    EXPECT_EQ(answered, 10);
    EXPECT_LE(incomingCount(peer), NetPeer::maxIncomingConnections);
    for (const NetConnection* c : peer.connections) {
        EXPECT_LE(c->inbox.size(), NetConnection::inboxLimit);
    }
    // 64 full inboxes would be 64 MiB; random floods stay far below it.
    EXPECT_LT(residentBytes() - residentBefore, 96L << 20);
}

}  // namespace
