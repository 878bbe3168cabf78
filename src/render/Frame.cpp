// The frame: layers applied and drawn in order, the colour and depth clears put off until
// they are needed, the post pass, and what the batcher's callers may cull against.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "render/FullWindowQuad.h"
#include "render/GHandler.h"
#include "render/GLDiagnostics.h"

void GHandler::applyLayer(const RenderLayer& layer) {
    programs.use(layer.program, layer.uniforms);

    if (layer.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    depthTestOn = layer.depthTest;
    // Under blending a fragment of alpha 0 leaves colour and alpha as they were, and without
    // the depth test it writes no depth; the alpha test discards it outright.
    cpuBatch.setSkipInvisible(colourPass && (layer.alphaTest || !layer.depthTest));

    blendOn = !layer.alphaTest;
    if (layer.alphaTest) {
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
    } else {
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        checkGLError("Switching a layer to blending");
    }

    projection = layer.perspective
                     ? glm::perspectiveFov(glm::radians(fieldOfView), width, height, 0.01f, 900000.f)
                     : glm::ortho(0.f, width / layer.scale, height / layer.scale, 0.f, -100.f, 100.f);
    glUniformMatrix4fv(layer.uniforms.projMatrix, 1, GL_FALSE, glm::value_ptr(projection));
    viewMatrix = layer.view;

    // What of the layer reaches the window: the window's corners taken back through the
    // projection and view, at the near and far planes.
    areaKnown = colourPass && !layer.perspective;
    if (areaKnown) {
        const glm::mat4 toLayer = glm::inverse(projection * layer.view);
        areaLow = glm::vec2(std::numeric_limits<float>::max());
        areaHigh = glm::vec2(std::numeric_limits<float>::lowest());
        for (float x : {-1.f, 1.f})
            for (float y : {-1.f, 1.f})
                for (float z : {-1.f, 1.f}) {
                    const glm::vec4 p = toLayer * glm::vec4(x, y, z, 1.f);
                    const glm::vec2 q = glm::vec2(p) / p.w;
                    areaLow = glm::min(areaLow, q);
                    areaHigh = glm::max(areaHigh, q);
                }
    }
}

bool GHandler::visibleArea(glm::vec2& low, glm::vec2& high) const {
    const glm::mat4 identity(1.f);
    if (!areaKnown || cpuBatch.rotation() != 0.f || transMatrix != identity || rotMatrix != identity)
        return false;
    low = areaLow - glm::vec2(cpuBatch.translation());
    high = areaHigh - glm::vec2(cpuBatch.translation());
    return true;
}

bool GHandler::windowSteps(glm::vec2 unit, glm::vec2& base, glm::vec2& stepX, glm::vec2& stepY) const {
    glm::vec2 low, high;
    if (!visibleArea(low, high)) return false;
    const glm::mat4 toClip = projection * viewMatrix;
    const glm::vec3 t = cpuBatch.translation();
    const auto toWindow = [&](float x, float y) {
        const glm::vec4 c = toClip * glm::vec4(x + t.x, y + t.y, t.z, 1.f);
        return glm::vec2(
            static_cast<float>(fit.x) + (c.x / c.w + 1.f) * 0.5f * static_cast<float>(fit.width),
            static_cast<float>(fit.y) + (1.f - c.y / c.w) * 0.5f * static_cast<float>(fit.height));
    };
    base = toWindow(0.f, 0.f);
    stepX = toWindow(unit.x, 0.f) - base;
    stepY = toWindow(0.f, unit.y) - base;
    return true;
}

bool GHandler::onWholePixels(glm::vec2 unit) const {
    glm::vec2 base, stepX, stepY;
    if (!windowSteps(unit, base, stepX, stepY)) return false;
    // A thousandth of a pixel is far inside the nearest sample point (an eighth of a pixel
    // from the edge), so coverage and the texel under each sample are as on the exact grid.
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    const auto none = [](float v) { return std::fabs(v) < 1e-3f; };
    return whole(base.x) && whole(base.y) && whole(stepX.x) && whole(stepY.y) && none(stepX.y) &&
           none(stepY.x) && !none(stepX.x) && !none(stepY.y);
}

glm::vec2 GHandler::windowPixelsPer(glm::vec2 unit) const {
    glm::vec2 base, stepX, stepY;
    if (!windowSteps(unit, base, stepX, stepY)) return glm::vec2(0.f);
    return {glm::length(stepX), glm::length(stepY)};
}

void GHandler::setWholePixelGeometry(bool on) {
    on = on && colourPass;
    if (on == wholePixelBatch) return;
    flush();
    wholePixelBatch = on;
}

void GHandler::setOpaqueGeometry(bool on) {
    on = on && colourPass;
    if (on == opaqueBatch) return;
    flush();
    opaqueBatch = on;
}

void GHandler::drawLayerElements(int layer) {
    const glm::mat4 identity(1.f);
    // Indexed walk: the list may not be touched by draws, but re-reading the size keeps a
    // misbehaving element from sending the walk out of bounds.
    std::vector<GElement*>& list = registry.list(layer);
    for (std::size_t i = 0; i < list.size(); ++i) {
        setTexCoord(-1.f, -1.f, -1.f);
        setTransMatrix(identity);
        setRotMatrix(identity);
        GElement* e = list[i];
        if (e->visible) e->draw(*this);
    }
}

void GHandler::drawFrame() {
    updateMousePosition();
    ++frames;
    checkGLError("Before the frame");
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    slots.rebindBound();
    if (!fit.fillsWindow(windowPixels.x, windowPixels.y)) {
        // The bars beside the fitted view; the frame's own clear keeps inside the scissor.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
    }

    colourPass = true;
    frameCleared = false;
    // Whatever the last frame, a click's pick pass or a new window left in depth counts.
    depthDirty = true;
    depthClearOwed = true;
    for (int i = 0; i < layerCount && i < LayerCount; ++i) {
        const RenderLayer& layer = layers[i];
        if (layer.clearDepth) depthClearOwed = true;
        if (layer.postProcess) {
            postTargets.ensure(width, height);
            // The window's clears cannot wait past the switch of target.
            clearFrame();
            settleDepth();
            // The targets hold the layout's pixels, wherever the window shows them.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
            glBindFramebuffer(GL_FRAMEBUFFER, postTargets.frameBuffer());
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        applyLayer(layer);
        glUniform1i(programs.uniforms().textureMap, 0);
        if (layer.depthTest) settleDepth();
        glUniformMatrix4fv(programs.uniforms().viewMatrix, 1, GL_FALSE, glm::value_ptr(layer.view));
        batching = true;
        drawLayerElements(i);
        flush();
        wholePixelBatch = opaqueBatch = false;
        setDrawColor(1.f, 1.f, 1.f, 1.f);
        if (layer.postProcess) postPass(layer);
    }
    clearFrame();  // a frame that drew nothing is still cleared
    colourPass = areaKnown = false;
    cpuBatch.setSkipInvisible(false);
    batching = false;
    checkGLError("At the frame's end");
    glUseProgram(0);
    registry.flushDeleteQueue();
}

void GHandler::clearFrame() {
    if (frameCleared) return;
    frameCleared = true;
    glm::vec4 clearColour(0.f);
    const std::vector<Triangle>& batched = cpuBatch.triangles();
    // The depth test would also write depth, which a clear to the far plane does not.
    if (!depthTestOn && batched.size() >= 2 &&
        coversWindowOpaquely(batched[0], batched[1], projection * viewMatrix * transMatrix * rotMatrix, width,
                             height)) {
        clearColour = batched[0].v[0].color;
        cpuBatch.dropFront(2);  // the quad is the clear now
    }
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GHandler::settleDepth() {
    if (depthClearOwed && depthDirty) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        depthDirty = false;
    }
    depthClearOwed = false;
}

void GHandler::postPass(const RenderLayer& layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    applyViewport();
    RenderLayer copy = layer;
    copy.program = postProgram;
    copy.scale = 1.f;
    copy.view = glm::mat4(1.f);
    copy.perspective = false;
    applyLayer(copy);
    const glm::mat4 identity(1.f);
    setTransMatrix(identity);
    // "rotMatrix" uploads only on change and the cached value is the main program's:
    // forget it so the post program receives the identity too.
    rotMatrix = glm::mat4(0.f);
    setRotMatrix(identity);
    setDrawColor(1.f, 1.f, 1.f, 1.f);
    glUniform1i(glGetUniformLocation(postProgram, "col"), 1);
    glUniform1i(glGetUniformLocation(postProgram, "depth"), 2);
    glUniformMatrix4fv(glGetUniformLocation(postProgram, "viewMatrix"), 1, GL_FALSE,
                       glm::value_ptr(identity));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, postTargets.colorTexture());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, postTargets.depthTexture());
    // v is 1 along the window's top edge: GL textures count rows from the bottom.
    const float w = width, h = height;
    setTexCoord(0.f, 1.f);
    addVertex(0.f, 0.f, 0.f);
    setTexCoord(0.f, 0.f);
    addVertex(0.f, h, 0.f);
    setTexCoord(1.f, 1.f);
    addVertex(w, 0.f, 0.f);
    setTexCoord(1.f, 1.f);
    addVertex(w, 0.f, 0.f);
    setTexCoord(0.f, 0.f);
    addVertex(0.f, h, 0.f);
    setTexCoord(1.f, 0.f);
    addVertex(w, h, 0.f);
    flush();
}
