#pragma once
// PRecruitCtr: the recruit popup of a battle (popup_recruit.json). Tapping a spawn point
// opens it on that point's group: three tabs (foot soldiers, ranged units, machines),
// one page per group with one item per unit type: how many of the type are alive, its
// damage and health, and its price in battle coins on the buy button, which turns green
// when the coins cover it. Buying places the unit at the group's spawn point and takes
// the price; the coins are the only limit. A group whose first type is not unlocked
// shows what to unlock instead of its page, and a page with a type still locked shows a
// note that more units come from the army page.
//
// While the popup is up the wave countdown stands still and the coin box is drawn over
// the popup, so the coins stay in sight; both follow the popup really opening and
// really closing (a tap that arrives while it is closing is dropped and changes
// neither). SetSpawnAllies places a unit without coins: the new player's free
// swordsmen and everything that recruits for free go through it.
//
// Box children (by index): 0 the title, 1 the tab buttons, 2 the close button; then by
// name "ScrollPages" (the pages, in group order), "TxDes", "BoxAllies" (child 1: the
// living allies), "BoxLocked" (child 2: the message).

#include <array>
#include <string>
#include <vector>

#include "data/client_datas.h"
#include "data/game_enums.h"
#include "engine/math.h"
#include "ui/popups/popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class AlliesCtr;

class PRecruitCtr : public POPUP {
public:
    using Armys = GroupPageDatas::ArmyPages::Armys;

    static constexpr int kCloseButtonChild = 2;
    static constexpr int kTabButtonsChild = 1;
    static constexpr int kGroups = 3;

    /// The buy button's two faces: 0 when the coins do not cover the price, 1 when they do.
    static constexpr std::array<const char*, 2> _sprBtBuy = {"recruit/bt_buy_off", "recruit/bt_buy_on"};

    /// One unit type on a page. Children of its object: 0 the portrait and name, 1 the
    /// living count (its child 0), 2 the damage (child 1), 3 the health (child 1), 4 the
    /// buy button with the price (child 1).
    class Item {
    public:
        Item(ArmyType type, engine::GameObject& box, Armys* army);
        void SetShow(bool isShow);
        void SetUi();
        void SetUiCount();
        void SetUiBtBuy();
        void BtBuy();

        ArmyType _alliesType = ArmyType::None;
        engine::GameObject* _box = nullptr;
        engine::Text* _txCount = nullptr;
        engine::Text* _txDamage = nullptr;
        engine::Text* _txHealth = nullptr;
        engine::Text* _txPrice = nullptr;
        engine::Button* _btBuy = nullptr;
        Armys* _army = nullptr;
    };

    /// One group's page: one child per item, then the note shown while a type of the
    /// page is still locked.
    class Page {
    public:
        Page(engine::GameObject& box, const std::vector<ArmyType>& types, const std::vector<Armys*>& army);
        /// Showing fills the unlocked items, hides the locked ones and shows the note
        /// when any of them is locked.
        void SetShow(bool isShow);

        engine::GameObject* _box = nullptr;
        engine::GameObject* _boxLockNewItem = nullptr;
        std::vector<ArmyType> _alliesType;
        std::vector<Armys*> _army;
        std::vector<Item> _items;
    };

    class BoxPages {
    public:
        BoxPages();
        /// Finds the parts in the popup's box (throws scene::SceneFileError).
        void Attach(engine::GameObject& box);
        /// Builds the pages from the scroll view's children (first opening).
        void Ini();
        /// Shows the page of a group, or the locked message when the group is not open.
        void SetChangePage(TypeOfAllyGroup group);
        /// The message "unlock the {key} first"; hides the description and the allies box.
        void SetUiLockedAndMore(bool isLocked, const std::string& key = "");
        /// The number of living allies (the hero and the army).
        void SetUiBoxAllies();
        /// While the popup is up: the living counts of the page shown.
        void SetUiCountByPageCurrent();
        /// While the popup is up: the buy buttons and prices of the page shown.
        void SetUiAllBtBuyByPageCurrent();
        /// Every item of the page shown, afresh.
        void SetUiPageCurrent();
        bool isBuilt() const { return !_pages.empty(); }
        Page* PageCurrent();

        engine::ScrollRect* _box = nullptr;
        engine::GameObject* _obTxDes = nullptr;
        engine::GameObject* _boxAllies = nullptr;
        engine::GameObject* _boxLocked = nullptr;
        std::array<std::vector<ArmyType>, kGroups> _listAlliesType;
        std::array<std::vector<Armys*>, kGroups> _listArmy;
        std::vector<Page> _pages;
        int _idPageCurrent = -1;  ///< -1: no page shown (a locked group, or none)

    private:
        engine::Text* _txAllies = nullptr;
        engine::Text* _txLocked = nullptr;
    };

    class BoxButtonTab {
    public:
        static constexpr float kRaised = 50.0f;  ///< tabs not chosen stand this much higher

        void Attach(engine::GameObject& box);
        /// Binds the three tab buttons to their groups.
        void Ini();
        /// Chooses a tab (nothing when it is chosen already): lowers its button, changes
        /// the page and clicks.
        void BtChangeTab(TypeOfAllyGroup tabType);

        engine::GameObject* _box = nullptr;
        std::vector<engine::Button*> _btTab;
        TypeOfAllyGroup _tabType = TypeOfAllyGroup::none;
        engine::Vec3 _posBtTab{};
    };

    static PRecruitCtr* ins() { return ins_; }

    static inline bool _oneLoad = true;  ///< the pages are not built yet
    static inline bool _isShow = false;  ///< the last value given to Show
    static inline engine::GameObject* _spawnPos = nullptr;  ///< the spawn point used last
    static inline AlliesCtr* _alliesTemp = nullptr;         ///< the ally placed last

    /// Opens (or closes) the popup on a group's tab. Spawn points open it; the end of a
    /// battle closes it with `none`.
    static void Show(bool isShow, TypeOfAllyGroup typeTab);
    /// Places one unit of `type` at its group's spawn point on the running stage, no
    /// coins involved. Null (with a log line) when none could be placed.
    static AlliesCtr* SetSpawnAllies(ArmyType type);
    /// The spawn point (0 to 2) of a type's group; -1 for a type that is not recruited.
    static int SpawnPointOf(ArmyType type);
    /// The pages, through which the battle and the coins refresh the popup (null before
    /// the popup is in the scene).
    static BoxPages* _BoxPages() { return ins_ ? &ins_->_boxPages : nullptr; }
    static BoxButtonTab* _BoxButtonTab() { return ins_ ? &ins_->_boxButtonTab : nullptr; }
    /// Rewarded advertisements: this popup asks for none.
    static void AdHandle(bool check) { (void)check; }

    /// Checks the popup's own parts (throws scene::SceneFileError).
    static void FindOwnParts(engine::GameObject& root);

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();

protected:
    void CallBackWhenShow() override;
    void CallBackWhenHiden() override;
    int CloseButtonChild() const override { return kCloseButtonChild; }

private:
    BoxPages _boxPages;
    BoxButtonTab _boxButtonTab;

    static inline PRecruitCtr* ins_ = nullptr;
};

/// Attaches PRecruitCtr to a loaded popup_recruit.json tree (throws scene::SceneFileError
/// naming the file and the element when a part is missing).
PRecruitCtr& AttachPRecruit(engine::GameObject& root);
