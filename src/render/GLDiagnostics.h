#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

// Drains the GL error queue, printing "Error <label>: <GLU text>" per error, oldest first.
// Does nothing at all (not even a query) while checks are off.
void checkGLError(const std::string& label);
void setGLErrorChecks(bool enabled);
bool glErrorChecksEnabled();
// For literal labels: builds no string while checks are off, so frames allocate nothing.
inline void checkGLError(const char* label) {
    if (glErrorChecksEnabled()) checkGLError(std::string(label));
}

// Ry * Rx * Rz from angles in radians.
glm::quat eulerQuat(const glm::vec3& angles);
// The unit axes turned by the inverse of q.
void rotatedAxes(const glm::quat& q, glm::vec3& axisX, glm::vec3& axisY, glm::vec3& axisZ);
// v.x*axisX + v.y*axisY + v.z*axisZ.
glm::vec3 combineAxes(const glm::vec3& v, const glm::vec3& axisX, const glm::vec3& axisY,
                      const glm::vec3& axisZ);
