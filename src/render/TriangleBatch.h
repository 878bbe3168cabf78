#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "render/Vertex.h"

// The CPU side of the batcher, free of GL: the running transform (translation, rotation
// about a pivot), the texture coordinate and colour given to the next vertex, and the
// triangles assembled from the vertices added so far. GHandler owns one, uploads its
// triangles and draws them; the batch itself can be filled and read without a context.
class TriangleBatch {
public:
    void translate(float x, float y, float z) { offset += glm::vec3(x, y, z); }
    // Adds `angle` (radians, counter-clockwise on screen) to the rotation about the pivot;
    // 0 leaves everything as it is.
    void rotate(float angle);
    void setPivot(float x, float y) { pivot = {x, y}; }
    void setTexCoord(float u, float v, float layer) { texCoord = {u, v, layer}; }
    void setColor(const glm::vec4& c) { color = c; }
    // Transforms the point and stores it with the present texture coordinate and colour;
    // every third vertex completes a triangle.
    void addVertex(float x, float y, float z);
    // While on, a triangle whose three corners have alpha 0 is dropped: used where such a
    // triangle cannot change a pixel.
    void setSkipInvisible(bool skip) { skipInvisible = skip; }

    const std::vector<Triangle>& triangles() const { return done; }
    bool empty() const { return done.empty(); }
    std::size_t size() const { return done.size(); }
    // Drops the finished triangles; vertices towards the next triangle stay.
    void clear() { done.clear(); }
    // Drops the first `count` finished triangles.
    void dropFront(std::size_t count);
    void reserve(std::size_t count) { done.reserve(count); }
    // Back to the state of a new batch, keeping the triangles' storage.
    void reset();

    glm::vec3 translation() const { return offset; }
    float rotation() const { return angleSum; }
    glm::vec4 currentColor() const { return color; }
    glm::vec3 currentTexCoord() const { return texCoord; }
    // Vertices waiting for the rest of their triangle, 0..2.
    int pendingCount() const { return pendingN; }
    const Vertex& pendingVertex(int i) const { return pending[i]; }

private:
    glm::vec3 offset{0.f};
    float angleSum = 0.f;  // radians about z
    glm::vec3 basisX{1.f, 0.f, 0.f}, basisY{0.f, 1.f, 0.f}, basisZ{0.f, 0.f, 1.f};
    glm::vec2 pivot{0.f};
    glm::vec3 texCoord{0.f};
    glm::vec4 color{0.f, 0.f, 0.f, 1.f};
    bool skipInvisible = false;
    Vertex pending[3];
    int pendingN = 0;
    std::vector<Triangle> done;
};
