#version 330 core
#extension GL_ARB_explicit_uniform_location : require

layout(location = 4) uniform vec4 mulCol;
layout(location = 5) uniform sampler2DArray textureMap;

in vec4 vColour;
centroid in vec3 vTexCoord;
out vec4 fragColour;

void main() {
    vec4 c = vColour * mulCol;
    // Untextured shapes carry u = v = -1; whole-image sprites carry layer -1 but real u, v.
    bool textured = vTexCoord.x > -0.5 || vTexCoord.y > -0.5;
    if (textured)
        c *= texture(textureMap, vec3(vTexCoord.xy, max(vTexCoord.z, 0.0)));
    fragColour = c;
}
