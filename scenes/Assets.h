#pragma once
// The generated art and sound, registered with engine::Resources once per process before a
// scene needs them, each picture and clip made when first needed: read from the platform's
// cache folder when it holds it for these generators, else drawn or synthesised then and added
// to the cache after the frame (scenes/art/SpriteCache.h, scenes/sound/SoundCache.h).

void GenerateAssetsOnce();

// Writes what was drawn or synthesised since the last write to the caches, now (a clean exit).
void StoreGeneratedAssets();
