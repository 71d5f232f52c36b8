/*
 * Returns the static state of the game's controllers, hooks and services to its starting values by
 * calling their resets one after another. It holds no state of its own, and each class decides
 * what its reset covers. The calls form one straight run without conditions, so an exception from
 * one of them would leave the later ones undone.
 */
#include "game/game_statics.h"

#include "battle/battle_hooks.h"
#include "battle/chars/hero/hero_buttons.h"
#include "battle/chars/hero/hero_skill_state.h"
#include "battle/chars/hero/rally_state.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/ad_service.h"
#include "core/purchase_service.h"
#include "core/store_listing.h"
#include "core/analytics_ctr.h"
#include "core/app_review_ctr.h"
#include "core/gdpr_ctr.h"
#include "core/plugin_managers_ctr.h"
#include "core/core_hooks.h"
#include "core/device_clock.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_recruit_ctr.h"
#include "ui/battle/p_end_battle_ctr.h"
#include "ui/battle/p_end_battle_notice_ad.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/vc_ctr.h"
#include "ui/feedback/fx_text_ctr.h"
#include "ui/feedback/screen_scroll_ctr.h"
#include "ui/feedback/text_fx.h"
#include "engine/device/open_url.h"
#include "ui/pages/battle_pages.h"
#include "ui/popups/p_change_log_ctr.h"
#include "ui/popups/p_confirm_ctr.h"
#include "ui/popups/p_quich_packs_ctr.h"
#include "ui/popups/p_review_ctr.h"
#include "ui/popups/p_rewards_ctr.h"
#include "ui/popups/p_setting_ctr.h"
#include "ui/tutorials/box_tutorials_new.h"
#include "ui/popups/p_ctr.h"
#include "ui/popups/house_video_ctr.h"
#include "ui/popups/p_consent_ctr.h"
#include "ui/popups/popup.h"
#include "ui/feedback/quick_noti_on_screen.h"

// Static pointers are dropped here while the objects behind them may still exist. GCtr shows the
// effect: ins_ stays null until the next Awake, so a GCtr that outlives this call is no longer
// found by generalSources().
void ResetGameStatics() {
    LCtr::ResetStatics();
    LocalizationCtr::ResetStatics();
    FScript::ResetStatics();  // the shuffle's source follows the run seed
    PoolManagersCtr::ResetStatics();
    // Also renews the fallback GENERAL_SOURCES used while no GCtr is registered. Its running
    // counter goes back to 0, so the next GetNumberCount gives 1 instead of going on from the last
    // run.
    GCtr::ResetStatics();
    AudioCtr::ResetStatics();
    vcCtr::ResetStatics();
    // GCtr::ResetStatics does not touch the unlock callback that GCtr::Initialize stores in
    // DataHooks. A GCtr destroyed later does not clear it either, because OnDestroy returns early
    // once ins_ is null.
    DataHooks::Reset();
    DataRoots::Reset();
    DTCtr::ResetStatics();
    MCtr::ResetStatics();
    PlayfabCtr::ResetStatics();
    CoreHooks::Reset();
    DeviceClock::Reset();
    MainGamesCtr::ResetStatics();
    PlayerCtr::ResetStatics();
    HeroSkillState::ResetStatics();
    HeroButtons::ResetStatics();
    RallyState::ResetStatics();
    BattleHooks::Reset();
    POPUP::ResetStatics();
    PCtr::ResetStatics();
    PConfirmCtr::ResetStatics();
    PSettingCtr::ResetStatics();
    PRecruitCtr::ResetStatics();
    PEndBattleCtr::ResetStatics();
    PEndBattleNoticeAd::ResetStatics();
    AdService::ResetStatics();
    PluginManagersCtr::ResetStatics();
    AnalyticsCtr::ResetStatics();
    GdprCtr::ResetStatics();
    NotiManager_Android::ResetStatics();
    AppReviewCtr::ResetStatics();
    HouseVideoCtr::ResetStatics();
    PConsentCtr::ResetStatics();
    ScreenScrollCtr::ResetStatics();
    UiCtr::ResetStatics();
    TextFX::ResetStatics();
    FxTextCtr::ResetStatics();
    QuickNotiOnScreen::ResetStatics();
    PRewardsCtr::ResetStatics();
    PQuichPacksCtr::ResetStatics();
    PReviewCtr::ResetStatics();
    PChangeLogCtr::ResetStatics();
    PurchaseService::ResetStatics();
    StoreListing::Reset();
    // The opener and playBattle are set to null directly, so neither keeps a value from the
    // previous run.
    engine::OpenUrl::SetOpener(nullptr);
    GroupPageUis::BattlePages::playBattle = nullptr;
    BoxTutorialsNew::ResetStatics();
}
