/*
 * Runs NetPeer and NetConnection over real UDP sockets on loopback: binding, handshake, delivery
 * into inboxes, lookup by id, rebinding and failing sends. Where several peers talk, they are
 * bound to free ports, one connects, and pollUntil calls update on them in turn until the expected
 * state is reached. Where the far end must stay passive, a UdpRemote takes its place and the test
 * reads which message types reached it, or hands datagrams straight to handleDatagram without a
 * socket. Stdout is captured around calls that print, and one capture has to end before the next
 * begins.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>

#include "net/NetMessageType.h"
#include "net/NetPeer.h"
#include "net/PacketStreams.h"
#include "net/udp_remote.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

const sf::IpAddress loopback(127, 0, 0, 1);

// Updates the peers in order until `done` holds. Loopback delivers at once, so this normally
// takes a round or two; the bound turns a lost datagram into a failure instead of a hang.
template <typename Done>
bool pollUntil(std::initializer_list<NetPeer*> peers, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the clock, so a state reached in the last round still counts
    // as success, and one that already holds returns true without any update.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        for (NetPeer* peer : peers) peer->update();
        std::this_thread::yield();
    }
    return true;
}

// Binds to a port the system picks, so parallel test runs never collide.
unsigned short bindAnywhere(NetPeer& peer) {
    peer.bind(sf::Socket::AnyPort);
    // AnyPort is only a request for some free port; the number others must connect to exists once
    // bind has run.
    return peer.socket->getLocalPort();
}

// The type goes in first because the receiving side reads it from the front of the datagram; the
// payload follows directly.
sf::Packet dataPacket(sf::Int32 type, const glm::vec3& payload) {
    sf::Packet packet;
    packet << type << payload;
    return packet;
}

// Matching on the port alone is enough because the peers in these tests share the loopback
// address. Returns null when no connection has that port.
NetConnection* connectionTo(const NetPeer& peer, unsigned short port) {
    for (NetConnection* c : peer.connections)
        if (c->port == port) return c;
    return nullptr;
}

// The program's peer exists from start-up but must not hold a port until asked to bind.
TEST(NetPeerTest, GlobalPeerStartsUnbound) {
    // netPeer is a process-wide global, so these checks hold only while no other test in the same
    // process binds it or connects through it.
    EXPECT_EQ(netPeer.socket, nullptr);
    EXPECT_TRUE(netPeer.connections.empty());
    EXPECT_EQ(netPeer.connectionCount, 0);
}

TEST(NetPeerTest, HandshakeConfirmsBothSidesWhoeverConnects) {
    NetPeer a, b;
    const unsigned short portA = bindAnywhere(a);
    const unsigned short portB = bindAnywhere(b);

    CaptureStdout();
    NetConnection* toA = b.connect("127.0.0.1", portA);
    // The null and size checks come first so that a failed connect or a still empty list ends in a
    // timeout, not in a bad access.
    const bool settled = pollUntil({&a, &b}, [&] {
        return toA && toA->confirmed && a.connections.size() == 1 && a.connections[0]->confirmed;
    });
    // The capture ends before the first ASSERT: an ASSERT that fails leaves the test at once, and
    // a capture still open would break the next CaptureStdout.
    const std::string out = GetCapturedStdout();

    ASSERT_NE(toA, nullptr);
    ASSERT_TRUE(settled);
    const std::string atA = "127.0.0.1:" + std::to_string(portA);
    const std::string atB = "127.0.0.1:" + std::to_string(portB);
    EXPECT_EQ(out, "Connecting to " + atA + "\n" +                // b asks
                       "Connecting to " + atB + "\n" +            // a asks back, and confirms
                       "Connection to " + atA + " confirmed\n" +  // b sees a's confirmation
                       "Connection to " + atB + " confirmed\n");  // a sees b's
    for (NetPeer* peer : {&a, &b}) {
        ASSERT_EQ(peer->connections.size(), 1u);
        // Ids are counted per peer, so both ends call their single connection 1.
        EXPECT_EQ(peer->connections[0]->id, 1);
        EXPECT_EQ(peer->connectionCount, 1);
        EXPECT_EQ(peer->connections[0]->address, loopback);
        EXPECT_EQ(peer->connections[0]->socket, peer->socket);
    }
    EXPECT_EQ(a.connections[0]->port, portB);
    EXPECT_EQ(toA->port, portA);
}

TEST(NetPeerTest, TakenPortFallsBackToAFreeOne) {
    // Holding a port the system picked guarantees that it is taken, whatever else runs on the
    // machine. The holder must stay alive until peer.bind has been tried.
    sf::UdpSocket holder;
    ASSERT_EQ(holder.bind(sf::Socket::AnyPort), sf::Socket::Done);
    const unsigned short taken = holder.getLocalPort();

    NetPeer peer;
    CaptureStdout();
    peer.bind(taken);
    const std::string out = GetCapturedStdout();

    ASSERT_NE(peer.socket, nullptr);
    const unsigned short got = peer.socket->getLocalPort();
    EXPECT_NE(got, 0);
    EXPECT_NE(got, taken);
    // The comparison is exact, so nothing else may reach stdout. SFML reports its own bind failure
    // through sf::err, which goes to stderr by default.
    EXPECT_EQ(out, "Bound to port " + std::to_string(got) + " instead.\n");
    // SFML sockets start out blocking, so the fallback path has to switch that off as well.
    EXPECT_FALSE(peer.socket->isBlocking());
}

TEST(NetPeerTest, SecondPeerOnTheDefaultPortFallsBack) {
    NetPeer first, second;
    CaptureStdout();
    first.bind();  // takes the default port unless another program already holds it
    const std::string firstOut = GetCapturedStdout();
    const unsigned short firstPort = first.socket->getLocalPort();
    // No output means the first bind got the port it asked for. Otherwise another program holds
    // the default port, and in both cases it is taken by the time the second peer binds.
    if (firstOut.empty())
        EXPECT_EQ(firstPort, NetPeer::defaultPort);
    else
        EXPECT_EQ(firstOut, "Bound to port " + std::to_string(firstPort) + " instead.\n");

    CaptureStdout();
    second.bind();
    const std::string out = GetCapturedStdout();
    const unsigned short got = second.socket->getLocalPort();
    EXPECT_NE(got, NetPeer::defaultPort);
    EXPECT_EQ(out, "Bound to port " + std::to_string(got) + " instead.\n");
}

TEST(NetPeerTest, ConnectingToItselfIsRefused) {
    NetPeer peer;
    const unsigned short port = bindAnywhere(peer);
    CaptureStdout();
    NetConnection* self = peer.connect("127.0.0.1", port);
    const std::string out = GetCapturedStdout();
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(out, "Error: Attempted to bind socket to self\n");
    EXPECT_TRUE(peer.connections.empty());
    EXPECT_EQ(peer.connectionCount, 0);
}

TEST(NetPeerTest, ConnectNeedsABoundPeerAndAValidAddress) {
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    NetPeer unbound;
    // The target is a live socket, which leaves the missing bind as the only reason for the
    // refusal.
    EXPECT_EQ(unbound.connect(loopback, remote.socket.getLocalPort()), nullptr);

    NetPeer peer;
    bindAnywhere(peer);
    EXPECT_EQ(peer.connect(sf::IpAddress::None, remote.socket.getLocalPort()), nullptr);
    EXPECT_TRUE(peer.connections.empty());
    EXPECT_EQ(peer.connectionCount, 0);
}

TEST(NetPeerTest, DataLandsAtTheBackOfItsSendersInbox) {
    NetPeer a, b, c;
    const unsigned short portA = bindAnywhere(a);
    const unsigned short portB = bindAnywhere(b);
    const unsigned short portC = bindAnywhere(c);
    CaptureStdout();
    NetConnection* bToA = b.connect(loopback, portA);
    NetConnection* cToA = c.connect(loopback, portA);
    const bool settled = pollUntil({&a, &b, &c}, [&] {
        // The size is checked before indexing. All four ends must be confirmed before data flows,
        // because data arriving at a peer makes it repeat requests to its unconfirmed connections.
        return a.connections.size() == 2 && a.connections[0]->confirmed && a.connections[1]->confirmed &&
               bToA->confirmed && cToA->confirmed;
    });
    GetCapturedStdout();
    ASSERT_TRUE(settled);

    sf::Packet first = dataPacket(7, {1.f, 2.f, 3.f});
    sf::Packet second = dataPacket(8, {4.f, 5.f, 6.f});
    sf::Packet third = dataPacket(9, {7.f, 8.f, 9.f});
    ASSERT_TRUE(bToA->send(first));
    ASSERT_TRUE(cToA->send(second));
    ASSERT_TRUE(bToA->send(third));

    // The order of a.connections depends on whose request arrived first, so the senders are told
    // apart by port and not by index.
    NetConnection* fromB = connectionTo(a, portB);
    NetConnection* fromC = connectionTo(a, portC);
    ASSERT_NE(fromB, nullptr);
    ASSERT_NE(fromC, nullptr);
    // Only a needs updating, as the three datagrams have already been sent. Summing both inboxes
    // accepts them in any interleaving of the two senders.
    ASSERT_TRUE(pollUntil({&a}, [&] { return fromB->inbox.size() + fromC->inbox.size() == 3; }));

    ASSERT_EQ(fromB->inbox.size(), 2u);
    ASSERT_EQ(fromC->inbox.size(), 1u);
    // Reading moves a packet's read position, so the test extracts from a copy and leaves the one
    // in the inbox untouched.
    sf::Packet back = fromB->inbox.back();  // whole datagram, type first
    sf::Int32 type = 0;
    glm::vec3 payload(0.f);
    ASSERT_TRUE(back >> type >> payload);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(payload, glm::vec3(7.f, 8.f, 9.f));
    EXPECT_TRUE(back.endOfPacket());
    sf::Packet front = fromB->inbox.front();
    ASSERT_TRUE(front >> type);
    EXPECT_EQ(type, 7);
    sf::Packet fromCPacket = fromC->inbox.front();
    ASSERT_TRUE(fromCPacket >> type);
    EXPECT_EQ(type, 8);
    EXPECT_TRUE(bToA->inbox.empty());

    // fromB and fromC are used again below, so clearing must empty the inboxes but keep the
    // connections themselves.
    a.clearInboxes();
    EXPECT_TRUE(fromB->inbox.empty());
    EXPECT_TRUE(fromC->inbox.empty());
}

// An unconfirmed connection is asked again whenever any data arrives.
TEST(NetPeerTest, DataRepeatsTheRequestToUnconfirmedConnections) {
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    NetPeer peer;
    bindAnywhere(peer);
    CaptureStdout();
    NetConnection* waiting = peer.connect(loopback, remote.socket.getLocalPort());
    GetCapturedStdout();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(remote.nextType(), CONNECT_REQUEST);

    peer.handleDatagram(dataPacket(5, {}), loopback, 1);  // from a stranger: dropped, but still asks
    EXPECT_EQ(remote.nextType(), CONNECT_REQUEST);
    EXPECT_TRUE(waiting->inbox.empty());
    EXPECT_FALSE(waiting->confirmed);
    EXPECT_EQ(peer.connections.size(), 1u);
}

TEST(NetPeerTest, GetConnectionFindsOnlyHandedOutIds) {
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    NetPeer peer;
    bindAnywhere(peer);
    CaptureStdout();
    NetConnection* first = peer.connect(loopback, remote.socket.getLocalPort());
    NetConnection* second = peer.connect(loopback, remote.socket.getLocalPort());
    GetCapturedStdout();
    // Ids start at 1, so 0 and -1 lie below the range and 3 is one past the last id handed out.
    // Both connections have the same target, so only the id separates them.
    const struct {
        int id;
        NetConnection* expected;
    } cases[] = {{0, nullptr}, {1, first}, {2, second}, {3, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(peer.getConnection(c.id), c.expected);
    }
}

TEST(NetPeerTest, DatagramShorterThanTheTypeIsDropped) {
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    const unsigned short remotePort = remote.socket.getLocalPort();
    NetPeer peer;
    bindAnywhere(peer);
    CaptureStdout();
    NetConnection* known = peer.connect(loopback, remotePort);
    GetCapturedStdout();
    known->confirmed = true;  // so data sends nothing back

    // Type 2 spelled out byte by byte; the first four bytes are the smallest datagram with a type.
    const char bytes[] = {0, 0, 0, 2};
    // Walks up to the boundary: sizes 0 to 3 cannot hold the 4-byte type and leave the inbox
    // empty, while size 4 is a complete datagram without payload and is kept.
    for (std::size_t size = 0; size <= 4; ++size) {
        SCOPED_TRACE(size);
        sf::Packet datagram;
        datagram.append(bytes, size);
        // The second port belongs to no connection, so strangers' short datagrams are covered too.
        // The sum is an int and is cast back because a braced list needs a single type; 65535
        // would wrap to 0.
        for (const unsigned short senderPort : {remotePort, static_cast<unsigned short>(remotePort + 1)}) {
            CaptureStdout();
            peer.handleDatagram(datagram, loopback, senderPort);
            EXPECT_EQ(GetCapturedStdout(), "");
        }
        // Each size is delivered twice, but at size 4 only the copy from the known port is stored,
        // hence 1 and not 2.
        EXPECT_EQ(known->inbox.size(), size == 4 ? 1u : 0u);
        EXPECT_EQ(peer.connections.size(), 1u);
        peer.clearInboxes();
    }

    // The same through the socket: a 3-byte datagram, then a valid one to know both arrived.
    ASSERT_EQ(remote.socket.send(bytes + 1, 3, loopback, peer.socket->getLocalPort()), sf::Socket::Done);
    sf::Packet valid = dataPacket(3, {});
    ASSERT_EQ(remote.socket.send(valid, loopback, peer.socket->getLocalPort()), sf::Socket::Done);
    ASSERT_TRUE(pollUntil({&peer}, [&] { return !known->inbox.empty(); }));
    EXPECT_EQ(known->inbox.size(), 1u);
    // The matching size shows that the datagram kept is the valid one and not the 3-byte one.
    EXPECT_EQ(known->inbox.front().getDataSize(), valid.getDataSize());
}

TEST(NetPeerTest, RebindKeepsOlderConnectionsSending) {
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    NetPeer peer;
    bindAnywhere(peer);
    sf::UdpSocket* firstSocket = peer.socket;
    CaptureStdout();
    NetConnection* early = peer.connect(loopback, remote.socket.getLocalPort());
    GetCapturedStdout();
    ASSERT_EQ(remote.nextType(), CONNECT_REQUEST);

    bindAnywhere(peer);
    // Comparing the pointers is meaningful only if the first socket is still alive; a freed one
    // could have its address reused. The older connection goes on sending through it.
    EXPECT_NE(peer.socket, firstSocket);
    EXPECT_EQ(early->socket, firstSocket);
    sf::Packet again;
    again << static_cast<sf::Int32>(CONNECT_REQUEST);
    EXPECT_TRUE(early->send(again));
    EXPECT_EQ(remote.nextType(), CONNECT_REQUEST);
}

TEST(NetConnectionTest, SendGivesUpInsteadOfLooping) {
    // The socket is on the test's stack and declared before the connection, so it outlives it; the
    // connection only borrows it.
    sf::UdpSocket socket;
    ASSERT_EQ(socket.bind(sf::Socket::AnyPort), sf::Socket::Done);
    UdpRemote remote;
    ASSERT_TRUE(remote.bound);

    NetConnection connection(&socket);
    connection.address = loopback;
    connection.port = remote.socket.getLocalPort();
    sf::Packet tooLarge;  // no datagram can carry it, so every attempt fails
    // One byte over SFML's limit makes UdpSocket::send fail on size alone, independent of the
    // network.
    const std::string filler(sf::UdpSocket::MaxDatagramSize + 1, 'x');
    tooLarge.append(filler.data(), filler.size());
    EXPECT_FALSE(connection.send(tooLarge));

    sf::Packet small = dataPacket(4, {});
    connection.address = sf::IpAddress::None;
    EXPECT_FALSE(connection.send(small));
    // Address and port are valid here, so the null socket alone must make send return false.
    NetConnection noSocket(nullptr);
    noSocket.address = loopback;
    noSocket.port = remote.socket.getLocalPort();
    EXPECT_FALSE(noSocket.send(small));
}

TEST(NetConnectionTest, WithoutASocketItMakesItsOwn) {
    // Unlike passing nullptr, which leaves the connection without a socket, the default
    // constructor creates one. The non-zero local port shows that it is bound before anything is
    // sent.
    NetConnection own;
    ASSERT_NE(own.socket, nullptr);
    EXPECT_NE(own.socket->getLocalPort(), 0);
    EXPECT_FALSE(own.socket->isBlocking());

    UdpRemote remote;
    ASSERT_TRUE(remote.bound);
    own.address = loopback;
    own.port = remote.socket.getLocalPort();
    sf::Packet request;
    request << static_cast<sf::Int32>(CONNECT_REQUEST);
    EXPECT_TRUE(own.send(request));
    EXPECT_EQ(remote.nextType(), CONNECT_REQUEST);
}

}  // namespace
