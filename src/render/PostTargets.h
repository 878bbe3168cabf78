#pragma once

#include <GL/glew.h>

// The off-screen targets of the post pass: a colour and a depth texture four times the
// window's size in each direction (64 MB at 800 x 640), and the framebuffer that draws into
// them. Owns the three GL names: 0 until a layer first asks for the pass (ensure), deleted
// by release.
class PostTargets {
public:
    // Makes the targets for a window of this size, once.
    void ensure(float windowWidth, float windowHeight);
    // Sizes the targets anew, when they exist.
    void resize(float windowWidth, float windowHeight);
    void release();

    GLuint frameBuffer() const { return frameBufferName; }
    GLuint colorTexture() const { return colorName; }
    GLuint depthTexture() const { return depthName; }

private:
    void size(float windowWidth, float windowHeight);

    GLuint frameBufferName = 0;
    GLuint colorName = 0, depthName = 0;
};
