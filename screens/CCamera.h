#pragma once
// Fits the orthographic camera on the same object to the screen's aspect ratio, given the
// range of design extents the layout supports (pixels; 100 pixels make one world unit).
// Portrait screens taller than the range keep the full design width and show extra height;
// landscape screens narrower than the range keep the full design width. Refits whenever the
// screen size changes.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class CCamera : public engine::Behaviour<CCamera> {
public:
    // Design extents (scene settings).
    bool landscape = false;
    float minWidth = 0;
    float minHeight = 0;
    float maxWidth = 0;
    float maxHeight = 0;

    // Computed by the fit.
    float virtualWidth = 0;  // visible area in design pixels
    float virtualHeight = 0;
    int32_t screenWidth = 0;  // screen size last fitted
    int32_t screenHeight = 0;
    float aspect = 0;  // height/width in portrait, width/height in landscape
    engine::Ref<engine::Camera> cam;
    bool matchWidth = false;  // fixed design width (minWidth == maxWidth)
    float width = 0;          // half-extents of the fitted design area, world units
    float height = 0;
    float minAspect = 0;
    float maxAspect = 0;

    std::function<void()> onScreenSizeChanged;  // raised after every fit

    void Awake() override;   // takes the camera, derives the aspect range, fits
    void Update() override;  // refits when the screen size changed

    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

private:
    static constexpr float kPixelsPerTwoUnits = 200;

    void Fit();
    float PortraitSize();  // sets width and height; returns the orthographic size
    float LandscapeSize();
};
