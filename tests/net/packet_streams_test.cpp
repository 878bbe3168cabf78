#include <gtest/gtest.h>

#include "net/PacketStreams.h"

namespace {

TEST(PacketStreamsTest, VectorsAndQuaternionsRoundTripInComponentOrder) {
    sf::Packet packet;
    packet << glm::vec3(1.f, 2.f, 3.f) << glm::quat(4.f, 5.f, 6.f, 7.f);  // glm takes w first

    float x = 0.f, y = 0.f, z = 0.f;
    sf::Packet raw = packet;
    ASSERT_TRUE(raw >> x >> y >> z);
    EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(1.f, 2.f, 3.f));
    float qx = 0.f, qy = 0.f, qz = 0.f, qw = 0.f;
    ASSERT_TRUE(raw >> qx >> qy >> qz >> qw);
    EXPECT_EQ(qx, 5.f);  // x, y, z first, w last
    EXPECT_EQ(qy, 6.f);
    EXPECT_EQ(qz, 7.f);
    EXPECT_EQ(qw, 4.f);

    glm::vec3 v(0.f);
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    ASSERT_TRUE(packet >> v >> q);
    EXPECT_EQ(v, glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(q, glm::quat(4.f, 5.f, 6.f, 7.f));
    EXPECT_TRUE(packet.endOfPacket());
}

TEST(PacketStreamsTest, ShortPacketLeavesTargetUntouchedAndFails) {
    sf::Packet packet;
    packet << 1.f << 2.f;  // two floats: too few for either
    sf::Packet forVector = packet;
    glm::vec3 v(9.f);
    EXPECT_FALSE(forVector >> v);
    EXPECT_EQ(v, glm::vec3(9.f));

    packet << 3.f;  // three: a vec3 but not a quaternion
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    EXPECT_FALSE(packet >> q);
    EXPECT_EQ(q, glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace
