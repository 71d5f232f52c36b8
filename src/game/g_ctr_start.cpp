// GCtr: the start of the game, page unlocks, the main-screen layout, the string tables
// and the general resources.

#include "game/g_ctr.h"

#include "battle/main_games_ctr.h"
#include "core/l_ctr.h"
#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/vc_ctr.h"

namespace {

using Table = std::map<std::string, std::string>;

/// A table whose every key maps to itself.
Table SelfTable(std::initializer_list<const char*> keys) {
    Table t;
    for (const char* k : keys) t.emplace(k, k);
    return t;
}

/// The log line of a start-up step whose part of the game is not in this build yet.
void NotBuilt(const char* call, const char* what) {
    engine::Log().info("start game: {} ({}) is not part of this build yet", call, what);
}

GENERAL_SOURCES& DefaultSources() {
    static GENERAL_SOURCES sources;
    return sources;
}

}  // namespace

const Table GCtr::strTag = SelfTable({"Player", "Enemie", "Allies", "PosSpawnAlliesType1", "PosSpawnAlliesType2",
                                      "PosSpawnAlliesType3", "Wall"});
const Table GCtr::strCommons = SelfTable({"ID: {0}", "ver: {0}", "atk", "{0} {1}-{2}", "{0} {1}", "{0}s", "lv.{0}",
                                          "{0}/{1}", "+{0}", "Stage{0}", "{0}%"});
const Table GCtr::strNameAnims = SelfTable({"show", "hiden", "idle"});
const Table GCtr::strNameSpines =
    SelfTable({"idle", "walk", "move", "run", "attack", "attack2", "skill", "cazy", "hit", "die"});

GENERAL_SOURCES& GCtr::generalSources() { return ins_ ? ins_->_generalSources : DefaultSources(); }

void GCtr::Awake() {
    ins_ = this;
    Initialize();
}

void GCtr::OnDestroy() {
    if (ins_ != this) return;
    ins_ = nullptr;
    DataHooks::checkUnlockFunctions = nullptr;
}

void GCtr::Initialize() {
    // The phone's vibration service needs no set-up here: the engine's haptics open the
    // device on first use.
    _generalSources.Ini();
    DataHooks::checkUnlockFunctions = [](bool forceUlock) { GCtr::CheckUnlockFunctions(forceUlock); };
}

void GCtr::Start() {
    if (!_btnTestNoti) return;
    _btnTestNoti->gameObject().SetActive(showTestButton);
    if (!showTestButton) return;
    _btnTestNoti->onClick.Add([] {
        auto& heroes = DataRoots::GD().KnightPage.HeroManager;
        if (auto* hero = heroes.GetHero(heroes.IdHeroUse)) hero->Level.SetAddExp(kTestButtonExp);
    });
}

void GCtr::ResetStatics() {
    ins_ = nullptr;
    showTestButton = false;
    autoRecruit = false;
    iniTutorials = nullptr;
    showSetting = nullptr;
    resetData = nullptr;
    flyTargets_.clear();  // the objects go with the world
    barCoin_.Reset();
    barGold_.Reset();
    barGem_.Reset();
    DefaultSources() = GENERAL_SOURCES{};
}

void GCtr::StartGame() {
    MCtr::ShowProcessedPanel(false);
    if (ins_ && ins_->_isReset) {
        if (resetData) resetData();
        else NotBuilt("PSettingCtr.BtReset", "settings popup reset");
        return;
    }
    DataRoots::GD().Ini();
    CheckUnlockFunctions(false);
    MainGamesCtr::Ini();
    MCtr::isPlayGame = true;
    UiCtr::Ini();
    DataRoots::GD().Tutorial.Ini();
    if (iniTutorials) iniTutorials();
    else NotBuilt("BoxTutorialsNew.Ini", "tutorials");
    MCtr::StartSystemTime();
    SetLoadUi();
}

void GCtr::CheckUnlockFunctions(bool forceUlock) {
    auto& gd = DataRoots::GD();
    gd.StorePage.CheckSetUnlock(forceUlock);
    gd.ArmyPage.CheckSetUnlock(forceUlock);
    gd.KnightPage.CheckSetUnlock(forceUlock);
}

GCtr::LoadUiLayout GCtr::LayoutFor(float cm) {
    if (cm == 0.0f) return {-257.0f, 801.78f, 1534.9f, 1288.0f, 901.17f, 1371.3f};
    return {-188.0f, 741.35f, 1178.7f, 1012.0f, 750.16f, 1105.64f};
}

void GCtr::SetLoadUi() {
    // The game's interface canvas stays in screen space: the event system routes the
    // pointer to screen-space canvases only, and the home screen must answer taps.
    const LoadUiLayout layout = LayoutFor(LCtr::CM);
    if (UiCtr::ins()) UiCtr::UiTop().SetPosY(layout.topBarPosY);
    engine::Log().info(
        "start game: main-screen layout for CM {} (top bar y {}, army boxes {} / {}, stage box y {}, knight boxes "
        "{} / {}); the pages keep the places of their scene files",
        LCtr::CM, layout.topBarPosY, layout.armyTopHeight, layout.armyBottomHeight, layout.battleStagePosY,
        layout.knightTopHeight, layout.knightBottomHeight);
    vcCtr::Ini();
}

void GCtr::BtShowSetting() {
    if (!MCtr::CheckGameIsActive()) return;
    if (showSetting) showSetting();
    else NotBuilt("PSettingCtr.Show", "settings popup");
    AudioCtr::Plays(SOUND::click, 1.0f);
}

void GCtr::SetShowUi(engine::CanvasGroup& canvasGroup, bool isShow) {
    canvasGroup.alpha = isShow ? 1.0f : 0.0f;
    canvasGroup.interactable = isShow;
    canvasGroup.blocksRaycasts = isShow;
}
