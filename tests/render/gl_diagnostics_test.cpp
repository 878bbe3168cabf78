/*
 * Checks the quaternion helpers against hand-written axes and glm products, and the GL error check
 * against errors raised on purpose. The rotation tests need no window; the error test uses the GL
 * fixture because it needs a live context.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>

#include "gl_fixture.h"
#include "render/GLDiagnostics.h"

namespace {

// Compares with a tolerance, since the axes come from float sines and cosines.
void expectAxes(const glm::quat& q, glm::vec3 x, glm::vec3 y, glm::vec3 z) {
    glm::vec3 ax, ay, az;
    rotatedAxes(q, ax, ay, az);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ax[i], x[i], 1e-6f);
        EXPECT_NEAR(ay[i], y[i], 1e-6f);
        EXPECT_NEAR(az[i], z[i], 1e-6f);
    }
}

TEST(RotationHelpers, AxesOfEulerAnglesAboutZ) {
    // The expected axes are the rows of the rotation matrix, not its columns: for a quarter turn x
    // becomes (0, -1, 0), where the rotated x axis itself would be (0, 1, 0).
    const float t = 0.3f;
    struct Case {
        float angle;
        glm::vec3 x, y;
    } cases[] = {
        {0.f, {1, 0, 0}, {0, 1, 0}},
        {static_cast<float>(M_PI / 2), {0, -1, 0}, {1, 0, 0}},
        {t, {std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}},
    };
    for (const Case& c : cases) expectAxes(eulerQuat({0, 0, c.angle}), c.x, c.y, {0, 0, 1});
    const glm::quat identity = eulerQuat(glm::vec3(0.f));
    EXPECT_EQ(identity, glm::quat(1, 0, 0, 0));
}

TEST(RotationHelpers, EulerOrderIsYThenXThenZ) {
    const glm::vec3 a(0.4f, -0.7f, 1.1f);
    // With quaternion products the rightmost factor acts first, so a vector is turned about z,
    // then x, then y.
    const glm::quat want = glm::angleAxis(a.y, glm::vec3(0, 1, 0)) * glm::angleAxis(a.x, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(a.z, glm::vec3(0, 0, 1));
    const glm::quat got = eulerQuat(a);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f);
    EXPECT_EQ(combineAxes({2, 3, 4}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), glm::vec3(2, 3, 4));
}

using GLErrorTest = GLFixture;

// Mesa keeps one pending error at a time, so one error is what a test can rely on.
TEST_F(GLErrorTest, ChecksDrainTheQueueAndOffMeansUntouched) {
    setGLErrorChecks(true);
    glEnable(0xFFFF);  // invalid enumeration
    testing::internal::CaptureStdout();
    // The first call prints and removes the error, so the second finds nothing and the line
    // appears once.
    checkGLError("X");
    checkGLError("X");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error X: invalid enumerant\n");

    setGLErrorChecks(false);
    glEnable(0xFFFF);
    testing::internal::CaptureStdout();
    checkGLError("Y");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Reading the error also clears it, so it does not reach the next test.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM));  // still pending
}

}  // namespace
