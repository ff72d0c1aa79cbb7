#pragma once
// The leaderboard's client. One GET to the score server both submits the stored best score of
// the variant and fetches the table around the player; the answer may raise the local best.
// Survives scene loads.

#include <cstdint>
#include <string>

#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "play/PlayScreens.h"

class DataServer : public engine::Behaviour<DataServer>, public LeaderboardRequests {
public:
    static inline engine::Ref<DataServer> instance;

    static constexpr const char* kSettingBaseUrl = "link_server_score";  // ends in "/"
    static constexpr const char* kScorePath = "get_send_score";

    std::string text;  // the body of the last successful answer

    void Awake() override;  // kept across scene loads; a second copy destroys its own object

    // kRequestShowBoard opens the leaderboard (loading) first. Then sends the request for the
    // requesting scene's `game`; a failure shows the board's notice (kRequestShowBoard only).
    void Request(int32_t idAction, SessionRef game) override;
    // Handles an answer's body: raises (never lowers) the stored best, and fills the board for
    // kRequestShowBoard. A body that does not parse counts as a failure.
    void RequestSuccess(const std::string& body, int32_t idAction, const GameSession& game);

    // The full request URL for the variant, name and stored best of `game`; empty without a
    // configured server.
    static std::string RequestUrl(const GameSession& game);

private:
    static void Fail(int32_t idAction, const std::string& why);
};
