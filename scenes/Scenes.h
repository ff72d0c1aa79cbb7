#pragma once
// The game's scenes, registered with the engine by name.

// Registers every scene ("GamePlay", ...); call once before the first load.
void RegisterScenes();
