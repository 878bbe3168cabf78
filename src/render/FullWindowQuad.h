#pragma once

#include <glm/glm.hpp>

#include "render/Vertex.h"

// True when triangles a and b, taken to clip space by `toClip`, are an opaque, untextured
// quad covering the whole window of windowWidth x windowHeight pixels, drawn by blending or
// the alpha test without the depth test: drawing them then equals clearing to their colour.
bool coversWindowOpaquely(const Triangle& a, const Triangle& b, const glm::mat4& toClip, float windowWidth,
                          float windowHeight);
