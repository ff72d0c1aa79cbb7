#pragma once
// Scene-building helpers for the audio objects every scene holds. Both survive scene loads and
// keep their first copy, so each scene builder may call them: a copy made by a later scene
// destroys itself when it wakes.

class MusicManager;
class PoolsSound;

// The object "PoolsSound" with its template of a sound object (template "Sound": an
// AudioSource and a Sound, made once).
PoolsSound* CreateSoundPool();

// The object "MusicManager" with two looping players, "BackgroundMusic" and "ReviveMusic",
// playing the clips "bg_music" and "revive_music" of the resource folder "Music" (a player
// whose clip is missing stays silent).
MusicManager* CreateMusicManager();
