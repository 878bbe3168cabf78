#pragma once

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/Packet.hpp>
#include <SFML/Network/UdpSocket.hpp>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "net/NetConnection.h"

// A peer-to-peer layer over one local UDP socket. `connect` sends a CONNECT_REQUEST; the
// remote peer answers with a CONNECT_CONFIRM (and its own request), so two peers that both
// call `update` regularly end up with one confirmed connection to each other. Every other
// datagram is data and is queued, whole, in the inbox of the connection it came from.
// Main thread only; the socket is non-blocking, so nothing here waits (beyond a failing
// send's short retries). Not copyable.
class NetPeer {
public:
    static constexpr unsigned short defaultPort = 25565;
    // Requests from strangers open at most this many connections (confirmed or not) at a
    // time; more are dropped unanswered until unconfirmed ones expire. `connect` itself is
    // not limited.
    static constexpr std::size_t maxIncomingConnections = 64;
    // A connection opened for a stranger's request that is still unconfirmed after this
    // many seconds is closed: an honest peer answers within milliseconds.
    static constexpr double unconfirmedLifetime = 5.0;
    // Data repeats the request to unconfirmed connections at most this often, seconds.
    static constexpr double resendInterval = 0.25;
    // Datagrams handled by one `update` at most; the rest wait for the next, so a flood
    // cannot keep the caller inside `update`.
    static constexpr int maxDatagramsPerUpdate = 4096;

    NetPeer();
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    void bind();  // bind(defaultPort)
    // Opens a new non-blocking socket on `port`, or on any free port (with a line saying
    // which) when that one is taken. Connections made before keep their old socket.
    void bind(unsigned short port);

    // Resolves `address` (dotted notation or host name) and connects as below.
    NetConnection* connect(const std::string& address, unsigned short port);
    // Same; spelled out because a literal would otherwise convert to both kinds of address.
    NetConnection* connect(const char* address, unsigned short port) {
        return connect(std::string(address), port);
    }
    // Creates an unconfirmed connection and sends it a request. Null, with nothing sent,
    // when the peer is not bound, the address is invalid, or it names this peer itself
    // through 127.0.0.1 (which prints an error line).
    NetConnection* connect(const sf::IpAddress& address, unsigned short port);

    // Closes expired connections, then receives and handles the datagrams waiting on the
    // socket (up to maxDatagramsPerUpdate). Call it regularly.
    void update();
    // Handles one received datagram as `update` does; apart from the socket receive so
    // datagrams can be fed in directly. One shorter than its 4-byte type is dropped.
    void handleDatagram(const sf::Packet& datagram, const sf::IpAddress& sender, unsigned short senderPort);

    // The first connection with `id`, or null.
    NetConnection* getConnection(int id) const;
    // Empties the inbox of every connection.
    void clearInboxes();

    std::vector<NetConnection*> connections;  // in creation order; owned, deleted with the peer
    sf::UdpSocket* socket = nullptr;          // null until `bind`; owned
    int connectionCount = 0;                  // connections made so far; the last id handed out
    // The time in seconds that expiry and the resend pace go by; tests may replace it.
    std::function<double()> clock;
    unsigned long long refusedRequests = 0;  // strangers' requests dropped at the connection bound

private:
    void onRequest(const sf::IpAddress& sender, unsigned short senderPort);
    void onConfirm(const sf::IpAddress& sender, unsigned short senderPort);
    void onData(const sf::Packet& datagram, const sf::IpAddress& sender, unsigned short senderPort);
    // Deletes incoming connections left unconfirmed past their lifetime.
    void expireUnconfirmed();

    double lastResend = -1e300;  // clock() at the last round of repeated requests

    // Sockets replaced by a later `bind`, kept open because older connections still send
    // through them. Owned; deleted with the peer, after the connections.
    std::vector<sf::UdpSocket*> retiredSockets;
};

// The program's one network peer. Constructed unbound before main; opens no socket until
// `bind` is called.
extern NetPeer netPeer;
