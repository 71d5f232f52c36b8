/*
 * Runs the army page: portraits on top, an upgrade row per unit type, and a box that offers the
 * next type for gems. The constructor finds the parts in the scene; Ini must then build the
 * sections before anything can be refreshed. A press changes the army data first, and the page is
 * then redrawn from that data, so the widgets hold no progress of their own. Slots and rows count
 * from 0, while army numbers start at 1.
 */
#include "ui/pages/army_pages.h"

#include "core/localization_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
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

using Armys = GroupPageDatas::ArmyPages::Armys;
using Stat = Armys::CalculationMethod;

using parts::kDigits;
using parts::kNotiGems;
using parts::kNotiUpgrade;
using parts::TextAt;

// Looked up at each call instead of being kept, so the page holds no reference of its own to the
// data root.
GroupPageDatas::ArmyPages& ArmyData() { return DataRoots::GD().ArmyPage; }

std::string Plus(const std::string& number) { return LocalizationCtr::Format(GCtr::strCommons.at("+{0}"), number); }

}  // namespace

// ---- portraits ----------------------------------------------------------------------

ArmyPages::ItemCharUi::ItemCharUi(engine::GameObject& slot)
    : _iconLocked(&scene::RequireChild(slot, 0)), _boxSpineChar(&scene::RequireChild(slot, 1)) {}

// The lock icon and the portrait share a slot, and exactly one of them is switched on.
void ArmyPages::ItemCharUi::SetShow(bool isShow) {
    _iconLocked->SetActive(!isShow);
    _boxSpineChar->SetActive(isShow);
}

ArmyPages::BoxTopUi::BoxTopUi(engine::RectTransform& box) : _box(&box) {
    engine::GameObject& slots = scene::RequireChild(box.gameObject(), 0);
    // Child i of the slot holder becomes portrait i, so the order of the children in the scene
    // must follow the army numbers.
    for (int i = 0; i < kArmyCount; ++i) _itemCharUi.emplace_back(scene::RequireChild(slots, i));
}

// The 1 selects the vertical axis; the width is left alone.
void ArmyPages::BoxTopUi::SetSizeY(float szY) { _box->SetSizeWithCurrentAnchors(1, szY); }

void ArmyPages::BoxTopUi::SetUI() {
    auto& armies = ArmyData().ArmyManager;
    // Slot 0 shows army 1, and so on. A slot whose number has no army keeps its present look.
    for (int i = 0; i < kArmyCount; ++i)
        if (const Armys* army = armies.GetArmy(i + 1)) _itemCharUi[static_cast<size_t>(i)].SetShow(army->GetIsUnlock());
}

// ---- upgrade rows -------------------------------------------------------------------

ArmyPages::BoxBottomUi::ItemUpgradeUi::ItemUpgradeUi(ArmyPages& page, engine::GameObject& row, int index)
    : _box(&row), _index(index), _page(&page) {
    // Parts are found by child position, so reordering the scene breaks the row. Child 1 holds the
    // current values, 2 the attack strip and 3 the health strip. Both strips are laid out alike: 1
    // is the next value, 2 the maxed mark, 3 the button with its price as child 0.
    engine::GameObject& current = scene::RequireChild(row, 1);
    engine::GameObject& dmg = scene::RequireChild(row, 2);
    engine::GameObject& hp = scene::RequireChild(row, 3);
    _txDmgCurent = &TextAt(scene::RequireChild(current, 0));
    _txHpCurent = &TextAt(scene::RequireChild(current, 1));
    _txDmgUpgrade = &TextAt(scene::RequireChild(dmg, 1));
    _txHpUpgrade = &TextAt(scene::RequireChild(hp, 1));
    _boxDmgMaxed = &scene::RequireChild(dmg, 2);
    _boxHpMaxed = &scene::RequireChild(hp, 2);
    engine::GameObject& btDmg = scene::RequireChild(dmg, 3);
    engine::GameObject& btHp = scene::RequireChild(hp, 3);
    _btUpgradeDmg = &scene::RequireComponent<engine::EventTrigger>(btDmg, "event trigger (the upgrade acts on touch)");
    _btUpgradeHp = &scene::RequireComponent<engine::EventTrigger>(btHp, "event trigger (the upgrade acts on touch)");
    // The results are not kept: these two calls only demand that the images exist, because
    // SetButton uses them without a null test.
    scene::RequireComponent<engine::Image>(btDmg, "image (the button's face)");
    scene::RequireComponent<engine::Image>(btHp, "image (the button's face)");
    _txPriceUpgradeDmg = &TextAt(scene::RequireChild(btDmg, 0));
    _txPriceUpgradeHp = &TextAt(scene::RequireChild(btHp, 0));
    // The upgrade acts on the press, not on the release. Both handlers capture this row's address,
    // so the row must not move in memory once it is built.
    _btUpgradeDmg->AddEntry(engine::EventTriggerType::PointerDown, [this] { BtUpgrade(true); });
    _btUpgradeHp->AddEntry(engine::EventTriggerType::PointerDown, [this] { BtUpgrade(false); });
}

// Row 2 works on army 3. The result is dereferenced at once, so every row needs an existing army
// behind its number.
Armys& ArmyPages::BoxBottomUi::ItemUpgradeUi::_army() const { return *ArmyData().ArmyManager.GetArmy(_index + 1); }

// Bundles the attack widgets so that SetTexts and SetButton can serve both stats. The values are
// listed in the order of Strip's fields, and the flag passed along with the strip must name the
// same stat.
ArmyPages::BoxBottomUi::ItemUpgradeUi::Strip ArmyPages::BoxBottomUi::ItemUpgradeUi::Dmg() const {
    return {_txDmgCurent, _txDmgUpgrade, _txPriceUpgradeDmg, _boxDmgMaxed, _btUpgradeDmg};
}

ArmyPages::BoxBottomUi::ItemUpgradeUi::Strip ArmyPages::BoxBottomUi::ItemUpgradeUi::Hp() const {
    return {_txHpCurent, _txHpUpgrade, _txPriceUpgradeHp, _boxHpMaxed, _btUpgradeHp};
}

// A type that is not owned has its whole row hidden and nothing written to it; the texts are
// filled by the first refresh after it is unlocked.
void ArmyPages::BoxBottomUi::ItemUpgradeUi::CheckShow() {
    const bool owned = _army().GetIsUnlock();
    _box->SetActive(owned);
    if (!owned) return;
    SetTexts(Dmg(), true);
    SetTexts(Hp(), false);
    SetButton(Dmg(), true);
    SetButton(Hp(), false);
}

void ArmyPages::BoxBottomUi::ItemUpgradeUi::SetTexts(const Strip& s, bool attack) const {
    const Stat& stat = attack ? _army().Attack : _army().Health;
    s.current->text = FScript::FormatNumber(stat.GetValue(), kDigits);
    // The next level's whole value, not the difference.
    s.next->text = Plus(FScript::FormatNumber(stat.GetNextValue(), kDigits));
}

void ArmyPages::BoxBottomUi::ItemUpgradeUi::SetButton(const Strip& s, bool attack) const {
    const Stat& stat = attack ? _army().Attack : _army().Health;
    engine::GameObject& trigger = s.trigger->gameObject();
    // At the top level the maxed mark takes the button's place. Price and face are not updated
    // then, as they are out of sight.
    if (stat.GetIsMaxLevel()) {
        trigger.SetActive(false);
        s.maxed->SetActive(true);
        return;
    }
    // Sprite 0 is the face for too little gold and sprite 1 the one for enough, so the page needs
    // both before the first refresh.
    trigger.GetComponent<engine::Image>()->sprite = _page->_sprBtUpgrade[stat.GetIsEnoughGold() ? 1 : 0];
    s.price->text = FScript::FormatNumber(stat.GetGoldCostToUpgrade(), kDigits);
    trigger.SetActive(true);
    s.maxed->SetActive(false);
}

void ArmyPages::BoxBottomUi::ItemUpgradeUi::BtUpgrade(bool attack) {
    Stat& stat = attack ? _army().Attack : _army().Health;
    // Refused before the data is touched, with a notice as the only effect.
    if (!stat.CheckIsCanUpgrade()) {
        QuickNotiOnScreen::Show(kNotiUpgrade, 0);
        return;
    }
    // SetUpgrade's outcome is read from the level: 4 becoming 5 counts as an upgrade and plays the
    // sound, while 4 staying 4 brings the notice.
    const int before = stat.Level;
    stat.SetUpgrade();
    // Refreshes all rows and the offer, not just this row, since the gold spent can change which
    // other buttons are affordable.
    _page->_boxBottomUi()->SetUi();
    // Only an upgrade that happened sounds like one.
    if (stat.Level > before) AudioCtr::Plays(SOUND::btUpgrade, 1.0f);
    else QuickNotiOnScreen::Show(kNotiUpgrade, 0);
}

// ---- the offer of the next type -----------------------------------------------------

ArmyPages::BoxBottomUi::BoxUnlockNewArmyUi::BoxUnlockNewArmyUi(ArmyPages& page, engine::GameObject& box)
    : _box(&box), _idNameArmy(kIdNameArmy.begin(), kIdNameArmy.end()), _page(&page) {
    engine::GameObject& bt = scene::RequireChild(box, 0);
    _btBuy = &scene::RequireComponent<engine::Button>(bt, "button");
    scene::RequireComponent<engine::Image>(bt, "image (the button's face)");
    _txPrice = &TextAt(scene::RequireChild(bt, 0));
    _txNameArmy = &TextAt(scene::RequireChild(box, 1));
    _boxSpineChar = &scene::RequireChild(box, 2);
    // SetUi later switches one portrait per unit type by index, so a short list is reported here,
    // when the page is built, and not at the first refresh.
    if (_boxSpineChar->childCount() < kArmyCount)
        scene::ThrowMissing(*_boxSpineChar, "has fewer than one portrait per unit type");
    _btBuy->onClick.Add([this] { BtBuy(); });
}

void ArmyPages::BoxBottomUi::BoxUnlockNewArmyUi::CheckShow() {
    // The number is the position, from 0, of the next type to unlock. With n = 2 the third type is
    // on offer; a value past the last index means that nothing is left to sell.
    const int n = ArmyData().ArmyManager.CanUnlockNextArmy();
    if (n > kArmyCount - 1) {
        _box->SetActive(false);  // every type is owned up to the Catapult
        return;
    }
    _box->SetActive(true);
    SetUi();
}

void ArmyPages::BoxBottomUi::BoxUnlockNewArmyUi::SetUi() {
    auto& armies = ArmyData().ArmyManager;
    const int n = armies.CanUnlockNextArmy();
    // Tested here as well because n indexes the list of names and GetArmyUnlockNext needs a type
    // to return.
    if (n > kArmyCount - 1) return;
    const Armys& next = armies.GetArmyUnlockNext();
    _txNameArmy->text = LocalizationCtr::GetText(_idNameArmy[static_cast<size_t>(n)]);
    _txPrice->text = FScript::FormatNumber(next.GetGemCostToUnlock(), kDigits);
    _btBuy->gameObject().GetComponent<engine::Image>()->sprite = _page->_sprBtBuyNewArmy[next.GetIsEnougGem() ? 1 : 0];
    // Switches on portrait n and turns the others off, so the portrait of the previous offer
    // disappears.
    for (int i = 0; i < kArmyCount; ++i) scene::RequireChild(*_boxSpineChar, i).SetActive(i == n);
}

void ArmyPages::BoxBottomUi::BoxUnlockNewArmyUi::BtBuy() {
    auto& armies = ArmyData().ArmyManager;
    if (armies.CanUnlockNextArmy() > kArmyCount - 1) return;
    // Taken before the unlock and kept as a reference, so the check after SetUnlock asks about the
    // type just bought and not about the one that follows it.
    Armys& next = armies.GetArmyUnlockNext();
    if (!next.GetIsEnougGem()) {
        QuickNotiOnScreen::Show(kNotiGems, 0);
        return;
    }
    next.SetUnlock();
    if (!next.GetIsUnlock()) {
        // The data said no after all: nothing was bought, so nothing sounds like it.
        QuickNotiOnScreen::Show(kNotiGems, 0);
        return;
    }
    // The whole page is redrawn, because a purchase changes all three parts: the portrait loses
    // its lock, a new row appears, and the offer moves on to the next type.
    _page->SetUi();
    AudioCtr::Plays(SOUND::btBuy, 1.0f);
}

// ---- the bottom box -----------------------------------------------------------------

ArmyPages::BoxBottomUi::BoxBottomUi(ArmyPages& page, engine::RectTransform& box, engine::GameObject& boxUnlockNewArmy)
    : _box(&box), _page(&page) {
    // The rows sit two levels down, under the first child of the box's first child.
    engine::GameObject& rows = scene::RequireChild(scene::RequireChild(box.gameObject(), 0), 0);
    _itemUpgradeUi.reserve(kArmyCount);  // the rows' triggers keep their addresses
    for (int i = 0; i < kArmyCount; ++i) _itemUpgradeUi.emplace_back(page, scene::RequireChild(rows, i), i);
    // Held by pointer: its buy button captures the object's address, which stays the same for as
    // long as the page keeps the box.
    _boxUnlockNewArmyUi = std::make_unique<BoxUnlockNewArmyUi>(page, boxUnlockNewArmy);
}

void ArmyPages::BoxBottomUi::SetSizeY(float szY) { _box->SetSizeWithCurrentAnchors(1, szY); }

void ArmyPages::BoxBottomUi::SetUi() {
    if (!_page->GetIsShow()) return;  // the next showing refreshes it
    for (auto& row : _itemUpgradeUi) row.CheckShow();
    _boxUnlockNewArmyUi->CheckShow();
}

// ---- the page -----------------------------------------------------------------------

ArmyPages::ArmyPages(engine::GameObject& box) : PageOrigin(&box, &scene::Require(box, "BoxUnlock")) {
    // The PageOrigin constructor receives the BoxUnlock object and has run by now, so _boxUnlock
    // can be used here.
    _txDesUnlock = &TextAt(scene::Require(*_boxUnlock, "TxDesUnlock"));
    _boxTop = &scene::RequireComponent<engine::RectTransform>(scene::Require(box, "BoxTop"), "rect transform");
    _boxBottom = &scene::RequireComponent<engine::RectTransform>(scene::Require(box, "BoxBottom"), "rect transform");
    _boxUnlockNewArmy = &scene::Require(box, "BoxBottom/Scroll/Content/BoxUnlockNewArmy");
}

ArmyPages::~ArmyPages() {
    // Only a page that went through Ini has installed the hook, so one that never did leaves the
    // slot alone. The hook captures this page and must not outlive it.
    if (boxBottomUi_) DataHooks::refreshArmyPageBottom = nullptr;
}

void ArmyPages::Ini() {
    auto& data = ArmyData();
    _txDesUnlock->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx54"), data._lvKnightToUnlock());
    data.CheckShowRedNoti(false);
    boxTopUi_ = std::make_unique<BoxTopUi>(*_boxTop);
    // The bottom box has to exist before the hook is set, because the hook dereferences it without
    // a test.
    boxBottomUi_ = std::make_unique<BoxBottomUi>(*this, *_boxBottom, *_boxUnlockNewArmy);
    // Every change of gold or gems reaches the rows through the data's slot.
    DataHooks::refreshArmyPageBottom = [this] { boxBottomUi_->SetUi(); };
}

// Sets only the cover over the page and its text; the sections underneath are refreshed by SetUi.
void ArmyPages::CheckUnlock() {
    const bool locked = !ArmyData().IsUnlock;
    _boxUnlock->SetActive(locked);
    // Written again at each showing, so the cover follows a change of language.
    if (locked)
        _txDesUnlock->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx54"), ArmyData()._lvKnightToUnlock());
}

void ArmyPages::SetUi() {
    // One test covers both sections, since Ini creates them together. The portraits are then
    // updated even while the page is hidden, whereas the bottom box skips its own refresh.
    if (!boxTopUi_) return;  // not prepared yet
    boxTopUi_->SetUI();
    boxBottomUi_->SetUi();
}

}  // namespace GroupPageUis
