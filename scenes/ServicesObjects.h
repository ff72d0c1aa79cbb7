#pragma once
// The service components of the scenes, with their settings: event reporting and the notice
// banner in the play scene; attribution, the social SDK's handlers and the rating prompt in
// the loading scene. Call while the scene is being built.

// Event reporting (a game start each time the play scene starts) and the notice banner.
void AddGamePlayServices();
// Attribution, the social SDK's handlers, the rating prompt and the placeholders of the
// services; once per run, as the loading scene runs once.
void AddLoadingServices();
