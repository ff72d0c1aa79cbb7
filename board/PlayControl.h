#pragma once
// What the folders below play/ ask of the play controller: the board, its pieces and its items
// (the score, the tray, the items a placement brings and what collecting one does), the ad
// bridges and the rewards (the cash balance, the stars, the short tip, the first-time flags).
// The play controller implements it and registers it (PlayControl::Register) when it registers
// as its scene's instance; those folders reach it only through PlayControl::Current().

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "infra/SceneInstance.h"

class Block;

class PlayControl : public SceneHook<PlayControl> {
public:
    virtual void SetScore(int32_t delta) = 0;
    // Counts a placement outside the tutorial; the game's count of placements so far.
    virtual int32_t CountPlacement() = 0;
    virtual void SetGuilHand(bool is_active) = 0;
    // After a placement that cleared nothing: stars, a red envelope, extra-time items.
    virtual void CreateRocket(int32_t spriteId) = 0;
    virtual void CreateAddTime() = 0;
    // The bomb variant, once per placed piece.
    virtual void CheckBomb() = 0;
    virtual void CreateBomb() = 0;
    // The placed piece leaves the tray; a new tray once it is empty; the move check.
    virtual void CheckAndCreateBlocks(engine::Ref<Block> block, int32_t countSpaw) = 0;
    virtual void CheckAbilitiContinue() = 0;
    // The tutorial's last step was placed: the refresh button and its count show.
    virtual void TutorialFinished() = 0;
    // A collected star item's stars, and a collected red envelope.
    virtual void AddStars(int32_t stars) = 0;
    virtual void RedEnvelopeCollected() = 0;

    // The cash balance in dollars and the stars, as the header shows them.
    virtual double CashBalance() const = 0;
    virtual int32_t Stars() const = 0;
    // Keeps an opened envelope's amount: the balance, the header and the saved game.
    virtual void CreditCash(double amount) = 0;
    // The first-time flags: true once, the first time each is asked.
    virtual bool TakeFirstSaveDollar() = 0;
    virtual bool TakeNewUser() = 0;
    // The short tip text over the play scene.
    virtual void ShowTips(const std::string& str) = 0;

protected:
    ~PlayControl() = default;
};

// The timed variant's bar, which collected extra-time items fly to.
class TimeBar : public SceneHook<TimeBar> {
public:
    virtual void AddTime(int32_t seconds) = 0;
    // Where a collected item flies to (world).
    virtual engine::Vec3 FlyTarget() const = 0;

protected:
    ~TimeBar() = default;
};
