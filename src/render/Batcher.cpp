// The immediate-mode triangle batcher: CPU-side vertex transform and batching, one upload
// and one draw call per batch.
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "render/GHandler.h"
#include "render/GLDiagnostics.h"

void GHandler::translate(float x, float y, float z) {
    translation += glm::vec3(x, y, z);
}

void GHandler::rotate(float angle) {
    if (angle == 0.f) return;
    batchRotation += angle;
    rotatedAxes(eulerQuat(glm::vec3(0.f, 0.f, batchRotation)), basisX, basisY, basisZ);
}

void GHandler::setPivot(float x, float y) {
    pivot = {x, y};
}

void GHandler::setTexCoord(float u, float v) {
    texCoord = {u, v, 0.f};
}

void GHandler::setTexCoord(float u, float v, float layer) {
    texCoord = {u, v, layer};
}

void GHandler::setDrawColor(float r, float g, float b, float a) {
    const glm::vec4 c(r, g, b, a);
    if (c != drawColor) {
        glUniform4f(currentMulColLoc, r, g, b, a);
        checkGLError("D Init");
    }
    drawColor = c;
}

void GHandler::setTransMatrix(const glm::mat4& m) {
    transMatrix = m;
    glUniformMatrix4fv(currentTransMatrixLoc, 1, GL_FALSE, glm::value_ptr(m));
}

void GHandler::setRotMatrix(const glm::mat4& m) {
    if (m == rotMatrix) return;
    rotMatrix = m;
    glUniformMatrix4fv(currentRotMatrixLoc, 1, GL_FALSE, glm::value_ptr(m));
}

void GHandler::bindTextureSlot(int slot) {
    if (slot == boundTextureSlot) return;
    // Slot -1 or past 63 would index outside textureSlots.
    if (!validSlot(slot)) return;
    if (batching) flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textureSlots[slot]);
    boundTextureSlot = slot;
}

void GHandler::addVertex(float x, float y, float z) {
    Vertex& v = pending[pendingCount];
    if (batchRotation != 0.f) {
        const glm::vec3 d(x - pivot.x, y - pivot.y, z);
        v.position = glm::vec3(pivot, 0.f) + translation + combineAxes(d, basisX, basisY, basisZ);
    } else {
        v.position = glm::vec3(x, y, z) + translation;
    }
    v.texCoord = texCoord;
    v.normal = glm::vec3(0.f);
    v.color = drawColor;
    if (pendingCount == 2) {
        pendingCount = 0;
        // A triangle that cannot change a pixel is left out of the colour pass; the pick
        // pass still draws it, so clicks reach the same elements.
        if (skipInvisible && pending[0].color.a == 0.f && pending[1].color.a == 0.f && v.color.a == 0.f)
            return;
        triangles.push_back(Triangle{{pending[0], pending[1], pending[2]}});
    } else {
        ++pendingCount;
    }
}

void GHandler::pointVertexAttributes() {
    constexpr GLsizei stride = sizeof(Vertex);
    struct Attribute {
        GLuint index;
        GLint components;
        std::size_t offset;
    };
    // The fourth components of 8 and 11 read the next field: the shaders ignore them.
    static constexpr Attribute attributes[] = {{0, 3, offsetof(Vertex, position)},
                                               {8, 4, offsetof(Vertex, texCoord)},
                                               {3, 4, offsetof(Vertex, color)},
                                               {11, 4, offsetof(Vertex, normal)}};
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.index);
        glVertexAttribPointer(a.index, a.components, GL_FLOAT, GL_TRUE, stride,
                              reinterpret_cast<const void*>(a.offset));
    }
}

void GHandler::flush() {
    if (triangles.empty()) return;
    if (colourPass) clearFrame();  // may turn the batch's first quad into the clear
    if (triangles.empty()) return;
    const glm::vec4 saved = drawColor;
    setDrawColor(1.f, 1.f, 1.f, 1.f);
    drawColor = saved;

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Triangle)),
                 triangles.data(), GL_STATIC_DRAW);
    pointVertexAttributes();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * triangles.size()));
    ++drawCallCount;
    if (depthTestOn) depthDirty = true;
    triangles.clear();
}

void GHandler::beginOwnDraw() {
    flush();
    if (colourPass) clearFrame();
}

void GHandler::endOwnDraw() {
    ++drawCallCount;
    if (depthTestOn) depthDirty = true;
}
