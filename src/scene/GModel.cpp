/*
 * Keeps a triangle mesh in memory and draws it from a vertex buffer. Loading only fills the
 * triangle list and clears the uploaded flag; the next drawShape, called directly or through draw,
 * copies the list into the buffer before drawing from it.
 */
#include "scene/GModel.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>

#include "render/GHandler.h"
#include "scene/ModelMesh.h"

GModel::GModel() : ownsBuffer(true) {
    glGenBuffers(1, &vertexBuffer);
}

GModel::~GModel() {
    if (ownsBuffer && vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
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
    if (texSlot >= 0) handler.bindTextureSlot(texSlot);
    handler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
    drawShape(handler);
}

void GModel::upload() {
    uploaded = true;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(Triangle)),
                 triangles.data(), GL_STATIC_DRAW);
    // The count is kept apart from the list, so a mesh whose triangles the next line releases
    // still draws.
    uploadedCount = static_cast<int>(triangles.size());
    // Swapping with an empty vector gives the memory back, which clear() would keep; radius() then
    // answers 0 until the next load.
    if (releaseAfterUpload) std::vector<Triangle>().swap(triangles);
}

void GModel::drawShape(GHandler& handler) {
    if (!uploaded) upload();
    handler.drawBuffer(vertexBuffer, uploadedCount, glm::translate(glm::mat4(1.f), position),
                       glm::mat4_cast(glm::inverse(orientation)));
}
