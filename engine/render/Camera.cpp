/*
 * Finds the tagged main camera and converts points between screen pixels and world units. Both
 * conversions pass through u and v, which run from -1 to 1 across the view, and they undo each
 * other, so a change to one needs its mirror in the other.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Camera* Camera::main() {
    for (Component* c : Engine::Get().LiveComponents()) {
        auto* camera = dynamic_cast<Camera*>(c);
        if (camera && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    const Vec3 eye = transform().position();
    // At 720 by 1280 with size 6.4, halfWidth is 3.6; x = 540 gives u = 0.5, a point 1.8 right of
    // the eye.
    const float u = screen.x / Screen::width() * 2 - 1;
    const float v = screen.y / Screen::height() * 2 - 1;
    return {eye.x + u * halfWidth, eye.y + v * halfHeight, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    const Vec3 eye = transform().position();
    const float u = (world.x - eye.x) / halfWidth;
    const float v = (world.y - eye.y) / halfHeight;
    return {(u + 1) / 2 * Screen::width(), (v + 1) / 2 * Screen::height(), world.z - eye.z};
}

}  // namespace engine
