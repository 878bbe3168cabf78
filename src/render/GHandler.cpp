// The renderer's set-up, sizing and take-down.
#include "render/GHandler.h"

#include <glm/gtc/type_ptr.hpp>
#include <iostream>

#include "render/GLDiagnostics.h"

GHandler gHandler;

GHandler::GHandler() = default;

GHandler::~GHandler() {
    // Elements still queued belong to us; registered ones belong to their creators.
    for (GElement* e : registry.takeDeleteQueue()) delete e;
}

void GHandler::init() {
    glGenBuffers(1, &vertexBuffer);
    slots.create();
    frames = 0;
    fieldOfView = 80.f;
    layerCount = LayerCount;

    const ProgramUniforms uniforms = ProgramUniforms::of(mainProgram);
    for (RenderLayer& layer : layers) {
        layer = RenderLayer{};
        layer.program = mainProgram;
        layer.uniforms = uniforms;
    }
    programs.use(mainProgram, uniforms);

    // Translation, rotation, pivot and texture coordinate 0; colour opaque black.
    cpuBatch.reset();
    position.x = 0.f;
    position.y = 0.f;
    programs.uploadMulCol(cpuBatch.currentColor());
    rotMatrix = glm::mat4(1.f);
    glUniformMatrix4fv(uniforms.rotMatrix, 1, GL_FALSE, glm::value_ptr(rotMatrix));
    glClearColor(0.f, 0.f, 0.f, 0.f);
    checkGLError("During Init");
    std::cout << "test\n";

    // The off-screen targets (64 MB at 800 x 640) wait until a layer asks for the post pass.
    postTargets.release();
}

void GHandler::releaseGL() {
    postTargets.release();
    slots.release();
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    vertexBuffer = 0;
    programs.release();
}

void GHandler::resize(int newWidth, int newHeight) {
    windowPixels = {newWidth, newHeight};
    std::cout << newWidth << ' ' << newHeight << '\n';
    refit();
    glActiveTexture(GL_TEXTURE0);
    slots.rebindBound();
    slots.markBound(-1);
}

void GHandler::setScaling(ViewFit::Scaling next) {
    if (next == scalingRule) return;
    scalingRule = next;
    refit();
}

void GHandler::refit() {
    const bool designed = design.x > 0 && design.y > 0;
    fit = designed ? ViewFit::of(windowPixels.x, windowPixels.y, design.x, design.y, scalingRule)
                   : ViewFit{1.f, 0, 0, windowPixels.x, windowPixels.y};
    width = static_cast<float>(designed ? design.x : windowPixels.x);
    height = static_cast<float>(designed ? design.y : windowPixels.y);
    applyViewport();
    postTargets.resize(width, height);
    // The post program samples targets four times the layout in each direction.
    glUseProgram(postProgram);
    glUniform2i(glGetUniformLocation(postProgram, "texSize"), 4 * static_cast<int>(width),
                4 * static_cast<int>(height));
    glUseProgram(programs.current());
    notifyAll(NotifyLayout);
}

void GHandler::contextReplaced() {
    // The framebuffer lived in the old context; its textures are shared and go with it.
    postTargets.release();
    slots.markBound(-1);
}

void GHandler::applyViewport() const {
    // GL counts rows from the bottom of the window.
    const GLint bottom = windowPixels.y - fit.y - fit.height;
    glViewport(fit.x, bottom, fit.width, fit.height);
    if (fit.fillsWindow(windowPixels.x, windowPixels.y)) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glScissor(fit.x, bottom, fit.width, fit.height);
    glEnable(GL_SCISSOR_TEST);
}

void GHandler::resetState() {
    registry.clear();
    input.clear();
    batching = false;
    wholePixelBatch = opaqueBatch = false;
    slots.markBound(-1);
    cpuBatch.reset();
    transMatrix = rotMatrix = glm::mat4(1.f);
    drawCalls = 0;
    scalingRule = ViewFit::Scaling::Sharp;  // the next resize fits by it
}
