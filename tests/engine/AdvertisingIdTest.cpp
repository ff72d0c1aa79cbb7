// The desktop's advertising identifier: one random identifier per installation, kept in the
// engine's store, replaced on reset, never the machine's identifier.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/AdvertisingId.h"
#include "engine/storage/EngineStorage.h"
#include "tests/support/Harness.h"

namespace tessera::test {
namespace {

// Asks the platform for its advertising identifier and compares the answers within one run, across
// restarts, after a reset and between two data folders. Every test goes through Requested(), which
// issues the asynchronous request and runs a frame so that the callback can deliver. The
// identifier lives in the static engine store, so a test that changes installation or plants a
// value has to handle that store before it asks.
class AdvertisingIdTest : public GameTest {
protected:
    // The callback writes to a local through a reference, so the answer has to arrive within the
    // one frame run here; without an answer the result is empty.
    std::string Requested() {
        std::string delivered;
        backend().platform().RequestAdvertisingIdentifierAsync(
            [&](const std::string& id, bool tracking, const std::string& error) {
                delivered = id;
                EXPECT_TRUE(tracking);
                EXPECT_TRUE(error.empty());
            });
        Frames(1);
        return delivered;
    }
};

TEST_F(AdvertisingIdTest, OneIdentifierPerInstallationKeptAcrossRestarts) {
    const std::string first = Requested();
    EXPECT_TRUE(engine::IsAdvertisingIdForm(first)) << first;
    // Asking twice catches an identifier made anew per request; asking after the restart catches
    // one held only in memory.
    EXPECT_EQ(Requested(), first);
    Restart();
    EXPECT_EQ(Requested(), first);

    // Where this file is absent the read fails and machineId stays empty, so the test does not
    // depend on it.
    std::ifstream machine("/etc/machine-id");
    std::string machineId;
    std::getline(machine, machineId);
    EXPECT_NE(first, machineId);
    EXPECT_NE(first, backend().platform().DeviceUniqueIdentifier());
}

TEST_F(AdvertisingIdTest, AnotherInstallationHasAnotherIdentifier) {
    const std::string mine = Requested();
    TempDir other;
    // The store is static and still holds the first installation's values; unloading makes the
    // second backend read from its own folder.
    engine::EngineStorage::Unload();
    engine::HeadlessConfig config;
    config.dataDir = other.path();
    std::string theirs;
    {
        engine::HeadlessBackend second(config);
        second.platform().RequestAdvertisingIdentifierAsync(
            [&](const std::string& id, bool, const std::string&) { theirs = id; });
        second.Frames(1);
    }
    EXPECT_TRUE(engine::IsAdvertisingIdForm(theirs));
    EXPECT_NE(theirs, mine);
}

TEST_F(AdvertisingIdTest, ResetGivesANewIdentifierThatIsSaved) {
    const std::string before = Requested();
    engine::ResetInstallationAdvertisingId();
    const std::string after = Requested();
    EXPECT_NE(after, before);
    // The restart shows that the new identifier reached the file and not just the loaded store.
    Restart();
    EXPECT_EQ(Requested(), after);
}

TEST_F(AdvertisingIdTest, AStoredValueThatIsNoIdentifierIsReplaced) {
    engine::EngineStorage::SetString(engine::kAdvertisingIdKey, "not-an-id&x=1");
    engine::EngineStorage::Save();
    const std::string id = Requested();
    EXPECT_TRUE(engine::IsAdvertisingIdForm(id)) << id;
    // The log entry shows that the planted value was read and refused, not simply missed.
    EXPECT_TRUE(backend().Logged("advertising identifier is malformed"));
}

}  // namespace
}  // namespace tessera::test
