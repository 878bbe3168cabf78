#include "render/Picker.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/GHandler.h"

namespace {
// 255 values per channel; the last identifier the three channels can hold is 255^3 - 1.
constexpr long PickIdLimit = 255L * 255L * 255L;
}  // namespace

void Picker::pickAt(GHandler& handler, int windowX, int windowY, int x, int y, bool right, bool pressed) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Multisampled edges would blend two identifier colours into a third element's.
    glDisable(GL_MULTISAMPLE);
    const glm::mat4 identity(1.f);
    long n = 0;
    for (int i = 0; i < handler.layerCount && i < RenderLayerCount; ++i) {
        const RenderLayer& layer = handler.layers[i];
        handler.applyLayer(layer);
        if (layer.clearDepth) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUniformMatrix4fv(handler.programs.uniforms().viewMatrix, 1, GL_FALSE, glm::value_ptr(layer.view));
        handler.batching = true;
        std::vector<GElement*>& list = handler.registry.list(i);
        for (std::size_t k = 0; k < list.size(); ++k) {
            ++n;
            const int r = static_cast<int>(n / 65025), g = static_cast<int>((n % 65025) / 255),
                      b = static_cast<int>(n % 255);
            handler.setDrawColor(r / 255.f, g / 255.f, b / 255.f, 1.f);
            handler.setRotMatrix(identity);
            handler.setTransMatrix(identity);
            handler.setTexCoord(-1.f, -1.f, -1.f);
            // Numbers past what the colour can hold would alias earlier elements: skip them.
            if (n < PickIdLimit && list[k]->takesPartInPicking()) list[k]->drawShape(handler);
        }
        handler.flush();
    }
    handler.batching = false;
    glUseProgram(0);

    // Read bytes rather than floats: the decode is then exact for every channel value.
    GLubyte rgba[4] = {0, 0, 0, 0};
    // GL counts rows from the bottom of the window.
    glReadPixels(windowX, handler.windowPixels.y - windowY - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glEnable(GL_MULTISAMPLE);
    long id = static_cast<long>(rgba[0]) * 65025 + static_cast<long>(rgba[1]) * 255 + rgba[2];
    if (id == 0) return;
    id -= 1;
    for (int l = 0; l < RenderLayerCount - 1 && l < handler.layerCount; ++l) {
        std::vector<GElement*>& list = handler.registry.list(l);
        if (id < static_cast<long>(list.size())) {
            const float scale = handler.layers[l].scale;
            list[static_cast<std::size_t>(id)]->onClickAt(
                handler, right, pressed, static_cast<int>(x / scale), static_cast<int>(y / scale));
            return;
        }
        id -= static_cast<long>(list.size());
    }
}
