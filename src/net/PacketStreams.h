#pragma once

#include <SFML/Network/Packet.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Application data in packets: a vec3 as x, y, z and a quaternion as x, y, z, w, each a
// 32-bit float as the packet packs floats. A read that runs past the packet's end leaves the
// target untouched and the packet in its failed state (test it with `if (packet)`).

sf::Packet& operator<<(sf::Packet& packet, const glm::vec3& v);
sf::Packet& operator>>(sf::Packet& packet, glm::vec3& v);
sf::Packet& operator<<(sf::Packet& packet, const glm::quat& q);
sf::Packet& operator>>(sf::Packet& packet, glm::quat& q);
