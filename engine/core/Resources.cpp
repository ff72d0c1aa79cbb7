/*
 * Keeps one process-wide store of sprites by name and audio clips by folder, and reads text assets
 * from disk under its root folder. Text is read anew on each LoadText call, while sprites and
 * clips must be registered before they can be found.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

Resources::Store& Resources::TheStore() {
    static Store store;
    return store;
}

void Resources::SetRoot(const std::string& folder) {
    TheStore().root = folder;
}

const std::string& Resources::Root() {
    return TheStore().root;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // With both files present, .json wins. Binary mode keeps line endings as they are in the file.
    for (const char* extension : {".json", ".txt"}) {
        std::ifstream in(TheStore().root + "/" + path + extension, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return std::nullopt;
}

void Resources::AddSprite(SpritePtr sprite) {
    if (sprite) {
        // A later sprite of the same name replaces the earlier one.
        TheStore().sprites[sprite->name] = std::move(sprite);
    }
}

SpritePtr Resources::GetSprite(const std::string& name) {
    auto it = TheStore().sprites.find(name);
    if (it == TheStore().sprites.end()) {
        return nullptr;
    }
    it->second->Prepare();  // a scene takes it: it will be shown soon
    return it->second;
}

void Resources::AddAudioClip(const std::string& folder, AudioClipPtr clip) {
    if (clip) {
        // Clips add up in the order registered; adding one twice lists it twice.
        TheStore().clips[folder].push_back(std::move(clip));
    }
}

std::vector<AudioClipPtr> Resources::LoadAllAudioClips(const std::string& folder) {
    auto it = TheStore().clips.find(folder);
    return it == TheStore().clips.end() ? std::vector<AudioClipPtr>{} : it->second;
}

void Resources::Clear() {
    // The root folder stays set, so LoadText goes on working.
    TheStore().sprites.clear();
    TheStore().clips.clear();
}

}  // namespace engine
