// The caches of the generated art and sound: a whole cache made by these generators is used as
// it is; a stale or damaged one is rebuilt, never trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/CacheFile.h"
#include "scenes/art/SpriteCache.h"
#include "scenes/art/SpriteGenerator.h"
#include "scenes/sound/SoundCache.h"
#include "scenes/sound/SoundGenerator.h"
#include "tests/support/Harness.h"

namespace {

using tessera::test::ReadFile;
using tessera::test::TempDir;
using tessera::test::WriteFile;

// Flips one byte, `fromEnd` bytes before the end of the file.
void Damage(const std::string& path, std::size_t fromEnd) {
    std::string bytes = ReadFile(path);
    bytes[bytes.size() - fromEnd] ^= 0x5A;
    WriteFile(path, bytes);
}

TEST(CacheFileTest, KeepsEntriesForItsKeyAndNoticesEveryDamage) {
    TempDir folder;
    const std::string path = folder.File("x.cache");
    std::string why;
    EXPECT_FALSE(engine::CacheFile::Open(path, "k1", why));
    ASSERT_FALSE(engine::WriteCacheFile(path, "k1", {{"one", "first"}, {"two", "second!"}}));
    auto file = engine::CacheFile::Open(path, "k1", why);
    ASSERT_TRUE(file) << why;
    ASSERT_EQ(file->size(), 2u);
    EXPECT_EQ(file->Meta(1), "two");
    EXPECT_EQ(file->Payload(0, why), "first");
    EXPECT_EQ(file->Payload(1, why), "second!");

    EXPECT_FALSE(engine::CacheFile::Open(path, "k2", why));
    EXPECT_NE(why.find("stale"), std::string::npos) << why;

    const std::string whole = ReadFile(path);
    Damage(path, 3);  // in the last payload
    file = engine::CacheFile::Open(path, "k1", why);
    ASSERT_TRUE(file) << why;  // the header is whole
    EXPECT_EQ(file->Payload(0, why), "first");
    EXPECT_FALSE(file->Payload(1, why));
    EXPECT_NE(why.find("damaged"), std::string::npos) << why;

    for (std::size_t at = 0; at < whole.size() - 12; ++at) {  // every byte before the payloads
        std::string bytes = whole;
        bytes[at] ^= 0x01;
        WriteFile(path, bytes);
        EXPECT_FALSE(engine::CacheFile::Open(path, "k1", why)) << "byte " << at;
    }
    WriteFile(path, whole.substr(0, whole.size() - 1));  // cut short
    EXPECT_FALSE(engine::CacheFile::Open(path, "k1", why));
}

void ExpectSameSprites(const std::vector<engine::SpritePtr>& a,
                       const std::vector<engine::SpritePtr>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->name, b[i]->name);
        EXPECT_EQ(a[i]->width, b[i]->width);
        EXPECT_EQ(a[i]->height, b[i]->height);
        EXPECT_EQ(a[i]->pixelsPerUnit, b[i]->pixelsPerUnit);
        EXPECT_EQ(a[i]->Pixels(), b[i]->Pixels()) << a[i]->name;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(a[i]->border[k], b[i]->border[k]) << a[i]->name;
        }
    }
}

TEST(SpriteCacheTest, IsWrittenOnceThenReadAndRebuiltWhenStaleOrDamaged) {
    TempDir cache;
    const std::string path = cache.File("sprites.cache");
    const std::vector<engine::SpritePtr> drawn = DrawAllSprites();
    ExpectSameSprites(LoadOrDrawSprites(cache.path()), drawn);
    const std::string written = ReadFile(path);
    ASSERT_FALSE(written.empty());

    const std::vector<engine::SpritePtr> read = LoadOrDrawSprites(cache.path());
    EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](const engine::SpritePtr& s) {
        return s->pixels.empty() && s->readPixels;
    })) << "pixels read before they are asked for";
    ExpectSameSprites(read, drawn);  // read back
    EXPECT_EQ(ReadFile(path), written);

    Damage(path, 1000);  // inside the pixels of the last sprite
    ExpectSameSprites(LoadOrDrawSprites(cache.path()), drawn);
    EXPECT_EQ(ReadFile(path), written);  // rebuilt

    ASSERT_FALSE(engine::WriteCacheFile(path, "older painters", {{"logo", "xyz"}}));
    ExpectSameSprites(LoadOrDrawSprites(cache.path()), drawn);
    EXPECT_EQ(ReadFile(path), written);
}

TEST(SoundCacheTest, ReadBackClipsKeepTheirLengthsAndGiveTheirSamplesWhenAsked) {
    TempDir cache;
    const std::string path = cache.File("sounds.cache");
    const std::vector<FolderClip> made = LoadOrSynthesizeSounds(cache.path());
    const std::string written = ReadFile(path);
    const std::vector<FolderClip> read = LoadOrSynthesizeSounds(cache.path());
    ASSERT_EQ(read.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const engine::AudioClip& clip = *read[i].clip;
        EXPECT_EQ(read[i].folder, made[i].folder);
        EXPECT_EQ(clip.name, made[i].clip->name);
        EXPECT_EQ(clip.length, made[i].clip->length);
        EXPECT_EQ(clip.sampleRate, made[i].clip->sampleRate);
        EXPECT_TRUE(clip.samples.empty());  // nothing read until a device asks
        EXPECT_EQ(clip.makeInBackground, clip.length >= kBackgroundClipSeconds) << clip.name;
        ASSERT_TRUE(clip.makeSamples);
        EXPECT_EQ(clip.makeSamples(), made[i].clip->samples) << clip.name;
    }
    EXPECT_TRUE(std::any_of(read.begin(), read.end(),
                            [](const FolderClip& c) { return c.clip->makeInBackground; }));

    // A payload found damaged when asked for gives nothing and drops the cache...
    Damage(path, 10);
    EXPECT_TRUE(read.back().clip->makeSamples().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    // ... so the next start synthesises and writes it again.
    EXPECT_EQ(LoadOrSynthesizeSounds(cache.path()).back().clip->samples, made.back().clip->samples);
    EXPECT_EQ(ReadFile(path), written);

    ASSERT_FALSE(engine::WriteCacheFile(path, "older recipes", {}));
    EXPECT_FALSE(LoadOrSynthesizeSounds(cache.path()).front().clip->samples.empty());
    EXPECT_EQ(ReadFile(path), written);
}

}  // namespace
