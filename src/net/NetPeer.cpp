/*
 * Runs a small connection handshake over one UDP socket and sorts incoming data into
 * per-connection inboxes. `update` first expires stale connections, then passes each received
 * datagram to `handleDatagram`, which picks a handler by the leading type. When A connects to B, B
 * opens its own connection and sends both a request and a confirm; A finds its existing connection
 * and only confirms, so the exchange ends. `bind` must come before `connect` or `update` can do
 * anything.
 */
#include "net/NetPeer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>

#include "net/NetMessageType.h"

NetPeer netPeer;

namespace {

constexpr std::size_t typeSize = 4;  // bytes of the leading message type

// Reads the message type from the first four bytes (network byte order) without touching the
// packet's read position. False when the datagram is too short to hold one.
bool readType(const sf::Packet& datagram, sf::Int32& type) {
    if (datagram.getDataSize() < typeSize) return false;
    unsigned char bytes[typeSize];
    std::memcpy(bytes, datagram.getData(), typeSize);
    // Built byte by byte, so the host's byte order does not matter: 0, 0, 0, 1 gives 1, a
    // CONNECT_CONFIRM.
    const sf::Uint32 value = (sf::Uint32(bytes[0]) << 24) | (sf::Uint32(bytes[1]) << 16) |
                             (sf::Uint32(bytes[2]) << 8) | sf::Uint32(bytes[3]);
    std::memcpy(&type, &value, typeSize);
    return true;
}

sf::Packet typedPacket(NetMessageType type) {
    sf::Packet packet;
    // The cast selects the 32-bit integer form, which SFML writes in network byte order, as
    // `readType` expects.
    packet << static_cast<sf::Int32>(type);
    return packet;
}

}  // namespace

NetPeer::NetPeer()
    : clock([] {
          // A steady clock, so changing the system time neither expires connections nor stalls
          // resends. Only differences between readings are used.
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

NetPeer::~NetPeer() {
    // Connections go first, since they hold raw pointers to the sockets deleted below.
    for (NetConnection* c : connections) delete c;
    delete socket;
    for (sf::UdpSocket* s : retiredSockets) delete s;
}

void NetPeer::bind() {
    bind(defaultPort);
}

void NetPeer::bind(unsigned short port) {
    if (socket) retiredSockets.push_back(socket);
    socket = new sf::UdpSocket();
    // The second bind runs only if the first fails, and the line is printed only if that second
    // one works.
    if (socket->bind(port) != sf::Socket::Done && socket->bind(sf::Socket::AnyPort) == sf::Socket::Done)
        std::cout << "Bound to port " << socket->getLocalPort() << " instead." << std::endl;
    socket->setBlocking(false);
}

NetConnection* NetPeer::connect(const std::string& address, unsigned short port) {
    return connect(sf::IpAddress(address), port);
}

NetConnection* NetPeer::connect(const sf::IpAddress& address, unsigned short port) {
    if (!socket || address == sf::IpAddress::None) return nullptr;
    if (address == sf::IpAddress::LocalHost && port == socket->getLocalPort()) {
        std::cout << "Error: Attempted to bind socket to self" << std::endl;
        return nullptr;
    }
    // Existing connections are not searched, so connecting twice to one address gives two entries
    // with different ids. The handlers below have to cope with such duplicates.
    NetConnection* connection = new NetConnection(socket);
    connection->address = address;
    connection->port = port;
    connections.push_back(connection);

    sf::Packet request = typedPacket(CONNECT_REQUEST);
    // The result is not checked: if the send fails the connection stays unconfirmed, and `onData`
    // repeats the request later.
    connection->send(request);
    connection->id = ++connectionCount;
    connection->openedAt = clock();
    std::cout << "Connecting to " << address.toString() << ":" << port << std::endl;
    connection->confirmed = false;
    return connection;
}

void NetPeer::update() {
    if (!socket) return;
    sf::Packet datagram;
    sf::IpAddress sender;
    unsigned short senderPort = 0;
    // Runs before receiving, so expired connections free their places for requests handled in this
    // same pass.
    expireUnconfirmed();
    // Non-blocking: anything but Done (NotReady when the queue is empty) ends the pass.
    for (int handled = 0;
         handled < maxDatagramsPerUpdate && socket->receive(datagram, sender, senderPort) == sf::Socket::Done;
         ++handled)
        handleDatagram(datagram, sender, senderPort);
}

// Deletes connections, so a pointer to an incoming, unconfirmed one may not be valid after
// `update`. Connections opened by our own `connect` call are not marked incoming and do not expire
// here.
void NetPeer::expireUnconfirmed() {
    const double now = clock();
    const auto expired = [&](NetConnection* c) {
        // With a lifetime of 5 s, one opened at 10.0 is kept at 15.0 and removed at 15.1.
        return c->incoming && !c->confirmed && now - c->openedAt > unconfirmedLifetime;
    };
    if (std::none_of(connections.begin(), connections.end(), expired)) return;
    // A partition keeps the expired pointers intact at the tail so they can be deleted;
    // `std::remove_if` would leave unspecified values there. The stable form preserves creation
    // order.
    const auto kept = std::stable_partition(connections.begin(), connections.end(),
                                            [&](NetConnection* c) { return !expired(c); });
    for (auto it = kept; it != connections.end(); ++it) delete *it;
    connections.erase(kept, connections.end());
}

void NetPeer::handleDatagram(const sf::Packet& datagram, const sf::IpAddress& sender,
                             unsigned short senderPort) {
    sf::Int32 type = 0;
    if (!readType(datagram, type)) return;
    if (type == CONNECT_REQUEST)
        onRequest(sender, senderPort);
    else if (type == CONNECT_CONFIRM)
        onConfirm(sender, senderPort);
    else
        onData(datagram, sender, senderPort);
}

// A repeated request from a known sender opens nothing new but is confirmed again, which makes up
// for a lost confirm.
void NetPeer::onRequest(const sf::IpAddress& sender, unsigned short senderPort) {
    NetConnection* found = nullptr;
    for (NetConnection* c : connections)  // the last match counts
        if (c->matches(sender, senderPort)) found = c;
    if (!found) {
        const auto incoming = std::count_if(connections.begin(), connections.end(),
                                            [](const NetConnection* c) { return c->incoming; });
        // Confirmed and unconfirmed incoming connections both count: with 63 present one more is
        // accepted, with 64 it is refused. Known senders never get this far.
        if (static_cast<std::size_t>(incoming) >= maxIncomingConnections) {
            if (refusedRequests++ == 0)
                std::cerr << "Too many incoming connections; dropping requests from new senders" << std::endl;
            return;
        }
        found = connect(sender, senderPort);  // sends our own request; null when refused
        // Set here because `connect` cannot tell who asked. From now on the connection counts
        // towards the limit and can expire.
        if (found) found->incoming = true;
    }
    if (found) {
        sf::Packet reply = typedPacket(CONNECT_CONFIRM);
        found->send(reply);
    }
}

// Confirms one waiting connection per datagram. Confirms that match no waiting connection, such as
// duplicates, are ignored.
void NetPeer::onConfirm(const sf::IpAddress& sender, unsigned short senderPort) {
    NetConnection* waiting = nullptr;
    for (NetConnection* c : connections)  // the last match counts
        if (!c->confirmed && c->matches(sender, senderPort)) waiting = c;
    if (!waiting) return;
    waiting->confirmed = true;
    std::cout << "Connection to " << sender.toString() << ":" << senderPort << " confirmed" << std::endl;
}

void NetPeer::onData(const sf::Packet& datagram, const sf::IpAddress& sender, unsigned short senderPort) {
    // Keep asking until the other side answers, but paced: a stream of data must not turn
    // into a stream of requests to every waiting connection.
    const double now = clock();
    // After a resend at 2.0 s, data at 2.1 s repeats nothing and data at 2.25 s does. The very low
    // starting value lets the first data datagram trigger a round.
    const bool resend = now - lastResend >= resendInterval;
    if (resend) lastResend = now;
    for (NetConnection* c : connections) {
        // Goes to every unconfirmed connection, not just the one the data came from.
        if (resend && !c->confirmed) {
            sf::Packet request = typedPacket(CONNECT_REQUEST);
            c->send(request);
        }
        // Data is queued even before the connection is confirmed, and each duplicate connection
        // gets its own copy. Data from an unknown sender is queued nowhere.
        if (c->matches(sender, senderPort)) c->queue(datagram);
    }
}

// `connect` does not reuse ids, so the id of an expired connection gives null rather than a newer
// peer.
NetConnection* NetPeer::getConnection(int id) const {
    for (NetConnection* c : connections)
        if (c->id == id) return c;
    return nullptr;
}

void NetPeer::clearInboxes() {
    // The private byte count is not reset here; `NetConnection::queue` zeroes it when it next
    // finds the inbox empty.
    for (NetConnection* c : connections) c->inbox = {};
}
