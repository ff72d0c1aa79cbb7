#pragma once
// The floating score shown where lines were cleared (one label per piece colour) and, for two
// lines and more, a praise picture above it. Near the board's sides both are pulled in so the
// picture stays whole on the screen.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class ScoreAndEffect : public engine::Behaviour<ScoreAndEffect> {
public:
    static inline engine::Ref<ScoreAndEffect> instance;

    std::vector<engine::Ref<engine::Transform>> scores;    // one label per colour index
    std::vector<engine::Ref<engine::TextMesh>> txtScores;  // their texts, parallel
    std::vector<engine::SpritePtr> effects;                // element n - 2: n lines at once
    engine::Ref<engine::Transform> effect;                 // the praise picture
    engine::Ref<engine::SpriteRenderer> sprEffect;         // its renderer

    void Awake() override;  // a second copy destroys its own object; else listens for clears
    void OnDestroy() override;

    // Shows `score` on label typeBlockID (the dropped piece's colour) at `po` (world), and the
    // praise picture when `row` lines cleared at once (row >= 2).
    void SetActive(int32_t row, int32_t typeBlockID, engine::Vec3 po, int32_t score);
    // PosX kept within +-2.52 (id 0, two lines), +-2.4 (id 1) or +-1.9 (any other id).
    static float PosXLimit(int32_t id, float PosX);

private:
    bool listening_ = false;
};
