#pragma once

#include <GL/glew.h>

#include <SFML/System/Vector2.hpp>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/RenderLayer.h"
#include "render/TriangleBatch.h"
#include "render/Vertex.h"
#include "support/RemovalBatch.h"
#include "ui/GElement.h"

namespace sf {
class Window;
}
class GTextField;

// The one renderer and element container (the global gHandler). It owns every GL object
// the game makes but a model's own vertex buffer, and deletes them in releaseGL; it owns
// the five render layers, the registry of drawn elements and input listeners, and the
// batch everything draws through. It holds the registered elements and hooks by pointer
// only: their creators own them, except the elements queued with deleteAtFrameEnd, which
// it deletes after the frame.
class GHandler : public GElement {
public:
    static constexpr int LayerCount = 5;
    static constexpr int TextureSlotCount = 64;

    GHandler();
    ~GHandler() override;
    GHandler(const GHandler&) = delete;  // drawCallCount refers into this very object

    // --- Set-up and the frame (GL context required) ---
    void init();
    void resize(int width, int height);
    // Clears the window and draws the five layers. The colour clear waits for the first draw
    // call: an opaque untextured full-window quad at the very bottom of the frame is then
    // turned into the clear colour instead of being rasterised. Depth and stencil are
    // cleared only for layers that test depth (settleDepth).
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
    // Hooks are heard in the order added. A key hook is added once; the playing state adds
    // its mouse hook twice, on purpose.
    void addKeyHook(InputHook* h);
    void addMouseHook(InputHook* h) { mouseListeners.push_back(h); }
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

    // --- Batcher: the calls go to the CPU batch; flush uploads and draws it ---
    void translate(float x, float y, float z) { cpuBatch.translate(x, y, z); }
    void rotate(float angle) { cpuBatch.rotate(angle); }
    void setPivot(float x, float y) { cpuBatch.setPivot(x, y); }
    void setTexCoord(float u, float v) { cpuBatch.setTexCoord(u, v, 0.f); }
    void setTexCoord(float u, float v, float layer) { cpuBatch.setTexCoord(u, v, layer); }
    // The colour of the vertices added from now on.
    void setDrawColor(float r, float g, float b, float a) { cpuBatch.setColor(glm::vec4(r, g, b, a)); }
    void setTransMatrix(const glm::mat4& m);
    void setRotMatrix(const glm::mat4& m);
    void bindTextureSlot(int slot);
    void addVertex(float x, float y, float z) { cpuBatch.addVertex(x, y, z); }
    // Draws the batched triangles in one call ("mulCol" white) and empties the batch.
    void flush();
    // A mesh in its own vertex buffer (`triangleCount` Vertex triangles), placed by the two
    // matrices and tinted by the present draw colour, in one draw call. What was batched
    // before is drawn first; the matrices in effect before are restored after.
    void drawBuffer(GLuint buffer, int triangleCount, const glm::mat4& trans, const glm::mat4& rot);
    // The CPU side: what is batched, the running transform and colour.
    TriangleBatch& batch() { return cpuBatch; }
    const TriangleBatch& batch() const { return cpuBatch; }
    // While on (during a frame's passes), binding another texture slot draws what is batched.
    void setBatching(bool on) { batching = on; }
    // The part of the current layer that can reach the window, in the batcher's present
    // local coordinates (after translate), for culling. False outside a frame's colour
    // pass, with a perspective layer, or while a rotation or matrix is in effect.
    bool visibleArea(glm::vec2& low, glm::vec2& high) const;
    // True when, in the current layer and local coordinates, every point whose coordinates
    // are whole multiples of `unit` lands on a whole window pixel, axes kept: rectangles on
    // that grid cover whole pixels only. False wherever visibleArea is.
    bool onWholePixels(glm::vec2 unit) const;
    // While on, what is batched is such rectangles, textured (if at all) so that texel edges
    // also fall on whole pixels. Multisampling cannot change a pixel of them, so they are
    // drawn without it, which a software rasteriser does markedly faster. Colour pass only;
    // off again at the end of each layer.
    void setWholePixelGeometry(bool on);

    // --- Set before init, by the entry point or a program hosting the renderer ---
    sf::Window* window = nullptr;  // owned by the entry point
    // The programs of the layers and of the post pass; deleted by releaseGL.
    GLuint mainProgram = 0, postProgram = 0;
    // Per slot: not yet taken by allocateTextureSlot; all true after init.
    bool textureSlotFree[TextureSlotCount];
    // Draw calls issued since init, read-only; benchmarks and tests read it.
    const long& drawCallCount = drawCalls;

    // --- What the renderer holds, by name ---
    int frameCount() const { return frames; }
    RenderLayer& layer(int index) { return layers[index]; }
    const RenderLayer& layer(int index) const { return layers[index]; }
    // Draws (and lets click) `e` in `layer` from the next frame, after those already there.
    // Not owned; an element is registered at most once per layer.
    void registerElement(GElement* e, int layer);
    const std::vector<GElement*>& layerElements(int layer) const { return elements[layer]; }
    const std::vector<InputHook*>& keyHooks() const { return keyListeners; }
    const std::vector<InputHook*>& mouseHooks() const { return mouseListeners; }
    const std::vector<GElement*>& deleteQueue() const { return pendingDeletes; }
    // Forgets every registered element and hook, the focus and the queued deletions without
    // deleting anything; resets the batch, the buttons, the bound slot record and the
    // draw-call count. GL objects and layers stay as they are.
    void resetState();
    GTextField* focusedField() const { return focused; }
    // The post pass's colour target and its framebuffer; 0 until a layer asks for it.
    GLuint postColorTexture() const { return colorTexture; }
    GLuint postFrameBuffer() const { return frameBuffer; }
    bool leftDown() const { return leftHeld; }
    bool rightDown() const { return rightHeld; }  // any button other than the left
    // Records a button as held or released without dispatching anything.
    void setButtonDown(bool right, bool down) { (right ? rightHeld : leftHeld) = down; }
    // The pointer as last seen; drawFrame reads it from the window again.
    void setMousePosition(int x, int y) { mousePosition = {x, y}; }
    // Takes `slot` out of allocateTextureSlot's choice (the font and reserved slots).
    void reserveTextureSlot(int slot);
    // Gives `slot` back to allocateTextureSlot; its texture stays until reloaded.
    void freeTextureSlot(int slot);
    // Cell width, cell height, layers of a loaded slot.
    glm::vec3 textureSlotSize(int slot) const { return validSlot(slot) ? slotSize[slot] : glm::vec3(0.f); }
    int boundTextureSlot() const { return boundSlot; }
    // Records `slot` as bound without a GL call: for code that binds it itself, or that
    // batches without a context.
    void markTextureSlotBound(int slot) { boundSlot = slot; }

private:
    // Points attributes 0, 8, 3 and 11 into the bound array buffer of Vertex records.
    void pointVertexAttributes();
    // Uploads "mulCol" to the current program unless it already holds `c`.
    void uploadMulCol(const glm::vec4& c);
    void drawLayerElements(int layer);
    void postPass(const RenderLayer& layer);
    // Makes the off-screen targets at four times the window's size, once.
    void ensurePostTargets();
    void sizePostTargets();
    void releasePostTargets();
    // The frame's one colour clear, before its first draw call.
    void clearFrame();
    // Depth and stencil matter only to a layer that tests depth (nothing uses stencil), and
    // clearing them costs a pass over every sample: they are cleared just before such a
    // layer draws, and only when a clear is owed (the frame's start, or a layer's
    // clearDepth) and something may have been written since the last one.
    void settleDepth();
    // True when triangles a and b are an opaque, untextured quad covering the whole window
    // under the current matrices, so that drawing them equals clearing to their colour.
    bool coversWindowOpaquely(const Triangle& a, const Triangle& b) const;
    void pickAt(int x, int y, bool right, bool pressed);
    void flushDeleteQueue();
    void compactHooks();
    // Closes a walk over the hook lists (depth back by one), compacting them after the last.
    void endHookWalk();

    long drawCalls = 0;
    int frames = 0;
    RenderLayer layers[LayerCount];
    int layerCount = LayerCount;
    std::vector<GElement*> elements[LayerCount];  // not owned
    std::vector<InputHook*> keyListeners;         // not owned
    std::vector<InputHook*> mouseListeners;       // not owned
    std::vector<GElement*> pendingDeletes;        // owned once queued
    GTextField* focused = nullptr;                // never names a destroyed field
    float fieldOfView = 80.f;                     // degrees, perspective layers
    bool leftHeld = false;
    bool rightHeld = false;
    bool batching = false;
    TriangleBatch cpuBatch;
    glm::mat4 transMatrix{1.f};  // as uploaded to the current program
    glm::mat4 rotMatrix{1.f};    // as uploaded, except right after a program switch
    GLuint currentProgram = 0;
    GLint currentViewMatrixLoc = -1, currentTextureMapLoc = -1, currentTransMatrixLoc = -1;
    GLint currentRotMatrixLoc = -1, currentMulColLoc = -1;
    // "mulCol" as last uploaded to the current program; unknown after a program switch.
    glm::vec4 uploadedMulCol{0.f};
    bool mulColKnown = false;
    GLuint vertexBuffer = 0;
    // Off-screen targets of the post pass: made when a layer first asks for it.
    GLuint frameBuffer = 0;
    GLuint colorTexture = 0, depthTexture = 0;
    sf::Vector2i mousePosition{0, 0};
    int boundSlot = -1;
    GLuint textureSlots[TextureSlotCount] = {};
    glm::vec3 slotSize[TextureSlotCount] = {};  // cell w, cell h, layers

    GElement* focusedFieldElement = nullptr;  // the focused field seen as an element
    int hookWalkDepth = 0;                    // > 0 while a hook list is being walked
    bool hooksDirty = false;                  // entries were nulled during a walk
    bool cursorHidden = false;
    sf::Vector2u windowedSize{800, 640};
    bool fullscreen = false;

    // Frame bookkeeping of the colour pass (drawFrame); the pick pass keeps none of it.
    bool colourPass = false;
    bool frameCleared = true;     // false from the start of drawFrame until clearFrame
    bool depthTestOn = false;     // the applied layer's
    bool depthDirty = true;       // depth or stencil may differ from their cleared values
    bool depthClearOwed = false;  // the frame or a layer asked for a clear not yet done
    glm::mat4 projection{1.f};    // the applied layer's
    glm::mat4 viewMatrix{1.f};    // the applied layer's
    bool areaKnown = false;       // visibleArea's rectangle is valid for the applied layer
    glm::vec2 areaLow{0.f}, areaHigh{0.f};
    bool wholePixelBatch = false;  // the batch is drawn without multisampling
    RemovalBatch<GElement> removalBatch{&GElement::rendererRemoval};  // open while removing many
};

// The one renderer, constructed before main runs.
extern GHandler gHandler;
