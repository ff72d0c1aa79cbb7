/*
 * Sizes a pooled square, puts it just in front of a given position and gives it a cell face, the
 * timed overloads also handing its object back to the shadow pool after a delay.
 */
#include "board/CellShadown.h"

#include <cstdlib>

#include "board/Data.h"
#include "board/MyResources.h"
#include "board/PoolsCellShadown.h"
#include "engine/core/GameObject.h"

void CellShadown::Awake() {
    // Placing writes through this reference, so Awake has to run before the first SetTranform.
    mTransform = &transform();
}

void CellShadown::RemapReferences(const engine::CloneMap& map) {
    spr = map.Remap(spr);
}

void CellShadown::SetTranform(float scale, engine::Vec3 position) {
    mTransform->localScale = engine::Vec3::One() * (scale * session->scaleBlockTypeGame);
    mTransform->SetPosition(position - engine::Vec3(0, 0, 0.1f));
}

void CellShadown::SetTranform(float scale, engine::Vec3 position, int delta) {
    // A delta of -3 waits three steps of the wave.
    SetTranform(scale, position, static_cast<float>(std::abs(delta)) * Data::DISTANCE_EFFECT);
}

void CellShadown::SetTranform(float scale, engine::Vec3 position, float delta) {
    SetTranform(scale, position);
    if (PoolsCellShadown* pool = PoolsCellShadown::instance.get()) {
        pool->PoolObject(&gameObject(), delta);
    }
}

void CellShadown::SetSprite(int32_t idSprite, engine::Color color) {
    if (const MyResources* resources = MyResources::instance.get()) {
        spr->sprite = resources->CellFront(idSprite);
    }
    spr->color = color;
}
