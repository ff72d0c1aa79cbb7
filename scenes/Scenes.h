#pragma once
// The game's scenes, registered with the engine by name: "Loading" (the first), "GamePlay" and
// "Menu".

// Registers every scene; call once before the first load.
void RegisterScenes();
