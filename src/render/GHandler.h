#pragma once

#include <GL/glew.h>

#include <SFML/System/Vector2.hpp>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "render/ElementRegistry.h"
#include "render/InputRouter.h"
#include "render/PostTargets.h"
#include "render/RenderLayer.h"
#include "render/ShaderPrograms.h"
#include "render/TextureSlots.h"
#include "render/TriangleBatch.h"
#include "render/Vertex.h"
#include "render/ViewFit.h"
#include "ui/GElement.h"

namespace sf {
class Window;
}
class GTextField;

// The one renderer and element container (the global gHandler), and the root every layer's
// layout is measured against. Callers see one face; the state lives in parts that own it:
// the shader programs, the texture slots, the element registry with its delete queue, the
// input router and the post pass's targets (each header says what it owns). GHandler itself
// holds the render layers, the frame's bookkeeping and the batch everything draws through,
// with the vertex buffer it is uploaded to. Every GL object the game makes but a model's own
// vertex buffer is deleted in releaseGL.
class GHandler : public GElement {
    // Declared first: the public fields below refer into them.
    ShaderPrograms programs;
    TextureSlots slots;
    ElementRegistry registry;
    InputRouter input;
    PostTargets postTargets;
    friend class Picker;

public:
    static constexpr int LayerCount = RenderLayerCount;
    static constexpr int TextureSlotCount = TextureSlots::Count;

    GHandler();
    ~GHandler() override;
    GHandler(const GHandler&) = delete;  // the public references refer into this very object

    // --- Set-up and the frame (GL context required) ---
    void init();
    // The window is now `width` x `height` pixels. With a design size set, the layers stay
    // laid out for the design (this element's width and height) and are shown scaled to
    // fit the window (ViewFit), the rest of it black; without one they fill the window.
    void resize(int width, int height);
    // The size the screens are laid out for, in pixels; 0 x 0 (the default) lays them out
    // for the window itself. Takes effect at the next resize.
    void setDesignSize(int designWidth, int designHeight) { design = {designWidth, designHeight}; }
    // How the scale of the fitted view is chosen (ViewFit::Scaling; Sharp until set). Takes
    // effect at once: the view is fitted to the window again and every element told.
    void setScaling(ViewFit::Scaling next);
    ViewFit::Scaling scaling() const { return scalingRule; }
    // How the layers are shown in the window, as of the last resize.
    const ViewFit& viewFit() const { return fit; }
    glm::ivec2 windowSize() const { return windowPixels; }
    // Clears the window and draws the five layers. The colour clear waits for the first draw
    // call: an opaque untextured full-window quad at the very bottom of the frame is then
    // turned into the clear colour instead of being rasterised. Depth and stencil are
    // cleared only for layers that test depth (settleDepth).
    void drawFrame();
    // Deletes every GL object the renderer made (texture slots, vertex buffer, off-screen
    // targets, both programs). Needs the context still current; the entry point calls it
    // before the window goes.
    void releaseGL();
    // The window was made anew with a new context sharing this one's objects (textures,
    // buffers, programs): what is not shared (the off-screen framebuffer, bindings) is
    // forgotten. A resize to the new window's size must follow.
    void contextReplaced();
    void applyLayer(const RenderLayer& layer);

    // --- Shader programs (ShaderPrograms) ---
    static constexpr int UnreadableShaderStatus = ShaderPrograms::UnreadableShaderStatus;
    static constexpr int BrokenShaderStatus = ShaderPrograms::BrokenShaderStatus;
    // The exit status when an image cannot be loaded (loadTextureSlot).
    static constexpr int BadImageStatus = 67;
    GLuint loadProgram(const std::string& vertexPath, const std::string& fragmentPath,
                       int* failureStatus = nullptr) {
        return ShaderPrograms::load(vertexPath, fragmentPath, failureStatus);
    }
    GLuint compileShader(GLenum type, const std::string& path) { return ShaderPrograms::compile(type, path); }

    // --- Texture slots (TextureSlots): 64 texture arrays, 0 = font atlas, 1 reserved ---
    int allocateTextureSlot() { return slots.allocate(); }
    // False when the image cannot be loaded; the game then ends with BadImageStatus.
    bool loadTextureSlot(int slot, const std::string& path, int cellWidth, int cellHeight) {
        return slots.load(slot, path, cellWidth, cellHeight);
    }
    void createWhiteTextureSlot(int slot, int slotWidth, int slotHeight, int layerTotal) {
        slots.createWhite(slot, slotWidth, slotHeight, layerTotal);
    }
    void updateTextureSlotRegion(int slot, int layer, glm::vec2 from, glm::vec2 to,
                                 const unsigned char* rgba) {
        slots.updateRegion(slot, layer, from, to, rgba);
    }
    static bool validSlot(int slot) { return TextureSlots::valid(slot); }
    void reserveTextureSlot(int slot) { slots.reserve(slot); }
    void freeTextureSlot(int slot) { slots.giveBack(slot); }
    glm::vec3 textureSlotSize(int slot) const { return slots.size(slot); }
    // Every layer of a slot's texture, RGBA, layer after layer; empty for a slot holding nothing.
    void readTextureSlot(int slot, std::vector<unsigned char>& rgba) { slots.read(slot, rgba); }
    int boundTextureSlot() const { return slots.bound(); }
    // Records `slot` as bound without a GL call: for code that binds it itself, or that
    // batches without a context.
    void markTextureSlotBound(int slot) { slots.markBound(slot); }

    // --- Registry (ElementRegistry) and input dispatch (InputRouter) ---
    // Draws (and lets click) `e` in `layer` from the next frame, after those already there.
    // Not owned; an element is registered at most once per layer.
    void registerElement(GElement* e, int layer) { registry.add(e, layer); }
    // Out of every layer list and hook list; a focused field loses the focus.
    void removeElement(GElement* e);
    // Between these, removeElement only marks the element; the end takes every marked one
    // out of the layer lists in one pass. For removing many elements at once; nothing still
    // in a layer list may be deleted before the end.
    void beginRemovalBatch() { registry.beginRemovalBatch(); }
    void endRemovalBatch() { registry.endRemovalBatch(); }
    // Deletes `e` after the frame; owned from now on.
    void deleteAtFrameEnd(GElement* e) { registry.deleteAtFrameEnd(e); }
    const std::vector<GElement*>& layerElements(int layer) const { return registry.list(layer); }
    const std::vector<GElement*>& deleteQueue() const { return registry.deleteQueue(); }
    void removeHook(InputHook* h);
    // Hooks are heard in the order added. A key hook is added once; the playing state adds
    // its mouse hook twice, on purpose.
    void addKeyHook(InputHook* h) { input.addKeyHook(h); }
    void addMouseHook(InputHook* h) { input.addMouseHook(h); }
    const std::vector<InputHook*>& keyHooks() const { return input.keyHooks(); }
    const std::vector<InputHook*>& mouseHooks() const { return input.mouseHooks(); }
    // Tells every registered element `code`, layer 0 first, each list from its end.
    void notifyAll(int code);
    void setFocusedField(GTextField* field, GElement* fieldElement);
    GTextField* focusedField() const { return input.focusedField(); }
    // Key hooks hear presses, with the modifiers their event carried; releases reach nobody.
    void handleKeyPressed(int code, bool pressed, KeyModifiers mods = {});
    // Mouse hooks first, then the button state, then the pick pass (Picker). (x, y) is in
    // window pixels; hooks and elements hear the pointer in layout pixels (ViewFit). A press
    // on the bars outside the fitted view reaches nobody; a release always does, so a drag
    // that left the view still ends.
    void handleMouseButton(int x, int y, bool right, bool pressed);
    // (x, y) in window pixels, as the button's.
    void onMouseWheel(int x, int y, int delta) override;
    // Reads the pointer from the window, when there is one.
    void updateMousePosition();
    // The pointer in layout pixels: the design's, or the window's without a design size.
    sf::Vector2i getMousePosition() const { return input.pointer; }
    // The pointer as last seen; drawFrame reads it from the window again.
    void setMousePosition(int x, int y) { input.pointer = {x, y}; }
    bool leftDown() const { return input.leftDown(); }
    bool rightDown() const { return input.rightDown(); }  // any button other than the left
    // Records a button as held or released without dispatching anything.
    void setButtonDown(bool right, bool down) { input.setButtonDown(right, down); }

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
    // While batching, a change of slot first draws what is batched.
    void bindTextureSlot(int slot);
    void addVertex(float x, float y, float z) { cpuBatch.addVertex(x, y, z); }
    // The axis-aligned rectangle from (x0, y0) to (x1, y1) at z 0, as two triangles wound
    // counter-clockwise on screen, with the present colour and texture coordinate.
    void addRect(float x0, float y0, float x1, float y1) {
        addVertex(x0, y0, 0.f);
        addVertex(x0, y1, 0.f);
        addVertex(x1, y0, 0.f);
        addVertex(x1, y0, 0.f);
        addVertex(x0, y1, 0.f);
        addVertex(x1, y1, 0.f);
    }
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
    // How many window pixels a step of `unit` along each local axis covers; 0 x 0 wherever
    // visibleArea is false.
    glm::vec2 windowPixelsPer(glm::vec2 unit) const;
    // While on, what is batched is such rectangles, textured (if at all) so that texel edges
    // also fall on whole pixels. Multisampling cannot change a pixel of them, so they are
    // drawn without it, which a software rasteriser does markedly faster. Colour pass only;
    // off again at the end of each layer.
    void setWholePixelGeometry(bool on);
    // While on, what is batched is opaque wherever it is drawn (alpha 1, untextured or of
    // opaque texels): blending would store its colour as it is, so it is drawn without
    // blending, which spares a software rasteriser reading the window back. Colour pass
    // only; off again at the end of each layer.
    void setOpaqueGeometry(bool on);

    // --- Set before init, by the entry point or a program hosting the renderer ---
    sf::Window* window = nullptr;  // owned by the entry point
    // The programs of the layers and of the post pass; deleted by releaseGL.
    GLuint& mainProgram = programs.main;
    GLuint& postProgram = programs.post;
    // Per slot: not yet taken by allocateTextureSlot; all true after init.
    bool (&textureSlotFree)[TextureSlotCount] = slots.freeFlags;
    // Draw calls issued since init, read-only; benchmarks and tests read it.
    const long& drawCallCount = drawCalls;

    // --- What the renderer holds, by name ---
    int frameCount() const { return frames; }
    RenderLayer& layer(int index) { return layers[index]; }
    const RenderLayer& layer(int index) const { return layers[index]; }
    // Forgets every registered element and hook, the focus and the queued deletions without
    // deleting anything; resets the batch, the buttons, the bound slot record, the
    // draw-call count and the scaling rule. GL objects, layers and the present fit stay as
    // they are.
    void resetState();
    // The post pass's colour target and its framebuffer; 0 until a layer asks for it.
    GLuint postColorTexture() const { return postTargets.colorTexture(); }
    GLuint postFrameBuffer() const { return postTargets.frameBuffer(); }

private:
    // Where the local origin and steps of `unit` along x and y land in the window, in
    // window pixels; false wherever visibleArea is.
    bool windowSteps(glm::vec2 unit, glm::vec2& base, glm::vec2& stepX, glm::vec2& stepY) const;
    // The fitted view for the window's present size and the scaling rule: layout size,
    // viewport, the post targets, then every element told to lay itself out.
    void refit();
    // The viewport and, when bars are left over, the scissor box: the fitted view.
    void applyViewport() const;
    // Points attributes 0, 8, 3 and 11 into the bound array buffer of Vertex records.
    void pointVertexAttributes();
    void drawLayerElements(int layer);
    void postPass(const RenderLayer& layer);
    // The frame's one colour clear, before its first draw call.
    void clearFrame();
    // Depth and stencil matter only to a layer that tests depth (nothing uses stencil), and
    // clearing them costs a pass over every sample: they are cleared just before such a
    // layer draws, and only when a clear is owed (the frame's start, or a layer's
    // clearDepth) and something may have been written since the last one.
    void settleDepth();

    long drawCalls = 0;
    int frames = 0;
    RenderLayer layers[LayerCount];
    int layerCount = LayerCount;
    float fieldOfView = 80.f;  // degrees, perspective layers
    bool batching = false;
    TriangleBatch cpuBatch;
    glm::mat4 transMatrix{1.f};  // as uploaded to the current program
    glm::mat4 rotMatrix{1.f};    // as uploaded, except right after a program switch
    GLuint vertexBuffer = 0;     // the batch's upload target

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
    bool wholePixelBatch = false;   // the batch is drawn without multisampling
    bool opaqueBatch = false;       // the batch is drawn without blending
    bool blendOn = false;           // the applied layer blends (rather than alpha-testing)
    glm::ivec2 design{0, 0};        // layout size; 0 x 0: the window's
    glm::ivec2 windowPixels{0, 0};  // the window's size as of the last resize
    ViewFit fit;                    // the layers' place in the window
    ViewFit::Scaling scalingRule = ViewFit::Scaling::Sharp;
};

// The one renderer, constructed before main runs.
extern GHandler gHandler;
