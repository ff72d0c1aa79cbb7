/*
 * Provides the game's audio clips, taking samples from a cache file or synthesising them on first
 * need and handing them to that cache. Open creates one clip per recipe with callbacks into Made,
 * which looks in memory, then in the cache, and finally runs the recipe. The first request for
 * samples also starts making the others ahead, on a worker or in steps between frames. Recipes,
 * cache entries and the shelf's arrays share one index. A once_flag per clip lets a single maker
 * store it, and the mutex guards the made clips.
 */
#include "scenes/sound/SoundCache.h"

#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SpareTime.h"
#include "engine/core/Threads.h"
#include "scenes/RecipeHash.h"
#include "scenes/sound/SoundGenerator.h"
#include "scenes/sound/SoundNames.h"

namespace {

// Bounds for what Parse accepts: together they allow at most 600 * 192000 = 115,200,000 samples in
// a clip.
constexpr int kMaxSampleRate = 192000;
constexpr float kMaxSeconds = 600;

// One entry per recipe, in the recipes' order; an empty payload is a clip not made yet.
std::string Key() {
    // The part after the hash marks the entry layout, so change it together with Describe, Parse
    // or the sample format.
    return std::string(kSoundRecipeHash) + "/pcm16-v2";
}

const std::vector<SoundRecipe>& Recipes() {
    // Never destroyed: clips may still be made on a worker thread while the process exits.
    static const std::vector<SoundRecipe>& recipes = *new std::vector<SoundRecipe>([] {
        // Effects before music: this order fixes each clip's index and lets making ahead finish
        // the short sounds before the long loops.
        std::vector<SoundRecipe> all = EffectRecipes();
        for (SoundRecipe& recipe : MusicRecipes()) {
            all.push_back(std::move(recipe));
        }
        return all;
    }());
    return recipes;
}

// "folder\nname\nrate\nlength\nsamples"; length and samples 0 for a clip not made yet.
std::string Describe(const SoundRecipe& recipe, const engine::AudioClip* made) {
    std::ostringstream meta;
    // Nine significant digits bring any float back exactly; the default six could alter the
    // length.
    meta.precision(9);
    meta << recipe.folder << '\n'
         << recipe.name << '\n'
         << recipe.sampleRate << '\n'
         << (made ? made->length : 0) << '\n'
         << (made ? made->samples.size() : 0);
    return meta.str();
}

struct Description {
    std::string folder, name;
    int sampleRate = 0;
    float length = 0;
    std::size_t samples = 0;
};

// The description of entry `index` when it fits its recipe and the payload's size.
std::optional<Description> Parse(const std::string& meta, const SoundRecipe& recipe,
                                 std::uint64_t payloadBytes) {
    // Folder and name are read as whole lines, so they may contain spaces. Samples take two bytes
    // each, so 44100 of them need a payload of 88200 bytes. Length and sample count must be both
    // zero (not made yet) or both nonzero.
    std::istringstream in(meta);
    Description d;
    if (!std::getline(in, d.folder) || !std::getline(in, d.name) ||
        !(in >> d.sampleRate >> d.length >> d.samples) || d.folder != recipe.folder ||
        d.name != recipe.name || d.sampleRate != recipe.sampleRate ||
        d.sampleRate > kMaxSampleRate || d.length < 0 || d.length > kMaxSeconds ||
        d.samples > static_cast<std::size_t>(kMaxSeconds) * kMaxSampleRate ||
        payloadBytes != d.samples * 2 || (d.samples == 0) != (d.length == 0)) {
        return std::nullopt;
    }
    return d;
}

}  // namespace

// The arrays get one slot per recipe and never grow. A once_flag can be neither copied nor moved,
// hence a plain array rather than a vector.
SoundShelf::SoundShelf(const std::string& path)
    : cache_(path, Key(), "sound", "sound cache"),
      made_(Recipes().size()),
      making_(std::make_unique<std::once_flag[]>(Recipes().size())) {}

SoundShelf::~SoundShelf() {
    StopMakingAhead();
}

void SoundShelf::StopMakingAhead() {
    // Set before waiting, so that the worker stops after the clip in hand instead of going through
    // all the rest.
    stopping_ = true;
    // If another thread is just starting the worker, this waits for it, so `ahead_` is settled
    // when it is read below.
    std::call_once(aheadStarted_, [] {});  // none starts later
    if (ahead_.valid()) {
        ahead_.wait();
    }
}

std::shared_ptr<SoundShelf> SoundShelf::Open(const std::string& cacheFolder) {
    const std::string path = cacheFolder.empty() ? "" : cacheFolder + "/sounds.cache";
    std::shared_ptr<SoundShelf> shelf(new SoundShelf(path));
    const std::vector<SoundRecipe>& recipes = Recipes();
    std::string why;
    // Ends up either empty or with one description per recipe; the code below relies on that when
    // it indexes by `i`.
    std::vector<Description> read;
    if (const auto file = shelf->cache_.Open(recipes.size(), why)) {
        for (std::size_t i = 0; i < file->size(); ++i) {
            auto d = Parse(file->Meta(i), recipes[i], file->PayloadBytes(i));
            if (!d) {
                why = "damaged (clip " + std::to_string(i) + ")";
                // One bad entry discards them all, which leads to the fresh start below.
                read.clear();
                break;
            }
            read.push_back(std::move(*d));
        }
    }
    if (read.empty()) {
        engine::Log::Diagnostic(engine::LogLevel::Info,
                                "sound: sound cache " + path + ": " + why +
                                    "; synthesising each sound when first needed");
        std::vector<std::string> metas;
        for (const SoundRecipe& recipe : recipes) {
            metas.push_back(Describe(recipe, nullptr));
        }
        shelf->cache_.Start(std::move(metas));
    }
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = recipes[i].name;
        clip->sampleRate = recipes[i].sampleRate;
        // The loops are long: the first frame does not wait for them, the music starts late.
        clip->makeInBackground = std::string(recipes[i].folder) == SoundNames::MUSIC_FOLDER;
        // A length from the file spares reading the samples. Otherwise merely asking for the
        // length makes the whole clip.
        if (!read.empty() && read[i].length > 0) {
            clip->length = read[i].length;
        } else {
            clip->makeLength = [shelf, i] { return shelf->Made(i)->length; };
        }
        clip->makeSamples = [shelf, i] {
            shelf->MakeAheadOnce();
            return shelf->Made(i)->samples;
        };
        if (!engine::kHasThreads) {
            // Without threads a player can ask this instead of blocking; asking also sets the
            // stepwise making going.
            clip->samplesReady = [shelf, i] {
                shelf->MakeAheadOnce();
                return shelf->IsMade(i);
            };
        }
        shelf->clips_.push_back({recipes[i].folder, std::move(clip)});
    }
    return shelf;
}

engine::AudioClipPtr SoundShelf::Made(std::size_t index) {
    {
        // Held for the lookup alone, so a long synthesis does not block requests for other clips.
        std::lock_guard lock(mutex_);
        if (made_[index]) {
            return made_[index];
        }
    }
    const SoundRecipe& recipe = Recipes()[index];
    if (auto bytes = cache_.Read(index)) {  // its size was checked with the header
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = recipe.name;
        clip->sampleRate = recipe.sampleRate;
        clip->samples = engine::ValuesOf<std::int16_t>(*bytes);
        // Worked out from the samples: 22050 of them at 44100 Hz last 0.5 s. This clip is not put
        // in `made_`, so another call reads the cache again.
        clip->length = static_cast<float>(clip->samples.size()) / clip->sampleRate;
        return clip;
    }
    // Whoever comes second (the device's worker and the one making ahead) waits for the first.
    std::call_once(making_[index], [&] { Keep(index, recipe.Make()); });
    // The slot is filled by now, by this call or by the one it waited for.
    std::lock_guard lock(mutex_);
    return made_[index];
}

// Runs only under the clip's once_flag, so once per index. The cache is served first because the
// last line moves the clip away.
void SoundShelf::Keep(std::size_t index, engine::AudioClipPtr clip) {
    cache_.Put(index, Describe(Recipes()[index], clip.get()), engine::PayloadOf(clip->samples));
    std::lock_guard lock(mutex_);
    made_[index] = std::move(clip);
}

// Makes nothing and reads no samples itself, so it suits repeated polling.
bool SoundShelf::IsMade(std::size_t index) {
    {
        std::lock_guard lock(mutex_);
        if (made_[index]) {
            return true;
        }
    }
    return cache_.Has(index);
}

// Does at most one step per call; true means nothing is left to do. `index` and `making` belong to
// the caller and carry the progress between calls. Moving to the next index also drops a
// half-finished making whose clip a player has meanwhile had made whole.
bool SoundShelf::MakeAheadStep(std::size_t& index, std::optional<SoundMaking>& making) {
    for (; index < made_.size() && !stopping_; ++index, making.reset()) {
        if (IsMade(index)) {
            continue;  // read, or made whole when a player needed it first
        }
        if (!making) {
            making = Recipes()[index].start();
        }
        // The index stays put after the last step; the next call finds the clip made and moves on.
        if (making->Step()) {
            std::call_once(making_[index], [&] { Keep(index, making->Clip()); });
        }
        return false;
    }
    return true;
}

void SoundShelf::MakeAheadOnce() {
    if (!engine::kHasThreads) {
        // A step at a time between frames, not all in one frame.
        std::call_once(aheadStarted_, [this] {
            // The weak pointer keeps this task from prolonging the shelf's life; once the shelf is
            // gone it reports that it is done.
            engine::SpareTime::Add([weak = weak_from_this(), index = std::size_t{0},
                                    making = std::optional<SoundMaking>()]() mutable {
                const auto shelf = weak.lock();
                return !shelf || shelf->MakeAheadStep(index, making);
            });
        });
        return;
    }
    std::call_once(aheadStarted_, [this] {
        // The shelf waits for this in its destructor.
        ahead_ = std::async(std::launch::async, [this] {
            for (std::size_t i = 0; i < made_.size() && !stopping_; ++i) {
                // Clips in the cache are skipped, as Made would read their samples just to throw
                // them away.
                if (!cache_.Has(i)) {
                    Made(i);
                }
            }
        });
    });
}
