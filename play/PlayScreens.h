#pragma once
// What the play controller and its popups ask of the screens above them: the header's score and
// buttons, the item tip, the settings popup, the leaderboard and its requests, the share. Each
// screen component implements its interface and registers it (Register) when it registers as
// its instance; play/ reaches them only through Current(), and nothing happens without one.

#include <cstdint>

#include "board/GameSession.h"
#include "infra/SceneInstance.h"

// The in-game header (GamePlayUI).
class ScoreHeader : public SceneHook<ScoreHeader> {
public:
    virtual void SetScore(int32_t value) = 0;
    virtual void SetBest(int32_t value) = 0;
    virtual void ResetScore() = 0;
    virtual void SettingClick() = 0;
    virtual void RedEnvelopClick() = 0;

protected:
    ~ScoreHeader() = default;
};

// The item tip of the bomb and timed variants (TipController).
class ItemTipPopup : public SceneHook<ItemTipPopup> {
public:
    virtual void SetActive(bool isActive) = 0;

protected:
    ~ItemTipPopup() = default;
};

// The settings popup (Setting).
class SettingsPopup : public SceneHook<SettingsPopup> {
public:
    virtual void ResumeButton() = 0;

protected:
    ~SettingsPopup() = default;
};

// The leaderboard popup and its two boxes (LeaderBoard).
class LeaderboardPopup : public SceneHook<LeaderboardPopup> {
public:
    virtual void Hide() = 0;
    virtual void SetActiveNoti(bool isActive) = 0;
    virtual void SetActiveRename(bool isActive) = 0;

protected:
    ~LeaderboardPopup() = default;
};

// The score client (DataServer).
class LeaderboardRequests : public SceneHook<LeaderboardRequests> {
public:
    static constexpr int32_t kRequestShowBoard = 2;  // a request that opens the leaderboard
    // For the variant, player name and best score of `game`, the requesting scene's session.
    virtual void Request(int32_t idAction, SessionRef game) = 0;

protected:
    ~LeaderboardRequests() = default;
};

// Sharing the game (Share).
class ScreenShare : public SceneHook<ScreenShare> {
public:
    virtual void ShareClick(bool isShareImage) = 0;

protected:
    ~ScreenShare() = default;
};
