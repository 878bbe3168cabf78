#include "render/GHandler.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iostream>
#include <limits>

#include "render/GLDiagnostics.h"
#include "support/DeleteEachOnce.h"

GHandler gHandler;

GHandler::GHandler() {
    for (bool& free : textureSlotFree) free = true;
}

GHandler::~GHandler() {
    // Elements still queued belong to us; registered ones belong to their creators.
    std::vector<GElement*> queued;
    queued.swap(pendingDeletes);
    for (GElement* e : queued) delete e;
}

void GHandler::init() {
    glGenBuffers(1, &vertexBuffer);
    glGenTextures(TextureSlotCount, textureSlots);
    frames = 0;
    fieldOfView = 80.f;
    layerCount = LayerCount;
    for (bool& free : textureSlotFree) free = true;

    const GLint projLoc = glGetUniformLocation(mainProgram, "projMatrix");
    const GLint viewLoc = glGetUniformLocation(mainProgram, "viewMatrix");
    const GLint texLoc = glGetUniformLocation(mainProgram, "textureMap");
    currentTransMatrixLoc = glGetUniformLocation(mainProgram, "transMatrix");
    currentRotMatrixLoc = glGetUniformLocation(mainProgram, "rotMatrix");
    currentMulColLoc = glGetUniformLocation(mainProgram, "mulCol");
    for (RenderLayer& layer : layers) {
        layer = RenderLayer{};
        layer.program = mainProgram;
        layer.projMatrixLoc = projLoc;
        layer.viewMatrixLoc = viewLoc;
        layer.textureMapLoc = texLoc;
        layer.transMatrixLoc = currentTransMatrixLoc;
        layer.rotMatrixLoc = currentRotMatrixLoc;
        layer.mulColLoc = currentMulColLoc;
    }
    currentViewMatrixLoc = viewLoc;
    currentTextureMapLoc = texLoc;

    boundSlot = -1;
    currentProgram = mainProgram;
    glUseProgram(currentProgram);

    // Translation, rotation, pivot and texture coordinate 0; colour opaque black.
    cpuBatch.reset();
    position.x = 0.f;
    position.y = 0.f;
    uploadMulCol(cpuBatch.currentColor());
    rotMatrix = glm::mat4(1.f);
    glUniformMatrix4fv(currentRotMatrixLoc, 1, GL_FALSE, glm::value_ptr(rotMatrix));
    glClearColor(0.f, 0.f, 0.f, 0.f);
    checkGLError("During Init");
    std::cout << "test\n";

    // The off-screen targets (64 MB at 800 x 640) wait until a layer asks for the post pass.
    releasePostTargets();
}

void GHandler::ensurePostTargets() {
    if (frameBuffer != 0) return;
    glGenFramebuffers(1, &frameBuffer);
    glGenTextures(1, &colorTexture);
    glGenTextures(1, &depthTexture);
    sizePostTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    checkGLError("During FBO setup");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GHandler::sizePostTargets() {
    // Four times the window in each direction.
    const auto tw = static_cast<GLsizei>(4.f * width), th = static_cast<GLsizei>(4.f * height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, tw, th, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glActiveTexture(GL_TEXTURE0);
}

void GHandler::releasePostTargets() {
    if (frameBuffer != 0) glDeleteFramebuffers(1, &frameBuffer);
    if (colorTexture != 0) glDeleteTextures(1, &colorTexture);
    if (depthTexture != 0) glDeleteTextures(1, &depthTexture);
    frameBuffer = colorTexture = depthTexture = 0;
}

void GHandler::releaseGL() {
    releasePostTargets();
    glDeleteTextures(TextureSlotCount, textureSlots);
    for (GLuint& slot : textureSlots) slot = 0;
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    vertexBuffer = 0;
    glUseProgram(0);
    if (mainProgram != 0) glDeleteProgram(mainProgram);
    if (postProgram != 0) glDeleteProgram(postProgram);
    mainProgram = postProgram = currentProgram = 0;
    mulColKnown = false;
}

void GHandler::resize(int newWidth, int newHeight) {
    width = static_cast<float>(newWidth);
    height = static_cast<float>(newHeight);
    std::cout << width << ' ' << height << '\n';
    glViewport(0, 0, newWidth, newHeight);
    // The off-screen targets are four times the window in each direction.
    const GLsizei tw = 4 * newWidth, th = 4 * newHeight;
    if (frameBuffer != 0) sizePostTargets();
    glUseProgram(postProgram);
    glUniform2i(glGetUniformLocation(postProgram, "texSize"), tw, th);
    glUseProgram(currentProgram);
    notifyAll(NotifyLayout);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, validSlot(boundSlot) ? textureSlots[boundSlot] : 0);
    boundSlot = -1;
}

void GHandler::applyLayer(const RenderLayer& layer) {
    glUseProgram(layer.program);
    if (layer.program != currentProgram) mulColKnown = false;
    currentProgram = layer.program;
    currentTextureMapLoc = layer.textureMapLoc;
    currentViewMatrixLoc = layer.viewMatrixLoc;
    currentTransMatrixLoc = layer.transMatrixLoc;
    currentRotMatrixLoc = layer.rotMatrixLoc;
    currentMulColLoc = layer.mulColLoc;

    if (layer.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    depthTestOn = layer.depthTest;
    // Under blending a fragment of alpha 0 leaves colour and alpha as they were, and without
    // the depth test it writes no depth; the alpha test discards it outright.
    cpuBatch.setSkipInvisible(colourPass && (layer.alphaTest || !layer.depthTest));

    if (layer.alphaTest) {
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
    } else {
        glDisable(GL_ALPHA_TEST);
        checkGLError("A");
        glEnable(GL_BLEND);
        checkGLError("B");
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        checkGLError("C");
    }

    projection = layer.perspective
                     ? glm::perspectiveFov(glm::radians(fieldOfView), width, height, 0.01f, 900000.f)
                     : glm::ortho(0.f, width / layer.scale, height / layer.scale, 0.f, -100.f, 100.f);
    glUniformMatrix4fv(layer.projMatrixLoc, 1, GL_FALSE, glm::value_ptr(projection));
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

bool GHandler::onWholePixels(glm::vec2 unit) const {
    glm::vec2 low, high;
    if (!visibleArea(low, high)) return false;
    const glm::mat4 toClip = projection * viewMatrix;
    const glm::vec3 t = cpuBatch.translation();
    const auto toWindow = [&](float x, float y) {
        const glm::vec4 c = toClip * glm::vec4(x + t.x, y + t.y, t.z, 1.f);
        return glm::vec2((c.x / c.w + 1.f) * 0.5f * width, (1.f - c.y / c.w) * 0.5f * height);
    };
    const glm::vec2 base = toWindow(0.f, 0.f);
    const glm::vec2 stepX = toWindow(unit.x, 0.f) - base, stepY = toWindow(0.f, unit.y) - base;
    // A thousandth of a pixel is far inside the nearest sample point (an eighth of a pixel
    // from the edge), so coverage and the texel under each sample are as on the exact grid.
    const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    const auto none = [](float v) { return std::fabs(v) < 1e-3f; };
    return whole(base.x) && whole(base.y) && whole(stepX.x) && whole(stepY.y) && none(stepX.y) &&
           none(stepY.x) && !none(stepX.x) && !none(stepY.y);
}

void GHandler::setWholePixelGeometry(bool on) {
    on = on && colourPass;
    if (on == wholePixelBatch) return;
    flush();
    wholePixelBatch = on;
}

void GHandler::drawLayerElements(int layer) {
    const glm::mat4 identity(1.f);
    // Indexed walk: the list may not be touched by draws, but re-reading the size keeps a
    // misbehaving element from sending the walk out of bounds.
    std::vector<GElement*>& list = elements[layer];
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
    checkGLError("Before GHandle loop");
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindTexture(GL_TEXTURE_2D_ARRAY, validSlot(boundSlot) ? textureSlots[boundSlot] : 0);

    colourPass = true;
    frameCleared = false;
    // Whatever the last frame, a click's pick pass or a new window left in depth counts.
    depthDirty = true;
    depthClearOwed = true;
    for (int i = 0; i < layerCount && i < LayerCount; ++i) {
        const RenderLayer& layer = layers[i];
        if (layer.clearDepth) depthClearOwed = true;
        if (layer.postProcess) {
            ensurePostTargets();
            // The window's clears cannot wait past the switch of target.
            clearFrame();
            settleDepth();
            glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        applyLayer(layer);
        glUniform1i(currentTextureMapLoc, 0);
        if (layer.depthTest) settleDepth();
        glUniformMatrix4fv(currentViewMatrixLoc, 1, GL_FALSE, glm::value_ptr(layer.view));
        batching = true;
        drawLayerElements(i);
        flush();
        wholePixelBatch = false;
        setDrawColor(1.f, 1.f, 1.f, 1.f);
        if (layer.postProcess) postPass(layer);
    }
    clearFrame();  // a frame that drew nothing is still cleared
    colourPass = areaKnown = false;
    cpuBatch.setSkipInvisible(false);
    batching = false;
    checkGLError("GHandle Loop end");
    glUseProgram(0);
    flushDeleteQueue();
}

void GHandler::clearFrame() {
    if (frameCleared) return;
    frameCleared = true;
    glm::vec4 clearColour(0.f);
    const std::vector<Triangle>& batched = cpuBatch.triangles();
    if (batched.size() >= 2 && coversWindowOpaquely(batched[0], batched[1])) {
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

namespace {

// A channel that converts to an 8-bit value with no rounding in doubt: rasterised
// interpolation may move it by a rounding error, which must not change the stored byte.
bool exactByte(float channel) {
    const float scaled = channel * 255.f;
    return channel >= 0.f && channel <= 1.f && std::fabs(scaled - std::round(scaled)) < 1e-3f;
}

}  // namespace

bool GHandler::coversWindowOpaquely(const Triangle& a, const Triangle& b) const {
    // Blending with alpha 1 (or the alpha test passing it) stores the colour itself; the
    // depth test would also write depth, which a clear to the far plane does not.
    if (depthTestOn) return false;
    const glm::vec4 fill = a.v[0].color;
    if (fill.a != 1.f || !exactByte(fill.r) || !exactByte(fill.g) || !exactByte(fill.b)) return false;
    const glm::mat4 toClip = projection * viewMatrix * transMatrix * rotMatrix;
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

void GHandler::postPass(const RenderLayer& layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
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

void GHandler::flushDeleteQueue() {
    deleteEachOnce(pendingDeletes);
}
