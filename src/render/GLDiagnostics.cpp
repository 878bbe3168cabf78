/*
 * Reports queued GL errors behind a program-wide switch and holds stateless rotation helpers, of
 * which rotatedAxes followed by combineAxes turns a vector by the inverse of a quaternion.
 */
#include "render/GLDiagnostics.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <iostream>

namespace {
bool checksDisabled = false;
}

void checkGLError(const std::string& label) {
    if (checksDisabled) return;
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        const GLubyte* text = gluErrorString(code);
        // GLU gives null for a code it does not know, and a null char pointer must not reach the
        // stream.
        std::cout << "Error " << label << ": " << (text ? reinterpret_cast<const char*>(text) : "") << '\n';
    }
}

void setGLErrorChecks(bool enabled) {
    checksDisabled = !enabled;
}

bool glErrorChecksEnabled() {
    return !checksDisabled;
}

glm::quat eulerQuat(const glm::vec3& angles) {
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    // Each rotate multiplies on the right, so a vector turned by q goes through z first, then x,
    // then y.
    q = glm::rotate(q, angles.y, glm::vec3(0.f, 1.f, 0.f));
    q = glm::rotate(q, angles.x, glm::vec3(1.f, 0.f, 0.f));
    q = glm::rotate(q, angles.z, glm::vec3(0.f, 0.f, 1.f));
    return q;
}

void rotatedAxes(const glm::quat& q, glm::vec3& axisX, glm::vec3& axisY, glm::vec3& axisZ) {
    // v * q rotates v by the inverse of q.
    axisX = glm::vec3(1.f, 0.f, 0.f) * q;
    axisY = glm::vec3(0.f, 1.f, 0.f) * q;
    axisZ = glm::vec3(0.f, 0.f, 1.f) * q;
}

glm::vec3 combineAxes(const glm::vec3& v, const glm::vec3& axisX, const glm::vec3& axisY,
                      const glm::vec3& axisZ) {
    return v.z * axisZ + v.y * axisY + v.x * axisX;
}
