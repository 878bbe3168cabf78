#version 330 core
#extension GL_ARB_explicit_uniform_location : require

// Uniform locations are fixed so that the post program shares them with the main one.
layout(location = 0) uniform mat4 projMatrix;
layout(location = 1) uniform mat4 viewMatrix;
layout(location = 2) uniform mat4 transMatrix;
layout(location = 3) uniform mat4 rotMatrix;

layout(location = 0) in vec3 position;
layout(location = 8) in vec4 texCoord;   // u, v, layer; (-1, -1, -1) = untextured
layout(location = 3) in vec4 colour;
layout(location = 11) in vec4 normal;

out vec4 vColour;
// Centroid: multisampled edge pixels must not extrapolate u, v into the next cell.
centroid out vec3 vTexCoord;
out vec3 vNormal;

void main() {
    vColour = colour;
    vTexCoord = texCoord.xyz;
    vNormal = mat3(rotMatrix) * normal.xyz;
    gl_Position = projMatrix * viewMatrix * transMatrix * rotMatrix * vec4(position, 1.0);
}
