#include "scene/main_ui_scene.h"

#include <algorithm>
#include <string>

#include "battle/main_games_ctr.h"
#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/g_ctr.h"
#include "scene/art/recruit_art.h"
#include "scene/art/ui_art.h"
#include "scene/hud_scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "scene/art/page_art.h"
#include "scene/art/store_art.h"
#include "scene/art/tutorial_art.h"
#include "scene/art/ui_figure.h"
#include "scene/scene_file.h"
#include "scene/stages/stage_layouts.h"
#include "ui/battle/p_recruit_ctr.h"
#include "ui/battle/p_end_battle_ctr.h"
#include "ui/battle/p_end_battle_notice_ad.h"
#include "ui/battle/ui_ctr.h"
#include "ui/pages/battle_pages.h"
#include "ui/pages/store_pages.h"
#include "ui/popups/p_change_log_ctr.h"
#include "ui/popups/house_video_ctr.h"
#include "ui/popups/p_confirm_ctr.h"
#include "ui/popups/p_consent_ctr.h"
#include "ui/popups/p_quich_packs_ctr.h"
#include "ui/popups/p_review_ctr.h"
#include "ui/popups/p_rewards_ctr.h"
#include "ui/popups/p_ctr.h"
#include "ui/popups/p_setting_ctr.h"
#include "ui/tutorials/box_tutorials_new.h"
#include "ui/feedback/quick_noti_on_screen.h"

namespace scene {
namespace {

constexpr float kFlashAlpha = 0.16f;    ///< the page-change flash at its brightest
constexpr float kFlashSeconds = 0.25f;

/// The short flash over the pages at every change of page: it replays whenever the
/// effect object is switched off and on.
void AddPageFlash(engine::GameObject& fx) {
    auto* anim = fx.AddComponent<engine::Animator>();
    anim->unscaledTime = true;
    anim->AddTrigger("flash", [](engine::GameObject& o) {
        auto* img = o.GetComponent<engine::Image>();
        if (!img) return std::vector<engine::Tween>{};
        img->color.a = kFlashAlpha;
        return std::vector<engine::Tween>{engine::Tween::Fade(*img, 0.0f, kFlashSeconds)};
    });
    anim->SetEntry("flash");
}

/// The army page: an animated portrait in every slot, row and offer, one per unit type
/// in table order, and the rows scrolling under the portraits.
void AttachArmyPage(engine::GameObject& army) {
    engine::GameObject& slots = Require(army, "BoxTop/Slots");
    engine::GameObject& content = Require(army, "BoxBottom/Scroll/Content");
    engine::GameObject& offer = Require(content, "BoxUnlockNewArmy/Portraits");
    for (int i = 0; i < 8; ++i) {
        const auto type = static_cast<ArmyType>(i + 1);
        AddArmyPortrait(RequireChild(RequireChild(slots, i), 1), type);
        AddArmyPortrait(Require(RequireChild(content, i), "Head/Portrait"), type);
        AddArmyPortrait(RequireChild(offer, i), type);
    }
    content.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    auto* scroll = Require(army, "BoxBottom/Scroll").AddComponent<engine::ScrollRect>();
    scroll->content = &RequireComponent<engine::RectTransform>(content, "rect transform");
    scroll->horizontal = false;
}

/// The knight page: the four heroes' portraits, one shown at a time.
void AttachKnightPage(engine::GameObject& knight) {
    engine::GameObject& portraits = Require(knight, "BoxTop/BoxHero/Hero/Portraits");
    for (int i = 0; i < 4; ++i) AddHeroPortrait(RequireChild(portraits, i), i);
}

/// Developer aid (--dev-tools): no flow of the game opens the plain popup or the
/// confirmation dialog yet, so keys do, for checking them on screen and in scripts.
class PopupDevKeys : public engine::Behaviour {
public:
    static constexpr SDL_Scancode kOpenConfirm = SDL_SCANCODE_F2;  ///< question 0
    static constexpr SDL_Scancode kOpenEmpty = SDL_SCANCODE_F3;
    void Awake() override { engine::Input::Install(); }
    void Update() override {
        if (!GCtr::showTestButton) return;
        if (engine::Input::GetKeyDown(kOpenConfirm)) PConfirmCtr::Show(true, 0);
        if (engine::Input::GetKeyDown(kOpenEmpty)) PCtr::Show(true);
    }
};

/// Developer aid (--dev-tools): F4 shows the next language of the text table (after the
/// last, the first again), through the same switch as the settings popup's arrows, so
/// every screen can be looked at in every language.
class LanguageDevKey : public engine::Behaviour {
public:
    static constexpr SDL_Scancode kNextLanguage = SDL_SCANCODE_F4;
    void Awake() override { engine::Input::Install(); }
    void Update() override {
        if (!GCtr::showTestButton || !engine::Input::GetKeyDown(kNextLanguage)) return;
        const int languages = std::max(1, LocalizationCtr::numberOfLanguages);
        LocalizationCtr::SetLanguage((DTCtr::GS.IdLanguage + 1) % languages);
    }
};

}  // namespace

MainUi BuildMainUi(std::function<void()> fight) {
    RegisterInterfaceArt();
    RegisterRecruitArt();
    RegisterPageArt();
    RegisterStoreArt();
    RegisterTutorialArt();
    MainUi ui;
    ui.root = LoadSceneFile("main_ui.json");
    ui.gameCanvas = &Require(*ui.root, "UiGame");
    ui.popupCanvas = &Require(*ui.root, "UiPopup");
    DressHud(*ui.gameCanvas);
    ui.root->AddComponent<UiCtr>();
    UiCtr::Attach(*ui.gameCanvas);
    if (MCtr* m = MCtr::ins()) {
        m->uiGame = &RequireComponent<engine::Canvas>(*ui.gameCanvas, "canvas");
        m->uiPopup = &RequireComponent<engine::Canvas>(*ui.popupCanvas, "canvas");
    }
    AddPageFlash(Require(*ui.gameCanvas, "FxChangePage"));
    AttachPCtr(Require(*ui.popupCanvas, "PopupEmpty"));
    AttachPConfirm(Require(*ui.popupCanvas, "PopupConfirm"));
    AttachPRecruit(Require(*ui.popupCanvas, "PopupRecruit"));
    AttachPEndBattle(Require(*ui.popupCanvas, "PopupEndBattle"));
    AttachPEndBattleNotice(Require(*ui.popupCanvas, "PopupEndBattleNotice"));
    AttachPRewards(Require(*ui.popupCanvas, "PopupRewards"));
    AttachPQuichPacks(Require(*ui.popupCanvas, "PopupQuickPack"));
    AttachPReview(Require(*ui.popupCanvas, "PopupReview"));
    AttachPChangeLog(Require(*ui.popupCanvas, "PopupChangeLog"));
    // What the home screen owes the player is paid before the app leaves or quits.
    CoreHooks::settleHomeClaims = [] {
        PRewardsCtr::SettleClaim();
        if (UiCtr::ins()) UiCtr::PageManager().StorePage()._uiFreeGem().SettleClaim();
    };
    AttachPConsent(Require(*ui.popupCanvas, "PopupConsent"));
    AttachAdsOverlay(Require(*ui.root, "UiAdsOverlay"));
    CoreHooks::showConsentDialog = [] { PConsentCtr::Show(true); };
    CoreHooks::showReviewPopup = [] { PReviewCtr::Show(true); };
    CoreHooks::showQuickNotice = [](int id) { QuickNotiOnScreen::Show(id, 0); };
    // A prompt waits until the player is home with nothing open over the pages and no
    // guide under way.
    CoreHooks::isHomeIdle = [] {
        const bool guiding = BoxTutorialsNew::ins() && BoxTutorialsNew::_TutActInPopup().IsRunning();
        return !MainGamesCtr::_battleIsPlay && POPUP::OpenPopups().empty() && !guiding;
    };
    AttachPSetting(Require(*ui.popupCanvas, "PopupSetting"));
    ui.popupCanvas->AddComponent<PopupDevKeys>();
    ui.popupCanvas->AddComponent<LanguageDevKey>();

    // Every notice box shows its text as child 0.
    ui.notices = &Require(*ui.root, "UiNotices");
    if (ui.notices->childCount() == 0) ThrowMissing(*ui.notices, "has no notice boxes");
    for (engine::GameObject* box : ui.notices->children())
        RequireComponent<engine::Text>(RequireChild(*box, 0), "text as its child 0");
    ui.notices->AddComponent<QuickNotiOnScreen>();

    engine::GameObject& tutorials = Require(*ui.root, "UiTutorials");
    if (!BoxTutorialsNew::skipTutorials) tutorials.AddComponent<BoxTutorialsNew>()->Attach(*ui.root, tutorials);

    engine::GameObject& pages = Require(*ui.gameCanvas, "Pages");
    AttachArmyPage(Require(pages, "Army"));
    AttachKnightPage(Require(pages, "Knight"));
    GroupPageUis::BattlePages::playBattle = std::move(fight);
    return ui;
}

}  // namespace scene
