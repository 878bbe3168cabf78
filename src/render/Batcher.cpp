// The immediate-mode triangle batcher: CPU-side vertex transform and batching, one upload
// and one draw call per batch.
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "render/GHandler.h"

void GHandler::setTransMatrix(const glm::mat4& m) {
    transMatrix = m;
    glUniformMatrix4fv(programs.uniforms().transMatrix, 1, GL_FALSE, glm::value_ptr(m));
}

void GHandler::setRotMatrix(const glm::mat4& m) {
    if (m == rotMatrix) return;
    rotMatrix = m;
    glUniformMatrix4fv(programs.uniforms().rotMatrix, 1, GL_FALSE, glm::value_ptr(m));
}

void GHandler::bindTextureSlot(int slot) {
    if (slot == slots.bound() || !validSlot(slot)) return;
    if (batching) flush();
    slots.bind(slot);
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
    if (cpuBatch.empty()) return;
    if (colourPass) clearFrame();  // may turn the batch's first quad into the clear
    if (cpuBatch.empty()) return;
    // The vertices carry their colours; the batch as a whole is not tinted.
    programs.uploadMulCol(glm::vec4(1.f));

    const std::vector<Triangle>& batched = cpuBatch.triangles();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batched.size() * sizeof(Triangle)), batched.data(),
                 GL_STATIC_DRAW);
    pointVertexAttributes();
    if (wholePixelBatch) glDisable(GL_MULTISAMPLE);
    const bool unblended = opaqueBatch && blendOn;
    if (unblended) glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * batched.size()));
    if (wholePixelBatch) glEnable(GL_MULTISAMPLE);
    if (unblended) glEnable(GL_BLEND);
    ++drawCalls;
    if (depthTestOn) depthDirty = true;
    cpuBatch.clear();
}

void GHandler::drawBuffer(GLuint buffer, int triangleCount, const glm::mat4& trans, const glm::mat4& rot) {
    // Triangles batched so far are drawn first: in their order, and with the matrices they
    // were meant for.
    flush();
    if (colourPass) clearFrame();
    const glm::mat4 previousTrans = transMatrix, previousRot = rotMatrix;
    setTransMatrix(trans);
    setRotMatrix(rot);
    if (triangleCount > 0) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        programs.uploadMulCol(cpuBatch.currentColor());
        pointVertexAttributes();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangleCount) * 3);
        ++drawCalls;
        if (depthTestOn) depthDirty = true;
    }
    // Geometry batched after, up to the next reset, keeps the matrices it had.
    setTransMatrix(previousTrans);
    setRotMatrix(previousRot);
}
