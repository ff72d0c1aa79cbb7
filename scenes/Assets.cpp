#include "scenes/Assets.h"

#include "scenes/art/SpriteGenerator.h"
#include "scenes/sound/SoundGenerator.h"

void GenerateAssetsOnce() {
    static const bool generated = [] {
        GenerateSprites();
        GenerateSounds();
        return true;
    }();
    (void)generated;
}
