#include "rewards/HongBao.h"

#include "ads/AdManager.h"
#include "ads/CountryManager.h"
#include "ads/KestrinManager.h"
#include "ads/MediationManager.h"
#include "board/Data.h"
#include "board/PlayControl.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "infra/ComEventCenter.h"
#include "infra/SceneInstance.h"
#include "rewards/Cash.h"
#include "rewards/Tanchuang.h"
#include "services/BVersion.h"

namespace {

// The opened envelope's animations: the opening once, then a glow that loops over it.
constexpr const char* kOpening = "open";
constexpr const char* kOpenedGlow = "glow";
constexpr float kAmountPopSeconds = 0.3f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void HongBao::Awake() {
    RegisterSceneInstance(instance, *this);
}

void HongBao::OnDestroy() {
    Subscribe(false);
}

void HongBao::SetActive(bool isActive) {
    Tanchuang* popup = Tanchuang::instance.get();
    if (!popup) {
        return;
    }
    if (isActive) {
        popup->ShowTC();
    } else {
        popup->HideTC();
    }
}

void HongBao::OnPopupShown() {
    Show(WeiDaKai, true);
    Show(DaKai, false);
    Show(CloseBtn, false);
    // Opening and crediting follow the paid videos: the mediation layer announces them on the
    // event bus, and the panel listens only while its popup is open.
    Subscribe(true);
}

void HongBao::OnPopupHidden() {
    Subscribe(false);
}

void HongBao::Subscribe(bool on) {
    if (on == subscribed_) {
        return;
    }
    const auto open = EventCallBack<>::Bind(this, &HongBao::CallBack);
    const auto keep = EventCallBack<>::Bind(this, &HongBao::SaveCallBack);
    if (on) {
        ComEventCenter::AddListener(ComEventTypeEnum::OpenCallBack, open);
        ComEventCenter::AddListener(ComEventTypeEnum::SaveDollarCallBack, keep);
    } else {
        ComEventCenter::RemoveListener(ComEventTypeEnum::OpenCallBack, open);
        ComEventCenter::RemoveListener(ComEventTypeEnum::SaveDollarCallBack, keep);
    }
    subscribed_ = on;
}

void HongBao::ClickOpen() {
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->WhitchAd = AdManager::REWARD_OPEN_ENVELOPE;
    }
    CountryManager* region = CountryManager::instance.get();
    if (region && region->IsChinese) {
        if (KestrinManager* bridge = KestrinManager::instance.get()) {
            bridge->ShowVideo();
        }
    } else if (MediationManager* mediation = MediationManager::instance.get()) {
        mediation->ShowVideo(AdManager::REWARD_OPEN_ENVELOPE);
    }
}

void HongBao::CallBack() {
    const bool bVersion = BVersion::IsOn();
    Show(Gift4, bVersion);
    Show(Gift3, !bVersion);
    Show(WeiDaKai, false);
    getdollars = Cash::RoundToCents(GetCurrentCount());
    awaitingCredit_ = true;
    if (CurrentGetText) {
        CurrentGetText->text = Cash::EnvelopeText(getdollars);
    }
    Show(DaKai, true);
    StopCoroutine(opening_);
    opening_ = StartCoroutine(PlayOpening(bVersion ? Gift4 : Gift3));
    ShowCloseButtonAfter(kCloseButtonDelay, false);
}

// The flap flips open and the card with the contents rises out; the amount pops onto the card
// once it is up. The video that paid for it may still be on screen (its closing card): the
// envelope stays closed until it has gone. An envelope without its animation shows the amount
// at once.
engine::Routine HongBao::PlayOpening(engine::Ref<engine::GameObject> gift) {
    const engine::Ref<engine::SkeletonGraphic> skeleton =
        gift ? gift->GetComponent<engine::SkeletonGraphic>() : nullptr;
    if (!skeleton || !skeleton->skeletonData || !skeleton->skeletonData->FindAnimation(kOpening)) {
        co_return;
    }
    skeleton->ClearTracks();
    const engine::Ref<engine::Text> amount = CurrentGetText;
    if (amount) {
        amount->transform().localScale = engine::Vec3{};
    }
    co_await engine::WaitUntil([] {
        const MediationManager* mediation = MediationManager::instance.get();
        return !mediation || !mediation->isPlayAd;
    });
    if (!skeleton) {
        co_return;
    }
    skeleton->SetAnimation(0, kOpening, false);
    skeleton->state().onComplete = [skeleton, amount](int track, const std::string& animation) {
        if (track != 0 || animation != kOpening || !skeleton) {
            return;
        }
        skeleton->SetAnimation(1, kOpenedGlow, true);
        if (amount) {
            engine::Tween::Scale(amount->transform(), 1, kAmountPopSeconds)
                .SetEase(engine::Ease::OutBack);
        }
    };
}

void HongBao::ClickSave() {
    if (AdManager* ads = AdManager::Instance.get()) {
        ads->WhitchAd = AdManager::REWARD_SAVE_DOLLAR;
    }
    if (MediationManager* mediation = MediationManager::instance.get()) {
        mediation->ShowVideo(AdManager::REWARD_SAVE_DOLLAR);
    }
}

void HongBao::SaveCallBack() {
    PlayControl* manager = PlayControl::Current();
    // One credit per opening: a second payout for the same amount adds nothing.
    if (!manager || !awaitingCredit_) {
        return;
    }
    awaitingCredit_ = false;
    manager->CreditCash(getdollars);
    if (manager->TakeFirstSaveDollar()) {
        CloseButton();
        return;
    }
    Show(CloseBtn, true);
    ShowCloseButtonAfter(kCloseAfterCredit, true);
}

void HongBao::ShowCloseButtonAfter(float seconds, bool thenClose) {
    engine::Ref<HongBao> me = this;
    engine::Tween::DelayedCall(
        seconds,
        [me, thenClose] {
            if (!me) {
                return;
            }
            if (thenClose) {
                me->CloseButton();
            } else {
                Show(me->CloseBtn, true);
            }
        },
        this);
}

void HongBao::CloseButton() {
    session->isPauseGame = false;
    session->isPlayEffect = false;
    session->idPopup = Data::POPUP_NONE;
    SetActive(false);
}

double HongBao::GetCurrentCount() const {
    const PlayControl* manager = PlayControl::Current();
    return Cash::DrawEnvelope(manager ? manager->CashBalance() : 0);
}
