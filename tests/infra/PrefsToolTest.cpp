/*
 * Runs the preferences command-line tool in-process and checks its exit code, its two output
 * streams and the files it leaves. Run() adds a fixed device id and RunOnFolder() adds the test's
 * data folder before handing the arguments to the tool. Successive commands in a test work on the
 * same folder, so what one stores the next can read. The platform, settings and log sink are
 * global and must be as before when a test ends.
 */
#include "infra/PrefsTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/Settings.h"
#include "infra/DesCipher.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line breaks arrive unchanged. A file that cannot be opened gives an
// empty string, so absent and empty look alike here; tests that care check for existence
// separately.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result of one command. In these tests the code is 0 on success and 2 for a refused request
// or a missing key.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class PrefsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Discards log lines so that expected complaints about damaged files do not clutter the
        // test output.
        previousSink_ = engine::Log::SetSink([](const engine::LogLine&) {});
    }
    void TearDown() override {
        engine::Log::SetSink(std::move(previousSink_));
        // Settings outlive a command, so a device id from one test could otherwise reach the next.
        engine::Settings::Clear();
    }

    // Runs `tessera prefs` on the test's folder, as the device "ab12cdef".
    Outcome Run(std::vector<std::string> args) const {
        // The options go in front of the command. RunOnFolder() then puts its own pair before
        // them, so the tool sees the folder, the device and finally the command with its
        // arguments.
        args.insert(args.begin(), {"--device-id", "ab12cdef"});
        return RunOnFolder(std::move(args));
    }
    Outcome RunOnFolder(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", folder_});
        std::ostringstream out;
        std::ostringstream err;
        const int code = Utilities::RunPrefsTool(args, out, err);
        return {code, out.str(), err.str()};
    }

    // Maps each path below the folder to its content. Subfolders are included as entries, so a
    // comparison also notices a folder that was added or removed.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            files[entry.path().lexically_relative(folder_)] = ReadFile(entry.path());
        }
        return files;
    }

    tessera::test::TempDir dir_;
    const std::string folder_ = dir_.path();
    engine::Log::Sink previousSink_;
};

TEST_F(PrefsToolTest, SetGetDumpAndDeleteWorkOnThePlainFile) {
    EXPECT_EQ(Run({"set", "b", "System.Int32", "5"}).code, 0);
    EXPECT_EQ(Run({"set", "a;x", "System.String", "v : w"}).code, 0);
    EXPECT_EQ(Run({"set", "c", "System.Boolean", "true"}).code, 0);
    EXPECT_EQ(Run({"set", "d", "System.Double", "0.25"}).code, 0);

    const Outcome dump = Run({"dump"});
    EXPECT_EQ(dump.code, 0);
    // Sorted by key although "b" was stored first. The value typed as "true" is shown in its
    // stored form, "True", and the separators in "a;x" appear without the escapes used in the
    // file.
    EXPECT_EQ(dump.out,
              "a;x\tSystem.String\tv : w\n"
              "b\tSystem.Int32\t5\n"
              "c\tSystem.Boolean\tTrue\n"
              "d\tSystem.Double\t0.25\n");
    EXPECT_EQ(Run({"get", "a;x"}).out, "v : w\n");

    EXPECT_EQ(Run({"delete", "b"}).code, 0);
    EXPECT_EQ(Run({"get", "b"}).code, 2);
    EXPECT_FALSE(fs::exists(folder_ + "/AdvancedPlayerPrefs.txt"));
    EXPECT_NE(ReadFile(folder_ + "/PlayerPrefs.txt").find("a\\;x : v \\: w : System.String"),
              std::string::npos);
}

TEST_F(PrefsToolTest, OptionsMayStandAnywhere) {
    std::ostringstream out;
    std::ostringstream err;
    // Options are taken out wherever they stand, and the rest keeps its order: set, k,
    // System.Int64, -5. The negative number begins with a dash but must still be taken as a value.
    EXPECT_EQ(Utilities::RunPrefsTool(
                  {"set", "--data-dir", folder_, "k", "System.Int64", "--device-id", "x", "-5"},
                  out, err),
              0)
        << err.str();
    EXPECT_EQ(ReadFile(folder_ + "/PlayerPrefs.txt"), "k : -5 : System.Int64");
}

TEST_F(PrefsToolTest, SecureFlushesWriteTheSecureFileWithTheDeviceKey) {
    ASSERT_EQ(Run({"set", "k", "System.Int32", "1"}).code, 0);
    // Loads the plain file written by the first command and writes both entries to the secure one,
    // so "k" survives the change of file.
    ASSERT_EQ(Run({"--secure", "set", "n", "System.Int32", "2"}).code, 0);
    EXPECT_FALSE(fs::exists(folder_ + "/PlayerPrefs.txt"));
    const auto text = Utilities::DesCipher({'T', 'S', 'R', 'A', 'a', 'b', '1', '2'})
                          .Decrypt(ReadFile(folder_ + "/AdvancedPlayerPrefs.txt"));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("n : 2 : System.Int32"), std::string::npos);
    // Reading needs no --secure: the secure file is found and deciphered by itself.
    EXPECT_EQ(Run({"get", "k"}).out, "1\n");
}

TEST_F(PrefsToolTest, BadRequestsFailWithCodeTwoAndChangeNothing) {
    // Puts a real file in the folder, so that a refused request which still wrote or deleted
    // something would show.
    ASSERT_EQ(Run({"set", "keep", "System.Int32", "1"}).code, 0);
    const auto before = Files();
    // Each request is paired with a part of its error message. The cases cover unknown types,
    // values that do not parse or do not fit, wrong argument counts, missing and empty keys, an
    // option without its value, and backslashes that start no known escape, such as \x, \q or one
    // at the very end.
    const std::vector<std::pair<std::vector<std::string>, std::string>> requests = {
        {{"set", "k", "System.Decimal", "1"}, "unknown type \"System.Decimal\""},
        {{"set", "k", "int", "1"}, "unknown type \"int\""},
        {{"set", "k", "System.Int32", "x"}, "\"x\" is not a System.Int32 value"},
        {{"set", "k", "System.Int32", "99999999999"}, "is not a System.Int32 value"},
        {{"set", "k", "System.Boolean", "yes"}, "is not a System.Boolean value"},
        {{"set", "k", "System.String"}, "set takes 3 argument(s)"},
        {{"get", "missing"}, "no value stored under \"missing\""},
        {{"delete", "missing"}, "no key \"missing\""},
        {{"get"}, "get takes 1 argument(s)"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{}, "usage: tessera prefs"},
        {{"dump", "--device-id"}, "--device-id needs a value"},
        {{"set", "", "System.Int32", "1"}, "the key is empty"},
        {{"get", ""}, "the key is empty"},
        {{"set", "k", "System.String", "C:\\x"}, "has a backslash that is not"},
        {{"set", "k", "System.String", "ends in \\"}, "has a backslash that is not"},
        {{"get", "a\\qb"}, "has a backslash that is not"},
    };
    for (const auto& [args, message] : requests) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.code, 2) << message;
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        // The complaint goes to the error stream only, so a script reading the output gets
        // nothing.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(Files(), before) << message;
    }
}

TEST_F(PrefsToolTest, DumpWritesOneLineAKeyAndSetReadsTheSameEscapes) {
    // The tool receives a backslash followed by a letter and turns it into a real tab or line feed
    // before storing. A doubled backslash stands for a single one.
    ASSERT_EQ(Run({"set", "multi\\tkey", "System.String", "line 1\\nline\\t2 \\\\ end"}).code, 0);
    ASSERT_EQ(Run({"set", "n", "System.Int32", "3"}).code, 0);
    // get prints the value raw, with a real line break in it, whereas dump below escapes it again
    // so that each key keeps to one line and a tab only separates columns.
    EXPECT_EQ(Run({"get", "multi\\tkey"}).out, "line 1\nline\t2 \\ end\n");
    EXPECT_EQ(Run({"dump"}).out,
              "multi\\tkey\tSystem.String\tline 1\\nline\\t2 \\\\ end\n"
              "n\tSystem.Int32\t3\n");
    EXPECT_EQ(Run({"delete", "multi\\tkey"}).code, 0);
    EXPECT_EQ(Run({"dump"}).out, "n\tSystem.Int32\t3\n");
}

// A file that does not decipher is the player's only copy: reading leaves every file as it is,
// and each write keeps the damaged file under a name of its own.
TEST_F(PrefsToolTest, ReadsChangeNoFileAndWritesKeepEachDamagedFile) {
    const std::string secure = folder_ + "/AdvancedPlayerPrefs.txt";
    // The first text is whole but enciphered for another device; the second cannot be decoded at
    // all.
    const std::vector<std::string> damaged = {
        Utilities::DesCipher({'T', 'S', 'R', 'A', 'z', 'z', '9', '9'})
            .Encrypt("a : 1 : System.Int32"),
        "not Base64 !!!"};
    ASSERT_EQ(Run({"dump"}).code, 0);  // the platform makes its folders
    for (size_t i = 0; i < damaged.size(); ++i) {
        tessera::test::WriteFile(secure, damaged[i]);
        const auto before = Files();
        EXPECT_EQ(Run({"dump"}).code, 0);
        // Nothing could be loaded, so the key counts as missing, and the command still must not
        // touch the files.
        EXPECT_EQ(Run({"get", "a"}).code, 2);
        EXPECT_EQ(Files(), before);
        // With --secure the new file takes the very path of the damaged one, so the old content
        // has to be moved aside first.
        ASSERT_EQ(Run({"set", "b", "System.Int32", "2", "--secure"}).code, 0);
        // Round 0 expects ".damaged" and round 1 ".damaged.2"; the check after the loop confirms
        // that the second did not replace the first.
        EXPECT_EQ(ReadFile(secure + ".damaged" + (i ? ".2" : "")), damaged[i]);
    }
    EXPECT_EQ(ReadFile(secure + ".damaged"), damaged[0]);
}

TEST_F(PrefsToolTest, TheDeviceComesFromTheDataFoldersSettingsAsForTheGame) {
    tessera::test::WriteFile(folder_ + "/settings.json", R"({"device_id": "qw34zzzz"})");
    // Goes through RunOnFolder() because Run() would pass a device id on the command line. The key
    // below must therefore contain the first four characters of the id in settings.json.
    ASSERT_EQ(RunOnFolder({"set", "k", "System.Int32", "5", "--secure"}).code, 0);
    const auto text = Utilities::DesCipher({'T', 'S', 'R', 'A', 'q', 'w', '3', '4'})
                          .Decrypt(ReadFile(folder_ + "/AdvancedPlayerPrefs.txt"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "k : 5 : System.Int32");
    // Forgets the id in memory, so the next command has to read it from the folder again to
    // decipher the file.
    engine::Settings::Clear();
    EXPECT_EQ(RunOnFolder({"get", "k"}).out, "5\n");
}

TEST_F(PrefsToolTest, ThePreviousPlatformIsBackAfterwards) {
    engine::DesktopPlatformConfig config;
    config.dataDir = folder_ + "/game";
    engine::DesktopPlatform game(config);
    // Stands for a game already running in this process. Its data folder differs from the tool's,
    // so the tool needs a platform of its own for the duration of the command.
    engine::SetPlatform(&game);
    EXPECT_EQ(Run({"dump"}).code, 0);
    EXPECT_EQ(&engine::Platform(), &game);
    // The local platform is destroyed at the end of the test, so the global pointer must be
    // cleared before that.
    engine::SetPlatform(nullptr);
}

}  // namespace
