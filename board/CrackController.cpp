/*
 * Scales a crack by its variant and places it; Awake must run first.
 */
#include "board/CrackController.h"

void CrackController::SetTranform(float scale, engine::Vec3 position, int32_t /*idSprite*/) {
    mTransform->localScale = engine::Vec3::One() * (scale * session->scaleBlockTypeGame);
    mTransform->SetPosition(position - engine::Vec3(0, 0, 0.2f));
}
