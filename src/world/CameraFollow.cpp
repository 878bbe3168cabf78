/*
 * Works out the view's corner with functions that hold no state: the caller passes the last
 * CameraFollow in and stores the one returned.
 */
#include "world/CameraFollow.h"

#include <algorithm>
#include <cmath>

int runDirection(float velocityX, bool facingLeft) {
    if (std::fabs(velocityX) <= CameraFollow::RunningSpeed) return 0;
    return facingLeft ? -1 : 1;
}

CameraFollow followPlayer(CameraFollow camera, glm::vec2 player, int running, float seconds, glm::vec2 view,
                          glm::vec2 level) {
    if (running != 0) {
        const float wanted = running < 0 ? -CameraFollow::LookAhead : CameraFollow::LookAhead;
        const float most = CameraFollow::LeadSpeed * seconds;
        // A turn is spread over steps: with 0.1 s steps, a lead of 80 heading for -80 drops by 6
        // to 74.
        camera.lead += std::clamp(wanted - camera.lead, -most, most);
    }
    const glm::vec2 middle = camera.corner + view / 2.f;
    camera.corner.x = player.x + camera.lead - view.x / 2.f;
    const float offY = player.y - middle.y;
    // Moves only by the excess: a player 90 below the middle shifts the view 15, leaving her 75
    // below.
    if (offY > CameraFollow::SlackY) camera.corner.y += offY - CameraFollow::SlackY;
    if (offY < -CameraFollow::SlackY) camera.corner.y += offY + CameraFollow::SlackY;
    camera.corner = keepInLevel(camera.corner, view, level);
    return camera;
}

CameraFollow restingOn(glm::vec2 player, glm::vec2 view, glm::vec2 level) {
    CameraFollow camera;
    camera.corner = keepInLevel(player - view / 2.f, view, level);
    return camera;
}

glm::vec2 keepInLevel(glm::vec2 corner, glm::vec2 view, glm::vec2 level) {
    const auto axis = [](float at, float shown, float size) {
        // Also keeps std::clamp from getting an upper bound below its lower one, which is
        // undefined.
        if (size <= shown) return (size - shown) / 2.f;
        return std::clamp(at, 0.f, size - shown);
    };
    return {axis(corner.x, view.x, level.x), axis(corner.y, view.y, level.y)};
}
