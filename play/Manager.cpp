/*
 * Runs a game in the play scene from the first load through touches, scoring and popups to its end
 * and the next one. Start schedules LoadScene, and loaded_ holds back the back key, the settings
 * button and the saves on pause until that has run. Update sends the back key to the open popup,
 * by session->idPopup, and touches to a tray piece or button. EndGameSoon takes gameEnd_ from
 * Playing to Ending, GameOverFunction to Ended, and ResetGame or ResetStart back to Playing. Both
 * restarts finish the old animations before they schedule the new game's entrance.
 */
#include "play/Manager.h"

#include <cstdio>
#include <string>

#include "ads/ADMgr.h"
#include "ads/CountryManager.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "board/MyResources.h"
#include "board/PoolAddTime.h"
#include "board/PoolCrack.h"
#include "board/PoolsBlockEnd.h"
#include "board/PoolsBomb.h"
#include "board/PoolsCellShadown.h"
#include "board/PoolsRocket.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/EngineStorage.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "infra/PlayerPrefs.h"
#include "infra/SceneInstance.h"
#include "infra/SoundManager.h"
#include "play/GameOver.h"
#include "play/HighScore.h"
#include "play/PlayScreens.h"
#include "play/SaveMe.h"
#include "play/TimeCount.h"
#include "rewards/Cash.h"
#include "rewards/Tanchuang.h"
#include "rewards/TiliManager.h"
#include "services/BVersion.h"

using engine::Tween;
using Utilities::PlayerPrefs;

namespace {

// Calls `action` on the component, if there is one.
template <class T, class Action>
void With(T* component, Action action) {
    if (component) {
        action(*component);
    }
}

template <class T, class Action>
void With(const engine::Ref<T>& registered, Action action) {
    With(registered.get(), action);
}

constexpr float kGameOverScreenDelay = 2.5f;
constexpr int32_t kDeveloperStaminaSpent = 25;  // four presses run it out
constexpr float kPulseSeconds = 0.2f;
constexpr float kIconAngle = 20;
constexpr float kIconHalfSwing = 0.25f;

}  // namespace

// Adds 0.1 s for each row after the first to a fixed 1.5 s: a MATRIX_N of 8 gives 2.2 s, 10 gives
// 2.4 s.
float Manager::LoadDelay() const {
    return (session->MATRIX_N - 1) * 0.1f + 1.5f;
}

void Manager::Awake() {
    if (!RegisterSceneInstance(instance, *this)) {
        return;
    }
    // Registered after the duplicate check, so a second copy on its way out cannot replace the
    // live PlayControl.
    PlayControl::Register(*this, *this);
    engine::Time::SetTargetFrameRate(60);
}

void Manager::OnDestroy() {
    // The icon's swing callbacks hold a bare this and start each other again, so they have to be
    // stopped before the component goes.
    mySequence.Kill();
    t1.Kill();
    t2.Kill();
}

void Manager::Start() {
    if (session->idTypeGame == Data::VARIANT_BOMBS && boomLayer) {
        boomLayer->SetActive(true);
    }
    // The cash-out entry exists only for attributed installs.
    if (!BVersion::IsOn() && TiXianObj) {
        TiXianObj->SetActive(false);
    }
    blocks.clear();
    score = 0;
    isSaveMe = false;
    isHighScore = false;
    ShowStoredValues();
    Tween::DelayedCall(
        LoadDelay(), [this] { LoadScene(); }, this);
}

void Manager::LoadScene() {
    // Cleared before the load, not after: a loaded game with no move left opens the revive
    // offer or ends at once, and its pause and popup must stand.
    session->isPauseGame = false;
    session->isPlayEffect = false;
    session->idPopup = Data::POPUP_NONE;
    // The file is read only while the tutorial is unfinished; when ReadFile fails, the normal load
    // takes over.
    if (!session->IsTutorialDone() && ReadFile()) {
        SetGuilHand(true);
    } else {
        LoadGameData();
    }
    if ((session->idTypeGame == Data::VARIANT_TIMED && !session->isTipTime) ||
        (session->idTypeGame == Data::VARIANT_BOMBS && !session->isTipBoomb)) {
        With(ItemTipPopup::Current(), [](ItemTipPopup& tip) { tip.SetActive(true); });
    }
    BlocksIn();
    // Set last: OnApplicationPause and OnApplicationFocus save once this is true, and an earlier
    // save would write a game that had not been read yet over the stored one.
    loaded_ = true;
}

// ---- Input ----

void Manager::Update() {
    // Comes before the touch count, because a key press normally arrives with no finger down and
    // the return below would skip it.
    HandleBackKey();
    if (engine::Input::touchCount() == 0) {
        isBlockTouched = false;
        return;
    }
    HandleTouch();
    HandleDeveloperKeys();
}

void Manager::HandleBackKey() {
    // Before the start-up load no popup may start a new game: the load would deal a second tray.
    if (!loaded_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    // The stamina panel has no popup id: the key closes it, as its close button does, instead
    // of opening the settings under it while time stands still.
    if (TiliManager* stamina = TiliManager::instance.get();
        stamina && stamina->IsRVgetTiliShown()) {
        stamina->ClosePanel();
        return;
    }
    // Nor has the cash-out screen: the key closes it, as its close button does.
    if (CloseCashOutScreen()) {
        return;
    }
    switch (session->idPopup) {
        case Data::POPUP_SETTINGS:
            // The envelope popup opens under the settings id; while it is up the key declines
            // it, instead of resuming the hidden settings popup with play going on behind it.
            if (Tanchuang* envelope = Tanchuang::instance.get(); envelope && envelope->IsShown()) {
                envelope->NoThank();
            } else {
                With(SettingsPopup::Current(), [](SettingsPopup& s) { s.ResumeButton(); });
            }
            break;
        case Data::POPUP_GAME_OVER:
            With(GameOver::instance, [](GameOver& g) { g.ReSetButton(); });
            break;
        case Data::POPUP_LEADERBOARD:
            With(LeaderboardPopup::Current(), [](LeaderboardPopup& l) { l.Hide(); });
            break;
        case Data::POPUP_LEADERBOARD_NOTICE:
            With(LeaderboardPopup::Current(), [](LeaderboardPopup& l) { l.SetActiveNoti(false); });
            break;
        case Data::POPUP_LEADERBOARD_RENAME:
            With(LeaderboardPopup::Current(),
                 [](LeaderboardPopup& l) { l.SetActiveRename(false); });
            break;
        case Data::POPUP_REVIVE:
            With(SaveMe::instance, [](SaveMe& s) { s.ButtonNoThank(); });
            break;
        case Data::POPUP_NEW_BEST:
            With(HighScore::instance, [](HighScore& h) { h.SetActive(false, 0); });
            break;
        case Data::POPUP_ITEM_TIP:
            With(ItemTipPopup::Current(), [](ItemTipPopup& t) { t.SetActive(false); });
            break;
        // These ids swallow the key, so it does not fall through to the settings.
        case Data::POPUP_UNUSED_6:
        case Data::POPUP_UNUSED_8:
        case Data::POPUP_UNUSED_9:
            break;
        default:
            // As the header's settings button: none during the tutorial, whose boards a
            // restart from the settings would break.
            if (session->IsTutorialDone()) {
                With(ScoreHeader::Current(), [](ScoreHeader& ui) { ui.SettingClick(); });
            }
            break;
    }
}

void Manager::HandleTouch() {
    if (!cameraMain) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vec2 point = cameraMain->ScreenToWorldPoint(engine::Vec3(touch.position)).xy();
    // A touch on a header button or a popup belongs to the UI, not to the tray.
    const bool overUi = engine::EventSystem::current().IsPointerOverUI(touch.fingerId);
    // Pause and UI are checked only as a touch begins, so a drag already under way still gets its
    // moves and its release after a pause starts.
    if (touch.phase == engine::TouchPhase::Began && !session->isPauseGame && !overUi) {
        TouchBegan(point);
    }
    if (!isBlockTouched) {
        return;
    }
    // The Ref is empty when the piece was destroyed in mid-drag; the drag is then dropped without
    // an Up.
    if (!blockTouched) {
        isBlockTouched = false;
        return;
    }
    if (touch.phase == engine::TouchPhase::Moved) {
        blockTouched->Drag(point);
    }
    // A cancelled touch, such as one the system takes over, releases the piece like a lifted
    // finger, so it is not left hanging.
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
        blockTouched->Up();
        isBlockTouched = false;
        blockTouched.Reset();
    }
}

void Manager::TouchBegan(engine::Vec2 point) {
    // Only the collider under the touch point itself: a ray rising from below the tray would
    // also pick a piece up by any touch in the column above it, on the board included.
    const auto hit = engine::Physics2D::Raycast(point, engine::Vec2(0, 1), 0, layerMask);
    if (!hit) {
        return;
    }
    const engine::GameObject& touched = hit->collider->gameObject();
    // Tags are matched as substrings. Whatever is neither the envelope button nor the refresh
    // button is tried as a piece and ignored when it has no Block; a refresh needs ChangeCount
    // above 0.
    if (touched.tag.find("RedButton") != std::string::npos) {
        ClickHongBao();
    } else if (touched.tag.find("Refresh") == std::string::npos) {
        Block* block = touched.GetComponent<Block>();
        if (!block) {
            return;
        }
        isBlockTouched = true;
        blockTouched = block;
        block->Down(point);
    } else if (ChangeCount > 0) {
        engine::Log::Diagnostic(engine::LogLevel::Info, "调用RefreshBlock方法");
        RefreshBlock();
    }
}

void Manager::HandleDeveloperKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (!developerKeys) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::T)) {
        SaveFile("help_start_3");
    }
    if (Input::GetKeyDown(KeyCode::X)) {
        With(GameOver::instance, [](GameOver& g) { g.SetActive(true, true); });
    }
    if (Input::GetKeyDown(KeyCode::P)) {
        With(ItemTipPopup::Current(), [](ItemTipPopup& t) { t.SetActive(true); });
    }
    // Nothing in play spends stamina: this is how its clock and running out are tried.
    if (Input::GetKeyDown(KeyCode::E)) {
        With(TiliManager::instance, [](TiliManager& t) { t.AddTili(-kDeveloperStaminaSpent); });
    }
}

// ---- Score and end of game ----

void Manager::SetScore(int32_t delta) {
    // delta is a gain, not a total. With a score of 90 and a best of 100, a delta of 10 only ties
    // and changes no record; a further 5 makes the score 105, the best follows it, and isHighScore
    // stays set until a new game clears it.
    score += delta;
    With(ScoreHeader::Current(), [this](ScoreHeader& ui) { ui.SetScore(score); });
    if (bestScore < score) {
        isHighScore = true;
        bestScore = score;
        With(ScoreHeader::Current(), [this](ScoreHeader& ui) { ui.SetBest(bestScore); });
    }
}

// Takes the given best even when it is lower, and leaves isHighScore alone, so a value from
// elsewhere does not count as a record of this game.
void Manager::SynchronizedBestScore(int32_t best) {
    bestScore = best;
    With(ScoreHeader::Current(), [this](ScoreHeader& ui) { ui.SetBest(bestScore); });
}

void Manager::EffectScore() {
    With(GameOver::instance, [this](GameOver& g) {
        g.SetScore(score);
        g.SetBest(bestScore);
    });
}

// Two yoyo loops go out and back, 0.2 s each, so after 0.4 s the target has its starting scale
// again and done runs.
void Manager::PulseScale(engine::Transform& target, float to, std::function<void()> done) {
    auto pulse = Tween::Scale(target, to, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
    if (done) {
        pulse.OnComplete(std::move(done));
    }
}

void Manager::SetTxtEnd(bool isActive, bool isNoMove) {
    if (!spriteEnd) {
        return;
    }
    engine::Transform& label = spriteEnd->transform();
    if (!isActive) {
        engine::Ref<engine::SpriteRenderer> end = spriteEnd;
        PulseScale(label, 2, [end] {
            if (end) {
                end->gameObject().SetActive(false);
            }
        });
        return;
    }
    spriteEnd->gameObject().SetActive(true);
    // Index 0 serves running out of moves in any variant and both classic ones, 1 the timed
    // variant and 2 the others; isNoMove wins over the variant.
    const int which = (isNoMove || session->idTypeGame == Data::VARIANT_CLASSIC_8 ||
                       session->idTypeGame == Data::VARIANT_CLASSIC_10)
                          ? 0
                      : session->idTypeGame == Data::VARIANT_TIMED ? 1
                                                                   : 2;
    if (MyResources* sprites = MyResources::instance.get();
        sprites && which < static_cast<int>(sprites->endsName.size())) {
        spriteEnd->sprite = sprites->endsName[which];
    }
    engine::Ref<engine::Transform> labelRef(&label);
    Tween::DelayedCall(
        0.5f,
        [this, labelRef] {
            if (labelRef) {
                PulseScale(*labelRef, 2);
            }
        },
        &label);
}

int32_t Manager::StoredBestScore() const {
    return PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0);
}

void Manager::StoreBestScoreAndForgetGame(int32_t gamesEndingNow) {
    PlayerPrefs::SetInt(session->KEY_BEST_SCORE, bestScore);
    ForgetBoardKeepCarried(gamesEndingNow);
}

// Acts once per game: Ended turns away a second call, so GameTotalNumber rises by one and the best
// is stored once. It runs from Playing as well as from Ending, so EndGameSoon need not come first.
void Manager::GameOverFunction() {
    if (gameEnd_ == GameEnd::Ended) {
        return;
    }
    if (session->idTypeGame == Data::VARIANT_TIMED) {
        With(TimeCount::instance, [](TimeCount& t) { t.PauseTime(true); });
    }
    GameTotalNumber += 1;
    session->isPauseGame = true;
    session->isGameOver = true;
    gameEnd_ = GameEnd::Ended;
    StoreBestScoreAndForgetGame();
    // The score is final here, so the 2.5 s until the screen opens can be used to prepare its
    // texts and pictures.
    With(GameOver::instance,
         [this](GameOver& g) { g.PrepareToOpen(score, bestScore, isHighScore); });
    With(Cells::instance, [](Cells& c) { c.GameOverEffect(); });
    // Items vanish without paying out. An envelope that goes so was never collected: the
    // count toward the next one starts again, instead of waiting for it for good.
    With(PoolsRocket::instance, [this](PoolsRocket& p) {
        if (p.HasRedEnvelope()) {
            isHaveRedEnvelope = false;
        }
        p.PoolObject();
    });
    With(PoolCrack::instance, [](PoolCrack& p) { p.PoolObject(); });
    With(PoolsBomb::instance, [](PoolsBomb& p) { p.PoolObject(); });
    With(PoolAddTime::instance, [](PoolAddTime& p) { p.PoolObject(); });
    With(PoolsCellShadown::instance, [](PoolsCellShadown& p) { p.PoolObject(); });
    Tween::DelayedCall(
        kGameOverScreenDelay,
        [this] {
            SetTxtEnd(false, false);
            if (!bot) {
                return;  // the scene is being left
            }
            ResetBlock();
            With(PoolsBlockEnd::instance, [](PoolsBlockEnd& p) { p.PoolObject(); });
            session->idPopup = Data::POPUP_GAME_OVER;
            With(GameOver::instance, [this](GameOver& g) { g.SetActive(true, isHighScore); });
            EffectScore();
        },
        this);
}

void Manager::EndGameSoon(float seconds) {
    if (gameEnd_ != GameEnd::Playing) {
        return;
    }
    // Ending is set at once, so a second trigger during the wait schedules no second end. The
    // pause below keeps new touches from starting a drag meanwhile.
    gameEnd_ = GameEnd::Ending;
    SetTxtEnd(true, false);
    session->isPauseGame = true;
    Tween::DelayedCall(
        seconds,
        [this] {
            GameOverFunction();
            if (ADMgr* ads = ADMgr::instance.get()) {
                ads->ShowInterstitialAd();
            }
        },
        this);
}

// ---- New games ----

void Manager::ResetButton() {
    session->isPlayEffect = true;
    session->isPauseGame = false;
    session->isGameOver = false;
    ForgetBoardKeepCarried();
    bool anyCleared = false;
    // EatCells tells whether it cleared anything. On an empty board there is no clearing to wait
    // for, so ResetGame goes on at once instead of after 1 s.
    With(Cells::instance, [&](Cells& c) { anyCleared = c.EatCells(true); });
    ResetGame(!anyCleared);
    With(Cells::instance, [](Cells& c) { c.ResetUnique(); });
}

// Deals the new tray and zeroes the counters at once, but holds the rest in goOn until the old
// board has finished clearing.
void Manager::ResetGame(bool isNow) {
    ResetBlock();
    SpawBlock(3);
    gameEnd_ = GameEnd::Playing;
    score = 0;
    countStep = 0;
    isSaveMe = false;
    isHighScore = false;
    bestScore = StoredBestScore();
    With(ScoreHeader::Current(), [](ScoreHeader& ui) { ui.ResetScore(); });
    auto goOn = [this] {
        session->isPlayEffect = false;
        // The popup id is cleared before CheckAbilitiContinue, as LoadScene does before its load,
        // so a popup which that check brings up keeps its id.
        session->idPopup = Data::POPUP_NONE;
        CheckAbilitiContinue();
        With(Cells::instance, [](Cells& c) { c.ResetEffect(); });
        if (session->idTypeGame == Data::VARIANT_TIMED) {
            With(TimeCount::instance, [](TimeCount& t) { t.SetActive(true, 120); });
        }
        Tween::DelayedCall((session->MATRIX_N - 1) * 0.1f,
                           [this] {
                               With(Cells::instance, [](Cells& c) { c.EffectIn(); });
                               BlocksIn();
                           },
                           this);
    };
    if (isNow) {
        goOn();
        return;
    }
    // Wait for the clearing animation, then finish every animation still running.
    Tween::DelayedCall(
        1.0f,
        [goOn] {
            // Has to come before goOn, since it would otherwise also finish the delayed entrance
            // that goOn schedules.
            Tween::KillAll(true);
            goOn();
        },
        this);
}

void Manager::RePlayButton() {
    session->isPlayEffect = true;
    // Finishing rather than dropping the animations runs their completion callbacks now, on the
    // old board; ResetStart schedules its own step afterwards, so that one is left alone.
    Tween::KillAll(true);
    With(Cells::instance, [](Cells& c) { c.ResetCells(); });
    session->isPlayEffect = false;
    session->isPauseGame = false;
    session->isGameOver = false;
    session->idPopup = Data::POPUP_NONE;
    countStep = 0;
    ResetStart();
}

void Manager::ResetStart() {
    score = 0;
    isSaveMe = false;
    isHighScore = false;
    bestScore = StoredBestScore();
    With(ScoreHeader::Current(), [](ScoreHeader& ui) { ui.ResetScore(); });
    if (session->idTypeGame == Data::VARIANT_TIMED) {
        With(TimeCount::instance, [](TimeCount& t) { t.SetActive(true, 120); });
    }
    Tween::DelayedCall(
        1.5f,
        [this] {
            With(Cells::instance, [](Cells& c) { c.EffectIn(); });
            SpawBlock(3);
            // Until this line gameEnd_ keeps its old value, so after a finished game neither
            // EndGameSoon nor GameOverFunction can end the new one before its pieces are dealt.
            gameEnd_ = GameEnd::Playing;
            CheckAbilitiContinue();
            BlocksIn();
        },
        this);
}

// ---- Header and popups ----

void Manager::ResumeButton() {
    session->isPauseGame = false;
    session->isPlayEffect = false;
    session->idPopup = Data::POPUP_NONE;
}

void Manager::ClickSetBtn() {
    if (!session->IsTutorialDone() || !loaded_) {
        return;
    }
    SoundManager::PlaySound("btn", 0.6f);
    With(ScoreHeader::Current(), [](ScoreHeader& ui) { ui.SettingClick(); });
}

void Manager::ClickHongBao() {
    if (!session->IsTutorialDone() || !isHaveNotOpen || !isCanClickHongBao) {
        return;
    }
    // Cleared on the first click, so a quick second one cannot open the popup twice; the button
    // stays dead until the flag is set again.
    isCanClickHongBao = false;
    SoundManager::PlaySound("btn", 0.6f);
    StopShake();
    With(ScoreHeader::Current(), [](ScoreHeader& ui) { ui.RedEnvelopClick(); });
}

void Manager::ShowHongBaoPanel() {
    StopShake();
    With(ScoreHeader::Current(), [](ScoreHeader& ui) { ui.RedEnvelopClick(); });
}

void Manager::ClickTiXian() {
    SoundManager::PlaySound("btn", 0.6f);
    const CountryManager* region = CountryManager::instance.get();
    const engine::Ref<engine::GameObject>& screen =
        region && region->IsChinese ? TiXianCanvas : TiXianHaiWaiCanvas;
    if (screen) {
        screen->SetActive(true);
    }
}

bool Manager::CloseCashOutScreen() {
    // Either screen can be the open one. The first active one is closed, and the return value
    // tells HandleBackKey whether the key is used up.
    for (const engine::Ref<engine::GameObject>* screen : {&TiXianCanvas, &TiXianHaiWaiCanvas}) {
        if (*screen && (*screen)->activeSelf()) {
            (*screen)->SetActive(false);
            return true;
        }
    }
    return false;
}

void Manager::ClickCloseTiXian() {
    if (TiXianCanvas) {
        TiXianCanvas->SetActive(false);
    }
}

void Manager::ShowTips(const std::string& /*str*/) {
    if (!TipText) {
        return;
    }
    TipText->SetActive(true);
    engine::Ref<engine::GameObject> tip = TipText;
    Tween::DelayedCall(
        1.2f,
        [tip] {
            if (tip) {
                tip->SetActive(false);
            }
        },
        tip.get());
}

// Each swing starts the other when it completes: to 20 degrees in 0.25 s, then to -20 in the next
// 0.25 s, without end until StopShake kills the handles.
void Manager::ShakeIcon() {
    if (!RedenvelopeIcon) {
        return;
    }
    t1 = Tween::LocalRotate(RedenvelopeIcon->transform(), kIconAngle, kIconHalfSwing)
             .OnComplete([this] { ShakeIcon2(); });
}

void Manager::ShakeIcon2() {
    if (!RedenvelopeIcon) {
        return;
    }
    t2 = Tween::LocalRotate(RedenvelopeIcon->transform(), -kIconAngle, kIconHalfSwing)
             .OnComplete([this] { ShakeIcon(); });
}

void Manager::StopShake() {
    // Either swing may be the running one, so both go; the angle is set afterwards, when nothing
    // turns the icon any more.
    t1.Kill();
    t2.Kill();
    if (RedenvelopeIcon) {
        RedenvelopeIcon->transform().localRotationZ = 0;
    }
}

void Manager::SetText() {
    ShowCounters(RMBCount, StarCount);
}

void Manager::ShowCounters(double cash, int32_t stars) {
    if (RmbText) {
        RmbText->text = Cash::BalanceText(cash);
    }
    if (StarText) {
        StarText->text = std::to_string(stars);
    }
}

int32_t Manager::CountPlacement() {
    TotalMoveCount += 1;
    return TotalMoveCount;
}

void Manager::TutorialFinished() {
    SetRefreshShow();
    SetChangeCountText(Allowances::kRefreshes);
}

void Manager::AddStars(int32_t stars) {
    StarCount += stars;
    SetText();
}

void Manager::RedEnvelopeCollected() {
    isHaveRedEnvelope = false;
    ShowHongBaoPanel();
}

void Manager::CreditCash(double amount) {
    RMBCount = Cash::Credit(RMBCount, amount);
    SetText();
    // The balance lives in the saved game: written now, a crash right after the credit cannot
    // take it back.
    if (hasLoaded() && !session->isGameOver) {
        // Not before the load, when the stored game is still unread, nor after the end, when
        // GameOverFunction has given the board up.
        SaveGameData();
    }
}

// Reads and clears in one go: the first caller gets true and later ones false until the flag is
// set again. TakeNewUser works the same way.
bool Manager::TakeFirstSaveDollar() {
    const bool first = isFirstSaveDollar;
    isFirstSaveDollar = false;
    return first;
}

bool Manager::TakeNewUser() {
    const bool first = isNewUser;
    isNewUser = false;
    return first;
}

void Manager::RestoreAllowances() {
    ChangeCount = Allowances::kRefreshes;
    SetChangeCountText(ChangeCount);
    ReviveCount = Allowances::kRevives;
}

// Switches on the one badge whose index is k and the others off: 2 shows entry 2. A k outside the
// list hides them all, and RefreshButton2 appears only at 0.
void Manager::SetChangeCountText(int32_t k) {
    for (std::size_t i = 0; i < ChangeCountText.size(); ++i) {
        if (ChangeCountText[i]) {
            ChangeCountText[i]->SetActive(static_cast<int32_t>(i) == k);
        }
    }
    if (RefreshButton2) {
        RefreshButton2->SetActive(k == 0);
    }
}

void Manager::SetRefreshShow() {
    if (!bot) {
        return;
    }
    // Starts at 1, so the tray's first child is never considered; the button is found by its exact
    // object name.
    for (int i = 1; i < bot->childCount(); ++i) {
        engine::GameObject& child = bot->GetChild(i)->gameObject();
        if (child.name == "Refreshbutton") {
            child.SetActive(true);
        }
    }
}

// ---- Pause and focus ----

void Manager::OnApplicationPause(bool paused) {
    // Runs on leaving and on returning, and saves both times once the load is done.
    if (loaded_) {
        SaveGameData();
    }
    if (!paused) {
        // A return from a video only clears isViewVideo; any other return raises isAllowShowVideo.
        if (session->isViewVideo) {
            session->isViewVideo = false;
        } else {
            session->isAllowShowVideo = true;
        }
    }
}

void Manager::OnApplicationFocus(bool /*focused*/) {
    if (loaded_) {
        SaveGameData();
    }
}
