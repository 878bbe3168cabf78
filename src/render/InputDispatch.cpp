// The element registry, input dispatch and colour picking of the renderer.
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>
#include <algorithm>
#include <cassert>
#include <glm/gtc/type_ptr.hpp>

#include "render/GHandler.h"

namespace {
// 255 values per channel; the last identifier the three channels can hold is 255^3 - 1.
constexpr long PickIdLimit = 255L * 255L * 255L;
}  // namespace

void GHandler::removeElement(GElement* e) {
    if (removalBatch.isOpen()) {
        removalBatch.mark(e);
    } else {
        for (int l = 0; l < LayerCount; ++l) {
            std::vector<GElement*>& list = elements[l];
            list.erase(std::remove(list.begin(), list.end(), e), list.end());
        }
    }
    // A later object at the same address must not inherit the focus.
    if (e && e == focusedFieldElement) {
        focused = nullptr;
        focusedFieldElement = nullptr;
    }
    removeHook(e);
}

void GHandler::endRemovalBatch() {
    if (!removalBatch.end()) return;
    for (std::vector<GElement*>& list : elements) removalBatch.sweep(list);
}

void GHandler::removeHook(InputHook* h) {
    if (h == static_cast<InputHook*>(this)) return;
    for (std::vector<InputHook*>* list : {&keyListeners, &mouseListeners}) {
        if (hookWalkDepth > 0) {
            // A walk is running over these lists: blank the entries, compact afterwards.
            for (InputHook*& entry : *list)
                if (entry == h) entry = nullptr, hooksDirty = true;
        } else {
            list->erase(std::remove(list->begin(), list->end(), h), list->end());
        }
    }
}

void GHandler::endHookWalk() {
    assert(hookWalkDepth > 0 && "a hook walk ends once");
    --hookWalkDepth;
    compactHooks();
}

void GHandler::compactHooks() {
    if (hookWalkDepth > 0 || !hooksDirty) return;
    for (std::vector<InputHook*>* list : {&keyListeners, &mouseListeners})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    hooksDirty = false;
}

void GHandler::notifyAll(int code) {
    for (int l = 0; l < layerCount && l < LayerCount; ++l) {
        std::vector<GElement*>& list = elements[l];
        // Backwards, so an element may remove itself or a later one during the call.
        for (std::size_t i = list.size(); i-- > 0;)
            if (i < list.size()) list[i]->notify(code, this);
    }
}

void GHandler::setFocusedField(GTextField* field, GElement* fieldElement) {
    focused = field;
    focusedFieldElement = field ? fieldElement : nullptr;
    notifyAll(NotifyFocus);
}

void GHandler::deleteAtFrameEnd(GElement* e) {
    assert(std::find(pendingDeletes.begin(), pendingDeletes.end(), e) == pendingDeletes.end() &&
           "an element is queued for deletion once");
    pendingDeletes.push_back(e);
}

void GHandler::registerElement(GElement* e, int layer) {
    if (layer < 0 || layer >= LayerCount) return;
    std::vector<GElement*>& list = elements[layer];
    // The whole list is searched only while short: a level registers a sprite per entity,
    // and a full search each time would make loading quadratic in debug builds.
    assert((list.size() > 4096 || std::find(list.begin(), list.end(), e) == list.end()) &&
           (list.empty() || list.back() != e) && "an element is registered once per layer");
    list.push_back(e);
}

void GHandler::addKeyHook(InputHook* h) {
    assert(std::find(keyListeners.begin(), keyListeners.end(), h) == keyListeners.end() &&
           "a key hook is added once");
    keyListeners.push_back(h);
}

void GHandler::resetState() {
    assert(hookWalkDepth == 0 && "no reset from inside a hook walk");
    for (std::vector<GElement*>& list : elements) list.clear();
    keyListeners.clear();
    mouseListeners.clear();
    pendingDeletes.clear();
    hooksDirty = false;
    focused = nullptr;
    focusedFieldElement = nullptr;
    leftHeld = rightHeld = false;
    batching = false;
    wholePixelBatch = false;
    boundSlot = -1;
    cpuBatch.reset();
    transMatrix = rotMatrix = glm::mat4(1.f);
    drawCalls = 0;
}

void GHandler::handleKeyPressed(int code, bool pressed) {
    if (!pressed) return;
    ++hookWalkDepth;
    // The size is read at every step: a state entered because of this key hears it too.
    for (std::size_t i = 0; i < keyListeners.size(); ++i)
        if (InputHook* h = keyListeners[i]) h->onKey(code);
    endHookWalk();
}

void GHandler::onMouseWheel(int x, int y, int delta) {
    ++hookWalkDepth;
    for (std::size_t i = 0; i < mouseListeners.size(); ++i)
        if (InputHook* h = mouseListeners[i]) h->onMouseWheel(x, y, delta);
    endHookWalk();
}

void GHandler::dispatchMouseMove(int x, int y) {
    ++hookWalkDepth;
    for (std::size_t i = 0; i < mouseListeners.size(); ++i)
        if (InputHook* h = mouseListeners[i]) h->onMouseMove(x, y);
    endHookWalk();
}

void GHandler::handleMouseButton(int x, int y, bool right, bool pressed) {
    mousePosition = {x, y};
    ++hookWalkDepth;
    for (std::size_t i = 0; i < mouseListeners.size(); ++i)
        if (InputHook* h = mouseListeners[i]) h->onMouseButton(pressed, right);
    endHookWalk();
    if (right)
        rightHeld = pressed;
    else
        leftHeld = pressed;
    pickAt(x, y, right, pressed);
}

void GHandler::pickAt(int x, int y, bool right, bool pressed) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Multisampled edges would blend two identifier colours into a third element's.
    glDisable(GL_MULTISAMPLE);
    const glm::mat4 identity(1.f);
    long n = 0;
    for (int i = 0; i < layerCount && i < LayerCount; ++i) {
        const RenderLayer& layer = layers[i];
        applyLayer(layer);
        if (layer.clearDepth) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUniformMatrix4fv(currentViewMatrixLoc, 1, GL_FALSE, glm::value_ptr(layer.view));
        batching = true;
        std::vector<GElement*>& list = elements[i];
        for (std::size_t k = 0; k < list.size(); ++k) {
            ++n;
            const int r = static_cast<int>(n / 65025), g = static_cast<int>((n % 65025) / 255),
                      b = static_cast<int>(n % 255);
            setDrawColor(r / 255.f, g / 255.f, b / 255.f, 1.f);
            setRotMatrix(identity);
            setTransMatrix(identity);
            setTexCoord(-1.f, -1.f, -1.f);
            // Numbers past what the colour can hold would alias earlier elements: skip them.
            if (n < PickIdLimit && list[k]->takesPartInPicking()) list[k]->drawShape(*this);
        }
        flush();
    }
    batching = false;
    glUseProgram(0);

    // Read bytes rather than floats: the decode is then exact for every channel value.
    GLubyte rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, static_cast<GLint>(height - static_cast<float>(y) - 1.f), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba);
    glEnable(GL_MULTISAMPLE);
    long id = static_cast<long>(rgba[0]) * 65025 + static_cast<long>(rgba[1]) * 255 + rgba[2];
    if (id == 0) return;
    id -= 1;
    // The fifth layer is drawn but never searched: it hides what lies below from the click.
    for (int l = 0; l < 4 && l < layerCount; ++l) {
        std::vector<GElement*>& list = elements[l];
        if (id < static_cast<long>(list.size())) {
            const float scale = layers[l].scale;
            list[static_cast<std::size_t>(id)]->onClickAt(*this, right, pressed, static_cast<int>(x / scale),
                                                          static_cast<int>(y / scale));
            return;
        }
        id -= static_cast<long>(list.size());
    }
}

void GHandler::updateMousePosition() {
    if (window) mousePosition = sf::Mouse::getPosition(*window);
}

void GHandler::setCursorVisible(bool show) {
    cursorHidden = !show;
    if (window) window->setMouseCursorVisible(show);
}

void GHandler::setSystemCursorPosition(int x, int y) {
    sf::Mouse::setPosition({x, y});
}

void GHandler::setCursorPosition(int x, int y) {
    if (!window || !window->hasFocus()) return;
    sf::Mouse::setPosition({x, y}, *window);
    mousePosition = {x, y};
}

void GHandler::toggleFullscreen() {
    if (!window) return;
    sf::ContextSettings settings = window->getSettings();
    if (!fullscreen) {
        windowedSize = window->getSize();
        window->create(sf::VideoMode::getDesktopMode(), "Quelvarde", sf::Style::Fullscreen, settings);
    } else {
        window->create(sf::VideoMode(windowedSize.x, windowedSize.y, 32), "Quelvarde",
                       sf::Style::Titlebar | sf::Style::Close, settings);
    }
    fullscreen = !fullscreen;
    window->setMouseCursorVisible(!cursorHidden);
    resize(static_cast<int>(window->getSize().x), static_cast<int>(window->getSize().y));
}
