#include "scenes/sound/SoundCache.h"

#include <cstring>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/CacheFile.h"
#include "engine/storage/DurableFile.h"
#include "scenes/RecipeHash.h"
#include "scenes/sound/SoundGenerator.h"
#include "scenes/sound/SoundNames.h"

namespace {

constexpr int kMaxSampleRate = 192000;
constexpr float kMaxSeconds = 600;

std::string Key() {
    return std::string(kSoundRecipeHash) + "/pcm16-v1";
}

// "folder\nname\nrate\nlength\nsamples"
std::string Describe(const FolderClip& entry) {
    std::ostringstream meta;
    meta.precision(9);
    meta << entry.folder << '\n'
         << entry.clip->name << '\n'
         << entry.clip->sampleRate << '\n'
         << entry.clip->length << '\n'
         << entry.clip->samples.size();
    return meta.str();
}

std::string Encode(const engine::AudioClip& clip) {
    std::string bytes(clip.samples.size() * 2, '\0');
    std::memcpy(bytes.data(), clip.samples.data(), bytes.size());
    return bytes;
}

struct Description {
    std::string folder, name;
    int sampleRate = 0;
    float length = 0;
    std::size_t samples = 0;
};

std::optional<Description> Parse(const std::string& meta) {
    std::istringstream in(meta);
    Description d;
    if (!std::getline(in, d.folder) || !std::getline(in, d.name) ||
        !(in >> d.sampleRate >> d.length >> d.samples) || d.name.empty() ||
        (d.folder != SoundNames::EFFECTS_FOLDER && d.folder != SoundNames::MUSIC_FOLDER) ||
        d.sampleRate <= 0 || d.sampleRate > kMaxSampleRate || !(d.length > 0) ||
        d.length > kMaxSeconds || d.samples == 0 ||
        d.samples > static_cast<std::size_t>(kMaxSeconds) * kMaxSampleRate) {
        return std::nullopt;
    }
    return d;
}

// Clips whose samples are read from `file` when first played. A payload found damaged then
// gives no samples (the device logs the clip as not played; this may run on a worker thread,
// so it does not log) and deletes the cache, so the next start rebuilds it.
std::optional<std::vector<FolderClip>> Load(const std::string& path, std::string& why) {
    auto file = engine::CacheFile::Open(path, Key(), why);
    if (!file) {
        return std::nullopt;
    }
    auto shared = std::make_shared<const engine::CacheFile>(std::move(*file));
    std::vector<FolderClip> clips;
    for (std::size_t i = 0; i < shared->size(); ++i) {
        const auto d = Parse(shared->Meta(i));
        if (!d) {
            why = "damaged (clip " + std::to_string(i) + ")";
            return std::nullopt;
        }
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = d->name;
        clip->sampleRate = d->sampleRate;
        clip->length = d->length;
        clip->makeInBackground = d->length >= kBackgroundClipSeconds;
        clip->makeSamples = [shared, i, count = d->samples, path]() {
            std::string problem;
            const auto bytes = shared->Payload(i, problem);
            if (!bytes || bytes->size() != count * 2) {
                engine::DurableFile::Remove(path);
                return std::vector<std::int16_t>{};
            }
            std::vector<std::int16_t> samples(count);
            std::memcpy(samples.data(), bytes->data(), bytes->size());
            return samples;
        };
        clips.push_back({d->folder, std::move(clip)});
    }
    return clips;
}

std::vector<FolderClip> SynthesizeAll() {
    std::vector<FolderClip> clips;
    for (engine::AudioClipPtr& clip : SynthesizeEffects()) {
        clips.push_back({SoundNames::EFFECTS_FOLDER, std::move(clip)});
    }
    for (engine::AudioClipPtr& clip : SynthesizeMusic()) {
        clips.push_back({SoundNames::MUSIC_FOLDER, std::move(clip)});
    }
    return clips;
}

// Writes the cache; the reason when it cannot be written.
std::optional<std::string> Store(const std::string& path, const std::vector<FolderClip>& clips) {
    std::vector<engine::CacheEntry> entries;
    for (const FolderClip& entry : clips) {
        entries.push_back({Describe(entry), Encode(*entry.clip)});
    }
    return engine::WriteCacheFile(path, Key(), entries);
}

}  // namespace

PendingSounds::PendingSounds(const std::string& cacheFolder)
    : path_(cacheFolder + "/sounds.cache"), cached_(Load(path_, why_)) {
    if (!cached_) {
        made_ = std::async(std::launch::async, [path = path_] {
            Made made;
            made.clips = SynthesizeAll();
            made.writeFailure = Store(path, made.clips);
            return made;
        });
    }
}

std::vector<FolderClip> PendingSounds::Take() {
    if (cached_) {
        return std::move(*cached_);
    }
    engine::Log::Info("sound: sound cache " + path_ + ": " + why_ + "; synthesising the sounds");
    Made made = made_.get();
    if (made.writeFailure) {
        engine::Log::Warning("sound: cannot write the sound cache " + path_ + ": " +
                             *made.writeFailure);
    }
    return std::move(made.clips);
}

std::vector<FolderClip> LoadOrSynthesizeSounds(const std::string& cacheFolder) {
    return PendingSounds(cacheFolder).Take();
}
