#pragma once
// The generated art and sound, registered with engine::Resources once per process before a
// scene needs them, each picture and clip made when first needed: read from the platform's
// cache folder when it holds it for these generators, else drawn or synthesised then and added
// to the cache after the frame (scenes/art/SpriteCache.h, scenes/sound/SoundCache.h).

void GenerateAssetsOnce();

// Waits until no picture is being drawn ahead and no cache written, then writes what is left:
// afterwards no worker thread of these is busy. (A test that forks the running game calls it
// first: the child has none of the parent's threads, so it must not need their work.)
void SettleGeneratedAssets();

// Writes what was drawn or synthesised since the last write to the caches, now (a clean exit).
void StoreGeneratedAssets();
