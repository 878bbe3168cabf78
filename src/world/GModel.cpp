#include "world/GModel.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>

#include "render/GHandler.h"
#include "world/ModelMesh.h"

GModel::GModel() {
    glGenBuffers(1, &vertexBuffer);
}

GModel::GModel(GLuint buffer) : vertexBuffer(buffer) {}

void GModel::load(const std::string& path) {
    triangles.clear();
    const std::size_t numbers = loadModelMesh(path, triangles);
    std::cout << numbers << std::endl;
    if (triangles.empty()) std::cout << "Model " << path << " holds no triangle" << std::endl;
    uploaded = false;
}

float GModel::radius() const {
    float largest = 0.f;
    for (const Triangle& t : triangles)
        for (const Vertex& v : t.v) largest = std::max(largest, glm::length(v.position));
    return largest;
}

void GModel::draw(GHandler& handler) {
    if (texSlot >= 0) gHandler.bindTextureSlot(texSlot);
    gHandler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    drawShape(handler);
}

void GModel::upload() {
    uploaded = true;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Triangle)),
                 triangles.data(), GL_STATIC_DRAW);
    uploadedCount = static_cast<int>(triangles.size());
    if (releaseAfterUpload) std::vector<Triangle>().swap(triangles);
}

void GModel::drawShape(GHandler&) {
    // Triangles batched so far are drawn first: in their order, and with the matrices they
    // were meant for rather than the model's.
    gHandler.beginOwnDraw();
    const glm::mat4 previousTrans = gHandler.transMatrix, previousRot = gHandler.rotMatrix;
    gHandler.setTransMatrix(glm::translate(glm::mat4(1.f), position));
    gHandler.setRotMatrix(glm::mat4_cast(glm::inverse(orientation)));

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (!uploaded) upload();
    if (uploadedCount > 0) {
        // A flush leaves "mulCol" white whatever drawColor says; the mesh is coloured by it.
        glUniform4fv(gHandler.currentMulColLoc, 1, glm::value_ptr(gHandler.drawColor));
        gHandler.pointVertexAttributes();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uploadedCount) * 3);
        gHandler.endOwnDraw();
    }

    // Geometry batched after the model, up to the next reset, keeps the matrices it had.
    gHandler.setTransMatrix(previousTrans);
    gHandler.setRotMatrix(previousRot);
}
