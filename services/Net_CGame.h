#pragma once
// Reports events about the device to the operator's web services: a game start when the
// component starts, and a level pass when asked. Each event goes to five event servers that
// share one protocol and to one newer server with its own. The device is named by its
// advertising identifier, and no request leaves before that is known. A server that answers
// 403 (device not registered) gets one registration. Answers are only logged.
//
// A server whose base URL is empty is off: nothing is sent to it (logged once).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Object.h"
#include "engine/net/Http.h"
#include "engine/time/Routine.h"

class Net_CGame : public engine::Behaviour<Net_CGame> {
public:
    static inline engine::Ref<Net_CGame> instance;  // set when created

    // Settings (scene wiring): base URLs of the five event servers ("http://host:7070", no
    // trailing slash) and of the newer server (ending in "/").
    std::vector<std::string> url;
    std::string newUrl;

    std::string newGameStart = "start_game/";
    std::string newPassLevel = "event_coin/";
    std::string _Api_GameStart = "/api/event/gamestart";
    std::string _Api_PassLevel = "/api/event/pass";
    std::string _Api_Regist = "/api/device";
    int _GameId = 22;  // the game's id at the servers

    std::string _DeviceId;  // the advertising identifier, once delivered
    bool _isGeId = false;   // it has been delivered

    void Awake() override;  // registers; asks for the advertising identifier
    void Start() override;  // StartGameEvent

    // The game start: the newer server first, then the event servers in list order, one
    // frame apart.
    void StartGameEvent();
    // A level pass to all six servers in this frame.
    void LevelPassEvent(const std::string& lvType, int levelIndex, bool isBoss, int scoreGet);
    void SetAdId(const std::string& advertisingId, bool trackingEnabled,
                 const std::string& errorMsg);

    // One request each, waiting for the identifier first.
    void StartGame(const std::string& baseUrl);
    void NewStartGame(const std::string& baseUrl);
    void LevelPass(const std::string& baseUrl, const std::string& lvType, int levelIndex,
                   bool isBoss, int scoreGet);
    void NewLevelPass(const std::string& baseUrl);

    // The level-pass body: {"level_type":…,"score":…,"level_index":…,"is_boss":…}.
    const std::string& LevelJson(const std::string& lvType, int levelIndex, bool isBoss,
                                 int scoreGet);

private:
    enum class Protocol { EventServer, NewerServer };
    struct Post {
        std::string baseUrl;
        std::string path;
        Protocol protocol;
        std::function<engine::HttpFields()> fields;  // made once the identifier is known
        bool logBody;                                // log "TEXT: " + the answer body
    };

    engine::Routine StartGameEventSteps();
    void Send(Post post);
    engine::Routine SendSteps(Post post);
    engine::HttpFields NewerServerFields() const;
    static void LogAnswer(const std::string& baseUrl, const engine::HttpResponse& response,
                          bool logBody);
    static bool Enabled(const Post& post);

    std::optional<engine::JsonWriter> _jw;  // the level-pass body; made on first use
};
