/*
 * Shows the hero being browsed, with stats, level, portrait and either upgrades or a skill
 * description, and forwards purchases, choices and upgrades to the hero data. The constructor only
 * finds the two outer boxes; Ini builds their contents, hands them the button faces and installs
 * the refresh hook. The click handlers do not redraw: they change the hero data and rely on
 * DataHooks::refreshKnightPage to bring control back to SetUi. The hero browsed (GetHeroSelect)
 * and the hero in use (IdHeroUse) are separate values, and the page draws the browsed one.
 */
#include "ui/pages/knight_pages.h"

#include <algorithm>
#include <string>

#include "core/localization_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/log.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/quick_noti_on_screen.h"
#include "ui/pages/page_parts.h"

namespace GroupPageUis {

namespace {

using Heros = KnightPages::Heros;
using parts::ButtonAt;
using parts::ImageAt;
using parts::kDigits;
using parts::kNotiGems;
using parts::kNotiUpgrade;
using parts::SetIcon;
using parts::TextAt;
constexpr int kCurvePower = 0;   ///< attack and health grow with their power term
constexpr int kCurveLinear = 1;  ///< defence is shown on its linear curve
constexpr int kShowPercent = 1;  ///< an upgrade item that shows a percentage (the skill)
constexpr int kShowNumber = 0;

KnightPages::HeroManagers& Heroes() { return DataRoots::GD().KnightPage.HeroManager; }

// The format text is itself the key under which the string is looked up.
std::string Common(const char* format) { return GCtr::strCommons.at(format); }

// Returns a reference, so the fallback has to be static to outlive the call. An index outside the
// list gives the empty name: with 3 icons, hero 3 or -1 does.
const std::string& SkillIcon(const std::vector<std::string>& icons, int hero) {
    static const std::string none;
    return hero >= 0 && hero < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(hero)] : none;
}

}  // namespace

// ---- the stats box ------------------------------------------------------------------

KnightPages::BoxTop::BoxIndex::ItemUi::ItemUi(engine::GameObject& box) : _txValue(&TextAt(scene::RequireChild(box, 1))) {}

// The rows here run skill, attack, health, defence. The upgrade box below has the skill last, so
// child indices cannot be carried from one to the other.
KnightPages::BoxTop::BoxIndex::BoxIndex(engine::GameObject& box)
    : _skill(scene::RequireChild(box, 0)),
      _attack(scene::RequireChild(box, 1)),
      _health(scene::RequireChild(box, 2)),
      _defence(scene::RequireChild(box, 3)) {
    // The skill row holds more than the value its ItemUi finds: the skill's name and, nested in
    // its first child, the icon.
    engine::GameObject& skill = scene::RequireChild(box, 0);
    _txNameDesSkill = &TextAt(scene::RequireChild(skill, 3));
    _iconSkill = &ImageAt(scene::RequireChild(scene::RequireChild(skill, 0), 0));
}

void KnightPages::BoxTop::BoxIndex::SetUi() {
    const int i = Heroes().GetHeroSelect();
    const Heros* h = Heroes().GetHeroCurrent();
    // Without a current hero the old texts stay. The check must come before i is used as an index
    // into the name ids.
    if (!h) return;
    _txNameDesSkill->text = LocalizationCtr::GetText(_idNameSkill[static_cast<size_t>(i)]);
    SetIcon(*_iconSkill, SkillIcon(GCtr::generalSources().sprIconSkillSmall, i));
    _skill._txValue->text = LocalizationCtr::Format(Common("{0}%"), h->Skill.GetValue());
    // The curve passed here must match the one given to GetValueNext in BoxUpgrades::SetUi, or the
    // current and next values would not belong to the same scale.
    _attack._txValue->text = FScript::FormatNumber(h->Attack.GetValue(kCurvePower), kDigits);
    _health._txValue->text = FScript::FormatNumber(h->Health.GetValue(kCurvePower), kDigits);
    _defence._txValue->text = FScript::FormatNumber(h->Defence.GetValue(kCurveLinear), kDigits);
}

// ---- the hero box -------------------------------------------------------------------

KnightPages::BoxTop::BoxHero::BoxHero(engine::GameObject& box) {
    engine::GameObject& level = scene::RequireChild(box, 0);
    engine::GameObject& hero = scene::RequireChild(box, 1);
    _txNameHero = &TextAt(scene::RequireChild(level, 0));
    _expValue = &scene::RequireComponent<engine::RectTransform>(scene::RequireChild(level, 2), "rect transform");
    _txLevel = &TextAt(scene::RequireChild(level, 3));
    _boxSpineChar = &scene::RequireChild(hero, 1);
    // SetUi walks kHeroCount children on each refresh, so a short portrait list is refused here,
    // once.
    if (_boxSpineChar->childCount() < kHeroCount)
        scene::ThrowMissing(*_boxSpineChar, "has fewer than one portrait per hero");
    _btLeftArrow = &ButtonAt(scene::RequireChild(hero, 2));
    _btRightArrow = &ButtonAt(scene::RequireChild(hero, 3));
    _txCount = &TextAt(scene::RequireChild(scene::RequireChild(hero, 4), 0));
    engine::GameObject& buy = scene::RequireChild(hero, 5);
    _btBuy = &ButtonAt(buy);
    // Only a probe: SetUi dereferences this button's image without a null check.
    ImageAt(buy);
    _txPrice = &TextAt(scene::RequireChild(buy, 0));
    _btUse = &ButtonAt(scene::RequireChild(hero, 6));
    _obUsing = &scene::RequireChild(hero, 7);
    // The full-size bar is remembered before anything scales it. SetUi works from this base;
    // scaling the current size would shrink the bar further at each refresh.
    _szExpBase = _expValue->sizeDelta;
    _szExp = _szExpBase;
    _btLeftArrow->onClick.Add([this] { BtLeftArrow(); });
    _btRightArrow->onClick.Add([this] { BtRightArrow(); });
    _btBuy->onClick.Add([this] { BtBuy(); });
    _btUse->onClick.Add([this] { BtUse(); });
}

void KnightPages::BoxTop::BoxHero::SetUi() {
    auto& hm = Heroes();
    const int i = hm.GetHeroSelect();
    const Heros* h = hm.GetHeroCurrent();
    if (!h) return;

    _txNameHero->text = _strNameHero[static_cast<size_t>(i)];
    // An experience base of 0 (a broken configuration) shows an empty bar.
    const float fill = h->Level.GetExpMax() > 0.0f ? std::clamp(h->Level.GetExpValue(), 0.0f, 1.0f) : 0.0f;
    // Only the width follows the experience. With a base width of 200, a fill of 0.25 gives 50,
    // and a later 0.5 gives 100.
    _szExp = {_szExpBase.x * fill, _szExpBase.y};
    _expValue->sizeDelta = _szExp;
    // Levels are stored from 0 and shown from 1: a stored 4 reads as 5.
    _txLevel->text = LocalizationCtr::Format(Common("lv.{0}"), h->Level.Level + 1);

    for (int k = 0; k < kHeroCount; ++k) scene::RequireChild(*_boxSpineChar, k).SetActive(k == i);
    // GetHeroUnlockMax is an index, not a count, hence the + 1 on both sides. Index 1 with a
    // maximum of 3 gives 2 and 4. The same maximum hides the right arrow below.
    _txCount->text = LocalizationCtr::Format(Common("{0}/{1}"), i + 1, hm.GetHeroUnlockMax() + 1);

    _btLeftArrow->gameObject().SetActive(i != 0);
    _btRightArrow->gameObject().SetActive(i != hm.GetHeroUnlockMax());

    // Exactly one of buy, use and the in-use marker is left visible: an owned hero gets one of the
    // last two, any other hero the buy button. The early return also skips the price, which
    // matters only for a hero not yet owned.
    if (h->GetIsUnlock()) {
        _btBuy->gameObject().SetActive(false);
        const bool notInUse = hm.GetIsNotUse();
        _btUse->gameObject().SetActive(notInUse);
        _obUsing->SetActive(!notInUse);
        return;
    }
    _btBuy->gameObject().SetActive(true);
    _btUse->gameObject().SetActive(false);
    _obUsing->SetActive(false);
    _txPrice->text = FScript::FormatNumber(h->GetGemCostToUnlock(), kDigits);
    // The face table is set by Ini after construction, so it may still be null. Face 0 does not
    // disable the button; a press without enough gems still reaches BtBuy, which answers with a
    // notice.
    if (_sprBtBuy) _btBuy->gameObject().GetComponent<engine::Image>()->sprite = (*_sprBtBuy)[h->GetIsEnougGem() ? 1 : 0];
}

void KnightPages::BoxTop::BoxHero::BtLeftArrow() {
    Heroes().SetChangeHero(true);
    AudioCtr::Plays(SOUND::click, 1.0f);
}

void KnightPages::BoxTop::BoxHero::BtRightArrow() {
    Heroes().SetChangeHero(false);
    AudioCtr::Plays(SOUND::click, 1.0f);
}

// The outcome is read from the hero's state, not from SetBuy: ownership is noted before the call
// and compared after it. A hero that was owned already gives neither sound nor notice.
void KnightPages::BoxTop::BoxHero::BtBuy() {
    auto& hm = Heroes();
    const Heros* h = hm.GetHeroCurrent();
    if (!h) return;
    const bool owned = h->GetIsUnlock();
    hm.SetBuy();
    // The buy sound only for a hero that was bought; a refused purchase says why.
    if (!owned && h->GetIsUnlock()) AudioCtr::Plays(SOUND::btBuy, 1.0f);
    else if (!owned) QuickNotiOnScreen::Show(kNotiGems, 0);
}

// GetIsNotUse is asked after SetUse, so it tells the result of the press. Pressing for a hero
// already in use therefore clicks too.
void KnightPages::BoxTop::BoxHero::BtUse() {
    auto& hm = Heroes();
    hm.SetUse();
    // A hero that cannot be chosen (not owned) is not chosen with a click either.
    if (!hm.GetIsNotUse()) AudioCtr::Plays(SOUND::click, 1.0f);
}

KnightPages::BoxTop::BoxTop(engine::RectTransform& box) : _box(&box) {
    boxIndex_ = std::make_unique<BoxIndex>(scene::RequireChild(box.gameObject(), 0));
    boxHero_ = std::make_unique<BoxHero>(scene::RequireChild(box.gameObject(), 1));
}

// Axis 1 is the vertical one; the width stays as it is.
void KnightPages::BoxTop::SetSizeY(float szY) { _box->SetSizeWithCurrentAnchors(1, szY); }

// ---- the upgrades -------------------------------------------------------------------

KnightPages::BoxBottom::BoxUpgrades::ItemUi::ItemUi(engine::GameObject& box) {
    engine::GameObject& icon = scene::RequireChild(box, 0);
    engine::GameObject& upgrade = scene::RequireChild(box, 2);
    _icon = &ImageAt(icon);
    _txPoint = &TextAt(scene::RequireChild(icon, 1));
    _txValue = &TextAt(scene::RequireChild(upgrade, 0));
    engine::GameObject& bt = scene::RequireChild(upgrade, 1);
    _btUpgrade = &ButtonAt(bt);
    // Checked now because SetUi writes to this image without testing for null.
    ImageAt(bt);
    _txPrice = &TextAt(scene::RequireChild(bt, 0));
    // The handler captures this item's address, so an item must not be copied or moved once built.
    // The four items are direct members of BoxUpgrades, which a unique_ptr keeps in place.
    _btUpgrade->onClick.Add([this] { BtUpgrade(); });
}

void KnightPages::BoxBottom::BoxUpgrades::ItemUi::SetUi(std::function<bool()> funcUpgrade, int getPoint,
                                                        bool canUpgrade, float value, float price, int tp, int hero) {
    // The action is replaced at each refresh, together with the numbers shown. The value that
    // callers pass in is the one after the upgrade; the stats box shows the current one.
    _funcUpgrade = std::move(funcUpgrade);
    // The data's own check: points, gold and the stat's maximum level.
    if (_sprBtUpgrade) _btUpgrade->gameObject().GetComponent<engine::Image>()->sprite = (*_sprBtUpgrade)[canUpgrade ? 1 : 0];
    _btUpgrade->interactable = canUpgrade;
    // Only the skill item changes its icon with the hero. The other three keep the one from the
    // scene, and for them the hero argument goes unused.
    if (tp == kShowPercent) {
        _txValue->text = LocalizationCtr::Format(Common("{0}%"), value);
        SetIcon(*_icon, SkillIcon(GCtr::generalSources().sprIconSkillBig, hero));
    } else {
        _txValue->text = FScript::FormatNumber(value, kDigits);
    }
    _txPoint->text = std::to_string(getPoint);
    _txPrice->text = FScript::FormatNumber(price, kDigits);
}

void KnightPages::BoxBottom::BoxUpgrades::ItemUi::BtUpgrade() {
    // No action exists before the first SetUi, and calling an empty std::function would throw.
    if (!_funcUpgrade) return;
    // The upgrade refreshes the page, which gives this item a new action: run a copy.
    const auto action = _funcUpgrade;
    if (action()) AudioCtr::Plays(SOUND::btUpgrade, 1.0f);
    else QuickNotiOnScreen::Show(kNotiUpgrade, 0);
}

// The four items and the description object share one parent, child 0 of the box, with the skill
// at index 3 after attack, health and defence.
KnightPages::BoxBottom::BoxUpgrades::BoxUpgrades(engine::GameObject& box)
    : _box(&box),
      _skill(scene::RequireChild(scene::RequireChild(box, 0), 3)),
      _attack(scene::RequireChild(scene::RequireChild(box, 0), 0)),
      _health(scene::RequireChild(scene::RequireChild(box, 0), 1)),
      _defence(scene::RequireChild(scene::RequireChild(box, 0), 2)),
      _obDes(&scene::RequireChild(scene::RequireChild(box, 0), 4)) {}

namespace {

/// The upgrade of one stat record of the hero browsed when it runs.
template <class Record>
std::function<bool()> UpgradeOf(Record Heros::*record) {
    // Only the pointer to member is captured, not a hero: the hero is looked up at the press, so
    // no hero pointer is kept between refreshes. The template lets the same code serve all four
    // stat records, whatever their types.
    return [record] {
        Heros* h = Heroes().GetHeroCurrent();
        if (!h) return false;
        Record& r = h->*record;
        // Success is measured by the level. Going from 4 to 5 returns true; a refused upgrade
        // leaves 4 and returns false, which makes BtUpgrade show its notice.
        const int before = r.Level;
        r.SetUpgrade();
        return r.Level > before;
    };
}

}  // namespace

void KnightPages::BoxBottom::BoxUpgrades::SetUi() {
    auto& hm = Heroes();
    const int i = hm.GetHeroSelect();
    const Heros* h = hm.GetHeroCurrent();
    // The null test comes first, so a missing hero counts as not owned and hides the box.
    // Everything below the return can then use h freely.
    const bool owned = h && h->GetIsUnlock();
    _box->SetActive(owned);
    if (!owned) return;
    const auto& s = h->Skill;
    // Price, points and the can-upgrade flag are taken from the same record that the action will
    // raise, so each call must name one stat throughout.
    _skill.SetUi(UpgradeOf(&Heros::Skill), s.GetPointToCanUpgrade(), s.CheckIsCanUpgrade(), s.GetValueNext(),
                 s.GetGoldCostToUpgrade(), kShowPercent, i);
    const auto& a = h->Attack;
    _attack.SetUi(UpgradeOf(&Heros::Attack), a.GetPointToCanUpgrade(), a.CheckIsCanUpgrade(), a.GetValueNext(kCurvePower),
                  a.GetGoldCostToUpgrade(), kShowNumber, i);
    const auto& hp = h->Health;
    _health.SetUi(UpgradeOf(&Heros::Health), hp.GetPointToCanUpgrade(), hp.CheckIsCanUpgrade(),
                  hp.GetValueNext(kCurvePower), hp.GetGoldCostToUpgrade(), kShowNumber, i);
    const auto& d = h->Defence;
    _defence.SetUi(UpgradeOf(&Heros::Defence), d.GetPointToCanUpgrade(), d.CheckIsCanUpgrade(),
                   d.GetValueNext(kCurveLinear), d.GetGoldCostToUpgrade(), kShowNumber, i);
    _obDes->SetActive(hm.CheckShowTextDesUpgrade());
}

// ---- the skill description ----------------------------------------------------------

KnightPages::BoxBottom::BoxDesSkills::BoxDesSkills(engine::GameObject& box)
    : _box(&box),
      _iconSkill(&ImageAt(scene::RequireChild(box, 0))),
      _txDes1(&TextAt(scene::RequireChild(box, 1))),
      _txDes2(&TextAt(scene::RequireChild(box, 2))) {}

void KnightPages::BoxBottom::BoxDesSkills::SetUi() {
    const int i = Heroes().GetHeroSelect();
    const Heros* h = Heroes().GetHeroCurrent();
    // The counterpart of BoxUpgrades::SetUi: an owned hero shows the upgrades, an unowned one this
    // description, and with no current hero both are hidden.
    if (!h || h->GetIsUnlock()) {
        _box->SetActive(false);
        return;
    }
    _box->SetActive(true);
    SetIcon(*_iconSkill, SkillIcon(GCtr::generalSources().sprIconSkillSmall, i));
    _txDes1->text = LocalizationCtr::GetText(_idDes1[static_cast<size_t>(i)]);
    _txDes2->text = LocalizationCtr::GetText(_idDes2[static_cast<size_t>(i)]);
}

KnightPages::BoxBottom::BoxBottom(engine::RectTransform& box) : _box(&box) {
    boxUpgrade_ = std::make_unique<BoxUpgrades>(scene::RequireChild(box.gameObject(), 0));
    boxDesSkill_ = std::make_unique<BoxDesSkills>(scene::RequireChild(box.gameObject(), 1));
}

void KnightPages::BoxBottom::SetSizeY(float szY) { _box->SetSizeWithCurrentAnchors(1, szY); }

void KnightPages::BoxBottom::SetUi() {
    boxUpgrade_->SetUi();
    boxDesSkill_->SetUi();
}

// ---- the page -----------------------------------------------------------------------

KnightPages::KnightPages(engine::GameObject& box) : PageOrigin(&box, &scene::Require(box, "BoxUnlock")) {
    _boxTop = &scene::RequireComponent<engine::RectTransform>(scene::Require(box, "BoxTop"), "rect transform");
    _boxBottom = &scene::RequireComponent<engine::RectTransform>(scene::Require(box, "BoxBottom"), "rect transform");
}

// The hook is set only by Ini, which also creates boxTopUi_. A page that never got that far leaves
// the hook alone, since it may belong to another page.
KnightPages::~KnightPages() {
    if (boxTopUi_) DataHooks::refreshKnightPage = nullptr;
}

void KnightPages::Ini() {
    auto& hm = Heroes();
    // The saved id is checked before the boxes are built and the hook is installed, so nothing is
    // drawn from an id that matches no hero.
    if (!hm.GetHero(hm.IdHeroUse)) {
        // A damaged or hand-edited save: the game needs a hero in use to fight with.
        engine::Log().warn("knight page: the saved hero in use {} is not one of the {} heroes; using Arthur",
                           hm.IdHeroUse, kHeroCount);
        hm.IdHeroUse = 0;
        hm.SetResetHeroSelect();
    }
    DataRoots::GD().KnightPage.CheckShowRedNoti(false);
    boxTopUi_ = std::make_unique<BoxTop>(*_boxTop);
    boxBottomUi_ = std::make_unique<BoxBottom>(*_boxBottom);
    // The boxes get pointers to the page's own face tables, not copies. They can be set only now,
    // because the boxes did not exist before; until then the items leave their button faces
    // untouched.
    boxTopUi_->_boxHero()->_sprBtBuy = &_sprBtBuy;
    for (auto* item : {&boxBottomUi_->_boxUpgrade()->_skill, &boxBottomUi_->_boxUpgrade()->_attack,
                       &boxBottomUi_->_boxUpgrade()->_health, &boxBottomUi_->_boxUpgrade()->_defence})
        item->_sprBtUpgrade = &_sprBtUpgrade;
    // Every hero operation that changes what the page shows refreshes it through this.
    DataHooks::refreshKnightPage = [this] { SetUi(); };
}

void KnightPages::SetShow(bool isShow) {
    // The selection is reset before the base class changes the visibility, so a redraw during that
    // call already shows the reset hero. Hiding the page resets it as well, and browsing never
    // carries over to the next visit.
    Heroes().SetResetHeroSelect();
    PageOrigin::SetShow(isShow);
}

void KnightPages::CheckUnlock() { _boxUnlock->SetActive(!DataRoots::GD().KnightPage.IsUnlock); }

void KnightPages::SetUi() {
    // The hook can fire while the page is hidden, and SetUi can be called before Ini has built the
    // boxes; both cases end here. A change made while hidden is therefore not drawn until SetUi
    // runs again with the page shown.
    if (!GetIsShow() || !boxTopUi_) return;
    boxTopUi_->_boxIndex()->SetUi();
    boxTopUi_->_boxHero()->SetUi();
    boxBottomUi_->SetUi();
}

}  // namespace GroupPageUis
