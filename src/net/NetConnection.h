#pragma once

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/Packet.hpp>
#include <SFML/Network/UdpSocket.hpp>
#include <cstddef>
#include <memory>
#include <queue>

// One remote peer: an address and port plus whether it has answered the handshake.
// There is no reliability or ordering; `inbox` holds data datagrams as they arrived.
// Created and owned by NetPeer (or by whoever constructs one directly). Not copyable.
class NetConnection {
public:
    // Sends through `socket`, which is not owned and must outlive this connection.
    explicit NetConnection(sf::UdpSocket* socket);
    // Sends through a socket of its own, bound to any free port and non-blocking.
    NetConnection();
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Sends `packet` to (`address`, `port`). A non-blocking socket may refuse for a moment,
    // so the send is tried up to `sendAttempts` times with `sendRetryPause` between tries;
    // returns false when it never went through, or there is no socket or no valid address.
    bool send(sf::Packet& packet);

    // True when this connection's remote end is (`senderAddress`, `senderPort`).
    bool matches(const sf::IpAddress& senderAddress, unsigned short senderPort) const;

    // Pushes a copy of `datagram` to the back of the inbox. A full inbox (`inboxLimit`
    // datagrams or `inboxByteLimit` bytes) first drops its oldest, counting them in
    // `dropped`; the first drop says so on standard error. Nobody may read an inbox for a
    // long time, and a sender must not grow it without end.
    void queue(const sf::Packet& datagram);

    static constexpr std::size_t inboxLimit = 4096;
    static constexpr std::size_t inboxByteLimit = 1 << 20;
    static constexpr int sendAttempts = 5;
    static constexpr int sendRetryPauseMs = 1;  // milliseconds; bounds a failing send to ~4 ms

    int id = 0;                    // 1 for the peer's first connection, then 2, 3 ...; 0 until set
    bool confirmed = false;        // the remote side has answered the handshake
    std::queue<sf::Packet> inbox;  // data datagrams, type field included, oldest at the front
    sf::UdpSocket* socket;         // sends through this: the peer's (not owned) or `ownSocket`
    unsigned short port = 0;       // remote port
    sf::IpAddress address = sf::IpAddress::None;  // remote IPv4 address
    unsigned long long dropped = 0;               // datagrams dropped from the front of a full inbox
    bool incoming = false;  // made by the peer for a stranger's request, not by `connect`
    double openedAt = 0.0;  // the peer's clock at creation, seconds

private:
    std::size_t inboxBytes = 0;                // bytes of the datagrams in `inbox`, as `queue` counts them
    std::unique_ptr<sf::UdpSocket> ownSocket;  // only set by the constructor without arguments
};
