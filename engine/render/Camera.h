#pragma once
// Orthographic camera looking down -z. `orthographicSize` is half the visible world height; the
// visible width follows the screen's aspect. Screen points are pixels from the bottom-left.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width() { return Size().w; }
    static int height() { return Size().h; }
    static void SetSize(int w, int h) { Size() = {w, h}; }  // backend side
    // Full screen asked for (F11 toggles it in every scene, see Engine::Frame); the backend
    // shows it where it has a window. Windowed until asked.
    static bool fullScreen() { return FullScreen(); }
    static void SetFullScreen(bool on) { FullScreen() = on; }

private:
    struct Dimensions {
        int w = 720, h = 1280;
    };
    static Dimensions& Size() {
        static Dimensions size;
        return size;
    }
    static bool& FullScreen() {
        static bool on = false;
        return on;
    }
};

class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 6.4f;
    Color backgroundColor = {0.1f, 0.1f, 0.15f, 1};

    // The first active camera tagged "MainCamera", or nullptr.
    static Camera* main();

    float aspect() const { return static_cast<float>(Screen::width()) / Screen::height(); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z of the result: the camera's z + screen.z
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
