// The engine's own store: written through the durable write, so a kill at any moment leaves a
// whole file; a damaged file is set aside under a new numbered name and the store starts empty;
// a file with values the store cannot hold is copied aside before a save writes over it.
#include "engine/storage/EngineStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/platform/DesktopPlatform.h"
#include "tests/support/Harness.h"
#include "tests/support/KillLoop.h"

namespace {

using engine::EngineStorage;
using tessera::test::ReadFile;
using tessera::test::WriteFile;
namespace fs = std::filesystem;

class EngineStorageTest : public ::testing::Test {
protected:
    EngineStorageTest() {
        engine::DesktopPlatformConfig config;
        config.dataDir = dir_.path();
        platform_ = std::make_unique<engine::DesktopPlatform>(config);
        engine::SetPlatform(platform_.get());
        EngineStorage::Unload();
    }
    ~EngineStorageTest() override {
        EngineStorage::Unload();
        engine::SetPlatform(nullptr);
    }

    tessera::test::TempDir dir_;
    std::unique_ptr<engine::DesktopPlatform> platform_;
};

TEST_F(EngineStorageTest, AKillDuringASaveLeavesTheOldFileOrTheNewOne) {
    const std::string first(1 << 19, 'a');
    const std::string second(1 << 19, 'b');
    EngineStorage::SetString("big", first);
    EngineStorage::SetInt("stamina", 7);
    EngineStorage::Save();
    tessera::test::KillDuringWrites(
        40,
        [&](int i) {
            EngineStorage::SetString("big", i % 2 ? first : second);
            EngineStorage::Save();
        },
        [&](int round) {
            EngineStorage::Unload();
            const std::string big = EngineStorage::GetString("big");
            ASSERT_TRUE(big == first || big == second) << "round " << round;
            ASSERT_EQ(EngineStorage::GetInt("stamina"), 7) << "round " << round;
        });
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    }
}

TEST_F(EngineStorageTest, DamagedFilesAreSetAsideWithoutReplacingEachOther) {
    const std::string path = EngineStorage::FilePath();
    const std::vector<std::string> damaged = {"{\"Name\": \"Pla", "[1, 2]", "\xff\xfe"};
    for (size_t i = 0; i < damaged.size(); ++i) {
        WriteFile(path, damaged[i]);
        EngineStorage::Unload();
        EXPECT_EQ(EngineStorage::GetString("Name", "none"), "none");
        EXPECT_FALSE(fs::exists(path));
        const std::string aside = path + ".damaged" + (i ? "." + std::to_string(i + 1) : "");
        EXPECT_EQ(ReadFile(aside), damaged[i]);
    }
    EngineStorage::SetString("Name", "Player7");
    EngineStorage::Save();
    EngineStorage::Unload();
    EXPECT_EQ(EngineStorage::GetString("Name"), "Player7");
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged[0]);
}

// A value the store cannot hold as it is (found by the fuzzer: a number beyond a float came back
// as infinity and was saved as null) is left out; the file is copied aside before the first save.
TEST_F(EngineStorageTest, ValuesItCannotHoldAreLeftOutAndTheFileIsKeptBeforeASave) {
    const std::string path = EngineStorage::FilePath();
    const char* files[] = {
        R"({"Name": "Ana", "tempTime": 3.3e72})",  R"({"Name": "Ana", "tili": 4294967297})",
        R"({"Name": "Ana", "tili": -2147483649})", R"({"Name": "Ana", "tili": true})",
        R"({"Name": "Ana", "tili": [1, 2]})",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        WriteFile(path, text);
        EngineStorage::Unload();
        EXPECT_EQ(EngineStorage::GetString("Name"), "Ana");
        EXPECT_FALSE(EngineStorage::HasKey("tempTime") || EngineStorage::HasKey("tili"));
        EXPECT_EQ(ReadFile(path), text) << "a load writes nothing";
        EngineStorage::Save();
        EXPECT_EQ(ReadFile(path + ".damaged"), text);
        EngineStorage::Unload();
        EXPECT_EQ(EngineStorage::GetString("Name"), "Ana");
        EngineStorage::Save();
        EXPECT_FALSE(fs::exists(path + ".damaged.2")) << "kept once, not at every save";
    }
}

TEST_F(EngineStorageTest, ValuesAtTheEdgesOfTheirTypesComeBackAsTheyWere) {
    WriteFile(EngineStorage::FilePath(),
              R"({"low": -2147483648, "high": 2147483647, "big": 3.0e38, "small": 1e-45})");
    EngineStorage::Unload();
    EXPECT_EQ(EngineStorage::GetInt("low"), INT32_MIN);
    EXPECT_EQ(EngineStorage::GetInt("high"), INT32_MAX);
    EXPECT_FLOAT_EQ(EngineStorage::GetFloat("big"), 3.0e38f);
    EngineStorage::Save();
    EXPECT_FALSE(fs::exists(EngineStorage::FilePath() + ".damaged"));
    EngineStorage::Unload();
    EXPECT_EQ(EngineStorage::GetInt("low"), INT32_MIN);
    EXPECT_FLOAT_EQ(EngineStorage::GetFloat("big"), 3.0e38f);
}

// A start that changes nothing writes nothing (each write is synced to disk); a change is
// written, and one whose write failed is written by the next save.
TEST_F(EngineStorageTest, OnlyChangedValuesAreWritten) {
    const std::string path = EngineStorage::FilePath();
    const std::string byHand = R"({"Name":"Ana","tili":4,"tempTime":1.5})";
    WriteFile(path, byHand);
    EngineStorage::Unload();
    EngineStorage::SetString("Name", "Ana");
    EngineStorage::SetInt("tili", 4);
    EngineStorage::SetFloat("tempTime", 1.5f);
    EngineStorage::DeleteKey("startTime");
    EngineStorage::Save();
    EXPECT_EQ(ReadFile(path), byHand) << "rewritten without a change";

    const std::function<void()> changes[] = {
        [] { EngineStorage::SetInt("tili", 5); },
        [] { EngineStorage::SetFloat("tili", 5); },  // the same number as another type
        [] { EngineStorage::SetString("startTime", "3"); },
        [] { EngineStorage::DeleteKey("Name"); },
    };
    for (const auto& change : changes) {
        const std::string before = ReadFile(path);
        change();
        EngineStorage::Save();
        EXPECT_NE(ReadFile(path), before);
    }
    EngineStorage::Unload();
    EXPECT_FLOAT_EQ(EngineStorage::GetFloat("tili"), 5);
    EXPECT_EQ(EngineStorage::GetString("startTime"), "3");
    EXPECT_FALSE(EngineStorage::HasKey("Name"));

    fs::remove_all(dir_.path());
    WriteFile(dir_.path(), "a file where the data folder was");
    EngineStorage::SetInt("tili", 6);
    EngineStorage::Save();  // fails: logged
    fs::remove(dir_.path());
    fs::create_directories(dir_.path());
    EngineStorage::Save();
    EngineStorage::Unload();
    EXPECT_EQ(EngineStorage::GetInt("tili"), 6);
}

}  // namespace
