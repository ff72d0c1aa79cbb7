/*
 * Drives a static key-value store through the plain and enciphered files it keeps in a temporary
 * folder. Setters and deletions change a table in memory, Flush() writes it out, and Unload()
 * drops it so that the next access reads the files again. The fixture supplies the folder and the
 * device id, which goes into the cipher key. Store, platform, settings, notices and log sink are
 * global, so they are reset around each test. Later tests damage files, block the folder or kill a
 * writer, and check what survives.
 */
#include "infra/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Settings.h"
#include "infra/DesCipher.h"

#include "tests/support/Harness.h"
#include "tests/support/KillLoop.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using Utilities::DesCipher;
using Utilities::DesKeyBytes;
using Utilities::InvalidCastException;
using Utilities::PlayerPrefs;
namespace fs = std::filesystem;

// Ends in a slash so that a fixture's file name can be appended directly.
const std::string kFixtures = std::string(TESSERA_FIXTURES_DIR) + "/prefs/";

// Builds a cipher key from text. The array starts zeroed, so a shorter text would leave zero bytes
// at the end; a text longer than the array must not be passed, because std::copy does not check
// the destination's size.
DesKeyBytes Key(const std::string& eightCharacters) {
    DesKeyBytes key{};
    std::copy(eightCharacters.begin(), eightCharacters.end(), key.begin());
    return key;
}

using tessera::test::ReadFile;
using tessera::test::WriteFile;

// What Snapshot() records of one directory entry. The inode shows a file replaced by another of
// the same name, the time shows a write in place, and the content shows what changed. The
// defaulted comparison covers all three, so a rewrite with identical text still counts as a
// difference.
struct FileState {
    ino_t inode;
    int64_t modifiedNs;
    std::string content;
    bool operator==(const FileState&) const = default;
};

// Gives each test an empty folder, an unloaded store and a captured log. Nothing is read from the
// folder until a test first touches the store, so a test can write its files first and then call a
// getter.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Clear();
        engine::PlayerNotices::Clear();
        // The sink captures this fixture, so TearDown() has to put the previous one back before
        // the fixture is destroyed. It is installed before UseDevice() so that lines logged from
        // there on are captured too.
        previousSink_ = engine::Log::SetSink(
            [this](const engine::LogLine& line) { logs_.emplace_back(line.level, line.text); });
        UseDevice("ab12cdef");
    }

    // The table is dropped while the platform is still installed, and the engine's pointer is
    // cleared before platform_ is destroyed along with the fixture.
    void TearDown() override {
        PlayerPrefs::Unload();
        engine::SetPlatform(nullptr);
        engine::Log::SetSink(std::move(previousSink_));
        engine::Settings::Clear();
    }

    // Starts over as another device on the same folder, so files written earlier stay in place.
    // The table is unloaded first because it was read under the old device. SetPlatform() has to
    // follow the assignment directly: the assignment destroys the platform the engine still points
    // to.
    void UseDevice(const std::string& deviceId) {
        PlayerPrefs::Unload();
        engine::DesktopPlatformConfig config;
        config.dataDir = folder_;
        config.deviceId = deviceId;
        platform_ = std::make_unique<engine::DesktopPlatform>(config);
        engine::SetPlatform(platform_.get());
    }

    // What a new start of the game sees: the table comes from the files again.
    static void Restart() { PlayerPrefs::Unload(); }

    // A flush that has something to write leaves one of these two files and deletes the other,
    // depending on whether encryption is enabled.
    std::string PlainPath() const { return folder_ + "/PlayerPrefs.txt"; }
    std::string SecurePath() const { return folder_ + "/AdvancedPlayerPrefs.txt"; }

    // Needs the level and the whole text to match; part of a line is not enough.
    bool Logged(engine::LogLevel level, const std::string& line) const {
        return std::find(logs_.begin(), logs_.end(), std::pair(level, line)) != logs_.end();
    }
    bool LoggedError() const {
        return std::any_of(logs_.begin(), logs_.end(),
                           [](const auto& log) { return log.first == engine::LogLevel::Error; });
    }

    // Every file of the data folder with what a write would change.
    std::map<std::string, FileState> Snapshot() const {
        std::map<std::string, FileState> files;
        // Does not descend into subfolders; a subfolder is listed itself, with empty content.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // The word struct is needed because stat is also the name of the function called
            // below. The braces zero the fields, so they hold defined values even if that call
            // fails.
            struct stat info {};
            stat(entry.path().c_str(), &info);
            files[entry.path().filename()] = {
                info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
                entry.is_regular_file() ? ReadFile(entry.path()) : ""};
        }
        return files;
    }

    // Must be declared before folder_, which is initialised from it: members are initialised in
    // the order of their declaration.
    tessera::test::TempDir dir_;
    const std::string folder_ = dir_.path();
    // Owns the platform; the engine only holds the raw pointer given to SetPlatform().
    std::unique_ptr<engine::DesktopPlatform> platform_;
    std::vector<std::pair<engine::LogLevel, std::string>> logs_;
    engine::Log::Sink previousSink_;
};

// Texts that collide with the file's separators and escapes, used as keys and as values.
const std::vector<std::string> kAwkwardTexts = {
    ";",           ":",       "\\",     " ; ",
    " : ",         "a\\;b",   "\\:",    "ends in \\",
    "\\\\ ; \\ :", "; ; : :", "",       "  spaced  ",
    "x :  : y",    "\\\\;",   "中文 ü", "{\n  \"a\": 1\n}\n",
};

// The parameter is true for the secure file and false for the plain one.
class PlayerPrefsRoundTrip : public PlayerPrefsTest, public ::testing::WithParamInterface<bool> {};

// Each awkward text serves once as a key, with the next text in the list as its value. The index
// wraps round, so the last of the 16 texts, the multi-line one, gets the first, ";", as its value.
// A separator or backslash escaped wrongly on either side would shift fields or merge entries, and
// the count at the end would differ as well.
TEST_P(PlayerPrefsRoundTrip, KeysAndValuesComeBackUnchangedAfterFlushAndReload) {
    const bool secure = GetParam();
    for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        PlayerPrefs::SetString(kAwkwardTexts[i], kAwkwardTexts[(i + 1) % kAwkwardTexts.size()]);
    }
    // The five typed keys carry separators too and differ from all the awkward texts, so nothing
    // is overwritten. The integer values are the ends of their ranges, where a parser with too
    // narrow a range would fail.
    PlayerPrefs::SetInt(" : int", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetLong("long ; ", std::numeric_limits<int64_t>::max());
    PlayerPrefs::SetBool("bool\\", true);
    PlayerPrefs::SetFloat("float:", -0.375f);
    PlayerPrefs::SetDouble(";double", 1.25e-300);
    // Called after the setters: the mode matters when the table is written, not when a value is
    // set.
    PlayerPrefs::EnableEncryption(secure);
    ASSERT_TRUE(PlayerPrefs::Flush());

    Restart();
    // Only the file of the chosen mode may exist.
    EXPECT_EQ(fs::exists(SecurePath()), secure);
    EXPECT_EQ(fs::exists(PlainPath()), !secure);
    EXPECT_EQ(PlayerPrefs::WasReadPlayerPrefsFileEncrypted(), secure);
    for (size_t i = 0; i < kAwkwardTexts.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(kAwkwardTexts[i]),
                  kAwkwardTexts[(i + 1) % kAwkwardTexts.size()])
            << "key [" << kAwkwardTexts[i] << "]";
    }
    EXPECT_EQ(PlayerPrefs::GetInt(" : int"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetLong("long ; "), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(PlayerPrefs::GetBool("bool\\"));
    EXPECT_EQ(PlayerPrefs::GetFloat("float:"), -0.375f);
    EXPECT_EQ(PlayerPrefs::GetDouble(";double"), 1.25e-300);
    // 16 texts and 5 typed keys make 21 entries; a larger or smaller count means that an entry was
    // split, merged or dropped.
    EXPECT_EQ(PlayerPrefs::Entries().size(), kAwkwardTexts.size() + 5);
    // A clean reload logs nothing, so any line here points to an entry the reader complained
    // about.
    EXPECT_TRUE(logs_.empty());
}

// Bool() yields false and true, so the round trip runs once in each mode, with a readable name in
// the test report.
INSTANTIATE_TEST_SUITE_P(PlainAndSecure, PlayerPrefsRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Secure" : "Plain"; });

// Pins the exact text of each type. A float is written with up to 7 significant digits and a
// double with up to 15, so 1.0f / 3 becomes 0.3333333 and 0.1f stays 0.1. Booleans are
// capitalised. Backslash, colon and semicolon get a backslash in front, which turns C:\x into
// C\:\\x.
TEST_F(PlayerPrefsTest, FlushWritesEachTypeInItsTextForm) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { PlayerPrefs::SetInt("score", 12); }, "score : 12 : System.Int32"},
        {[] { PlayerPrefs::SetInt("n", -5); }, "n : -5 : System.Int32"},
        {[] { PlayerPrefs::SetString("name", "a;b"); }, "name : a\\;b : System.String"},
        {[] { PlayerPrefs::SetString("p", "C:\\x"); }, "p : C\\:\\\\x : System.String"},
        {[] { PlayerPrefs::SetBool("b", false); }, "b : False : System.Boolean"},
        {[] { PlayerPrefs::SetLong("l", -9000000000); }, "l : -9000000000 : System.Int64"},
        {[] { PlayerPrefs::SetFloat("f", 0.1f); }, "f : 0.1 : System.Single"},
        {[] { PlayerPrefs::SetFloat("f", 1.0f / 3); }, "f : 0.3333333 : System.Single"},
        {[] { PlayerPrefs::SetDouble("d", 1.0 / 3); }, "d : 0.333333333333333 : System.Double"},
        {[] { PlayerPrefs::DeleteAll(); }, ""},
    };
    // Removing the file and unloading the table make each case start empty; otherwise the previous
    // case's entry would appear in the text as well.
    for (const auto& [change, expected] : cases) {
        fs::remove(PlainPath());
        Restart();
        change();
        ASSERT_TRUE(PlayerPrefs::Flush());
        // Matters for DeleteAll(): an empty table has to give an empty file, not an absent one.
        EXPECT_TRUE(fs::exists(PlainPath())) << expected;
        EXPECT_EQ(ReadFile(PlainPath()), expected);
    }
}

TEST_F(PlayerPrefsTest, ReadsAPlainFileWrittenByAnotherProgram) {
    // Holds forms the store does not write itself: lower-case and padded booleans, a plus sign, an
    // upper-case exponent and a bare semicolon in a value. The bare one does not split the entry
    // because only a semicolon with a space on both sides separates entries. In the last value the
    // file has two backslashes before the second semicolon; the first step turns the second
    // backslash and the semicolon into a semicolon, which leaves one backslash and no pair to
    // halve.
    WriteFile(PlainPath(),
              "score : 12 : System.Int32 ; name : a\\;b : System.String ; "
              "path : C\\:\\\\games : System.String ; on : true : System.Boolean ; "
              "off :  FALSE  : System.Boolean ; big : -9223372036854775808 : System.Int64 ; "
              "half : 0.5 : System.Single ; huge : 1E+300 : System.Double ; "
              "plus : +7 : System.Int32 ; empty :  : System.String ; "
              "unescaped : a;b\\\\;c : System.String");
    // This first access loads the file; no separate load call is needed.
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "a;b");
    EXPECT_EQ(PlayerPrefs::GetString("path"), "C:\\games");
    EXPECT_TRUE(PlayerPrefs::GetBool("on"));
    // The default is true so that false can only come from the stored text.
    EXPECT_FALSE(PlayerPrefs::GetBool("off", true));
    EXPECT_EQ(PlayerPrefs::GetLong("big"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("half"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetDouble("huge"), 1e300);
    EXPECT_EQ(PlayerPrefs::GetInt("plus"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("empty"), "");
    // Un-escaping takes backslash + separator first, then halves backslash pairs.
    EXPECT_EQ(PlayerPrefs::GetString("unescaped"), "a;b\\;c");
    EXPECT_EQ(PlayerPrefs::Entries().size(), 11u);
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PlayerPrefsTest, OneTrailingLineFeedAndCarriageReturnAreNotPartOfTheFile) {
    const std::string text = "n : 1 : System.Int32 ; s : v : System.String";
    // Each ending is paired with the error it causes, or with nothing if it is stripped. An ending
    // that stays becomes part of the last field, the type name, so the type is unknown and "s" has
    // no readable value, while "n" before it still loads.
    const std::vector<std::pair<std::string, std::optional<std::string>>> endings = {
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"\r\n", std::nullopt},
        {"\r", "Unsupported type: System.String\r"},    // a lone carriage return stays
        {"\n\n", "Unsupported type: System.String\n"},  // only one line feed goes
    };
    for (const auto& [ending, error] : endings) {
        // Lines from the previous ending would otherwise satisfy or spoil the checks below.
        logs_.clear();
        WriteFile(PlainPath(), text + ending);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("s"), error ? std::nullopt : std::optional("v"));
        if (error) {
            EXPECT_TRUE(Logged(engine::LogLevel::Error, *error));
        } else {
            EXPECT_TRUE(logs_.empty());
        }
    }
}

// An editor saving the file may put a UTF-8 byte-order mark first: the saved game under the
// first key must still load, and the next write leaves the mark out.
TEST_F(PlayerPrefsTest, AByteOrderMarkBeforeTheFirstKeyIsReadAsNothing) {
    const std::string bom = "\xEF\xBB\xBF";
    WriteFile(PlainPath(), bom + "MapData : {} : System.String ; n : 1 : System.Int32\r\n");
    EXPECT_EQ(PlayerPrefs::GetString("MapData"), "{}");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
    EXPECT_EQ(PlayerPrefs::Entries().size(), 2u);
    // The info line is the only one: the mark is reported but is not treated as damage.
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "PlayerPrefs: " + PlainPath() +
                                                   " starts with a UTF-8 byte-order mark; read "
                                                   "without it"));
    EXPECT_FALSE(fs::exists(PlainPath() + ".damaged")) << "nothing was lost";

    // A flush without a change writes nothing, so a value has to change before the file is
    // rewritten without the mark.
    PlayerPrefs::SetInt("n", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(ReadFile(PlainPath()).starts_with(bom));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("MapData"), "{}");
    // Still one line after the reload, because the rewritten file has no mark left to report.
    EXPECT_EQ(logs_.size(), 1u);
}

// The mark read as nothing must not shorten a key that really begins with one.
TEST_F(PlayerPrefsTest, AKeyBeginningWithAByteOrderMarkKeepsItThroughAWrite) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const bool secure : {false, true}) {
        // Empties the table so that the second round, in secure mode, does not inherit the first
        // round's entry.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::EnableEncryption(secure);
        PlayerPrefs::SetInt(bom + "n", 7);
        ASSERT_TRUE(PlayerPrefs::Flush());
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt(bom + "n"), 7) << (secure ? "secure" : "plain");
        // Had the mark been stripped from the key, the value would now be found under the bare
        // name.
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    }
}

TEST_F(PlayerPrefsTest, ADecipheredSecureTextLosesItsTrailingLineBreakToo) {
    // The line break is inside the enciphered text, so it can only be removed after deciphering.
    // If it stayed, it would belong to the type name and the value could not be read.
    WriteFile(SecurePath(), DesCipher(Key("TSRAab12")).Encrypt("s : v : System.String\r\n"));
    EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
}

TEST_F(PlayerPrefsTest, AFourFieldEntryLoadsFromItsFirstThreeFieldsWithAWarning) {
    // The entry with the extra field is followed by a normal one, which shows that the surplus
    // field does not disturb what comes after it.
    WriteFile(PlainPath(), "k : v : System.String : extra ; n : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                       "PlayerPrefs::Deserialize() parameterContent has 4 elements"));
}

// Without a default the caller asked for exactly that type: a mismatch is its error. With a
// default the game must keep running on any file: it gets the default, and the stored value
// stays as it was, logged once a key.
TEST_F(PlayerPrefsTest, TypedGettersRefuseAValueOfAnotherTypeAndChangeNothing) {
    using Getter = std::function<void()>;
    // One stored value with its text form, the getters that must throw because they have no
    // default, and the getters that must return their default instead.
    struct Case {
        std::function<void()> store;
        std::string text;
        std::vector<Getter> throwing;
        std::vector<Getter> givingTheDefault;
    };
    // No conversion is made, not even a harmless one: a stored string "12" is not an integer, an
    // Int32 is not read as an Int64, and a Single is not read as a Double. GetString() is the
    // exception and returns the text of any of these types.
    const std::vector<Case> cases = {
        {[] { PlayerPrefs::SetString("k", "12"); },
         "12",
         {[] { PlayerPrefs::GetInt("k"); }, [] { PlayerPrefs::GetBool("k"); }},
         {[] { EXPECT_EQ(PlayerPrefs::GetInt("k", 3), 3); },
          [] { EXPECT_EQ(PlayerPrefs::GetBool("k", true), true); }}},
        {[] { PlayerPrefs::SetInt("k", 12); },
         "12",
         {[] { PlayerPrefs::GetLong("k"); }, [] { PlayerPrefs::GetDouble("k"); }},
         {[] { EXPECT_EQ(PlayerPrefs::GetBool("k", true), true); },
          [] { EXPECT_EQ(PlayerPrefs::GetLong("k", 5), 5); }}},
        {[] { PlayerPrefs::SetLong("k", 12); }, "12", {[] { PlayerPrefs::GetInt("k"); }}, {[] {
             EXPECT_EQ(PlayerPrefs::GetInt("k", 4), 4);
         }}},
        {[] { PlayerPrefs::SetFloat("k", 1.5f); },
         "1.5",
         {[] { PlayerPrefs::GetDouble("k"); }, [] { PlayerPrefs::GetInt("k"); }},
         {[] { EXPECT_EQ(PlayerPrefs::GetDouble("k", 2.5), 2.5); }}},
        {[] { PlayerPrefs::SetDouble("k", 1.5); },
         "1.5",
         {[] { PlayerPrefs::GetFloat("k"); }},
         {[] { EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f); }}},
        {[] { PlayerPrefs::SetBool("k", true); }, "True", {[] { PlayerPrefs::GetInt("k"); }}, {[] {
             EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 0);
         }}},
    };
    for (const auto& [store, text, throwing, givingTheDefault] : cases) {
        store();
        // Writing and reloading makes the getters work on a type read back from the file, not on
        // the one the setter left in memory.
        ASSERT_TRUE(PlayerPrefs::Flush());
        Restart();
        // Taken before the getters run, so the comparison at the end shows whether one of them
        // marked the table as changed and made the flush rewrite the file.
        const auto before = Snapshot();
        for (const Getter& get : throwing) {
            EXPECT_THROW(get(), InvalidCastException) << text;
        }
        for (const Getter& get : givingTheDefault) {
            EXPECT_NO_THROW(get()) << text;
        }
        EXPECT_EQ(PlayerPrefs::GetString("k"), text);
        EXPECT_EQ(PlayerPrefs::GetString("k", "default"), text);
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_EQ(Snapshot(), before) << text;
    }
}

TEST_F(PlayerPrefsTest, AMismatchBehindADefaultIsLoggedOnceAKey) {
    PlayerPrefs::SetString("BEST", "abc");
    // Drops anything logged while storing, so only the reads are counted.
    logs_.clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt("BEST", 0), 0);
    }
    // Counts warnings that name the quoted key: the first of the three reads logs one, the other
    // two stay silent.
    const auto warnings = std::count_if(logs_.begin(), logs_.end(), [](const auto& log) {
        return log.first == engine::LogLevel::Warning &&
               log.second.find("\"BEST\"") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(PlayerPrefsTest, AnotherSetterReplacesValueAndType) {
    PlayerPrefs::SetString("k", "text");
    // Replaces the entry instead of adding a second one, so the file below has a single entry with
    // the new type, and a boolean getter now meets an Int32.
    PlayerPrefs::SetInt("k", 42);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "42");
    EXPECT_THROW(PlayerPrefs::GetBool("k"), InvalidCastException);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadFile(PlainPath()), "k : 42 : System.Int32");
}

// On a missing key a getter with a default acts like the setter of its type: the default goes into
// the table and the next flush writes it. Reading can therefore change the file.
TEST_F(PlayerPrefsTest, GettersWithADefaultStoreItOnAMissingKey) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { EXPECT_EQ(PlayerPrefs::GetInt("m", 7), 7); }, "m : 7 : System.Int32"},
        {[] { EXPECT_EQ(PlayerPrefs::GetLong("m", 7), 7); }, "m : 7 : System.Int64"},
        {[] { EXPECT_EQ(PlayerPrefs::GetBool("m", true), true); }, "m : True : System.Boolean"},
        {[] { EXPECT_EQ(PlayerPrefs::GetFloat("m", 2.5f), 2.5f); }, "m : 2.5 : System.Single"},
        {[] { EXPECT_EQ(PlayerPrefs::GetDouble("m", 2.5), 2.5); }, "m : 2.5 : System.Double"},
        {[] { EXPECT_EQ(PlayerPrefs::GetString("m", "x;y"), "x;y"); }, "m : x\\;y : System.String"},
    };
    // The key has to be missing in each case, so both the file and the table are discarded first.
    for (const auto& [get, expected] : cases) {
        fs::remove(PlainPath());
        Restart();
        get();
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_EQ(ReadFile(PlainPath()), expected);
    }
}

// Without a default, a missing key gives zero, false or no string and is not added to the table,
// so the flush that follows creates no file.
TEST_F(PlayerPrefsTest, GettersWithoutADefaultChangeNothingOnAMissingKey) {
    EXPECT_EQ(PlayerPrefs::GetString("m"), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetInt("m"), 0);
    EXPECT_EQ(PlayerPrefs::GetLong("m"), 0);
    EXPECT_FALSE(PlayerPrefs::GetBool("m"));
    EXPECT_EQ(PlayerPrefs::GetFloat("m"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetDouble("m"), 0.0);
    EXPECT_FALSE(PlayerPrefs::HasKey("m"));
    const auto before = Snapshot();
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PlayerPrefsTest, FlushWithoutAChangeTouchesNoFile) {
    // The trailing line feed and the presence of both files are deliberate traces: a rewrite would
    // drop the line feed, and it would delete one of the files.
    WriteFile(PlainPath(), "a : 1 : System.Int32\n");
    WriteFile(SecurePath(), ReadFile(kFixtures + "secure_TSRAab12.txt"));
    const auto before = Snapshot();
    // Loads the table; the value comes from the secure file, which wins over the plain one.
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 12);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Snapshot(), before);

    PlayerPrefs::SetInt("score", 13);
    ASSERT_TRUE(PlayerPrefs::Flush());
    const auto afterChange = Snapshot();
    // Nothing has changed since the last write, so even the inode and the time must stay the same.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Snapshot(), afterChange);
}

// DeleteKey() marks the table as changed whether or not the key exists. The vanished line break
// proves that the file was written again. Other tests use the same call to force a rewrite with
// the same entries.
TEST_F(PlayerPrefsTest, DeletingAMissingKeyStillRewritesTheFile) {
    WriteFile(PlainPath(), "a : 1 : System.Int32\r\n");
    PlayerPrefs::DeleteKey("missing");
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadFile(PlainPath()), "a : 1 : System.Int32");
}

// The two files are not merged. The secure one supplies the whole table, so the plain file's
// "other" is invisible and is gone for good once a plain flush writes the secure entries over it.
TEST_F(PlayerPrefsTest, WithBothFilesTheSecureOneIsReadAndAPlainFlushDeletesIt) {
    WriteFile(SecurePath(), ReadFile(kFixtures + "secure_TSRAab12.txt"));
    WriteFile(PlainPath(), "other : 1 : System.Int32");
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));

    PlayerPrefs::DeleteKey("missing");
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(fs::exists(SecurePath()));
    Restart();
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}

TEST_F(PlayerPrefsTest, SecureModeWritesTheSecureFileAndDeletesThePlainOne) {
    WriteFile(PlainPath(), "score : 12 : System.Int32");
    PlayerPrefs::EnableEncryption(true);
    EXPECT_TRUE(fs::exists(PlainPath())) << "enabling writes nothing by itself";
    PlayerPrefs::DeleteKey("missing");
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(fs::exists(PlainPath()));
    // Compared byte for byte: the same key and the same text must give the same enciphered file.
    EXPECT_EQ(ReadFile(SecurePath()), ReadFile(kFixtures + "secure_TSRAab12_score.txt"));

    // The way back works alike: a flush in plain mode writes the plain file and removes the secure
    // one.
    PlayerPrefs::EnableEncryption(false);
    PlayerPrefs::SetInt("score", 13);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(fs::exists(SecurePath()));
    EXPECT_EQ(ReadFile(PlainPath()), "score : 13 : System.Int32");
}

TEST_F(PlayerPrefsTest, ReadsSecureFilesMadeByAStandardDesTool) {
    // Both files must load to the same values; Restart() makes the second one really be read.
    for (const char* fixture : {"secure_TSRAab12.txt", "secure_TSRAab12_wrapped.txt"}) {
        WriteFile(SecurePath(), ReadFile(kFixtures + fixture));
        Restart();
        EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted()) << fixture;
        EXPECT_EQ(PlayerPrefs::GetInt("score"), 12);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "a;b");
        EXPECT_EQ(PlayerPrefs::GetString("path"), "C:\\games\\tessera");
        EXPECT_TRUE(PlayerPrefs::GetBool("sound"));
        // This is 2^53 + 1, which a double cannot hold; a detour through floating point would give
        // a number ending in 992.
        EXPECT_EQ(PlayerPrefs::GetLong("best"), 9007199254740993);
        EXPECT_EQ(PlayerPrefs::GetDouble("ratio"), 0.25);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    }
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PlayerPrefsTest, TheKeyPrefixIsASetting) {
    // Set before the store is first used. The key is the prefix followed by the first four
    // characters of the device id, so only its first half changes here.
    engine::Settings::Set("prefs_key_prefix", "WXYZ");
    PlayerPrefs::SetInt("score", 12);
    PlayerPrefs::EnableEncryption(true);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(DesCipher(Key("WXYZab12")).Decrypt(ReadFile(SecurePath())),
              "score : 12 : System.Int32");
}

// The key needs four characters of the device id. A shorter one is filled up on the right with the
// digit 0, so "ab" counts as "ab00" and "a" as "a000".
TEST_F(PlayerPrefsTest, AShortDeviceIdentifierIsPaddedWithZeros) {
    for (const auto& [deviceId, key] :
         std::vector<std::pair<std::string, std::string>>{{"ab", "TSRAab00"}, {"a", "TSRAa000"}}) {
        WriteFile(SecurePath(), DesCipher(Key(key)).Encrypt("n : 1 : System.Int32"));
        // Also unloads the table, so the next getter deciphers the file just written with this
        // device's key.
        UseDevice(deviceId);
        EXPECT_EQ(PlayerPrefs::GetInt("n"), 1) << deviceId;
    }
}

// Loading changes no file (a read must not lose the only copy); the first flush keeps the damaged
// file as it was under a numbered name, never over an earlier one.
TEST_F(PlayerPrefsTest, AnUnreadableSecureFileIsKeptAsideAtTheFirstFlushAndTheStoreStartsEmpty) {
    const std::string fixture = ReadFile(kFixtures + "secure_TSRAab12.txt");
    // Each case fails at a different stage. The URL-safe text is 32 characters long, which would
    // give 24 bytes or three whole DES blocks, so only its alphabet is wrong. The four characters
    // after it give 3 bytes, less than one 8-byte block. The last one is well formed but
    // enciphered with a different key.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"not Base64", "not Base64 !!!"},
        {"URL-safe alphabet", "ChTG6s-NXcJfqx1qvtQRSM1EdnWtwvVo"},
        {"not whole blocks", "QUJD"},
        {"cut short", fixture.substr(0, fixture.size() - 12)},
        {"another device's key", DesCipher(Key("TSRAzz99")).Encrypt("n : 1 : System.Int32")},
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        const auto& [what, content] = damaged[i];
        // The first kept file has no number and later ones count from 2: index 0 gives ".damaged",
        // index 1 gives ".damaged.2" and index 4 gives ".damaged.5".
        const std::string aside =
            SecurePath() + ".damaged" + (i ? "." + std::to_string(i + 1) : "");
        // The previous round's flush left a plain file, which would be loaded in place of the
        // unreadable secure one, and the store would not start empty.
        fs::remove(PlainPath());
        WriteFile(SecurePath(), content);
        logs_.clear();
        Restart();
        const auto before = Snapshot();
        EXPECT_TRUE(PlayerPrefs::Entries().empty()) << what;
        EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_TRUE(LoggedError()) << what;
        // Reading alone has moved, renamed or rewritten nothing.
        EXPECT_EQ(Snapshot(), before) << what;

        PlayerPrefs::SetInt("after", 1);
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_EQ(ReadFile(PlainPath()), "after : 1 : System.Int32");
        EXPECT_FALSE(fs::exists(SecurePath())) << what;
        EXPECT_EQ(ReadFile(aside), content) << what;
    }
    // Every damaged file is still there under its own name.
    EXPECT_EQ(ReadFile(SecurePath() + ".damaged"), damaged[0].second);
}

TEST_F(PlayerPrefsTest, AnUnreadableSecureFileLeavesThePlainFileAsTheBestCopy) {
    WriteFile(SecurePath(), "QUJD");
    // With the secure file unreadable, loading falls back to this one instead of starting empty.
    // The secure file stays where it is until the first flush moves it aside.
    WriteFile(PlainPath(), "a : 1 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_TRUE(fs::exists(SecurePath()));
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadFile(SecurePath() + ".damaged"), "QUJD");
}

TEST_F(PlayerPrefsTest, APlainFileThatLostEntriesIsKeptAsItWasBeforeTheFirstRewrite) {
    // Four ways in which a rewrite would lose something: an entry without three fields, an unknown
    // type, a key that occurs twice, and a surplus field. The intact "a" in front must load each
    // time.
    const std::vector<std::string> damaged = {
        "a : 1 : System.Int32 ; junk",
        "a : 1 : System.Int32 ; u : 5 : System.Decimal",
        "a : 1 : System.Int32 ; a : 2 : System.Int32",
        "a : 1 : System.Int32 ; b : 2 : System.Int32 : extra",
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::string aside = PlainPath() + ".damaged" + (i ? "." + std::to_string(i + 1) : "");
        WriteFile(PlainPath(), damaged[i]);
        Restart();
        EXPECT_TRUE(PlayerPrefs::HasKey("a")) << damaged[i];
        // Take() also removes the notice, so the next round sees only its own.
        EXPECT_EQ(engine::PlayerNotices::Take(), PlayerPrefs::DAMAGED_FILE_NOTICE) << "told";
        EXPECT_EQ(ReadFile(PlainPath()), damaged[i]);
        PlayerPrefs::SetInt("n", 1);
        ASSERT_TRUE(PlayerPrefs::Flush());
        EXPECT_EQ(ReadFile(aside), damaged[i]);
        // Only the first rewrite keeps a copy.
        PlayerPrefs::SetInt("n", 2);
        ASSERT_TRUE(PlayerPrefs::Flush());
        // The second flush would have used the next free name: ".damaged.2" in round 0,
        // ".damaged.3" in round 1.
        EXPECT_FALSE(fs::exists(PlainPath() + ".damaged." + std::to_string(i + 2)));
    }
    // A whole file is rewritten without a copy.
    WriteFile(PlainPath(), "a : 1 : System.Int32");
    Restart();
    PlayerPrefs::SetInt("n", 3);
    ASSERT_TRUE(PlayerPrefs::Flush());
    // Four damaged files used the names up to ".damaged.4", so a needless copy of the whole file
    // would be ".damaged.5".
    EXPECT_FALSE(fs::exists(PlainPath() + ".damaged." + std::to_string(damaged.size() + 1)));
    EXPECT_EQ(engine::PlayerNotices::Take(), std::nullopt);
}

TEST_F(PlayerPrefsTest, DamagedEntriesAreSkippedAndTheRestLoads) {
    // Mixes entries with too few fields, an empty entry, a repeated key, an unknown type, a word
    // in place of a number, and 99999999999, which is beyond the Int32 maximum of 2147483647.
    WriteFile(PlainPath(),
              "a : 1 : System.Int32 ; junk ; b : two fields ;  ; k : 1 : System.Int32 ; "
              "k : 2 : System.Int32 ; u : 5 : System.Decimal ; bad : twelve : System.Int32 ; "
              "wide : 99999999999 : System.Int32 ; z : 3 : System.Int32");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // Of two entries with the same key, the later one wins.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("z"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("junk"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // An entry of unknown type still counts as a key but has no readable value. It disappears with
    // the next rewrite.
    EXPECT_TRUE(PlayerPrefs::HasKey("u"));
    EXPECT_EQ(PlayerPrefs::GetString("u"), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetInt("bad"), 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Unsupported type: System.Decimal"));
    EXPECT_TRUE(LoggedError());

    PlayerPrefs::SetInt("n", 4);
    ASSERT_TRUE(PlayerPrefs::Flush());
    Restart();
    const auto entries = PlayerPrefs::Entries();
    std::vector<std::string> keys;
    for (const auto& entry : entries) {
        keys.push_back(entry.key);
    }
    // The entries that could not be read are gone after the rewrite. "n" was set last but is
    // expected between "k" and "z", so the order is by key, not by time.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "k", "n", "z"}));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
}

TEST_F(PlayerPrefsTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    PlayerPrefs::SetInt("score", 12);
    // The value is already in memory; without the folder, the flush cannot open its file.
    fs::remove_all(folder_);
    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                       "PlayerPrefs::Flush() opening file for writing failed: " + PlainPath() +
                           ": No such file or directory; progress is not being saved"));
    fs::create_directories(folder_);
    // No setter is called in between: the failed flush must have left the table marked as changed,
    // or nothing would be written here.
    ASSERT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadFile(PlainPath()), "score : 12 : System.Int32");
}

// The game flushes after every change: a folder that cannot be written is logged once with the
// system's reason and told to the player once, and so is the moment it can be written again.
TEST_F(PlayerPrefsTest, AReadOnlyFolderIsLoggedAndToldOnceWithItsReasonUntilWritingWorksAgain) {
    PlayerPrefs::SetInt("score", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    logs_.clear();
    {
        tessera::test::ReadOnlyFolder readOnly(folder_);
        // 18 failing flushes, with scores 2 to 19, must produce one log line and one notice in
        // total.
        for (int score = 2; score < 20; ++score) {
            PlayerPrefs::SetInt("score", score);
            EXPECT_FALSE(PlayerPrefs::Flush());
        }
        EXPECT_EQ(logs_.size(), 1u);
        EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                           "PlayerPrefs::Flush() opening file for writing failed: " + PlainPath() +
                               ": Permission denied; progress is not being saved"));
        EXPECT_EQ(engine::PlayerNotices::Take(), PlayerPrefs::NOT_SAVING_NOTICE);
        EXPECT_EQ(engine::PlayerNotices::Take(), std::nullopt);

        readOnly.MakeWritable();
        ASSERT_TRUE(PlayerPrefs::Flush());
        // The first success announces the recovery; the second must not repeat it.
        ASSERT_TRUE(PlayerPrefs::Flush());
    }
    // The one warning from the failures plus the one line about the recovery.
    EXPECT_EQ(logs_.size(), 2u);
    EXPECT_TRUE(Logged(engine::LogLevel::Info,
                       "PlayerPrefs: writing works again; progress is being saved"));
    EXPECT_EQ(engine::PlayerNotices::Take(), PlayerPrefs::SAVING_AGAIN_NOTICE);
    Restart();
    // 19 was set while the folder was read-only, so the later flush saved the latest value and not
    // the last one written before.
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 19);
}

// A child process flushes in a loop, alternating between two large values, and is killed at
// moments spread over one flush; the file must always hold one whole version.
TEST_F(PlayerPrefsTest, AProcessKilledDuringAFlushLeavesTheOldFileOrTheNewOne) {
    // Both values are 1,048,576 bytes long, so a file mixed from the two could have the right
    // size; only a comparison of the whole content detects it.
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 20, 'b');
    const auto fileWith = [](const std::string& value) {
        return "big : " + value + " : System.String";
    };
    // A whole file exists before the first round, so a kill before the child finishes its first
    // flush also leaves something valid.
    PlayerPrefs::SetString("big", first);
    ASSERT_TRUE(PlayerPrefs::Flush());

    tessera::test::KillDuringWrites(
        40,
        [&](int i) {
            // Odd steps write the first value and even steps the second, so each step changes the
            // table and its flush really writes.
            PlayerPrefs::SetString("big", i % 2 ? first : second);
            PlayerPrefs::Flush();
        },
        [&](int round) {
            const std::string content = ReadFile(PlainPath());
            // Comparing inside ASSERT_TRUE and printing only the size keeps a failure from dumping
            // megabytes of text.
            ASSERT_TRUE(content == fileWith(first) || content == fileWith(second))
                << "round " << round << ": " << content.size() << " bytes";
        });
    // This process still has its own table in memory; only after unloading it does the getter read
    // what the killed child left.
    Restart();
    const auto value = PlayerPrefs::GetString("big");
    EXPECT_TRUE(value == first || value == second);
}

}  // namespace
