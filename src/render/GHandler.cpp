#include "render/GHandler.h"

#include <iostream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/GLDiagnostics.h"
#include "support/DeleteEachOnce.h"

GHandler gHandler;

GHandler::GHandler() {
    for (bool& free : textureSlotFree) free = true;
}

GHandler::~GHandler() {
    // Elements still queued belong to us; registered ones belong to their creators.
    std::vector<GElement*> queued;
    queued.swap(deleteQueue);
    for (GElement* e : queued) delete e;
}

void GHandler::init() {
    glGenBuffers(1, &vertexBuffer);
    glGenTextures(TextureSlotCount, textureSlots);
    frameCount = 0;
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

    boundTextureSlot = -1;
    pendingCount = 0;
    currentProgram = mainProgram;
    glUseProgram(currentProgram);

    translation = glm::vec3(0.f);
    drawColor = glm::vec4(1.f);
    texCoord = glm::vec3(0.f);
    position.x = 0.f;
    position.y = 0.f;
    pivot = glm::vec2(0.f);
    setDrawColor(0.f, 0.f, 0.f, 1.f);
    rotMatrix = glm::mat4(1.f);
    glUniformMatrix4fv(currentRotMatrixLoc, 1, GL_FALSE, glm::value_ptr(rotMatrix));
    batchRotation = 0.f;
    rotatedAxes(eulerQuat(glm::vec3(0.f)), basisX, basisY, basisZ);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    checkGLError("During Init");
    std::cout << "test\n";

    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    const auto w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    checkGLError("During FBO setup");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GHandler::resize(int newWidth, int newHeight) {
    width = static_cast<float>(newWidth);
    height = static_cast<float>(newHeight);
    std::cout << width << ' ' << height << '\n';
    glViewport(0, 0, newWidth, newHeight);
    // The off-screen targets are four times the window in each direction.
    const GLsizei tw = 4 * newWidth, th = 4 * newHeight;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, tw, th, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                 nullptr);
    glUseProgram(postProgram);
    glUniform2i(glGetUniformLocation(postProgram, "texSize"), tw, th);
    glUseProgram(currentProgram);
    notifyAll(NotifyLayout);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, validSlot(boundTextureSlot) ? textureSlots[boundTextureSlot] : 0);
    boundTextureSlot = -1;
}

void GHandler::applyLayer(const RenderLayer& layer) {
    glUseProgram(layer.program);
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

    const glm::mat4 projection =
        layer.perspective
            ? glm::perspectiveFov(glm::radians(fieldOfView), width, height, 0.01f, 900000.f)
            : glm::ortho(0.f, width / layer.scale, height / layer.scale, 0.f, -100.f, 100.f);
    glUniformMatrix4fv(layer.projMatrixLoc, 1, GL_FALSE, glm::value_ptr(projection));
}

void GHandler::drawLayerElements(int layer) {
    const glm::mat4 identity(1.f);
    // Indexed walk: the list may not be touched by draws, but re-reading the size keeps a
    // misbehaving element from sending the walk out of bounds.
    std::vector<GElement*>& list = layerElements[layer];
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
    ++frameCount;
    checkGLError("Before GHandle loop");
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindTexture(GL_TEXTURE_2D_ARRAY, validSlot(boundTextureSlot) ? textureSlots[boundTextureSlot] : 0);

    for (int i = 0; i < layerCount && i < LayerCount; ++i) {
        const RenderLayer& layer = layers[i];
        if (layer.postProcess) {
            glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        applyLayer(layer);
        glUniform1i(currentTextureMapLoc, 0);
        if (layer.clearDepth) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUniformMatrix4fv(currentViewMatrixLoc, 1, GL_FALSE, glm::value_ptr(layer.view));
        batching = true;
        drawLayerElements(i);
        flush();
        setDrawColor(1.f, 1.f, 1.f, 1.f);
        if (layer.postProcess) postPass(layer);
    }
    batching = false;
    checkGLError("GHandle Loop end");
    glUseProgram(0);
    flushDeleteQueue();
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
    // Force "mulCol" into the post program: only a change uploads it.
    setDrawColor(0.f, 0.f, 0.f, 0.f);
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

void GHandler::flushDeleteQueue() { deleteEachOnce(deleteQueue); }
