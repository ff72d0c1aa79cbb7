/*
 * Turns the screen's shape into an orthographic size. Awake derives the supported aspect range
 * from the design extents, then Fit computes the size and the visible area in design pixels.
 * Update repeats Fit only when the screen differs from the size last fitted. The design extents
 * must therefore be set before Awake, which is the one place the range is computed.
 */
#include "screens/CCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void CCamera::Awake() {
    cam = gameObject().GetComponent<engine::Camera>();
    if (!cam) {
        engine::Log::Warning("CCamera: no camera on \"" + gameObject().name + "\"; nothing to fit");
        return;
    }
    matchWidth = minWidth == maxWidth;
    if (landscape) {
        minAspect = minWidth / std::min(minHeight, maxHeight);
        maxAspect = maxWidth / std::max(minHeight, maxHeight);
    } else {
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    }
    Fit();
}

void CCamera::Update() {
    if (cam &&
        (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight)) {
        Fit();
    }
}

void CCamera::Fit() {
    // Recorded first, so Update does not refit again until the next change.
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // PortraitSize and LandscapeSize read this member, so it must be set before they are called.
    aspect = landscape ? w / h : h / w;
    cam->orthographicSize = landscape ? LandscapeSize() : PortraitSize();
    virtualHeight = cam->orthographicSize * kPixelsPerTwoUnits;
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    // Raised last, so listeners read the finished size and virtual extents.
    if (onScreenSizeChanged) {
        onScreenSizeChanged();
    }
}

float CCamera::PortraitSize() {
    const float c = std::clamp(aspect, minAspect, maxAspect);
    if (matchWidth) {
        width = minWidth / kPixelsPerTwoUnits;
        height = c * width;
    } else {
        height = minHeight / kPixelsPerTwoUnits;
        width = height / c;
    }
    // With width fixed at 1080 and heights 1920 to 2400, the range is 1.78 to 2.22 and the
    // half-width 5.4. An aspect of 2.5 returns 2.5 * 5.4 = 13.5, which is 2700 x 1080 design
    // pixels.
    return aspect < maxAspect ? height : aspect * width;
}

float CCamera::LandscapeSize() {
    const float c = std::clamp(aspect, minAspect, maxAspect);
    if (matchWidth) {
        width = minWidth / kPixelsPerTwoUnits;
        height = width / c;
    } else {
        height = minHeight / kPixelsPerTwoUnits;
        width = c * height;
    }
    // With height fixed at 1080 and widths 1440 to 1920, an aspect of 1.25 is below 1.33, so the
    // size grows from 5.4 to 7.2 / 1.25 = 5.76.
    return aspect < minAspect ? width / aspect : height;
}
