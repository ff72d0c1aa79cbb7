/*
 * Builds the play scene's canvas with its header, refresh indicators, popups, notices, ad panels
 * and fade layer, and the countdown that stands in the world. BuildGamePlayUi runs before the play
 * controller exists, so the parts that the controller drives are collected in a GamePlayUiRefs,
 * and WireInto copies them over later. Header buttons look the controller up when they are
 * clicked. The popups carry components of their own, whose fields are filled here with the labels,
 * images and buttons just made. The order of the build calls decides what covers what.
 */
#include "scenes/GamePlayUi.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/ADMgr.h"
#include "ads/AdManager.h"
#include "ads/AdMobController.h"
#include "ads/CountryManager.h"
#include "ads/KestrinManager.h"
#include "ads/MediationManager.h"
#include "ads/PreShowInter.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "play/GameOver.h"
#include "play/HighScore.h"
#include "play/Manager.h"
#include "play/SaveMe.h"
#include "play/TimeCount.h"
#include "scenes/RewardsUi.h"
#include "scenes/SceneBasics.h"
#include "scenes/SharedPopups.h"
#include "scenes/Skeletons.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "screens/ButtonClickEffect.h"
#include "screens/GamePlayUI.h"
#include "screens/Setting.h"
#include "screens/TipController.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace ui;

namespace {

constexpr Vec2 kDesign = kDesignSize;
constexpr float kUnitsPerWorldUnit = kCanvasUnitsPerWorldUnit;
// Distance of a corner button's centre from the canvas edges next to it, used both sideways and
// downward.
constexpr float kCornerInset = 60;
// One badge for each possible count, with 0 included, which is why three refreshes need four
// badges.
constexpr int kRefreshIndicators = 4;  // 0..3 refreshes left

// Runs a play-controller operation when a controller exists.
std::function<void()> CallManager(void (Manager::*method)()) {
    // The controller is looked up at the click, not here, because it is created after this canvas.
    // A click while there is none does nothing.
    return [method] {
        if (Manager* manager = Manager::instance.get()) {
            (manager->*method)();
        }
    };
}

// ---- Header ----

// A pill with an icon and a number.
engine::Text* CounterPill(const std::string& name, GameObject& header, Anchor anchor, Vec2 position,
                          const char* icon, const std::string& start) {
    // None of the pill's images takes taps, so a tap on one passes through to whatever lies
    // beneath.
    GameObject* pill = Element(name, header, anchor, position, {150, 56});
    AddImage(*pill, SpriteNames::BAR_BACK, true)->raycastTarget = false;
    AddImage(*Element("Icon", *pill, kLeft, {26, 0}, {48, 48}), icon)->raycastTarget = false;
    // Stretched to the pill, then 56 narrower and moved 22 right: in a pill 150 wide the number
    // spans 50 to 144. The icon, centred at 26 and 48 wide, spans 2 to 50, so the two do not
    // overlap.
    return Label("Value", *pill, kStretch, {22, 0}, {-56, 0}, start, 28);
}

GameObject* MakeHeader(GameObject& canvas, GamePlayUiRefs& refs, const SessionRef& session) {
    // Hung from the top edge by half its height, so the header fills the top 260 units across the
    // design width.
    GameObject* header = Element("GamePlayUI", canvas, kTop, {0, -130}, {kDesign.x, 260});
    auto* ui = header->AddComponent<GamePlayUI>();
    ui->session = session;

    // 130 is half the header's height, so this gives 70 above its middle, which is 60 below the
    // top of the canvas.
    const float buttonY = 130 - kCornerInset;  // from the header's middle
    IconButton("SettingButton", *header, kLeft, {kCornerInset, buttonY}, SpriteNames::ICON_SETTINGS,
               CallManager(&Manager::ClickSetBtn));
    // Sits where the right corner button would be, mirroring the settings button, and gets the
    // same inset with its sign turned because it is measured from the right edge.
    GameObject* envelope =
        IconButton("RedenvelopeIcon", *header, kRight, {-kCornerInset, buttonY},
                   SpriteNames::RED_ENVELOPE, CallManager(&Manager::ClickHongBao));
    envelope->SetActive(false);  // shown while a collected envelope waits to be opened
    refs.RedenvelopeIcon = envelope;

    // The texts given here stand until the controller, which receives both labels through refs,
    // writes the real amounts.
    refs.StarText = CounterPill("Stars", *header, kLeft, {200, buttonY}, SpriteNames::STAR, "0");
    refs.RmbText =
        CounterPill("Cash", *header, kRight, {-200, buttonY}, SpriteNames::RED_ENVELOPE, "0.00");

    Label("BestLabel", *header, kCentre, {0, buttonY + 20}, {200, 30}, "BEST", 22, kGold);
    // The best score and the score go to the header's own component, not into refs, so the
    // controller is not wired to them.
    ui->txtBest = Label("txtBest", *header, kCentre, {0, buttonY - 14}, {240, 40}, "0", 34, kGold);
    ui->txtScore = Label("txtScore", *header, kCentre, {0, -40}, {600, 100}, "0", 84);
    return header;
}

// The refresh indicators below the tray: a grey refresh button when none is left, else a badge
// with the count.
void MakeRefreshIndicators(GameObject& canvas, GamePlayUiRefs& refs) {
    // The button itself is drawn in the world by the tray, so its world position is scaled to
    // canvas units to land on the same spot. This holds as long as the canvas centre shows the
    // world's origin.
    const Vec2 centre = Vec2{kRefreshButtonWorldX, kRefreshButtonWorldY} * kUnitsPerWorldUnit;
    GameObject* root =
        Element("RefreshIndicators", canvas, kCentre, centre, {kCornerButton, kCornerButton});
    refs.refreshIndicators = root->GetComponent<engine::RectTransform>();
    // Stretched with no offsets, so it covers its parent exactly and follows its size.
    GameObject* none = Element("RefreshButton2", *root, kStretch, {}, {});
    auto* grey = AddImage(*none, SpriteNames::ICON_REFRESH);
    grey->color = {0.45f, 0.45f, 0.5f, 1};
    grey->raycastTarget = false;  // a look only: the tap goes to the button, which knows the count
    none->SetActive(false);
    refs.RefreshButton2 = none;
    // Badge k shows the number k and is stored at index k, so ChangeCountText can be indexed by
    // the refreshes left. They share one corner and start hidden, so just one should be shown at a
    // time.
    for (int k = 0; k < kRefreshIndicators; ++k) {
        GameObject* badge =
            Element("ChangeCount" + std::to_string(k), *root, kTopRight, {-6, -6}, {40, 40});
        AddImage(*badge, SpriteNames::BUTTON_RED, true)->raycastTarget = false;
        Label("Count", *badge, kStretch, {0, 2}, {}, std::to_string(k), 24);
        badge->SetActive(false);
        refs.ChangeCountText.push_back(badge);
    }
}

}  // namespace

// ---- Popups ----

namespace {

void MakeTip(GameObject& canvas, const SessionRef& session) {
    Popup popup = MakePopup("TipController", canvas, {600, 560});
    auto* tip = popup.root->AddComponent<TipController>();
    tip->session = session;
    tip->frame = popup.frame;
    tip->blackImage = popup.dimmer;
    // The pictures for both kinds of tip are stored here, and the component can swap them at run
    // time. The icon and text below start with the bomb's.
    tip->bombIcon = engine::Resources::GetSprite(SpriteNames::BOMB);
    tip->bombTxt = engine::Resources::GetSprite(SpriteNames::TIP_BOMB_TEXT);
    tip->timeIcon = engine::Resources::GetSprite(SpriteNames::ADD_TIME);
    tip->timeTxt = engine::Resources::GetSprite(SpriteNames::TIP_TIME_TEXT);
    GameObject& frame = *popup.frame;
    tip->icon = AddImage(*Element("icon", frame, kCentre, {0, 120}, {126, 126}), SpriteNames::BOMB);
    tip->txt =
        AddImage(*Element("txt", frame, kCentre, {0, -30}, {479, 110}), SpriteNames::TIP_BOMB_TEXT);
    WideButton("OkButton", frame, {0, -180}, 300, SpriteNames::BUTTON_GREEN, "OK",
               [tip = engine::Ref<TipController>(tip)] {
                   if (tip) {
                       tip->SetActive(false);
                   }
               });
}

// A round button with its caption under it, one of a row of four centred on `y`.
void RowButton(const char* name, GameObject& frame, int slot, float y, const char* icon,
               const char* caption, std::function<void()> onClick) {
    constexpr float kStep = 130, kSide = 96, kCaptionBelow = 70;
    // Slots 0 to 3 give x -195, -65, 65 and 195, which is symmetric about the middle. A fifth
    // button would need another value in place of 1.5.
    const float x = (slot - 1.5f) * kStep;
    IconButton(name, frame, kCentre, {x, y}, icon, std::move(onClick), kSide);
    // The caption's centre is 70 below the button's. With half heights of 48 and 15, a gap of 7 is
    // left between them.
    Label(std::string(name) + "Caption", frame, kCentre, {x, y - kCaptionBelow}, {kStep, 30},
          caption, 18, kSoftInk);
}

// MakeHighScore derives its panel from this size, so a change here carries over and that panel
// still covers this one.
constexpr Vec2 kGameOverPanel{600, 820};

void MakeGameOver(GameObject& canvas, const SessionRef& session) {
    Popup popup = MakePopup("GameOver", canvas, kGameOverPanel);
    auto* gameOver = popup.root->AddComponent<GameOver>();
    gameOver->session = session;
    gameOver->imageShadow = popup.dimmer;
    gameOver->frame = popup.frame;
    // Titles for the variants are stored up front, so the component can pick one when the game
    // ends. The image below starts with the classic title.
    gameOver->title88 = engine::Resources::GetSprite(SpriteNames::TITLE_8X8);
    gameOver->title1010 = engine::Resources::GetSprite(SpriteNames::TITLE_CLASSIC);
    gameOver->titleBomb = engine::Resources::GetSprite(SpriteNames::TITLE_BOMBS);
    gameOver->titleTime = engine::Resources::GetSprite(SpriteNames::TITLE_TIMED);
    GameObject& frame = *popup.frame;
    gameOver->title =
        AddImage(*Element("title", frame, kTop, {0, -90}, {375, 112}), SpriteNames::TITLE_CLASSIC);
    Label("ScoreLabel", frame, kCentre, {0, 220}, {400, 40}, "SCORE", 30, kSoftInk);
    gameOver->txtScore = Label("txtScore", frame, kCentre, {0, 155}, {520, 96}, "0", 84);
    Label("BestLabel", frame, kCentre, {0, 75}, {400, 40}, "BEST", 30, kGold);
    gameOver->txtHighScore =
        Label("txtHighScore", frame, kCentre, {0, 25}, {520, 60}, "0", 48, kGold);
    WideButton("ReSetButton", frame, {0, -100}, 380, SpriteNames::BUTTON_GREEN, "REPLAY",
               Call(gameOver, &GameOver::ReSetButton));
    // The captions end up at -245 - 70 = -315, still inside the panel, whose lower edge is at
    // -410.
    constexpr float kRowY = -245;
    RowButton("HomeButton", frame, 0, kRowY, SpriteNames::ICON_HOME, "HOME",
              Call(gameOver, &GameOver::HomeButton));
    RowButton("RankButton", frame, 1, kRowY, SpriteNames::ICON_LEADERBOARD, "RANKING",
              Call(gameOver, &GameOver::RankButton));
    RowButton("ShareButton", frame, 2, kRowY, SpriteNames::ICON_SHARE, "SHARE",
              Call(gameOver, &GameOver::ShareButton));
    RowButton("RateButton", frame, 3, kRowY, SpriteNames::ICON_RATE, "RATE US",
              Call(gameOver, &GameOver::RateButton));
}

// The celebration stands on a panel of its own, a little larger than the game-over panel, so
// nothing of the game-over screen under it shows through.
void MakeHighScore(GameObject& canvas, const SessionRef& session) {
    // Comes to 640 x 940, so the panel reaches 20 past the game-over panel at the sides and 60
    // past it at the top and bottom.
    constexpr Vec2 kPanelSize = kGameOverPanel + Vec2{40, 120};
    GameObject* root = Layer("HighScore", canvas);
    auto* highScore = root->AddComponent<HighScore>();
    highScore->session = session;
    auto* dimmer = AddImage(*Layer("blackImage", *root), SpriteNames::PIXEL);
    dimmer->color = {0, 0, 0, 0.75f};
    // Just the image is switched off, not its object, so the component shows the dimmer by
    // enabling blackImage.
    dimmer->enabled = false;
    highScore->blackImage = dimmer;
    GameObject* frame = Panel("frame", *root, kPanelSize);
    highScore->frame = frame;

    // Behind the words and the score; without its asset the screen simply has no celebration.
    highScore->mSkeletonGraphic =
        Skeletons::AddUi(*Element("Celebration", *frame, kCentre, {0, 150}, {760, 760}),
                         engine::SkeletonData::Load(Skeletons::NEW_BEST));

    GameObject* words = Element("txt", *frame, kCentre, {0, 190}, {0, 0});
    engine::Image* wordArt = AddImage(*words, SpriteNames::LABEL_NEW_BEST);
    wordArt->raycastTarget = false;
    // The element was made with size 0 x 0, so without this call the word art would have no area
    // to be drawn in.
    wordArt->SetNativeSize();
    highScore->txt = words;
    highScore->txtScore = Label("txtScore", *frame, kCentre, {0, 50}, {560, 130}, "0", 110, kGold);
    highScore->buttonClose =
        WideButton("CloseButton", *frame, {0, -130}, 340, SpriteNames::BUTTON_GREEN, "GREAT!",
                   Call(highScore, &HighScore::CloseButton));
    highScore->buttonShare =
        WideButton("ShareButton", *frame, {0, -260}, 340, SpriteNames::BUTTON_BLUE, "SHARE",
                   Call(highScore, &HighScore::ShareButton));
}

// A caption-only button: a quiet choice under the main one.
GameObject* TextButton(const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                       const std::string& caption, std::function<void()> onClick) {
    GameObject* button = Element(name, parent, kCentre, position, size);
    // Fully transparent, but left as a raycast target, unlike the decorative images here. Without
    // it the button would have nothing but its caption to catch a tap.
    AddImage(*button, SpriteNames::PIXEL)->color = {1, 1, 1, 0};  // the tap area
    Label("Caption", *button, kStretch, {}, {}, caption, 30, kSoftInk);
    // The action goes through Attach, so this button gets the same click effect as others set up
    // that way.
    ButtonClickEffect::Attach(*button->AddComponent<engine::Button>(), std::move(onClick));
    return button;
}

void MakeSaveMe(GameObject& canvas, const SessionRef& session) {
    Popup popup = MakePopup("SaveMe", canvas, {600, 800});
    auto* offer = popup.root->AddComponent<SaveMe>();
    offer->session = session;
    offer->imageShadow = popup.dimmer;
    // SaveMe takes the panel's RectTransform, where GameOver takes the object itself.
    offer->Frame = popup.frame->GetComponent<engine::RectTransform>();
    GameObject& frame = *popup.frame;
    Label("Title", frame, kTop, {0, -70}, {520, 64}, "CONTINUE?", 56);

    GameObject* dial = Element("Dial", frame, kCentre, {0, 140}, {240, 260});
    AddImage(*dial, SpriteNames::REVIVE_DIAL)->raycastTarget = false;
    // A starting text, shown until SaveMe writes the seconds left.
    offer->DaoJiShiText = Label("DaoJiShiText", *dial, kStretch, {0, -10}, {}, "7", 120);

    GameObject* bar = Element("countDownSlider", frame, kCentre, {0, -45}, {440, 40});
    AddImage(*bar, SpriteNames::BAR_BACK, true)->raycastTarget = false;
    auto* fill = AddImage(*Layer("Fill", *bar), SpriteNames::BAR_FILL);
    // A filled image is drawn up to a fraction of its width, which the slider sets through
    // fillImage. With another type the bar would stay full.
    fill->type = engine::Image::Type::Filled;
    fill->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider is a display for the countdown, so the player must not be able to drag it.
    slider->interactable = false;
    slider->fillImage = fill;
    offer->countDownSlider = slider;
    offer->CountText =
        Label("CountText", frame, kCentre, {0, -100}, {440, 40}, "Remaining times:3", 28, kSoftInk);

    // The spaces before the word push the centred caption to the right, making room for the play
    // icon, which covers 30 to 94 from the button's left edge.
    GameObject* ok = WideButton("ButtonOK", frame, {0, -200}, 400, SpriteNames::BUTTON_GREEN,
                                "  REVIVE", Call(offer, &SaveMe::ButtonOK));
    AddImage(*Element("Video", *ok, kLeft, {62, 5}, {64, 64}), SpriteNames::ICON_PLAY)
        ->raycastTarget = false;
    TextButton("ButtonNoThank", frame, {0, -315}, {360, 70}, "NO, THANKS",
               Call(offer, &SaveMe::ButtonNoThank));
}

// The countdown of the timed variant is drawn in the world, between the header and the board.
void MakeTimeCount(const SessionRef& session) {
    // A root object in the world with no canvas above it, so its sizes and positions below are in
    // world units.
    GameObject* root = GameObject::Create("TimeCount");
    auto* countdown = root->AddComponent<TimeCount>();
    countdown->session = session;
    GameObject* frame = GameObject::Create("frame", &root->transform());
    frame->transform().localPosition = {-0.25f, 3.93f, -1};
    auto* back = frame->AddComponent<engine::SpriteRenderer>();
    back->sprite = engine::Resources::GetSprite(SpriteNames::BAR_BACK);
    back->sliced = true;
    // The backing is 0.08 larger than the fill both ways, which leaves a border of 0.04 all around
    // the full bar.
    back->size = {TimeCount::kBarWidth + 0.08f, TimeCount::kBarHeight + 0.08f};
    GameObject* bar = GameObject::Create("bar", &frame->transform());
    // Slightly nearer to the camera than the backing. At the same depth the order of the two would
    // not be certain.
    bar->transform().localPosition = {0, 0, -0.01f};
    auto* fill = bar->AddComponent<engine::SpriteRenderer>();
    fill->sprite = engine::Resources::GetSprite(SpriteNames::BAR_FILL);
    fill->sliced = true;
    fill->size = {TimeCount::kBarWidth, TimeCount::kBarHeight};
    GameObject* number = GameObject::Create("txtTime", &frame->transform());
    // Half the bar's width reaches its right end, and the rest sets the number 0.45 beyond it.
    number->transform().localPosition = {TimeCount::kBarWidth / 2 + 0.45f, 0, -0.01f};
    auto* text = number->AddComponent<engine::TextMesh>();
    text->characterSize = 0.42f;
    text->bold = true;
    // The seconds-gained label, copied each time an extra-time item reaches the bar.
    GameObject* gained = GameObject::Create("addTime", &frame->transform());
    auto* gainedText = gained->AddComponent<engine::TextMesh>();
    gainedText->characterSize = 0.36f;
    gainedText->bold = true;
    gainedText->color = {0.55f, 1, 0.55f, 1};
    // Serves as the pattern for the copies, so it stays hidden itself and a copy has to be made
    // active.
    gained->SetActive(false);
    countdown->addTime = gainedText;
    // The frame is hidden but the root stays active, so the component on it keeps working and can
    // show the frame when the timed variant is played.
    frame->SetActive(false);
    countdown->frame = frame;
    countdown->txtTime = text;
    countdown->sprRender = fill;
}

// The pre-roll before an interstitial: a dimmer, a panel, and the seconds left on a dial like
// the revive offer's, whose face empties clockwise as they run out.
void MakePreShowInter(GameObject& canvas) {
    GameObject* holder = Layer("PreShowInter", canvas);
    // The component sits on the holder, not on the panel, so it stays active while the panel is
    // hidden.
    auto* preRoll = holder->AddComponent<PreShowInter>();
    GameObject* panel = Layer("preShowPanel", *holder);
    AddImage(*panel, SpriteNames::PIXEL)->color = kDimmer;
    GameObject* frame = Element("frame", *panel, kCentre, {}, {420, 440});
    AddImage(*frame, SpriteNames::PANEL, true);
    Label("Title", *frame, kTop, {0, -55}, {380, 60}, "AD STARTS IN", 34, kSoftInk);
    constexpr Vec2 kDial{0, -30};
    constexpr Vec2 kFace = kDial + Vec2{0, -10};  // the face sits below the dial's crown
    AddImage(*Element("countDown_back", *frame, kCentre, kDial, {240, 260}),
             SpriteNames::REVIVE_DIAL)
        ->raycastTarget = false;
    // Uses the same centre as the number, so the face empties around it. The number is made later
    // and is drawn on top.
    auto* fill = AddImage(*Element("countDown_img", *frame, kCentre, kFace, {180, 180}),
                          SpriteNames::DIAL_FILL);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->raycastTarget = false;
    preRoll->countDown_img = fill;
    preRoll->countDown_text =
        Label("countDown_text", *frame, kCentre, kFace, {180, 180}, "3", 96, kInk);
    panel->SetActive(false);
    preRoll->preShowPanel = panel;
}

void MakeAds(GameObject& canvas) {
    auto* ads = GameObject::Create("ADMgr")->AddComponent<ADMgr>();
    ads->appKey = engine::Settings::Get("ads_app_key", "");
    // One setting drives both ad components: the value read here is copied to the mediation
    // manager below, and a default applies when it is not set.
    ads->watchdogSeconds =
        engine::Settings::GetFloat("ads_watchdog_seconds", AdvertInFlight::kDefaultWatchdogSeconds);
    ads->loadadsPanel = Notice("loadadsPanel", canvas, "LOADING AD, PLEASE WAIT");
    MakePreShowInter(canvas);

    GameObject::Create("AdManager")->AddComponent<AdManager>();
    auto* mediation = GameObject::Create("MediationManager")->AddComponent<MediationManager>();
    mediation->isID = engine::Settings::Get("ads_mediation_key", "");
    mediation->watchdogSeconds = ads->watchdogSeconds;
    GameObject::Create("KestrinManager")->AddComponent<KestrinManager>();
    // Taken from the settings, and false when they do not say otherwise.
    GameObject::Create("CountryManager")->AddComponent<CountryManager>()->IsChinese =
        engine::Settings::GetBool("region_chinese", false);
    GameObject::Create("AdMobController")->AddComponent<AdMobController>();
}

}  // namespace

GamePlayUiRefs BuildGamePlayUi(const SessionRef& session) {
    GamePlayUiRefs refs;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = kDesign;
    GameObject& canvas = *canvasObject;

    // Drawn in this order: later ones on top.
    GameObject* header = MakeHeader(canvas, refs, session);
    MakeRefreshIndicators(canvas, refs);
    MakeTimeCount(session);
    MakeSaveMe(canvas, session);
    BuildSettingPopup(canvas, session);
    MakeTip(canvas, session);
    MakeGameOver(canvas, session);
    // Must follow MakeGameOver: the celebration is meant to cover that screen, and a later sibling
    // is drawn over an earlier one.
    MakeHighScore(canvas, session);
    BuildLeaderBoardPopup(canvas, session);
    refs.rewards = BuildRewardsUi(canvas, *header, session);
    // Made after the popups and the rewards screens, so the notice stays readable while one of
    // them is open.
    refs.TipText = Notice("TipText", canvas, "NO VIDEO AVAILABLE, TRY AGAIN LATER");
    MakeAds(canvas);
    MakeShare();

    // Last, so the fade covers everything on the canvas. It starts inactive as well as
    // transparent, since a transparent image in front could still catch the taps meant for the
    // buttons under it.
    GameObject* fade = Layer("blackOut", canvas);
    auto* black = AddImage(*fade, SpriteNames::PIXEL);
    black->color = {0, 0, 0, 0};
    fade->SetActive(false);
    refs.blackOut = black;
    return refs;
}

void GamePlayUiRefs::WireInto(Manager& manager) const {
    // The references must be copied before the controller uses them. refreshIndicators is left
    // out, because the scene builder gives it to the tray's ComfortView. A new field in
    // GamePlayUiRefs that the controller needs has to be added here too, or it stays empty there.
    manager.RedenvelopeIcon = RedenvelopeIcon;
    manager.TipText = TipText;
    manager.ChangeCountText = ChangeCountText;
    manager.RefreshButton2 = RefreshButton2;
    manager.RmbText = RmbText;
    manager.StarText = StarText;
    manager.blackOut = blackOut;
    manager.TiXianCanvas = rewards.TiXianCanvas;
    manager.TiXianHaiWaiCanvas = rewards.TiXianHaiWaiCanvas;
    manager.TiXianObj = rewards.TiXianObj;
}
