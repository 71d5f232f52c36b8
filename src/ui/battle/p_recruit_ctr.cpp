/*
 * Builds the recruit popup's pages and tabs, keeps their numbers current and places recruited
 * units. Awake finds the parts and installs the hooks; the first Show with the popup in the scene
 * builds the pages and binds the clicks, and later calls just show or hide it and change the tab.
 * A tab goes through BtChangeTab to SetChangePage, which sets _idPageCurrent, the index that the
 * refreshes read. A buy click goes to RecruitBuy::BtBuy, which comes back into SetSpawnAllies for
 * the unit itself.
 */
#include "ui/battle/p_recruit_ctr.h"

#include <string>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "data/data_hooks.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "util/f_script.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/recruit_buy.h"
#include "ui/battle/ui_ctr.h"

namespace {

constexpr int kPriceThreshold = 3;  ///< digits shown before a number is shortened
constexpr int kLockedMessageChild = 2;
constexpr int kAlliesCountChild = 1;
constexpr const char* kTextLocked = "tx6";        ///< "Unlock the {0} ... first"
constexpr const char* kTextArcherName = "tx8";
constexpr const char* kTextBallistaName = "tx7";

using Armys = PRecruitCtr::Armys;

// Walks down by child index, not by name, so the order of children in the popup's file matters. A
// missing step or component throws with `what` in hand to name the part.
engine::Text& TextAt(engine::GameObject& item, int child, int grandchild, const char* what) {
    return scene::RequireComponent<engine::Text>(scene::RequireChild(scene::RequireChild(item, child), grandchild), what);
}

// Pointers into the loaded tree, owning nothing. FindBoxParts fills all six or throws.
struct BoxParts {
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* des = nullptr;
    engine::GameObject* allies = nullptr;
    engine::Text* alliesCount = nullptr;
    engine::GameObject* locked = nullptr;
    engine::Text* lockedMessage = nullptr;
};

// Shared by BoxPages::Attach and FindOwnParts, so the early check and the real popup look for the
// same parts.
BoxParts FindBoxParts(engine::GameObject& box) {
    BoxParts p;
    p.scroll = &scene::RequireComponent<engine::ScrollRect>(scene::Require(box, "ScrollPages"),
                                                             "scroll view (the pages of the three groups)");
    p.des = &scene::Require(box, "TxDes");
    p.allies = &scene::Require(box, "BoxAllies");
    p.alliesCount = &scene::RequireComponent<engine::Text>(scene::RequireChild(*p.allies, kAlliesCountChild),
                                                           "text (the living allies, child 1)");
    p.locked = &scene::Require(box, "BoxLocked");
    p.lockedMessage = &scene::RequireComponent<engine::Text>(scene::RequireChild(*p.locked, kLockedMessageChild),
                                                             "text (the locked group's message, child 2)");
    return p;
}

/// The first button under a tab (the tab's child 0).
engine::Button& TabButton(engine::GameObject& tab) {
    return scene::RequireComponent<engine::Button>(scene::RequireChild(tab, 0), "button (the tab, child 0)");
}

/// The pool kind of a recruited type (SetSpawnAllies turns away every other type first).
PoolObjName PoolNameOf(ArmyType type) {
    switch (type) {
        case ArmyType::Swordman: return PoolObjName::A_Swordsmam;
        case ArmyType::Horseman: return PoolObjName::A_Horseman;
        case ArmyType::Pikemen: return PoolObjName::A_Pikeman;
        case ArmyType::Archer: return PoolObjName::A_Archer;
        case ArmyType::Crossbowman: return PoolObjName::A_Crossbowman;
        case ArmyType::Mage: return PoolObjName::A_Mage;
        case ArmyType::Ballista: return PoolObjName::A_Balissta;
        case ArmyType::Catapult: return PoolObjName::A_Catapult;
        default: return PoolObjName::A_Swordsmam;
    }
}

// A null entry counts as locked, so Page::SetShow hides its item and turns the note on.
bool IsUnlock(const Armys* army) { return army && army->GetIsUnlock(); }

}  // namespace

// ---- an item -------------------------------------------------------------------------

PRecruitCtr::Item::Item(ArmyType type, engine::GameObject& box, Armys* army)
    : _alliesType(type), _box(&box), _army(army) {
    // Each lookup throws on a missing part, so a constructed item has all its texts and its
    // button. The army may be null: FindOwnParts builds such items just to run these lookups.
    _txCount = &TextAt(box, 1, 0, "text (the living count, child 0 of child 1)");
    _txDamage = &TextAt(box, 2, 1, "text (the damage, child 1 of child 2)");
    _txHealth = &TextAt(box, 3, 1, "text (the health, child 1 of child 3)");
    _txPrice = &TextAt(box, 4, 1, "text (the price, child 1 of child 4)");
    engine::GameObject& buy = scene::RequireChild(box, 4);
    _btBuy = &scene::RequireComponent<engine::Button>(buy, "button (buy, child 4)");
    // The result is dropped on purpose: the call makes a missing image fail here, because
    // SetUiBtBuy relies on it later.
    scene::RequireComponent<engine::Image>(buy, "image (the buy button's face)");
}

void PRecruitCtr::Item::SetShow(bool isShow) { _box->SetActive(isShow); }

void PRecruitCtr::Item::SetUi() {
    SetUiCount();
    // Without army data the damage and health texts keep what they held; the living count needs
    // none and is filled regardless.
    if (_army) {
        _txDamage->text = FScript::FormatNumber(_army->Attack.GetValue(), kPriceThreshold);
        _txHealth->text = FScript::FormatNumber(_army->Health.GetValue(), kPriceThreshold);
    }
    SetUiBtBuy();
}

void PRecruitCtr::Item::SetUiCount() {
    _txCount->text = std::to_string(MainGamesCtr::_charManager().GetCountAlliesByType(static_cast<int>(_alliesType)));
}

void PRecruitCtr::Item::SetUiBtBuy() {
    if (!_army) return;
    auto* face = _btBuy->gameObject().GetComponent<engine::Image>();
    // The answer picks the index: enough coins gives 1 (bt_buy_on), too few gives 0 (bt_buy_off).
    face->sprite = _sprBtBuy[_army->GetIsEnougCoin() ? 1 : 0];
    _txPrice->text = FScript::FormatNumber(_army->GetCoinCostToBuy(), kPriceThreshold);
}

void PRecruitCtr::Item::BtBuy() {
    // The rule (hero standing, coins enough, the unit placed before it is paid for), the
    // notices and the sound are the buy rule's; the refreshes come from the coins and
    // the registry.
    RecruitBuy::BtBuy(_alliesType);
}

// ---- a page --------------------------------------------------------------------------

PRecruitCtr::Page::Page(engine::GameObject& box, const std::vector<ArmyType>& types, const std::vector<Armys*>& army)
    : _box(&box), _alliesType(types), _army(army) {
    // The last child is the note, so it is not counted as an item. Three types need at least four
    // children: with 4, items is 3 and passes; with 3, items is 2 and the page is refused. With 5,
    // children 0 to 2 become items, child 3 is left alone and child 4 is the note.
    const int items = static_cast<int>(box.childCount()) - 1;
    if (items < static_cast<int>(types.size()))
        scene::ThrowMissing(box, "has " + std::to_string(box.childCount()) + " children; it wants one per unit (" +
                                     std::to_string(types.size()) + ") and the note for a locked unit last");
    // Types, children and army entries are paired by index, so `army` must be at least as long as
    // `types`.
    for (size_t i = 0; i < types.size(); ++i)
        _items.emplace_back(types[i], scene::RequireChild(box, static_cast<int>(i)), army[i]);
    _boxLockNewItem = &scene::RequireChild(box, items);
}

// Hiding just switches the page's root off. The items keep their old values until the next
// showing, which tests the unlocks again and refills them.
void PRecruitCtr::Page::SetShow(bool isShow) {
    if (isShow) {
        // The note stays while any unit of the page is still locked, not only the last.
        bool anyLocked = false;
        for (Item& item : _items) {
            const bool unlocked = IsUnlock(item._army);
            item.SetShow(unlocked);
            if (unlocked) item.SetUi();
            else anyLocked = true;
        }
        // With the first and third types unlocked and the second locked, two items and the note
        // are shown.
        _boxLockNewItem->SetActive(anyLocked);
    }
    // Comes last, so a page being shown has its items filled before its root is switched on.
    _box->SetActive(isShow);
}

// ---- the pages -----------------------------------------------------------------------

PRecruitCtr::BoxPages::BoxPages() {
    // These lists also serve FindOwnParts, which never calls Ini. Their order must match the page
    // children and the army lists in Ini. Archer and Ballista, first in their lists, are the types
    // SetChangePage tests to open groups 2 and 3.
    _listAlliesType[0] = {ArmyType::Swordman, ArmyType::Horseman, ArmyType::Pikemen};
    _listAlliesType[1] = {ArmyType::Archer, ArmyType::Crossbowman, ArmyType::Mage};
    _listAlliesType[2] = {ArmyType::Ballista, ArmyType::Catapult};
}

void PRecruitCtr::BoxPages::Attach(engine::GameObject& box) {
    const BoxParts p = FindBoxParts(box);
    _box = p.scroll;
    _obTxDes = p.des;
    _boxAllies = p.allies;
    _txAllies = p.alliesCount;
    _boxLocked = p.locked;
    _txLocked = p.lockedMessage;
}

void PRecruitCtr::BoxPages::Ini() {
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    // Each list runs parallel to _listAlliesType, so a change of order has to be made in both. The
    // entries point into the game data and do not own it, so later unlocks and price changes are
    // seen without a rebuild.
    _listArmy[0] = {&army.Swordsman, &army.Horseman, &army.Pikemen};
    _listArmy[1] = {&army.Archer, &army.Crossbowman, &army.Mage};
    _listArmy[2] = {&army.Ballista, &army.Catapult};
    // Must run once per popup object: the click handlers bound below refer to items inside _pages,
    // and clearing it again would leave them referring to destroyed ones.
    _pages.clear();
    engine::GameObject& pages = _box->gameObject();
    if (static_cast<int>(pages.childCount()) < kGroups) scene::ThrowMissing(pages, "wants one page per group (3)");
    // All pages are built before any click is bound, since growing _pages can relocate the pages
    // already in it.
    for (int i = 0; i < kGroups; ++i) {
        const auto g = static_cast<size_t>(i);
        _pages.emplace_back(scene::RequireChild(pages, i), _listAlliesType[g], _listArmy[g]);
    }
    // The pages are built once and never change again, so the items stay where they are.
    for (Page& page : _pages)
        for (Item& item : page._items) item._btBuy->onClick.Add([&item] { item.BtBuy(); });
}

// Null when there is nothing to refresh: before Ini, when _pages is empty, and while the locked
// message or no group is shown, when the index is -1.
PRecruitCtr::Page* PRecruitCtr::BoxPages::PageCurrent() {
    if (_idPageCurrent < 0 || _idPageCurrent >= static_cast<int>(_pages.size())) return nullptr;
    return &_pages[static_cast<size_t>(_idPageCurrent)];
}

void PRecruitCtr::BoxPages::SetChangePage(TypeOfAllyGroup group) {
    // Everything is hidden and the index cleared before the group is looked at, so each early
    // return below leaves no current page. With Archer locked, Group2 shows the message, the index
    // stays -1 and later refreshes find no page to touch.
    for (Page& page : _pages) page.SetShow(false);
    _idPageCurrent = -1;
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    int index = 0;
    switch (group) {
        case TypeOfAllyGroup::Group1: index = 0; break;
        case TypeOfAllyGroup::Group2:
            if (!army.Archer.GetIsUnlock()) return SetUiLockedAndMore(true, kTextArcherName);
            index = 1;
            break;
        case TypeOfAllyGroup::Group3:
            if (!army.Ballista.GetIsUnlock()) return SetUiLockedAndMore(true, kTextBallistaName);
            index = 2;
            break;
        // `none`, used for closing, leaves all pages hidden and the message parts as they were.
        default: return;
    }
    if (index >= static_cast<int>(_pages.size())) return;
    Page& page = _pages[static_cast<size_t>(index)];
    // The content is swapped before the scroll position is set, so the position applies to the
    // page about to appear and not to the one just left.
    _box->content = page._box->GetComponent<engine::RectTransform>();
    _box->SetVerticalNormalizedPosition(1.0f);
    SetUiLockedAndMore(false);
    _idPageCurrent = index;
    page.SetShow(true);
}

void PRecruitCtr::BoxPages::SetUiLockedAndMore(bool isLocked, const std::string& key) {
    // The key is read only when locking; unlocking hides the message and leaves its old text in
    // place.
    if (isLocked)
        _txLocked->text = LocalizationCtr::Format(LocalizationCtr::GetText(kTextLocked), LocalizationCtr::GetText(key));
    _obTxDes->SetActive(!isLocked);
    _boxAllies->SetActive(!isLocked);
    _boxLocked->SetActive(isLocked);
}

void PRecruitCtr::BoxPages::SetUiBoxAllies() {
    // The text pointer is null until Attach has run.
    if (_txAllies) _txAllies->text = std::to_string(MainGamesCtr::_charManager()._alliesLifes.size());
}

void PRecruitCtr::BoxPages::SetUiCountByPageCurrent() {
    // The registry and coin hooks can fire while the popup is closed. The work is skipped then,
    // because opening refreshes the whole page anyway.
    if (!_isShow) return;
    if (Page* page = PageCurrent())
        for (Item& item : page->_items) item.SetUiCount();
}

void PRecruitCtr::BoxPages::SetUiAllBtBuyByPageCurrent() {
    if (!_isShow) return;
    if (Page* page = PageCurrent())
        for (Item& item : page->_items) item.SetUiBtBuy();
}

void PRecruitCtr::BoxPages::SetUiPageCurrent() {
    SetUiBoxAllies();
    // Goes through Page::SetShow rather than Item::SetUi, so that a type unlocked since the last
    // showing appears and the note is decided again.
    if (Page* page = PageCurrent()) page->SetShow(true);
}

// ---- the tabs ------------------------------------------------------------------------

void PRecruitCtr::BoxButtonTab::Attach(engine::GameObject& box) {
    _box = &box;
    if (static_cast<int>(box.childCount()) < kGroups) scene::ThrowMissing(box, "wants one tab per group (3)");
    // Called for its exception alone: a tab without a button fails at attach time instead of in
    // Ini at the first opening.
    for (int i = 0; i < kGroups; ++i) TabButton(scene::RequireChild(box, i));
}

void PRecruitCtr::BoxButtonTab::Ini() {
    _btTab.clear();
    for (int i = 0; i < kGroups; ++i) {
        engine::Button& bt = TabButton(scene::RequireChild(*_box, i));
        // Child 0 is the first group, so the code counts on the groups having the values 1 to 3;
        // BtChangeTab takes the 1 off again to index _btTab.
        const auto group = static_cast<TypeOfAllyGroup>(i + 1);
        bt.onClick.Add([this, group] { BtChangeTab(group); });
        _btTab.push_back(&bt);
    }
}

void PRecruitCtr::BoxButtonTab::BtChangeTab(TypeOfAllyGroup tabType) {
    // Choosing the current tab again makes no sound and rebuilds nothing. Closing with `none`
    // clears the choice, so the next opening on any group goes through the full change.
    if (tabType == _tabType) return;
    _tabType = tabType;
    // All tabs are raised first and the chosen one is lowered after. For Group2, `chosen` is 1:
    // tabs 0 and 2 stand at y 50 and tab 1 at 0. For `none` it is -1 and all stay raised.
    _posBtTab = {0.0f, kRaised, 0.0f};
    for (engine::Button* bt : _btTab)
        if (auto* rt = bt->gameObject().GetComponent<engine::RectTransform>()) rt->anchoredPosition = _posBtTab.xy();
    const int chosen = static_cast<int>(tabType) - 1;
    if (chosen >= 0 && chosen < static_cast<int>(_btTab.size())) {
        _posBtTab = {};
        if (auto* rt = _btTab[static_cast<size_t>(chosen)]->gameObject().GetComponent<engine::RectTransform>())
            rt->anchoredPosition = _posBtTab.xy();
    }
    if (BoxPages* pages = PRecruitCtr::_BoxPages()) pages->SetChangePage(tabType);
    // Also heard when Show changes the tab, not just on a press.
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

// ---- the popup -----------------------------------------------------------------------

void PRecruitCtr::FindOwnParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    const BoxParts parts = FindBoxParts(box);
    // Every page with its items, as the first opening builds them.
    BoxPages layout;
    engine::GameObject& pages = parts.scroll->gameObject();
    if (static_cast<int>(pages.childCount()) < kGroups) scene::ThrowMissing(pages, "wants one page per group (3)");
    for (int i = 0; i < kGroups; ++i) {
        const auto& types = layout._listAlliesType[static_cast<size_t>(i)];
        // Built and thrown away at once: the constructor's lookups are the check. The null armies
        // keep game data out of it, but there must be one per type because the constructor indexes
        // them.
        Page(scene::RequireChild(pages, i), types, std::vector<Armys*>(types.size(), nullptr));
    }
    BoxButtonTab tabs;
    tabs.Attach(scene::RequireChild(box, kTabButtonsChild));
}

void PRecruitCtr::Awake() {
    ins_ = this;
    engine::GameObject& box = scene::RequireChild(gameObject(), 1);
    // The parts are attached before the hooks are installed, because a hook that fires writes to
    // the texts found here.
    _boxPages.Attach(box);
    _boxButtonTab.Attach(scene::RequireChild(box, kTabButtonsChild));
    // The spawn points open the popup; the registries and the coins keep it current.
    BattleHooks::showRecruitPopup = [](int group) { Show(true, static_cast<TypeOfAllyGroup>(group)); };
    // The hooks capture no object and ask _BoxPages each time, so they do nothing when no popup is
    // registered.
    BattleHooks::refreshRecruitCounts = [] {
        if (BoxPages* pages = _BoxPages()) {
            pages->SetUiBoxAllies();
            pages->SetUiCountByPageCurrent();
        }
    };
    DataHooks::refreshRecruitBuyButtons = [] {
        if (BoxPages* pages = _BoxPages()) pages->SetUiAllBtBuyByPageCurrent();
    };
    POPUP::Awake();
    _boxPages.SetUiLockedAndMore(false);
    _boxPages.SetUiBoxAllies();
}

void PRecruitCtr::OnDestroy() {
    // Only the registered popup takes the hooks down; one that a newer popup has replaced must not
    // remove the newer one's.
    if (ins_ == this) {
        ins_ = nullptr;
        BattleHooks::showRecruitPopup = nullptr;
        BattleHooks::refreshRecruitCounts = nullptr;
        DataHooks::refreshRecruitBuyButtons = nullptr;
    }
    POPUP::OnDestroy();
}

void PRecruitCtr::Show(bool isShow, TypeOfAllyGroup typeTab) {
    _isShow = isShow;
    if (!ins_) {
        engine::Log().warn("PRecruitCtr.Show: the recruit popup is not in the scene");
        return;
    }
    // Both Ini calls precede SetShow and BtChangeTab, which work on the pages and tab buttons
    // built here. While the popup is missing _oneLoad stays true, so the building is not lost.
    if (_oneLoad) {
        ins_->_boxPages.Ini();
        ins_->_boxButtonTab.Ini();
        _oneLoad = false;
    }
    ins_->SetShow(isShow);
    ins_->_boxButtonTab.BtChangeTab(typeTab);
}

void PRecruitCtr::CallBackWhenShow() {
    // The popup really opens: the countdown waits and the coins stay in sight above it.
    if (UiCtr::ins()) {
        UiCtr::UiTop().Resources().SetShowInPopup(true);
        UiCtr::UiTop().StageBars().SetPauseCountdown(true);
    }
    // Reopened on the same tab the page is not built again: bring it up to date.
    _boxPages.SetUiPageCurrent();
}

void PRecruitCtr::CallBackWhenHiden() {
    // The popup has really closed. The coin bar goes back under the popups only in a
    // battle: at home it stays above them.
    if (!UiCtr::ins()) return;
    UI_TOP& top = UiCtr::UiTop();
    // The countdown is released in either mode; the mode decides just about the coin bar.
    top.StageBars().SetPauseCountdown(false);
    if (top.IsBattleMode()) top.Resources().SetShowInPopup(false);
}

int PRecruitCtr::SpawnPointOf(ArmyType type) {
    const TypeOfAllyGroup group = RecruitBuy::GroupOf(type);
    // Group1 gives 0 and Group3 gives 2, so a Catapult uses point 2.
    return group == TypeOfAllyGroup::none ? -1 : static_cast<int>(group) - 1;
}

AlliesCtr* PRecruitCtr::SetSpawnAllies(ArmyType type) {
    StageManager* stage = MainGamesCtr::MapManager()._stageCurrent();
    const int point = SpawnPointOf(type);
    // Tested before anything is taken from the pool. A type that is not recruited arrives here as
    // point -1.
    if (!stage || point < 0 || point >= static_cast<int>(stage->_PosSpawnAllies().size())) {
        engine::Log().error("recruit: no spawn point for a {} on the running stage; no unit placed", EnumName(type));
        return nullptr;
    }
    PosSpawnAlliesManager& spawn = stage->_PosSpawnAllies()[static_cast<size_t>(point)];
    // Falls back to the point's box when it has no spawn object of its own.
    _spawnPos = spawn._spawnPos ? spawn._spawnPos : spawn._box;
    const engine::Vec3 at = spawn.GetSpawnPos();
    engine::GameObject* ob = PoolManagersCtr::CallObj(PoolType::Allies, PoolNameOf(type), at.xy(), {1.0f, 1.0f, 1.0f});
    auto* unit = ob ? ob->GetComponent<AlliesCtr>() : nullptr;
    if (!unit) {
        if (ob) ob->SetActive(false);  // back to its pool
        engine::Log().error("recruit: the pool has no {} to place; no unit placed", EnumName(type));
        return nullptr;
    }
    _alliesTemp = unit;
    // The registry is checked straight after this call, so the unit has to join the army within
    // it. A null result tells RecruitBuy::BtBuy to take no coins.
    unit->SetLoad(at);
    // Only a unit that stands in the army counts as placed.
    if (!MainGamesCtr::_charManager()._alliesLifes.Contains(ob->GetInstanceID())) {
        engine::Log().error("recruit: the {} did not join the army; no unit placed", EnumName(type));
        return nullptr;
    }
    return unit;
}

void PRecruitCtr::ResetStatics() {
    ins_ = nullptr;
    // Makes the next Show build the pages again, which a new popup object needs because its page
    // and tab lists start empty.
    _oneLoad = true;
    _isShow = false;
    _spawnPos = nullptr;
    _alliesTemp = nullptr;
}

PRecruitCtr& AttachPRecruit(engine::GameObject& root) { return AttachPopup<PRecruitCtr>(root); }
