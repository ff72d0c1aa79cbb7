#pragma once
// Keeps the sprite on its object covering everything the main camera shows, whatever the
// screen's shape: centred on the camera and scaled by one factor (the picture keeps its
// proportions, the longer way running past the screen's edges).

#include "engine/core/Component.h"

class BackgroundFill : public engine::Behaviour<BackgroundFill> {
public:
    void Start() override;
    void Update() override;  // the camera may be refitted any frame (window resized)

private:
    void Fit();
};
