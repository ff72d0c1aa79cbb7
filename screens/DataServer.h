#pragma once
// The leaderboard's client. This build opens the leaderboard in its loading state; the score
// server's request and answer come with the leaderboard itself.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DataServer : public engine::Behaviour<DataServer> {
public:
    static inline engine::Ref<DataServer> instance;

    static constexpr int32_t kRequestShowBoard = 2;  // a request that opens the leaderboard

    std::string text;  // the body of the last successful answer

    void Awake() override;  // kept across scene loads; a second copy destroys its own object

    // kRequestShowBoard opens the leaderboard (loading) first.
    void Request(int32_t idAction);
};
