/*
 * Creates, wires and starts the whole interface: pages, tab bar, top bar and bottom bar. The order
 * is constructor, Attach, then Ini, which ends on the battle tab or, for a first game, in a
 * running battle. The four managers are static and shared by all callers, so they outlive the
 * controller object until ResetStatics or a new controller replaces them.
 */
#include "ui/battle/ui_ctr.h"

#include "battle/battle_hooks.h"
#include "battle/main_games_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/log.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_recruit_ctr.h"

UiCtr::UiCtr() {
    ins_ = this;
    pageManager_ = std::make_unique<::PageManager>();
    tabManager_ = std::make_unique<::TabManager>();
    uiTop_ = std::make_unique<::UI_TOP>();
    uiBottom_ = std::make_unique<::UI_BOTTOM>();
}

UiCtr::~UiCtr() {
    // A newer controller may already have taken ins_; destroying the older one must not clear it.
    if (ins_ == this) ins_ = nullptr;
}

void UiCtr::Attach(engine::GameObject& gameCanvas) {
    if (!ins_) throw scene::SceneFileError("the interface controller is not created");
    engine::GameObject& pages = scene::Require(gameCanvas, "Pages");
    pageManager_->Attach(pages, scene::Require(gameCanvas, "FxChangePage"));
    tabManager_->SetBox(scene::Require(gameCanvas, "TabBar"));
    ins_->_boxTop = &scene::Require(gameCanvas, "BoxTop");
    ins_->_boxBottom = &scene::Require(gameCanvas, "BoxBottom");
    uiTop_->Attach(scene::Require(*ins_->_boxTop, "UiTop"));
    uiBottom_->Attach(scene::Require(*ins_->_boxBottom, "UiBottom"));
}

void UiCtr::Ini() {
    if (!ins_) {
        engine::Log().error("the interface is missing: no home screen");
        return;
    }
    uiTop_->Ini();
    uiBottom_->Ini();
    // The tab buttons must exist before the page manager's Ini, which lights their red dots
    // through the slot set below.
    tabManager_->Ini();
    // The data and the battle reach the tab bar through their slots; the red dots first,
    // as the pages' Ini puts their tabs' dots up.
    DataHooks::showTabRedDot = [](int tabIndex, bool show) {
        auto& tabs = tabManager_->btTabs();
        // This slot counts tabs from 0, while setTab below takes TabType values: the battle tab is
        // 2 here and 3 there.
        if (tabIndex >= 0 && tabIndex < static_cast<int>(tabs.size())) tabs[static_cast<size_t>(tabIndex)].SetShowRedNoti(show);
    };
    pageManager_->Ini();
    DataHooks::refreshTabLocks = [] { tabManager_->BtTabSetUiUnlocks(); };
    BattleHooks::setTab = [](int tabType) {
        if (tabType < 0 || tabType > static_cast<int>(TabType::DungeonTab)) return;
        tabManager_->BtSetChangeTab(static_cast<TabType>(tabType));
    };
    auto& gd = DataRoots::GD();
    // Chosen in the first game too, so the tab and its page are set before the battle starts.
    tabManager_->BtSetChangeTab(TabType::BattleTab);
    if (!gd.Tutorial.ActFirstGame.TutFirstGame) {
        AudioCtr::PlayBgrMusic(MUSIC::BgrHome);
        return;
    }
    // A new player's game opens straight into a battle, with a few swordsmen already
    // there; the tutorial starts its first wave.
    MainGamesCtr::PlayBattle();
    // PlayBattle may leave no battle running; then no units are placed and the tutorial does not
    // start.
    if (!MainGamesCtr::_battleIsPlay) return;
    for (int i = 0; i < kFirstGameSwordsmen; ++i) PRecruitCtr::SetSpawnAllies(ArmyType::Swordman);
    // Comes after PlayBattle, so the parts are hidden last; the joystick is not among them and
    // stays usable.
    SetShowFirstGameParts(false);
    if (startFirstGameTutorial) startFirstGameTutorial();
}

void UiCtr::SetShowFirstGameParts(bool isShow) {
    if (!uiTop_ || !uiBottom_) return;
    uiTop_->StageBars().SetShow(isShow);
    uiBottom_->BtRally().SetShow(isShow);
    uiBottom_->BtSkill().SetShow(isShow);
    uiTop_->SetShowBtSetting(isShow);
}

// The hooks set in Ini are not cleared here, and their lambdas use these managers, so they must
// not be called until a new interface is set up.
void UiCtr::ResetStatics() {
    ins_ = nullptr;
    pageManager_.reset();
    tabManager_.reset();
    uiTop_.reset();
    uiBottom_.reset();
    startFirstGameTutorial = nullptr;
}
