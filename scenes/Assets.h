#pragma once
// The generated art and sound, registered with engine::Resources once per process before a
// scene needs them: read from the platform's cache folder when it holds them for these
// generators, else drawn and synthesised and written there (scenes/art/SpriteCache.h,
// scenes/sound/SoundCache.h).

void GenerateAssetsOnce();
