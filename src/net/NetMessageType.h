#pragma once

#include <SFML/Config.hpp>

// The first field of every datagram: a 32-bit signed integer in network byte order.
// Any value other than these two marks application data.
enum NetMessageType : sf::Int32 {
    CONNECT_REQUEST = 0,  // the sender wants a connection; nothing follows
    CONNECT_CONFIRM = 1,  // answer to a request; nothing follows
};
