#pragma once

#include <GL/glew.h>

#include <SFML/System/Vector2.hpp>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/RenderLayer.h"
#include "render/Vertex.h"
#include "support/RemovalBatch.h"
#include "ui/GElement.h"

namespace sf {
class Window;
}
class GTextField;

// The one renderer and element container (the global gHandler). It owns every GL object
// the game makes, the five render layers, the registry of drawn elements and input
// listeners, and the immediate-mode batcher everything draws through. It holds the
// registered elements and hooks by pointer only: their creators own them, except the
// elements queued with deleteAtFrameEnd, which it deletes after the frame.
class GHandler : public GElement {
public:
    static constexpr int LayerCount = 5;
    static constexpr int TextureSlotCount = 64;

    GHandler();
    ~GHandler() override;

    // --- Set-up and the frame (GL context required) ---
    void init();
    void resize(int width, int height);
    // Clears the window (colour, depth, stencil) and draws the five layers. The clear waits
    // for the first draw call: an opaque untextured full-window quad at the very bottom of
    // the frame is then turned into the clear colour instead of being rasterised.
    void drawFrame();
    // Deletes every GL object the renderer made (texture slots, vertex buffer, off-screen
    // targets, both programs). Needs the context still current; the entry point calls it
    // before the window goes.
    void releaseGL();
    void applyLayer(const RenderLayer& layer);

    // --- Shader programs ---
    // Exit statuses the entry point ends with when a start-up load fails: a shader that
    // cannot be read or is empty, one that fails to compile or link (drawing with a broken
    // program would only show a black window), and an image that cannot be loaded.
    static constexpr int UnreadableShaderStatus = 310;
    static constexpr int BrokenShaderStatus = 311;
    static constexpr int BadImageStatus = 67;
    // The linked program, or 0 when a shader cannot be read (stopping at the first such
    // file) or the program does not link; the failure's exit status then goes to
    // *failureStatus when given, and one line to standard error.
    GLuint loadProgram(const std::string& vertexPath, const std::string& fragmentPath,
                       int* failureStatus = nullptr);
    // The compiled (or failed to compile) shader; 0 when the file cannot be read or is
    // empty, which is reported on standard error.
    GLuint compileShader(GLenum type, const std::string& path);

    // --- Texture slots: 64 texture arrays, 0 = font atlas, 1 reserved ---
    int allocateTextureSlot();
    // Cuts the image into cellWidth x cellHeight layers, or loads it whole when either is 0.
    // False when the image cannot be loaded (the slot is then taken but holds nothing); the
    // game then ends with BadImageStatus.
    bool loadTextureSlot(int slot, const std::string& path, int cellWidth, int cellHeight);
    void createWhiteTextureSlot(int slot, int width, int height, int layers);
    void updateTextureSlotRegion(int slot, int layer, glm::vec2 from, glm::vec2 to,
                                 const unsigned char* rgba);
    static bool validSlot(int slot) { return slot >= 0 && slot < TextureSlotCount; }

    // --- Registry and input dispatch ---
    void removeElement(GElement* e);
    // Between these, removeElement only marks the element; the end takes every marked one
    // out of the layer lists in one pass. For removing many elements at once; nothing still
    // in a layer list may be deleted before the end.
    void beginRemovalBatch() { removalBatch.begin(); }
    void endRemovalBatch();
    void removeHook(InputHook* h);
    void addKeyHook(InputHook* h) { keyHooks.push_back(h); }
    void addMouseHook(InputHook* h) { mouseHooks.push_back(h); }
    void notifyAll(int code);
    void setFocusedField(GTextField* field, GElement* fieldElement);
    void deleteAtFrameEnd(GElement* e);
    void handleKeyPressed(int code, bool pressed);
    void handleMouseButton(int x, int y, bool right, bool pressed);
    void onMouseWheel(int x, int y, int delta) override;
    void dispatchMouseMove(int x, int y);
    void updateMousePosition();
    sf::Vector2i getMousePosition() const { return mousePosition; }
    void setCursorVisible(bool visible);
    void setCursorPosition(int x, int y);
    void setSystemCursorPosition(int x, int y);
    void toggleFullscreen();

    // --- Batcher ---
    void translate(float x, float y, float z);
    void rotate(float angle);
    void setPivot(float x, float y);
    void setTexCoord(float u, float v);
    void setTexCoord(float u, float v, float layer);
    void setDrawColor(float r, float g, float b, float a);
    void setTransMatrix(const glm::mat4& m);
    void setRotMatrix(const glm::mat4& m);
    void bindTextureSlot(int slot);
    void addVertex(float x, float y, float z);
    void flush();
    // Around a draw call of one's own (models): begin draws what is batched and performs
    // the frame's pending clear; end counts the call and notes that it may have written depth.
    void beginOwnDraw();
    void endOwnDraw();
    // The part of the current layer that can reach the window, in the batcher's present
    // local coordinates (after translate), for culling. False outside a frame's colour
    // pass, with a perspective layer, or while a rotation or matrix is in effect.
    bool visibleArea(glm::vec2& low, glm::vec2& high) const;
    // Points attributes 0, 8, 3 and 11 into the bound array buffer of Vertex records.
    void pointVertexAttributes();

    // Draw calls issued since init; benchmarks and tests read it.
    long drawCallCount = 0;

    RenderLayer layers[LayerCount];
    int layerCount = LayerCount;
    std::vector<GElement*> layerElements[LayerCount];  // not owned
    GLuint mainProgram = 0;
    std::vector<InputHook*> keyHooks;    // not owned
    std::vector<InputHook*> mouseHooks;  // not owned
    GTextField* focusedField = nullptr;  // never names a destroyed field
    sf::Window* window = nullptr;        // owned by the entry point
    float fieldOfView = 80.f;            // degrees, perspective layers
    bool leftDown = false;
    bool rightDown = false;  // any button other than the left
    int boundTextureSlot = -1;
    std::vector<GElement*> deleteQueue;  // owned once queued
    glm::vec3 basisX{1.f, 0.f, 0.f}, basisY{0.f, 1.f, 0.f}, basisZ{0.f, 0.f, 1.f};
    float batchRotation = 0.f;  // radians about z
    glm::vec3 translation{0.f};
    glm::mat4 transMatrix{1.f};
    glm::mat4 rotMatrix{1.f};
    glm::vec2 pivot{0.f};
    glm::vec3 texCoord{0.f};
    bool batching = false;
    int pendingCount = 0;  // vertices collected towards the next triangle, 0..2
    GLuint currentProgram = 0;
    GLint currentViewMatrixLoc = -1, currentTextureMapLoc = -1, currentTransMatrixLoc = -1;
    GLint currentRotMatrixLoc = -1, currentMulColLoc = -1;
    Vertex pending[3];
    glm::vec4 drawColor{0.f, 0.f, 0.f, 1.f};
    std::vector<Triangle> triangles;
    GLuint vertexBuffer = 0;
    // Off-screen targets of the post pass: made when a layer first asks for it.
    GLuint frameBuffer = 0;
    GLuint colorTexture = 0, depthTexture = 0;
    GLuint postProgram = 0;
    int frameCount = 0;
    sf::Vector2i mousePosition{0, 0};
    GLuint textureSlots[TextureSlotCount] = {};
    glm::vec3 textureSlotSize[TextureSlotCount] = {};  // cell w, cell h, layers
    bool textureSlotFree[TextureSlotCount];

private:
    void drawLayerElements(int layer);
    void postPass(const RenderLayer& layer);
    // Makes the off-screen targets at four times the window's size, once.
    void ensurePostTargets();
    void sizePostTargets();
    void releasePostTargets();
    // The frame's one colour, depth and stencil clear, before its first draw call.
    void clearFrame();
    // True when triangles a and b are an opaque, untextured quad covering the whole window
    // under the current matrices, so that drawing them equals clearing to their colour.
    bool coversWindowOpaquely(const Triangle& a, const Triangle& b) const;
    void pickAt(int x, int y, bool right, bool pressed);
    void flushDeleteQueue();
    void compactHooks();

    GElement* focusedFieldElement = nullptr;  // the focused field seen as an element
    int hookWalkDepth = 0;                    // > 0 while a hook list is being walked
    bool hooksDirty = false;                  // entries were nulled during a walk
    bool cursorHidden = false;
    sf::Vector2u windowedSize{800, 640};
    bool fullscreen = false;

    // Frame bookkeeping of the colour pass (drawFrame); the pick pass keeps none of it.
    bool colourPass = false;
    bool frameCleared = true;    // false from the start of drawFrame until clearFrame
    bool depthTestOn = false;    // the applied layer's
    bool skipInvisible = false;  // alpha-0 triangles change no pixel in the applied layer
    bool depthDirty = false;     // depth was written since the last depth clear
    glm::mat4 projection{1.f};   // the applied layer's
    glm::mat4 viewMatrix{1.f};   // the applied layer's
    bool areaKnown = false;      // visibleArea's rectangle is valid for the applied layer
    glm::vec2 areaLow{0.f}, areaHigh{0.f};
    RemovalBatch<GElement> removalBatch{&GElement::rendererRemoval};  // open while removing many
};

// The one renderer, constructed before main runs.
extern GHandler gHandler;
