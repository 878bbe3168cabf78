#include "render/FullWindowQuad.h"

#include <algorithm>
#include <cmath>

namespace {

// A channel that converts to an 8-bit value with no rounding in doubt: rasterised
// interpolation may move it by a rounding error, which must not change the stored byte.
bool exactByte(float channel) {
    const float scaled = channel * 255.f;
    return channel >= 0.f && channel <= 1.f && std::fabs(scaled - std::round(scaled)) < 1e-3f;
}

}  // namespace

bool coversWindowOpaquely(const Triangle& a, const Triangle& b, const glm::mat4& toClip, float width,
                          float height) {
    // Blending with alpha 1 (or the alpha test passing it) stores the colour itself.
    const glm::vec4 fill = a.v[0].color;
    if (fill.a != 1.f || !exactByte(fill.r) || !exactByte(fill.g) || !exactByte(fill.b)) return false;
    glm::vec2 ndc[2][3];
    const Triangle* pair[2] = {&a, &b};
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = pair[t]->v[k];
            // Untextured exactly as the fragment shader decides it.
            if (v.color != fill || v.texCoord.x > -0.5f || v.texCoord.y > -0.5f) return false;
            const glm::vec4 clip = toClip * glm::vec4(v.position, 1.f);
            if (clip.w != 1.f || clip.z < -1.f || clip.z > 1.f) return false;
            ndc[t][k] = glm::vec2(clip);
        }
    // Each corner lies on or beyond the window's edge, the six corners use two x and two y
    // values, and each triangle leaves out one corner of the rectangle, opposite corners:
    // the two halves of the rectangle along one diagonal, which holds the window.
    const float x0 = std::min({ndc[0][0].x, ndc[0][1].x, ndc[0][2].x});
    const float x1 = std::max({ndc[0][0].x, ndc[0][1].x, ndc[0][2].x});
    const float y0 = std::min({ndc[0][0].y, ndc[0][1].y, ndc[0][2].y});
    const float y1 = std::max({ndc[0][0].y, ndc[0][1].y, ndc[0][2].y});
    // Within a twentieth of a pixel of the edge counts as on it (the projection's float
    // arithmetic lands there); every sample point lies at least an eighth inside.
    const float slackX = 0.1f / width, slackY = 0.1f / height;
    if (!(x0 <= slackX - 1.f && x1 >= 1.f - slackX && y0 <= slackY - 1.f && y1 >= 1.f - slackY)) return false;
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 p = ndc[t][k];
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
            seen |= 1 << ((p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0));
        }
        // Culling keeps only counter-clockwise triangles in window space.
        const glm::vec2 e1 = ndc[t][1] - ndc[t][0], e2 = ndc[t][2] - ndc[t][0];
        if (e1.x * e2.y - e1.y * e2.x <= 0.f) return false;
        int corners = 0;
        for (int c = 0; c < 4; ++c) corners += (seen >> c) & 1;
        if (corners != 3) return false;
        for (int c = 0; c < 4; ++c)
            if (!((seen >> c) & 1)) missing[t] = c;
    }
    return (missing[0] ^ missing[1]) == 3;  // corners 0 and 3, or 1 and 2
}
