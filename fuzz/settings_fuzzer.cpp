// Reads arbitrary bytes as a settings file (`--settings FILE`, the data folder's and the
// assets' settings.json go through the same reader) over the build's defaults, then plays with
// the settings. A file the reader refuses must change no setting. With a file it takes, the
// game must start, play, and store what loads again as stored.
//
// Server addresses keep what the file says after the scheme and host, but always point at a
// closed port of this machine: the fuzzer sends nothing out.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "board/Data.h"
#include "engine/platform/Settings.h"
#include "fuzz/HeadlessGame.h"
#include "infra/PlayerPrefs.h"

namespace {

using engine::Settings;
using fuzz::Fail;

constexpr int kPlacements = 2;
// Ends in a slash because Nowhere appends the rest of an address without its leading one.
constexpr const char* kNowhere = "http://127.0.0.1:9/";

// Every setting the game reads.
const char* const kKeys[] = {"prefs_key_prefix",
                             "http_timeout_ms",
                             "http_connect_timeout_ms",
                             "http_max_body_bytes",
                             "link_share",
                             "link_rate",
                             "link_policy",
                             "link_server_score",
                             "event_server_new",
                             "attribution_check",
                             "attribution_server",
                             "package_check",
                             "package_check_server",
                             "app_name",
                             "social_app_id",
                             "device_id",
                             "ads_test_seconds",
                             "ads_fill",
                             "ads_close_early",
                             "ads_fail_load",
                             "ads_fail_show",
                             "ads_never_close",
                             "ads_no_close_event",
                             "ads_load_seconds",
                             "ads_app_key",
                             "ads_mediation_key",
                             "ads_watchdog_seconds",
                             "region_chinese",
                             "share_title",
                             "event_token_open",
                             "event_token_ad",
                             "event_token_noads",
                             "event_token_stage_end",
                             "event_token_deeplink",
                             "event_token_packb"};
// The single-address settings that PointServersNowhere rewrites; "event_servers" is a list and is
// handled apart. A new server setting must be added here as well as to kKeys, or a fuzzed file
// could point the run at a real host.
const char* const kServers[] = {"link_server_score", "event_server_new", "attribution_server",
                                "package_check_server"};

// Values stand in the fixed order of kKeys, with the entries of "event_servers" after them, so
// comparing two snapshots with == also reveals a list that grew, shrank or changed order.
std::vector<std::string> Snapshot() {
    std::vector<std::string> values;
    for (const char* key : kKeys) {
        // The marker keeps an unset key apart from one set to empty text, so a file that turns one
        // into the other counts as a change.
        values.push_back(Settings::Find(key).value_or("\x01(none)"));
    }
    for (const std::string& server : Settings::GetList("event_servers")) {
        values.push_back(server);
    }
    return values;
}

std::string Nowhere(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t path = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return kNowhere + (path == std::string::npos ? "" : address.substr(path + 1));
}

void PointServersNowhere() {
    for (const char* key : kServers) {
        // Unset and empty addresses stay as they are: Nowhere would turn an empty one into
        // kNowhere, giving the game a server the file never named.
        if (const auto address = Settings::Find(key); address && !address->empty()) {
            Settings::Set(key, Nowhere(*address));
        }
    }
    // This is a local copy, so the rewritten addresses take effect only through SetList below.
    std::vector<std::string> servers = Settings::GetList("event_servers");
    for (std::string& server : servers) {
        server = Nowhere(server);
    }
    Settings::SetList("event_servers", servers);
}

// Entries match by position, so order counts. Key and type name are compared, values are not.
bool SameEntries(const std::vector<Utilities::PrefsEntry>& a,
                 const std::vector<Utilities::PrefsEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].typeName != b[i].typeName) {
            return false;
        }
    }
    return true;
}

void Play(fuzz::HeadlessGame& game, const fuzz::GameInput& input) {
    const int32_t variant = input.variant;
    game.Reset();
    const std::string file = game.folder() + "/fuzzed-settings.json";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before LoadFile opens it; binary mode keeps line breaks as the fuzzer made them.
    std::ofstream(file, std::ios::binary)
        .write(input.text.data(), static_cast<std::streamsize>(input.text.size()));

    // Taken after Reset, so a difference found below can come only from LoadFile.
    const std::vector<std::string> before = Snapshot();
    std::string problem;
    if (!Settings::LoadFile(file, &problem)) {
        if (problem.empty()) {
            Fail("a settings file was refused without a reason");
        }
        if (Snapshot() != before) {
            Fail("a refused settings file changed the settings");
        }
        return;
    }
    // Has to run before StartPlay, so that the game finds only rewritten addresses.
    PointServersNowhere();
    // The results are dropped: the point is that each conversion copes with any text, such as
    // words where a number is expected.
    for (const char* key : kKeys) {  // what the game's readers make of every value
        (void)Settings::GetInt(key, 0);
        (void)Settings::GetFloat(key, 0);
        (void)Settings::GetBool(key, false);
    }

    Utilities::PlayerPrefs::SetInt(Data::KEY_HELP, fuzz::kTutorialDone);
    Utilities::PlayerPrefs::Flush();
    if (!game.StartPlay(variant)) {
        Fail("the play controller never loaded");
    }
    game.PlaceSome(kPlacements);
    game.backend().SendPause(true);
    game.backend().Frames(1);
    const auto stored = Utilities::PlayerPrefs::Entries();
    // Unloading forces the second Entries call to read the stored data again; otherwise the
    // comparison could be between two copies of the same memory.
    Utilities::PlayerPrefs::Unload();
    if (!SameEntries(stored, Utilities::PlayerPrefs::Entries())) {
        Fail("what the game stored with these settings does not load again");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::PlayGameInput(data, size, Play);
}
