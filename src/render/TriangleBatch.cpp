/*
 * Turns a stream of points into finished triangles. Each point is turned about the pivot if an
 * angle is set, moved by the offset and stored with the present texture coordinate and colour;
 * three gather in pending before they go to done. Transform changes affect later vertices only,
 * even within a triangle.
 */
#include "render/TriangleBatch.h"

#include <algorithm>

#include "render/GLDiagnostics.h"

void TriangleBatch::rotate(float angle) {
    if (angle == 0.f) return;
    angleSum += angle;
    // Rebuilt from the summed angle rather than by turning the previous axes, so their rounding
    // errors do not pile up.
    rotatedAxes(eulerQuat(glm::vec3(0.f, 0.f, angleSum)), basisX, basisY, basisZ);
}

void TriangleBatch::addVertex(float x, float y, float z) {
    Vertex& v = pending[pendingN];
    if (angleSum != 0.f) {
        const glm::vec3 d(x - pivot.x, y - pivot.y, z);
        v.position = glm::vec3(pivot, 0.f) + offset + combineAxes(d, basisX, basisY, basisZ);
    } else {
        v.position = glm::vec3(x, y, z) + offset;
    }
    v.texCoord = texCoord;
    v.normal = glm::vec3(0.f);
    v.color = color;
    if (pendingN == 2) {
        // Reset before the skip test, so that a dropped triangle also leaves the next one starting
        // at corner 0.
        pendingN = 0;
        if (skipInvisible && pending[0].color.a == 0.f && pending[1].color.a == 0.f && v.color.a == 0.f)
            return;
        done.push_back(Triangle{{pending[0], pending[1], pending[2]}});
    } else {
        ++pendingN;
    }
}

void TriangleBatch::dropFront(std::size_t count) {
    done.erase(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(std::min(count, done.size())));
}

void TriangleBatch::reset() {
    offset = glm::vec3(0.f);
    angleSum = 0.f;
    basisX = {1.f, 0.f, 0.f};
    basisY = {0.f, 1.f, 0.f};
    basisZ = {0.f, 0.f, 1.f};
    pivot = glm::vec2(0.f);
    texCoord = glm::vec3(0.f);
    color = glm::vec4(0.f, 0.f, 0.f, 1.f);
    skipInvisible = false;
    pendingN = 0;
    done.clear();
}
