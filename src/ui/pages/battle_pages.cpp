/*
 * Draws the stage browser, the wave gifts and the pack shortcuts, and turns clicks into calls on
 * the progress data, the pack popup or the battle start. The constructors look up the scene parts
 * and throw when one is absent, so later methods use the pointers unchecked. Ini then binds the
 * clicks, and SetUi redraws the stage box from Stages(), which is asked again on each redraw
 * because no stage state is kept here. The pack buttons take their own path: CheckUnlock refreshes
 * them, and so does a global hook held from Ini until the destructor.
 */
#include "ui/pages/battle_pages.h"

#include <algorithm>

#include "battle/main_games_ctr.h"
#include "core/localization_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/quick_noti_on_screen.h"
#include "ui/pages/page_parts.h"
#include "ui/popups/p_quich_packs_ctr.h"

namespace GroupPageUis {

namespace battle_page {

using parts::ButtonAt;
using parts::ImageAt;
using parts::TextAt;

GroupPageDatas::BattlePages::StageManager& Stages() { return DataRoots::GD().BattlePage.Stages; }

/// The stage shown, kept to the indices the page has art and texts for.
int ShownIndex() { return std::clamp(Stages().StageCurrent, 0, BattlePages::kStageIndices - 1); }

}  // namespace battle_page

using namespace battle_page;

// ---- the stage box ------------------------------------------------------------------

BattlePages::BoxStage::BoxStage(engine::GameObject& box)
    : _box(&scene::RequireComponent<engine::RectTransform>(box, "rect transform")),
      _txStage(&TextAt(scene::Require(box, "TxStage"))),
      _txNameStage(&TextAt(scene::Require(box, "TxNameStage"))),
      _txDesStage(&TextAt(scene::Require(box, "TxDesStage"))),
      _iconStage(&ImageAt(scene::Require(box, "IconStage"))),
      _boxTxComingSon(&scene::Require(box, "BoxTxComingSon")),
      _btLeftArrow(&ButtonAt(scene::Require(box, "BtLeftArrow"))),
      _btRightArrow(&ButtonAt(scene::Require(box, "BtRightArrow"))),
      _btFifght(&ButtonAt(scene::Require(box, "BtFight"))) {
    engine::GameObject& points = scene::Require(box, "BoxPointRewards");
    for (int i = 0; i < kRewardPoints; ++i) {
        engine::GameObject& point = scene::RequireChild(points, i);
        _btPointRewards[static_cast<size_t>(i)] = &ButtonAt(point);
        // These two lookups only probe the scene. SetUiBoxPointReward fetches the same children
        // again on each refresh, so a point without them fails here, at construction, and not in
        // the middle of a redraw.
        ImageAt(scene::RequireChild(point, 0));
        scene::RequireChild(point, 2);
    }
    // One entry per index, the coming-soon place included, so the 0 to 5 that ShownIndex returns
    // always fits these lists. Index 5 gets "stage/thumb_5".
    for (int i = 0; i < kStageIndices; ++i) {
        _spThumbnailStage.push_back(std::string("stage/thumb_").append(std::to_string(i)));
        // Every stage shares one name and one description.
        _nameStage.emplace_back("tx21");
        _desStage.emplace_back("tx22");
    }
}

// The handlers capture this, so the box must keep its address while its buttons live; the page
// holds it through a unique_ptr.
void BattlePages::BoxStage::Ini() {
    _btLeftArrow->onClick.Add([this] { BtChangeStage(true); });
    _btRightArrow->onClick.Add([this] { BtChangeStage(false); });
    _btFifght->onClick.Add([this] { BtFight(); });
    // The index is captured by value: each button keeps its own wave number after the loop has
    // ended.
    for (int i = 0; i < kRewardPoints; ++i)
        _btPointRewards[static_cast<size_t>(i)]->onClick.Add([this, i] { BtClaimReward(i); });
}

void BattlePages::BoxStage::SetUi() {
    SetUiBtArrow();
    SetUiBoxText();
    SetUiBoxPointReward();
}

void BattlePages::BoxStage::SetPosY(float y) { _box->anchoredPosition = {_box->anchoredPosition.x, y}; }

void BattlePages::BoxStage::SetUiBtArrow() {
    const auto& stages = Stages();
    // The arrows compare the raw StageCurrent, not the clamped index. With StageBest 2, stage 0
    // shows only the right arrow, stage 1 both and stage 2 only the left.
    _btLeftArrow->gameObject().SetActive(stages.StageCurrent != 0);
    _btRightArrow->gameObject().SetActive(stages.StageCurrent != stages.StageBest);
}

void BattlePages::BoxStage::SetUiBoxText() {
    const int s = ShownIndex();
    // Indices count from 0 and the caption from 1, so index 0 reads as stage 1.
    _txStage->text = LocalizationCtr::Format(GCtr::strCommons.at("{0} {1}"), LocalizationCtr::GetText("tx2"), s + 1);
    _txNameStage->text = LocalizationCtr::GetText(_nameStage[static_cast<size_t>(s)]);
    _txDesStage->text = LocalizationCtr::GetText(_desStage[static_cast<size_t>(s)]);
    parts::SetIcon(*_iconStage, _spThumbnailStage[static_cast<size_t>(s)]);
    _boxTxComingSon->SetActive(Stages().IsComingSoon());
}

void BattlePages::BoxStage::SetUiBoxPointReward() {
    const auto& stages = Stages();
    for (int i = 0; i < kRewardPoints; ++i) {
        engine::Button& point = *_btPointRewards[static_cast<size_t>(i)];
        const bool reached = stages.IsPassWaveCheck(i);
        // A reached wave whose gift cannot be claimed keeps the reached image, but its button is
        // disabled and its marker hidden.
        const bool claimable = reached && stages.IsCanClaimGift(i);
        ImageAt(scene::RequireChild(point.gameObject(), 0)).sprite = _spPointReward[reached ? 1 : 0];
        point.interactable = claimable;
        scene::RequireChild(point.gameObject(), 2).SetActive(claimable);
    }
}

void BattlePages::BoxStage::BtChangeStage(bool isPrevious) {
    Stages().SetChangeStage(isPrevious);
    // A new stage can change the arrows, the texts and the gift points alike, so the whole box is
    // redrawn.
    SetUi();
    AudioCtr::Plays(SOUND::click, 1.0f);
}

void BattlePages::BoxStage::BtClaimReward(int idWave) {
    Stages().SetClaimGift(idWave);
    SetUiBoxPointReward();
    AudioCtr::Plays(SOUND::click, 1.0f);
}

void BattlePages::BoxStage::BtFight() {
    if (Stages().IsComingSoon()) {
        QuickNotiOnScreen::Show(kNotiComingSoon, 0);
        return;
    }
    // An injected start takes precedence. The test is needed because calling an empty
    // std::function throws.
    if (playBattle) playBattle();
    else MainGamesCtr::PlayBattle();
}

// ---- the page -----------------------------------------------------------------------

BattlePages::BattlePages(engine::GameObject& box) : PageOrigin(&box, &scene::Require(box, "BoxUnlock")) {
    _boxStage = std::make_unique<BoxStage>(scene::Require(box, "BoxStage"));
    engine::GameObject& packs = scene::Require(box, "BoxPacks");
    _btRemoveAd = &ButtonAt(scene::Require(packs, "BtRemoveAd"));
    _btStarterPack = &ButtonAt(scene::Require(packs, "BtStarterPack"));
    _btExpertPack = &ButtonAt(scene::Require(packs, "BtExpertPack"));
}

// The hook's lambda holds this page's address, so it must be gone before the page is.
BattlePages::~BattlePages() { DataHooks::refreshBattlePackButtons = nullptr; }

void BattlePages::Ini() {
    DataRoots::GD().BattlePage.CheckShowRedNoti(false);
    _btRemoveAd->onClick.Add([] { PQuichPacksCtr::Show(true, PackType::UnstoppablePack); });
    _btStarterPack->onClick.Add([] { PQuichPacksCtr::Show(true, PackType::StarterPack); });
    _btExpertPack->onClick.Add([] { PQuichPacksCtr::Show(true, PackType::ExpertPack); });
    _boxStage->Ini();
    DataHooks::refreshBattlePackButtons = [this] { CheckShowBtPacks(); };
}

void BattlePages::CheckUnlock() {
    const bool locked = !DataRoots::GD().BattlePage.IsUnlock;
    _boxUnlock->SetActive(locked);
    // Behind the lock cover the pack buttons are not refreshed and keep their last state.
    if (!locked) CheckShowBtPacks();
}

// Each pack's button hides once that pack is owned. With the store open and nothing owned, the
// first two show; buying Starter swaps its button for Expert's, so those two are never visible
// together.
void BattlePages::CheckShowBtPacks() {
    const auto& store = DataRoots::GD().StorePage;
    const bool open = store.IsUnlock;
    _btRemoveAd->gameObject().SetActive(open && !store.UnstoppablePack.IsUnlock);
    _btStarterPack->gameObject().SetActive(open && !store.StarterPack.IsUnlock);
    _btExpertPack->gameObject().SetActive(open && !store.ExpertPack.IsUnlock && store.StarterPack.IsUnlock);
}

void BattlePages::SetUi() { _boxStage->SetUi(); }

}  // namespace GroupPageUis
