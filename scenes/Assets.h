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

// Stops drawing and synthesising ahead, waits for what is being made and writes it: afterwards
// no worker thread of these runs, nor starts (what is needed later is made on the thread that
// needs it). The program calls it before it ends, so that no worker runs on while its statics
// are destroyed.
void StopGeneratedAssets();
