#include "scenes/RewardsUi.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "play/Manager.h"
#include "rewards/HongBao.h"
#include "rewards/Tanchuang.h"
#include "rewards/TiliManager.h"
#include "rewards/Tixian.h"
#include "scenes/Skeletons.h"
#include "scenes/UiKit.h"
#include "scenes/art/RewardSpriteNames.h"
#include "scenes/art/SpriteNames.h"
#include "screens/ButtonClickEffect.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace ui;

constexpr Vec2 kEnvelopePanel{600, 900};
constexpr Vec2 kEnvelopeArt{300, 380};
constexpr Vec2 kRedeemTipPlace{0, -452};  // from the screen's middle
constexpr float kSmallButtonWidth = 270;
constexpr int kSmallCaptionSize = 32;  // "NO THANKS" with room to spare on a small button

std::function<void()> CallManager(void (Manager::*method)()) {
    return [method] {
        if (Manager* manager = Manager::instance.get()) {
            (manager->*method)();
        }
    };
}

void AddButton(GameObject& object, std::function<void()> onClick) {
    ButtonClickEffect::Attach(*object.AddComponent<engine::Button>(), std::move(onClick));
}

GameObject* SmallButton(const std::string& name, GameObject& parent, Vec2 position,
                        const char* look, const std::string& caption) {
    GameObject* button = WideButton(name, parent, position, kSmallButtonWidth, look, caption, {});
    if (auto* text =
            button->transform().Find("Caption")->gameObject().GetComponent<engine::Text>()) {
        text->fontSize = kSmallCaptionSize;
    }
    return button;
}

// The unopened envelope: a tap on it opens it through a video; below, the popup's own pair.
void MakeUnopenedView(GameObject& panel, HongBao& hongBao, Tanchuang& popup) {
    GameObject* view = Layer("WeiDaKai", panel);
    GameObject* envelope = Element("Envelope", *view, kCentre, {0, 60}, kEnvelopeArt);
    AddImage(*envelope, RewardSpriteNames::ENVELOPE_CLOSED);
    AddButton(*envelope, Call(&hongBao, &HongBao::ClickOpen));
    Label("Hint", *view, kCentre, {0, -170}, {520, 50}, "TAP TO OPEN", 34, kGold);
    GameObject* nothank =
        SmallButton("nothank", *view, {-145, -320}, SpriteNames::BUTTON_GREY, "NO THANKS");
    GameObject* collect =
        SmallButton("collect", *view, {145, -320}, SpriteNames::BUTTON_GREEN, "COLLECT");
    popup.nothank = nothank->GetComponent<engine::Button>();
    popup.collect = collect->GetComponent<engine::Button>();
    hongBao.WeiDaKai = view;
}

// An opened envelope that plays its opening, holding `contents`. Without its asset the
// picture stays empty; the amount and the buttons work all the same.
GameObject* OpenedEnvelope(const std::string& name, GameObject& view,
                           const std::shared_ptr<const engine::SkeletonData>& opening,
                           const char* contents) {
    GameObject* gift = Element(name, view, kCentre, {0, 60}, kEnvelopeArt);
    if (opening) {
        auto own = std::make_shared<engine::SkeletonData>(*opening);
        if (const int slot = own->FindSlot("contents"); slot >= 0) {
            own->slots[static_cast<std::size_t>(slot)].sprite = contents;
        }
        Skeletons::AddUi(*gift, std::move(own));
    }
    return gift;
}

// The opened envelope with the amount, its keep button, and the close button that appears
// later.
void MakeOpenedView(GameObject& panel, HongBao& hongBao) {
    GameObject* view = Layer("DaKai", panel);
    const auto opening = engine::SkeletonData::Load(Skeletons::ENVELOPE);
    GameObject* gift3 = OpenedEnvelope("Gift3", *view, opening, RewardSpriteNames::ENVELOPE_COINS);
    GameObject* gift4 = OpenedEnvelope("Gift4", *view, opening, RewardSpriteNames::ENVELOPE_NOTES);
    // Over the light card rising out of the envelope.
    hongBao.CurrentGetText = Label("CurrentGetText", *view, kCentre, {0, 135}, {220, 80}, "$0", 56,
                                   engine::Color{0.75f, 0.1f, 0.15f, 1});
    Label("Caption", *view, kCentre, {0, -170}, {520, 50}, "KEEP IT WITH A SHORT VIDEO", 30, kGold);
    WideButton("KeepButton", *view, {0, -320}, 380, SpriteNames::BUTTON_ORANGE, "KEEP IT",
               Call(&hongBao, &HongBao::ClickSave));
    GameObject* close =
        IconButton("CloseBtn", panel, kTopRight, {-50, -50}, SpriteNames::ICON_CLOSE,
                   Call(&hongBao, &HongBao::CloseButton), 72);
    close->SetActive(false);
    view->SetActive(false);
    hongBao.Gift3 = gift3;
    hongBao.Gift4 = gift4;
    hongBao.DaKai = view;
    hongBao.CloseBtn = close;
}

void MakeEnvelopePopup(GameObject& canvas, const SessionRef& session) {
    GameObject* root = Layer("Tanchuang", canvas);
    auto* popup = root->AddComponent<Tanchuang>();
    GameObject* tc = Layer("tc", *root);
    auto* dimmer = AddImage(*Layer("blackImage", *tc), SpriteNames::PIXEL);
    dimmer->color = kDimmer;
    GameObject* panel = Element("HongBao", *tc, kCentre, {0, 0}, kEnvelopePanel);
    AddImage(*panel, SpriteNames::PANEL, true);
    auto* hongBao = panel->AddComponent<HongBao>();
    hongBao->session = session;
    AddImage(*Element("Title", *panel, kTop, {0, -72}, {440, 76}),
             RewardSpriteNames::ENVELOPE_TITLE)
        ->raycastTarget = false;
    MakeUnopenedView(*panel, *hongBao, *popup);
    MakeOpenedView(*panel, *hongBao);
    tc->SetActive(false);
    popup->tc = tc;
}

// A tab label of the cash-out screen: a pill with a caption whose colour marks the open tab.
engine::Text* Tab(const std::string& name, GameObject& parent, Vec2 position,
                  const std::string& caption, std::function<void()> onClick) {
    GameObject* tab = Element(name, parent, kCentre, position, {240, 80});
    AddImage(*tab, SpriteNames::BUTTON_PURPLE, true);
    AddButton(*tab, std::move(onClick));
    return Label("Caption", *tab, kStretch, {0, 4}, {}, caption, 32);
}

// Without `close`, the screen's close button hides the screen itself.
GameObject* MakeCashOutScreen(const std::string& name, GameObject& canvas,
                              std::function<void()> close) {
    GameObject* root = Layer(name, canvas);
    auto* screen = root->AddComponent<Tixian>();
    if (!close) {
        close = [self = engine::Ref<GameObject>(root)] {
            if (self) {
                self->SetActive(false);
            }
        };
    }
    auto* ground = AddImage(*Layer("Ground", *root), SpriteNames::BACKGROUND);
    ground->color = {1, 1, 1, 1};
    GameObject* panel = Element("Panel", *root, kCentre, {0, -20}, {640, 1000});
    AddImage(*panel, SpriteNames::PANEL, true);
    AddImage(*Element("Title", *panel, kTop, {0, -70}, {420, 90}),
             RewardSpriteNames::CASH_OUT_TITLE)
        ->raycastTarget = false;
    IconButton("Close", *panel, kTopRight, {-50, -50}, SpriteNames::ICON_CLOSE, std::move(close),
               72);

    auto selectTab = [screen = engine::Ref<Tixian>(screen)](int tab) {
        return [screen, tab] {
            if (screen) {
                screen->ClickBtn(tab);
            }
        };
    };
    screen->XianJinBtn = Tab("CashTab", *panel, {-130, 300}, "CASH", selectTab(Tixian::kCashTab));
    screen->GiftBtn = Tab("GiftTab", *panel, {130, 300}, "GIFTS", selectTab(Tixian::kGiftTab));

    GameObject* card = Element("Balance", *panel, kCentre, {0, 110}, {520, 220});
    AddImage(*card, SpriteNames::PANEL_LIGHT, true)->raycastTarget = false;
    AddImage(*Element("Coin", *card, kLeft, {80, 20}, {96, 96}), RewardSpriteNames::ICON_CASH)
        ->raycastTarget = false;
    Label("Currency", *card, kCentre, {10, 70}, {300, 40}, "YOUR CASH ($)", 26,
          engine::Color{0.35f, 0.3f, 0.6f, 1});
    screen->xianjinTxt = Label("xianjinTxt", *card, kCentre, {40, 10}, {360, 90}, "0.00", 72,
                               engine::Color{0.2f, 0.6f, 0.25f, 1});
    GameObject* stars = Element("Stars", *card, kCentre, {40, -70}, {300, 50});
    AddImage(*Element("Icon", *stars, kLeft, {20, 0}, {44, 44}), RewardSpriteNames::ICON_STAR)
        ->raycastTarget = false;
    screen->tokenTxt = Label("tokenTxt", *stars, kStretch, {20, 0}, {-40, 0}, " 0", 34,
                             engine::Color{0.85f, 0.55f, 0.05f, 1});
    screen->tokenTxt->alignment = engine::TextAnchor::MiddleLeft;  // right after its star

    Label("Explain", *panel, kCentre, {0, -70}, {540, 90},
          "Collect red envelopes on the board to grow your cash.", 28, kSoftInk);
    WideButton("CashOutButton", *panel, {0, -200}, 420, SpriteNames::BUTTON_GREEN, "CASH OUT",
               Call(screen, &Tixian::ClickTiXianBtn));
    WideButton("RedeemButton", *panel, {0, -320}, 420, SpriteNames::BUTTON_ORANGE, "REDEEM",
               Call(screen, &Tixian::OnRedeemBtnClick));
    // Under the REDEEM button it answers, clear of the balance and the stars.
    screen->tip = Notice("tip", *root, "REACH $100 TO REDEEM YOUR CASH", kRedeemTipPlace);
    screen->ClickBtn(Tixian::kCashTab);
    root->SetActive(false);
    return root;
}

// The out-of-stamina panel that offers a video, and the stamina bar (shown for a while after a
// change) over its dimmer, so the clock reads above the panel too. The manager finds its parts
// by name.
TiliManager* MakeStamina(GameObject& canvas) {
    GameObject* root = Layer("TiliManager", canvas);
    auto* stamina = root->AddComponent<TiliManager>();

    // The panel covers the screen (its dimmer); its card and buttons lie in the middle.
    GameObject* panel = Layer("rvgettitli", *root);
    AddImage(*panel, SpriteNames::PIXEL)->color = kDimmer;
    AddImage(*Element("Card", *panel, kCentre, {}, {560, 520}), SpriteNames::PANEL, true)
        ->raycastTarget = false;
    AddImage(*Element("Icon", *panel, kCentre, {0, 150}, {112, 112}),
             RewardSpriteNames::ICON_STAMINA)
        ->raycastTarget = false;
    // Reached by running out and from the header's energy button alike.
    Label("Title", *panel, kCentre, {0, 40}, {480, 60}, "NEED ENERGY?", 40, kGold);
    Label("Text", *panel, kCentre, {0, -20}, {480, 50}, "Watch a video for 100 energy", 28,
          kSoftInk);
    WideButton("watch rv", *panel, {0, -120}, 380, SpriteNames::BUTTON_GREEN, "WATCH", {});
    IconButton("close", *panel, kCentre, {230, 210}, SpriteNames::ICON_CLOSE, {}, 72);
    panel->SetActive(false);

    GameObject* bar = Element("tiliSlider", *root, kTop, {0, -300}, {420, 56});
    AddImage(*bar, SpriteNames::BAR_BACK, true)->raycastTarget = false;
    GameObject* value = Element("value", *bar, kStretch, {}, {});
    auto* fill = AddImage(*value, SpriteNames::BAR_FILL, true);
    fill->type = engine::Image::Type::Filled;
    fill->raycastTarget = false;
    AddImage(*Element("Icon", *bar, kLeft, {-10, 0}, {72, 72}), RewardSpriteNames::ICON_STAMINA)
        ->raycastTarget = false;
    Label("Text", *bar, kStretch, {20, 0}, {}, "", 28);
    bar->SetActive(false);
    return stamina;
}

// The header's energy button: nothing in play spends stamina, so this is where a player meets
// it. A tap shows the bar with the refill clock (a change of nothing) and, below full, the
// panel's video: at full energy there is nothing to ask for.
void MakeStaminaEntry(GameObject& header, TiliManager& stamina) {
    GameObject* entry = Element("TiliEntry", header, kLeft, {200, 12}, {170, 48});
    AddImage(*entry, SpriteNames::BUTTON_PURPLE, true);
    AddButton(*entry, [stamina = engine::Ref<TiliManager>(&stamina)] {
        if (stamina) {
            stamina->AddTili(0);
            if (TiliManager::tili() < TiliManager::kFull) {
                stamina->ShowRVgetTili();
            }
        }
    });
    AddImage(*Element("Icon", *entry, kLeft, {16, 2}, {52, 52}), RewardSpriteNames::ICON_STAMINA)
        ->raycastTarget = false;
    Label("Caption", *entry, kStretch, {20, 3}, {-50, 0}, "ENERGY", 22);
}

}  // namespace

RewardsUiRefs BuildRewardsUi(GameObject& canvas, GameObject& header, const SessionRef& session) {
    RewardsUiRefs refs;
    GameObject* entry = Element("TiXianObj", header, kRight, {-200, 12}, {170, 48});
    AddImage(*entry, SpriteNames::BUTTON_GREEN, true);
    AddButton(*entry, CallManager(&Manager::ClickTiXian));
    Label("Caption", *entry, kStretch, {0, 3}, {-16, 0}, "CASH OUT", 22);
    refs.TiXianObj = entry;

    MakeEnvelopePopup(canvas, session);
    MakeStaminaEntry(header, *MakeStamina(canvas));
    refs.TiXianCanvas =
        MakeCashOutScreen("TiXianCanvas", canvas, CallManager(&Manager::ClickCloseTiXian));
    // The overseas screen closes itself: the controller's close only knows the Chinese one.
    refs.TiXianHaiWaiCanvas = MakeCashOutScreen("TiXianHaiWaiCanvas", canvas, {});
    return refs;
}
