#pragma once
// What every scene starts with: the main camera fitted to the screen and the background
// behind everything. The UI canvases and the camera agree on the design size: the whole of it
// is visible on every screen shape, the longer side of the screen showing more, at 100 canvas
// units per world unit.

#include "engine/core/Math.h"

// The design, in canvas units (world units x 100): 7.6 x 12.8 world units hold the widest
// board with its frame and the header, tray and popups above and below it.
inline constexpr engine::Vec2 kDesignSize{760, 1280};
inline constexpr float kCanvasUnitsPerWorldUnit = 100;

// "Main Camera", looking at the origin from z -10, fitted by CCamera.
void MakeMainCamera();
// The background picture far behind the world, covering the whole screen (BackgroundFill).
void MakeBackground();
// Sharing, kept across scenes (the first one made stays), with the plate of its tip.
void MakeShare();
