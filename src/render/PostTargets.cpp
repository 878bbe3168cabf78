/*
 * Manages the textures and framebuffer of the post pass, with a non-zero frameBufferName as the
 * sign that they exist. ensure makes the names, has size give the textures storage, then attaches
 * them. A later resize replaces the storage under the same names, so the attachments need no
 * renewal. Each call that reaches GL needs the context current.
 */
#include "render/PostTargets.h"

#include "render/GLDiagnostics.h"

void PostTargets::ensure(float windowWidth, float windowHeight) {
    if (frameBufferName != 0) return;
    glGenFramebuffers(1, &frameBufferName);
    glGenTextures(1, &colorName);
    glGenTextures(1, &depthName);
    size(windowWidth, windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBufferName);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorName, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthName, 0);
    checkGLError("During FBO setup");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PostTargets::resize(float windowWidth, float windowHeight) {
    if (frameBufferName != 0) size(windowWidth, windowHeight);
}

void PostTargets::size(float windowWidth, float windowHeight) {
    // The cast drops any fraction; 800 x 640 gives 3200 x 2560 texels.
    const auto tw = static_cast<GLsizei>(4.f * windowWidth), th = static_cast<GLsizei>(4.f * windowHeight);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, colorName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, tw, th, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Colour stays bound on unit 1 and depth on unit 2; later binds go to unit 0 again.
    glActiveTexture(GL_TEXTURE0);
}

void PostTargets::release() {
    if (frameBufferName != 0) glDeleteFramebuffers(1, &frameBufferName);
    if (colorName != 0) glDeleteTextures(1, &colorName);
    if (depthName != 0) glDeleteTextures(1, &depthName);
    // Zeroed names let ensure build the targets anew and make a second release do nothing.
    frameBufferName = colorName = depthName = 0;
}
