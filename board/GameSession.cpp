#include "board/GameSession.h"

#include <cmath>

#include "board/Cell.h"
#include "engine/storage/EngineStorage.h"
#include "infra/AudioSwitches.h"
#include "infra/GameRandom.h"
#include "infra/PlayerPrefs.h"

namespace {

struct Variant {
    const char* nameGame;
    const char* keyBestScore;
    const char* keyGameData;
    int32_t matrixN;
    float distanceBlock;
    float bLeft;
    float bBot;
    float scaleBot;
    float scaleBlockTypeGame;
};

constexpr Variant kClassic8{
    "Qorvane2DPelora", "BEST0808", "MapData0808", 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f};
constexpr Variant kTimed{
    "Qorvane2DRPelora", "BEST0808R", "MapData0808R", 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f};
constexpr Variant kClassic10{
    "Block_vorund_jewelcu", "BEST", "MapData", 10, 0.67f, -3.01f, -2.23f, 0.5f, 0.796f};
constexpr Variant kBombs{
    "Qorvane2DBPelora", "BEST0808B", "MapData0808B", 8, 0.84f, -2.94f, -2.15f, 0.4f, 1.0f};

const Variant& VariantOf(int32_t id) {
    switch (id) {
        case Data::VARIANT_CLASSIC_8:
            return kClassic8;
        case Data::VARIANT_TIMED:
            return kTimed;
        case Data::VARIANT_CLASSIC_10:
            return kClassic10;
        default:
            return kBombs;
    }
}

// Nearest whole number, halves to the even one. The quotient is first snapped to 1/10000 of a
// pitch so that a point meant to lie exactly halfway is not tipped over by float noise.
// A point far off the board (a touch scripted at 1e30, or not a number at all) gives a cell
// this far off on its side, which no piece fits: converting it as it is would not fit an int.
int32_t NearestCell(float offset, float pitch) {
    constexpr double kFarthest = 1e6;
    const double quotient = std::round(static_cast<double>(offset) / pitch * 1e4) / 1e4;
    if (!(std::abs(quotient) <= kFarthest)) {
        return static_cast<int32_t>(quotient < 0 ? -kFarthest : kFarthest);
    }
    return static_cast<int32_t>(std::nearbyint(quotient));
}

}  // namespace

std::shared_ptr<GameSession> GameSession::Start(int32_t variant) {
    auto session = std::make_shared<GameSession>();
    if (variant != Data::VARIANT_NONE) {
        // What the loading screen or the menu does before the play scene.
        session->InitStatic();
        session->idTypeGame = variant;
        session->Init();
    }
    return session;
}

std::shared_ptr<GameSession> GameSession::Next() const {
    auto next = std::make_shared<GameSession>();
    next->idTypeGame = idTypeGame;
    if (MATRIX_N != 0) {  // the variant was applied here: its board settings follow it
        next->Init();
    }
    next->namePlayer = namePlayer;
    next->countHelp = countHelp;
    next->isTipBoomb = isTipBoomb;
    next->isTipTime = isTipTime;
    return next;
}

void GameSession::Init() {
    const Variant& v = VariantOf(idTypeGame);
    MATRIX_N = v.matrixN;
    B_LEFT = v.bLeft;
    B_BOT = v.bBot;
    DISTANCE_BLOCK = v.distanceBlock;
    KEY_GAME_DATA = v.keyGameData;
    KEY_BEST_SCORE = v.keyBestScore;
    NAME_GAME = v.nameGame;
    SCALE_BOT = v.scaleBot;
    scaleBlockTypeGame = v.scaleBlockTypeGame;
}

void GameSession::InitStatic() {
    isShowInterstitial = true;
    isViewVideo = false;
    isPauseGame = false;
    isGameOver = false;
    isHaveRocketFly = false;
    isAllowShowVideo = true;

    namePlayer = engine::EngineStorage::GetString(Data::KEY_NAME_PLAYER, "");
    if (namePlayer.empty()) {
        namePlayer = "Player" + std::to_string(GameRandom::Range(100, 2000));
        engine::EngineStorage::SetString(Data::KEY_NAME_PLAYER, namePlayer);
        engine::EngineStorage::Save();
    }

    using Utilities::PlayerPrefs;
    AudioSwitches::isSound = PlayerPrefs::GetInt(Data::KEY_SOUND, 1);
    AudioSwitches::isMusic = PlayerPrefs::GetInt(Data::KEY_MUSIC, 1);
    countHelp = PlayerPrefs::GetInt(Data::KEY_HELP, 0);
    isTipBoomb = PlayerPrefs::GetBool(Data::KEY_TIP_BOOMB, false);
    isTipTime = PlayerPrefs::GetBool(Data::KEY_TIP_TIME, false);
}

engine::Vec3 GameSession::MatrixToPos(int i, int j) const {
    return {DISTANCE_BLOCK * j + B_LEFT, DISTANCE_BLOCK * i + B_BOT, 0};
}

BPoint GameSession::PosToMatrix(engine::Vec3 pos) const {
    return {NearestCell(pos.y - B_BOT, DISTANCE_BLOCK), NearestCell(pos.x - B_LEFT, DISTANCE_BLOCK),
            Cell::STATUS_FILLED};
}

void GameSession::SetTraySlots(bool refreshOnRight) {
    constexpr int slots = 3;
    for (int k = 0; k < slots; ++k) {
        POS_BLOCK_BOT[k] =
            refreshOnRight ? -Data::POS_BLOCK_BOT_LEFT[slots - 1 - k] : Data::POS_BLOCK_BOT_LEFT[k];
    }
}
