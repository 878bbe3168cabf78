/*
 * Packs and unpacks glm vectors and quaternions component by component, each reader taking the
 * components in the order its writer put them.
 */
#include "net/PacketStreams.h"

sf::Packet& operator<<(sf::Packet& packet, const glm::vec3& v) {
    return packet << v.x << v.y << v.z;
}

sf::Packet& operator>>(sf::Packet& packet, glm::vec3& v) {
    float x = 0.f, y = 0.f, z = 0.f;
    // A packet that has failed stays failed, so one test after the last read covers them all.
    if (packet >> x >> y >> z) v = glm::vec3(x, y, z);
    return packet;
}

sf::Packet& operator<<(sf::Packet& packet, const glm::quat& q) {
    return packet << q.x << q.y << q.z << q.w;
}

sf::Packet& operator>>(sf::Packet& packet, glm::quat& q) {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;
    if (packet >> x >> y >> z >> w) {
        // Field by field: the argument order of glm's constructor depends on its configuration.
        q.x = x;
        q.y = y;
        q.z = z;
        q.w = w;
    }
    return packet;
}
