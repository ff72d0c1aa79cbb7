/*
 * Sends game-start and level-pass events as form posts, one coroutine for each request. The public
 * calls wrap a base URL, a path and a function that makes the fields into a Post; Send drops it
 * when its server is off, and SendSteps waits for the identifier, posts, logs the answer and
 * registers the device on a 403. The requests share _DeviceId and _isGeId, which SetAdId fills,
 * and the level-pass bodies share one JSON writer.
 */
#include "services/Net_CGame.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "infra/SceneInstance.h"
#include "services/AwaitedReply.h"
#include "services/ServiceLog.h"

namespace {

constexpr long kNotRegistered = 403;
constexpr const char* kEventServersSetting = "event_servers";
constexpr const char* kNewerServerSetting = "event_server_new";

}  // namespace

void Net_CGame::Awake() {
    if (!RegisterSceneInstance(instance, *this)) {
        return;
    }
    engine::Platform().RequestAdvertisingIdentifierAsync(
        [self = engine::Ref<Net_CGame>(this)](const std::string& id, bool tracking,
                                              const std::string& error) {
            if (Net_CGame* live = self.get()) {
                live->SetAdId(id, tracking, error);
            }
        });
}

void Net_CGame::Start() {
    StartGameEvent();
}

void Net_CGame::SetAdId(const std::string& advertisingId, bool /*trackingEnabled*/,
                        const std::string& /*errorMsg*/) {
    _DeviceId = advertisingId;
    // Lets each waiting SendSteps go on. The identifier is stored first, since the fields are
    // built from it as soon as the wait ends.
    _isGeId = true;
    engine::Log::Diagnostic(engine::LogLevel::Info,
                            "有deviceId:....." + services::MaskedId(advertisingId));
}

void Net_CGame::StartGameEvent() {
    StartCoroutine(StartGameEventSteps());
}

engine::Routine Net_CGame::StartGameEventSteps() {
    NewStartGame(newUrl);
    if (url.empty()) {
        services::SenderConfigured("", kEventServersSetting,
                                   "event reporting to the event servers");
    }
    // Goes by index and reads the size again each round: the coroutine is suspended between
    // entries, and an iterator might not survive a change of the list. The frame between entries
    // spaces the starts of the requests; while the identifier is still awaited they all wait and
    // can leave together.
    for (std::size_t i = 0; i < url.size(); ++i) {
        StartGame(url[i]);
        co_await engine::NextFrame();
    }
}

void Net_CGame::LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss,
                               int scoreGet) {
    NewLevelPass(newUrl);
    if (url.empty()) {
        services::SenderConfigured("", kEventServersSetting,
                                   "event reporting to the event servers");
    }
    for (const std::string& base : url) {
        LevelPass(base, lvType, levelIndex, isBoss, scoreGet);
    }
}

void Net_CGame::StartGame(const std::string& baseUrl) {
    Send({baseUrl, _Api_GameStart, Protocol::EventServer,
          [this] {
              return engine::HttpFields{
                  {"device_id", _DeviceId}, {"game_id", std::to_string(_GameId)}, {"data", "{}"}};
          },
          true});
}

void Net_CGame::NewStartGame(const std::string& baseUrl) {
    Send({baseUrl, newGameStart, Protocol::NewerServer, [this] { return NewerServerFields(); },
          true});
}

void Net_CGame::LevelPass(const std::string& baseUrl, const std::string& lvType, int levelIndex,
                          bool isBoss, int scoreGet) {
    // The level's values are captured by copy, since the request may still be waiting for the
    // identifier when the caller's arguments are gone.
    Send({baseUrl, _Api_PassLevel, Protocol::EventServer,
          [this, lvType, levelIndex, isBoss, scoreGet] {
              return engine::HttpFields{{"device_id", _DeviceId},
                                        {"game_id", std::to_string(_GameId)},
                                        {"data", LevelJson(lvType, levelIndex, isBoss, scoreGet)}};
          },
          false});
}

void Net_CGame::NewLevelPass(const std::string& baseUrl) {
    Send({baseUrl, newPassLevel, Protocol::NewerServer, [this] { return NewerServerFields(); },
          false});
}

// Every level pass reuses this one writer, so the text must be used before the next call;
// SendSteps has it built only at the moment of posting.
const std::string& Net_CGame::LevelJson(const std::string& lvType, int levelIndex, bool isBoss,
                                        int scoreGet) {
    if (!_jw) {
        _jw.emplace();
    } else {
        _jw->Clear();
    }
    _jw->WriteObjectStart();
    _jw->WritePropertyName("level_type");
    _jw->Write(lvType);
    _jw->WritePropertyName("score");
    _jw->Write(scoreGet);
    _jw->WritePropertyName("level_index");
    _jw->Write(levelIndex);
    _jw->WritePropertyName("is_boss");
    _jw->Write(isBoss);
    _jw->WriteObjectEnd();
    return _jw->Text();
}

engine::HttpFields Net_CGame::NewerServerFields() const {
    return {{"deviceID", _DeviceId}, {"gameID", std::to_string(_GameId)}};
}

bool Net_CGame::Enabled(const Post& post) {
    if (post.protocol == Protocol::NewerServer) {
        return services::SenderConfigured(post.baseUrl, kNewerServerSetting,
                                          "event reporting to the newer server");
    }
    // The name differs from the one reported for an empty list, so both cases get their own log
    // line, while several empty entries share one.
    return services::SenderConfigured(post.baseUrl,
                                      std::string(kEventServersSetting) + " (an entry)",
                                      "event reporting to one of the event servers");
}

void Net_CGame::Send(Post post) {
    if (Enabled(post)) {
        StartCoroutine(SendSteps(std::move(post)));
    }
}

// Takes the post by value: the coroutine outlives the call in Send, and the base URL is still read
// after the last wait.
engine::Routine Net_CGame::SendSteps(Post post) {
    co_await engine::WaitUntil([this] { return _isGeId; });
    services::AwaitedReply answer;
    engine::Http::PostForm(post.baseUrl + post.path, post.fields(), answer.Callback());
    co_await engine::WaitUntil(answer.Arrived());
    LogAnswer(post.baseUrl, answer.Response(), post.logBody);
    // For example, a 200 or a 500 ends here after its log line; a 403 leads to one post to
    // _Api_Regist, whose own answer is logged but not checked, so a second 403 starts nothing
    // more.
    if (answer.Response().status != kNotRegistered) {
        co_return;
    }
    // Registration only; the event itself is not sent again.
    const std::string idKey = post.protocol == Protocol::NewerServer ? "deviceID" : "device_id";
    services::AwaitedReply registration;
    engine::Http::PostForm(post.baseUrl + _Api_Regist, {{idKey, _DeviceId}},
                           registration.Callback());
    co_await engine::WaitUntil(registration.Arrived());
    LogAnswer(post.baseUrl, registration.Response(), true);
}

void Net_CGame::LogAnswer(const std::string& baseUrl, const engine::HttpResponse& response,
                          bool logBody) {
    engine::Log::Diagnostic(engine::LogLevel::Info,
                            "Code: " + std::to_string(response.status) + "    URL: " + baseUrl);
    if (logBody) {
        engine::Log::Diagnostic(engine::LogLevel::Info,
                                "TEXT: " + services::BoundedBody(response.body));
    }
}
