// The caches of the generated art and sound: pictures and clips are made when first needed and
// kept; a whole cache made by these generators is used as it is, a partial one completed, a
// stale or damaged one rebuilt, never trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/CacheFile.h"
#include "engine/storage/CacheShelf.h"
#include "scenes/art/SpriteCache.h"
#include "scenes/art/SpriteGenerator.h"
#include "scenes/sound/SoundCache.h"
#include "scenes/sound/SoundGenerator.h"
#include "scenes/sound/SoundNames.h"
#include "tests/support/Harness.h"
#include "tests/support/KillLoop.h"

namespace {

using tessera::test::ReadFile;
using tessera::test::TempDir;
using tessera::test::WriteFile;

// Flips one byte, `fromEnd` bytes before the end of the file.
void Damage(const std::string& path, std::size_t fromEnd) {
    // The index counts back from the end, so 1 is the last byte and 0 would be one past it. In a
    // 100-byte file, 3 changes byte 97. XOR with a non-zero value changes the byte whatever it
    // held, and a second call with the same arguments puts it back.
    std::string bytes = ReadFile(path);
    bytes[bytes.size() - fromEnd] ^= 0x5A;
    WriteFile(path, bytes);
}

// Header damage has to show when the file is opened, payload damage only when that payload is
// read. This split lets a cache with one bad entry still serve the others.
TEST(CacheFileTest, KeepsEntriesForItsKeyAndNoticesEveryDamage) {
    TempDir folder;
    const std::string path = folder.File("x.cache");
    std::string why;
    // Nothing has been written at this path yet, so a missing file must be reported as a failed
    // open.
    EXPECT_FALSE(engine::CacheFile::Open(path, "k1", why));
    // The result is true only when the write failed, hence ASSERT_FALSE for a successful one.
    ASSERT_FALSE(engine::WriteCacheFile(path, "k1", {{"one", "first"}, {"two", "second!"}}));
    auto file = engine::CacheFile::Open(path, "k1", why);
    ASSERT_TRUE(file) << why;
    ASSERT_EQ(file->size(), 2u);
    EXPECT_EQ(file->Meta(1), "two");
    EXPECT_EQ(file->Payload(0, why), "first");
    EXPECT_EQ(file->Payload(1, why), "second!");

    // The bytes are intact here and only the key differs. The reason must say so, since a stale
    // file and a damaged one are told apart by this text.
    EXPECT_FALSE(engine::CacheFile::Open(path, "k2", why));
    EXPECT_NE(why.find("stale"), std::string::npos) << why;

    const std::string whole = ReadFile(path);
    // "second!" is 7 bytes long and ends the file, so the third byte from the end is its "n". The
    // payload of "one" lies before it and must stay readable.
    Damage(path, 3);  // in the last payload
    file = engine::CacheFile::Open(path, "k1", why);
    ASSERT_TRUE(file) << why;  // the header is whole
    EXPECT_EQ(file->Payload(0, why), "first");
    EXPECT_FALSE(file->Payload(1, why));
    EXPECT_NE(why.find("damaged"), std::string::npos) << why;

    // The two payloads are 5 and 7 bytes, which makes the 12 left out here. Each pass starts from
    // the whole file and flips a single bit, so no change is hidden by an earlier one.
    for (std::size_t at = 0; at < whole.size() - 12; ++at) {  // every byte before the payloads
        std::string bytes = whole;
        bytes[at] ^= 0x01;
        WriteFile(path, bytes);
        EXPECT_FALSE(engine::CacheFile::Open(path, "k1", why)) << "byte " << at;
    }
    // The missing byte belongs to the last payload and the header is untouched, yet Open itself
    // must refuse. A file's length therefore has to be checked on opening, not left to the payload
    // reads.
    WriteFile(path, whole.substr(0, whole.size() - 1));  // cut short
    EXPECT_FALSE(engine::CacheFile::Open(path, "k1", why));
}

TEST(CacheFileTest, AnOpenedFileKeepsReadingWhatItOpenedAfterAReplace) {
    TempDir folder;
    const std::string path = folder.File("x.cache");
    ASSERT_FALSE(engine::WriteCacheFile(path, "k", {{"a", "old payload"}}));
    std::string why;
    auto file = engine::CacheFile::Open(path, "k", why);
    ASSERT_TRUE(file) << why;
    // The new file has another payload length and one more entry. If the write changed the opened
    // file's bytes in place, the read below would return new or mixed content.
    ASSERT_FALSE(engine::WriteCacheFile(path, "k", {{"a", "a new, longer payload"}, {"b", "x"}}));
    EXPECT_EQ(file->Payload(0, why), "old payload");
}

// A process killed while it rewrites a cache, at moments spread over a write, leaves the old
// file or the new one: it opens and both its entries are whole and of one write.
TEST(CacheShelfTest, AKillDuringAWriteLeavesTheOldFileOrTheNew) {
    TempDir folder;
    const std::string path = folder.File("x.cache");
    // Each payload is 2 MiB of one letter. The size makes a write last long enough for a kill to
    // land inside it, and the single letter makes a mixture easy to detect.
    const std::string first(1 << 21, 'a'), second(1 << 21, 'b');
    std::optional<engine::CacheShelf> writer;  // made in the child
    tessera::test::KillDuringWrites(
        10,
        [&](int i) {
            // The shelf is built on the first write and kept for later ones, so the writing
            // process sets it up once and then repeats only Put and Store.
            if (!writer) {
                writer.emplace(path, "k", "test", "cache");
                writer->Start({"m0", "m1"});
            }
            // Even writes store the "a" payload and odd ones the "b" payload, in both entries.
            // Entries with different letters would mean that two writes were mixed.
            const std::string& payload = i % 2 ? second : first;
            writer->Put(0, "m0", payload);
            writer->Put(1, "m1", payload);
            writer->Store();
        },
        [&](int round) {
            // A new shelf reads what is on disk, with nothing remembered from the writer or an
            // earlier round.
            engine::CacheShelf shelf(path, "k", "test", "cache");
            std::string why;
            ASSERT_TRUE(shelf.Open(2, why)) << "round " << round << ": " << why;
            const auto one = shelf.Read(0), two = shelf.Read(1);
            ASSERT_TRUE(one && two) << "round " << round;
            // The first check rules out a torn payload, the next one two whole payloads from
            // different writes.
            EXPECT_TRUE(*one == first || *one == second);
            EXPECT_EQ(*one, *two);
        });
}

// Compares plain fields and never asks for pixels, so it can run on a sprite that is still undrawn
// without causing it to be drawn.
void ExpectSameHead(const engine::Sprite& a, const engine::Sprite& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.width, b.width) << a.name;
    EXPECT_EQ(a.height, b.height) << a.name;
    EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit) << a.name;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a.border[k], b.border[k]) << a.name;
    }
}

void ExpectSameSprites(const std::vector<engine::SpritePtr>& a,
                       const std::vector<engine::SpritePtr>& b) {
    // The loop indexes both lists by the first one's size, so unequal sizes must stop here. ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ExpectSameHead(*a[i], *b[i]);
        // Pixels() draws or reads whatever a sprite still lacks. After this helper has run on a
        // shelf's sprites, DrawnCount() tells how many of them the cache could not supply.
        EXPECT_EQ(a[i]->Pixels(), b[i]->Pixels()) << a[i]->name;
    }
}

// A pending sprite has no pixels but does have the function to get them. Both are checked, because
// empty pixels alone could also mean a sprite that can never be filled. An empty list passes.
bool NoPixelsYet(const std::vector<engine::SpritePtr>& sprites) {
    return std::all_of(sprites.begin(), sprites.end(), [](const engine::SpritePtr& s) {
        return s->pixels.empty() && s->readPixels;
    });
}

// Eagerly drawn once for the whole suite: every sprite's pixels.
const std::vector<engine::SpritePtr>& Drawn() {
    // A function-local static is filled on the first call, so a run that selects none of these
    // tests does not pay for the drawing.
    static const std::vector<engine::SpritePtr> drawn = DrawAllSprites();
    return drawn;
}

// Where made assets are not kept (the browser page), a shelf has no file: what is made is
// served from memory, and storing writes nothing.
TEST(CacheShelfTest, OnNoPathWhatIsPutIsServedFromMemoryAndNothingIsWritten) {
    engine::CacheShelf shelf("", "key", "art", "sprite cache");
    std::string why;
    EXPECT_EQ(shelf.Open(2, why), nullptr);
    EXPECT_EQ(why, "kept in memory only");
    shelf.Start({"first", "second"});
    shelf.Put(1, "second", "pixels");
    shelf.StoreSoon();
    shelf.Store();
    EXPECT_FALSE(shelf.Has(0));
    EXPECT_EQ(shelf.Read(0), std::nullopt);
    EXPECT_EQ(shelf.Read(1), "pixels");

    auto sprites = SpriteShelf::Open("");
    const std::vector<engine::SpritePtr> drawn = sprites->TakeSprites();
    EXPECT_EQ(drawn[3]->Pixels(), Drawn()[3]->Pixels());
    EXPECT_EQ(drawn[3]->Pixels(), Drawn()[3]->Pixels());
    EXPECT_EQ(sprites->DrawnCount(), 1) << "drawn again instead of kept";
}

TEST(SpriteCacheTest, EverySpriteMeasuredAndDrawnOnDemandIsTheOneDrawnEagerly) {
    TempDir cache;
    auto shelf = SpriteShelf::Open(cache.path());
    const std::vector<engine::SpritePtr> sprites = shelf->TakeSprites();
    ASSERT_EQ(sprites.size(), Drawn().size());
    EXPECT_TRUE(NoPixelsYet(sprites)) << "drawn before they are asked for";
    EXPECT_EQ(shelf->DrawnCount(), 0);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        ExpectSameHead(*sprites[i], *Drawn()[i]);
        // Measuring a recipe must give a sprite without pixels. The recipes stand in the same
        // order as the sprites, so one index serves both.
        EXPECT_TRUE(MeasureSprite(SpriteRecipes()[i])->pixels.empty());
        // Pixel for pixel, every name, in an order other than the eager one.
        const std::size_t k = sprites.size() - 1 - i;
        // Goes from the last sprite to the first: with 3 sprites k is 2, 1, 0. A painter that
        // relied on something left behind by the one before it would give different pixels here.
        EXPECT_EQ(sprites[k]->Pixels(), Drawn()[k]->Pixels()) << sprites[k]->name;
    }
    // The count equals the number of sprites, so neither measuring nor comparing the heads caused
    // an extra drawing.
    EXPECT_EQ(shelf->DrawnCount(), static_cast<int>(sprites.size()));
}

TEST(SpriteCacheTest, APartialCacheIsReadAndCompletedAtTheNextStart) {
    TempDir cache;
    const std::string path = cache.File("sprites.cache");
    {
        auto shelf = SpriteShelf::Open(cache.path());
        const std::vector<engine::SpritePtr> sprites = shelf->TakeSprites();
        // Storing before anything is drawn must not leave a file.
        shelf->cache().Store();
        EXPECT_FALSE(std::filesystem::exists(path)) << "written with nothing drawn";
        // Asking for pixels is what draws these two; the rest stay pending when the cache is
        // stored, which makes the file a partial one.
        EXPECT_EQ(sprites[2]->Pixels(), Drawn()[2]->Pixels());
        EXPECT_EQ(sprites[5]->Pixels(), Drawn()[5]->Pixels());
        shelf->cache().Store();
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    {
        // This shelf starts from the file alone, as the first one and its sprites ended with their
        // block.
        auto shelf = SpriteShelf::Open(cache.path());
        const std::vector<engine::SpritePtr> sprites = shelf->TakeSprites();
        EXPECT_TRUE(NoPixelsYet(sprites));
        EXPECT_EQ(sprites[2]->Pixels(), Drawn()[2]->Pixels());
        EXPECT_EQ(sprites[5]->Pixels(), Drawn()[5]->Pixels());
        EXPECT_EQ(shelf->DrawnCount(), 0) << "kept sprites drawn again";
        ExpectSameSprites(sprites, Drawn());  // the others drawn now...
        // Comparing everything needs all the pixels, but sprites 2 and 5 came from the file, hence
        // the two fewer.
        EXPECT_EQ(shelf->DrawnCount(), static_cast<int>(sprites.size()) - 2);
    }  // ... and stored when the shelf goes
    auto shelf = SpriteShelf::Open(cache.path());
    ExpectSameSprites(shelf->TakeSprites(), Drawn());
    EXPECT_EQ(shelf->DrawnCount(), 0);
}

TEST(SpriteCacheTest, ADamagedOrStaleCacheIsDrawnAgainAndRewritten) {
    TempDir cache;
    const std::string path = cache.File("sprites.cache");
    // The returned list is a temporary that ends with this statement, so the file is already
    // written when the next line reads it. Keeping the list in a variable would delay that.
    ExpectSameSprites(LoadOrDrawSprites(cache.path()), Drawn());  // stored when released
    const std::string whole = ReadFile(path);
    ASSERT_FALSE(whole.empty());
    {
        auto shelf = SpriteShelf::Open(cache.path());
        ExpectSameSprites(shelf->TakeSprites(), Drawn());
        EXPECT_EQ(shelf->DrawnCount(), 0);
    }
    EXPECT_EQ(ReadFile(path), whole) << "a whole cache is left as it is";

    Damage(path, 1000);  // inside the pixels of the last sprite
    {
        auto shelf = SpriteShelf::Open(cache.path());
        ExpectSameSprites(shelf->TakeSprites(), Drawn());
        // Only the sprite with the bad payload is drawn again; the others still come from the
        // file.
        EXPECT_EQ(shelf->DrawnCount(), 1);
    }
    // Byte equality after the rewrite needs both the drawing and the file layout to be repeatable.
    // Anything that varies between runs, such as a time in the header, would fail here.
    EXPECT_EQ(ReadFile(path), whole);

    // Counting size - 20 back from the end gives byte 20 from the start.
    Damage(path, whole.size() - 20);  // in the header
    ExpectSameSprites(LoadOrDrawSprites(cache.path()), Drawn());
    EXPECT_EQ(ReadFile(path), whole);

    // This file is well formed and differs in its key and contents, so it tests the stale case
    // apart from damage.
    ASSERT_FALSE(engine::WriteCacheFile(path, "older painters", {{"logo", "xyz"}}));
    ExpectSameSprites(LoadOrDrawSprites(cache.path()), Drawn());
    EXPECT_EQ(ReadFile(path), whole);
}

// The program stops the workers before it ends: what waited is dropped, what was being drawn
// is finished, nothing is drawn ahead afterwards, and every sprite is still drawn when needed.
TEST(SpriteCacheTest, AStopEndsTheDrawingAheadAndLeavesEverySpriteDrawnWhenNeeded) {
    TempDir cache;
    auto shelf = SpriteShelf::Open(cache.path());
    const std::vector<engine::SpritePtr> sprites = shelf->TakeSprites();
    shelf->DrawAllAhead();
    shelf->StopDrawingAhead();
    const int drawnAhead = shelf->DrawnCount();
    shelf->DrawAllAhead();
    shelf->WaitUntilDrawn();
    EXPECT_EQ(shelf->DrawnCount(), drawnAhead) << "drawn ahead after the stop";
    ExpectSameSprites(sprites, Drawn());
    EXPECT_EQ(shelf->DrawnCount(), static_cast<int>(sprites.size()));
}

// Eagerly synthesised once for the whole suite: effects, then music.
const std::vector<engine::AudioClipPtr>& Synthesised() {
    // The order matters: the tests compare this list with a shelf's clips index by index, and the
    // shelf gives effects before music.
    static const std::vector<engine::AudioClipPtr> made = [] {
        std::vector<engine::AudioClipPtr> clips = SynthesizeEffects();
        for (engine::AudioClipPtr& clip : SynthesizeMusic()) {
            clips.push_back(std::move(clip));
        }
        return clips;
    }();
    return made;
}

TEST(SoundCacheTest, ClipsAreMadeWhenFirstNeededAndReadBackFromTheCache) {
    TempDir cache;
    const std::string path = cache.File("sounds.cache");
    {
        auto shelf = SoundShelf::Open(cache.path());
        const std::vector<FolderClip> clips = shelf->TakeClips();
        ASSERT_EQ(clips.size(), Synthesised().size());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const engine::AudioClip& clip = *clips[i].clip;
            EXPECT_EQ(clip.name, Synthesised()[i]->name);
            // The first EFFECTS.size() clips belong to the effects folder and the remaining ones
            // to the music folder.
            EXPECT_EQ(clips[i].folder, i < SoundNames::EFFECTS.size() ? SoundNames::EFFECTS_FOLDER
                                                                      : SoundNames::MUSIC_FOLDER);
            EXPECT_EQ(clip.sampleRate, Synthesised()[i]->sampleRate) << clip.name;
            // Music is the part marked for making in the background; effects are not.
            EXPECT_EQ(clip.makeInBackground, clips[i].folder == SoundNames::MUSIC_FOLDER);
            EXPECT_TRUE(clip.samples.empty() && clip.makeSamples && clip.makeLength);
        }
        EXPECT_EQ(shelf->MadeCount(), 0) << "synthesised before a device asked";
        // A silent player asks for a one-shot's length only.
        EXPECT_EQ(clips[1].clip->Length(), Synthesised()[1]->length);
        EXPECT_EQ(clips[1].clip->makeSamples(), Synthesised()[1]->samples);
        // At least one, not exactly one: the test leaves open whether asking for the length
        // counted as well.
        EXPECT_GE(shelf->MadeCount(), 1);
        // Clip 1 is asked a second time in this loop and must give the same samples again.
        for (std::size_t i = 0; i < clips.size(); ++i) {  // in any order, as a device asks
            const std::size_t k = clips.size() - 1 - i;
            EXPECT_EQ(clips[k].clip->makeSamples(), Synthesised()[k]->samples)
                << clips[k].clip->name;
        }
        shelf->cache().Store();
    }
    // Kept as the reference for the repaired file further down.
    const std::string written = ReadFile(path);
    auto shelf = SoundShelf::Open(cache.path());
    const std::vector<FolderClip> read = shelf->TakeClips();
    for (std::size_t i = 0; i < read.size(); ++i) {
        const engine::AudioClip& clip = *read[i].clip;
        // A cached clip already knows its length, so it carries no function to work it out.
        EXPECT_FALSE(clip.makeLength) << clip.name;
        EXPECT_EQ(clip.length, Synthesised()[i]->length) << clip.name;
        EXPECT_TRUE(clip.samples.empty());  // nothing read until a device asks
        EXPECT_EQ(clip.makeSamples(), Synthesised()[i]->samples) << clip.name;
    }
    // Every clip's samples have been asked for by now, so a count of zero means that all of them
    // came from the file.
    EXPECT_EQ(shelf->MadeCount(), 0);

    // A payload found damaged when asked for is synthesised again and the cache rewritten...
    Damage(path, 10);
    auto damaged = SoundShelf::Open(cache.path());
    const std::vector<FolderClip> again = damaged->TakeClips();
    // The changed byte is near the end of the file, in the payload of the last clip, so that is
    // the clip to ask for.
    EXPECT_EQ(again.back().clip->makeSamples(), Synthesised().back()->samples);
    EXPECT_GE(damaged->MadeCount(), 1);
    damaged->cache().Store();
    EXPECT_EQ(ReadFile(path), written);

    // ... and a stale one is started afresh.
    ASSERT_FALSE(engine::WriteCacheFile(path, "older recipes", {}));
    auto stale = SoundShelf::Open(cache.path());
    // A pending makeLength shows that the length was not taken from the file with the other key.
    EXPECT_TRUE(stale->TakeClips().front().clip->makeLength);
}

TEST(SoundCacheTest, AStopEndsTheMakingAheadAndLeavesEveryClipMadeWhenNeeded) {
    TempDir cache;
    auto shelf = SoundShelf::Open(cache.path());
    const std::vector<FolderClip> clips = shelf->TakeClips();
    EXPECT_EQ(clips.front().clip->makeSamples(), Synthesised().front()->samples);  // starts it
    shelf->StopMakingAhead();
    const int madeAhead = shelf->MadeCount();
    EXPECT_LT(madeAhead, static_cast<int>(clips.size())) << "the music was not left to finish";
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i].clip->makeSamples(), Synthesised()[i]->samples) << clips[i].clip->name;
    }
    EXPECT_EQ(shelf->MadeCount(), static_cast<int>(clips.size()));
}

}  // namespace
