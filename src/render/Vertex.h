#pragma once

#include <glm/glm.hpp>

// One corner as the shaders read it: 52 bytes, unpadded, uploaded as is.
struct Vertex {
    glm::vec3 position{0.f};  // layer units after the batch transform
    glm::vec3 texCoord{0.f};  // u, v, texture-array layer; (-1,-1,-1) = untextured
    glm::vec3 normal{0.f};
    glm::vec4 color{1.f};  // r, g, b, a in 0..1
};

// Three corners in emission order (counter-clockwise on screen).
struct Triangle {
    Vertex v[3];
};

static_assert(sizeof(Vertex) == 52, "Vertex must match the attribute layout");
static_assert(sizeof(Triangle) == 156, "Triangle must be three packed vertices");
