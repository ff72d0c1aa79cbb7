#pragma once
// The generated art and sound, drawn and synthesised once per process before a scene needs them.

void GenerateAssetsOnce();
