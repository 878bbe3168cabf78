#version 330 core
#extension GL_ARB_explicit_uniform_location : require

// The same locations as the main program: the post pass sets these through its locations.
layout(location = 4) uniform vec4 mulCol;
layout(location = 5) uniform sampler2DArray textureMap;
uniform sampler2D col;
uniform sampler2D depth;
uniform ivec2 texSize;

in vec4 vColour;
centroid in vec3 vTexCoord;
out vec4 fragColour;

void main() {
    // The layer covers the lower-left quarter (in each direction) of the 4x target.
    vec2 window = vec2(texSize) / 4.0;
    vec2 uv = vTexCoord.xy * window / vec2(texSize);
    vec4 c = texture(col, uv);
    // A light vignette: darken towards the corners.
    vec2 d = vTexCoord.xy - vec2(0.5);
    c.rgb *= 1.0 - 0.45 * dot(d, d);
    // Keeps textureMap and depth live so their locations match the main program's.
    if (mulCol.a < 0.0) c += texture(textureMap, vec3(uv, 0.0)) + texture(depth, uv);
    fragColour = c * mulCol;
}
