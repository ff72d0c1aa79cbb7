#pragma once
// The floating score shown where lines were cleared: one label per piece colour. The labels'
// bounce and the praise picture for several lines come with the in-game header.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

class ScoreAndEffect : public engine::Behaviour<ScoreAndEffect> {
public:
    static inline engine::Ref<ScoreAndEffect> instance;

    std::vector<engine::Ref<engine::Transform>> scores;    // one label per colour index
    std::vector<engine::Ref<engine::TextMesh>> txtScores;  // their texts, parallel

    void Awake() override { instance = this; }

    // Shows `score` on label typeBlockID at `po` (world) for 1.2 s; row is the number of
    // lines cleared at once.
    void SetActive(int32_t row, int32_t typeBlockID, engine::Vec3 po, int32_t score);
};
