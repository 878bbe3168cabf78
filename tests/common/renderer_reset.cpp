#include "renderer_reset.h"

#include <glm/glm.hpp>

#include "render/GHandler.h"

void resetRenderer() {
    for (auto& list : gHandler.layerElements) list.clear();
    gHandler.keyHooks.clear();
    gHandler.mouseHooks.clear();
    gHandler.deleteQueue.clear();
    gHandler.triangles.clear();
    gHandler.pendingCount = 0;
    gHandler.drawCallCount = 0;
    gHandler.leftDown = gHandler.rightDown = false;
    gHandler.translation = glm::vec3(0.f);
    gHandler.pivot = glm::vec2(0.f);
    gHandler.batchRotation = 0.f;
    gHandler.basisX = {1.f, 0.f, 0.f};
    gHandler.basisY = {0.f, 1.f, 0.f};
    gHandler.basisZ = {0.f, 0.f, 1.f};
    gHandler.texCoord = glm::vec3(-1.f);
    gHandler.drawColor = glm::vec4(1.f);
    gHandler.batching = false;
    gHandler.boundTextureSlot = 0;
    gHandler.mousePosition = {-100, -100};
    gHandler.width = 800.f;
    gHandler.height = 640.f;
}
