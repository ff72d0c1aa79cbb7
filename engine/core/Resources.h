#pragma once
// Assets by name: text assets from the assets folder, and the sprites and audio clips the art
// and sound generator registers at start.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"

namespace engine {

class Resources {
public:
    // The folder text assets are read from (assets/ of the build).
    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // The text of "<root>/<path>.json" or "<root>/<path>.txt" (path without extension, as
    // "Help/help_start_0"); nothing if neither exists.
    static std::optional<std::string> LoadText(const std::string& path);

    static void AddSprite(SpritePtr sprite);
    // nullptr when unknown. Starts making the sprite's pixels ahead (Sprite::Prepare).
    static SpritePtr GetSprite(const std::string& name);

    static void AddAudioClip(const std::string& folder, AudioClipPtr clip);
    static std::vector<AudioClipPtr> LoadAllAudioClips(const std::string& folder);

    static void Clear();  // sprites and clips (tests)

private:
    struct Store {
        std::string root;
        std::map<std::string, SpritePtr> sprites;
        std::map<std::string, std::vector<AudioClipPtr>> clips;
    };
    static Store& TheStore();
};

}  // namespace engine
