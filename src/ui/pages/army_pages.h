#pragma once
// The army page: the eight unit types in their fixed order (which is also the order in
// which they unlock), portraits on top, one upgrade row per owned type below, and the
// offer of the next type for gems. The page only shows and forwards: prices, maximum
// levels, paying and levelling all belong to the army progress data.
//
// The page's tree (assets/scene/page_army.json), by child order:
//   BoxTop / 0: the eight portrait slots; each slot: 0 the lock icon, 1 the portrait
//   BoxBottom / 0 / 0: the rows 0 to 7; each row: 1 the current attack (0) and health (1),
//     2 the attack strip, 3 the health strip; a strip: 1 the next value, 2 the maxed
//     marker, 3 the upgrade trigger (its child 0 the price)
//   BoxUnlockNewArmy: 0 the buy button (its child 0 the price), 1 the unit's name,
//     2 one portrait per unit type (the one on offer is shown)
//   BoxUnlock: the lock cover, its "TxDesUnlock" the message

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/army_progress.h"
#include "ui/pages/page_origin_ui.h"

namespace engine {
class Button;
class EventTrigger;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace GroupPageUis {

class ArmyPages : public PageOrigin {
public:
    static constexpr int kArmyCount = 8;
    /// Name text ids of the unit types, in table order (Swordsman ... Catapult).
    static constexpr std::array<const char*, kArmyCount> kIdNameArmy = {"tx28", "tx8",  "tx29", "tx30",
                                                                        "tx31", "tx32", "tx7",  "tx33"};

    /// One portrait slot of the top box.
    class ItemCharUi {
    public:
        explicit ItemCharUi(engine::GameObject& slot);
        /// True: the portrait shows and the lock hides; false: the reverse.
        void SetShow(bool isShow);

        engine::GameObject* _iconLocked = nullptr;
        engine::GameObject* _boxSpineChar = nullptr;
    };

    class BoxTopUi {
    public:
        explicit BoxTopUi(engine::RectTransform& box);
        /// Sets the box's height, keeping its width (the layout for the screen's shape).
        void SetSizeY(float szY);
        /// Every slot shows its portrait when its unit type is owned, its lock otherwise.
        void SetUI();

        engine::RectTransform* _box = nullptr;
        std::vector<ItemCharUi> _itemCharUi;
    };

    class BoxBottomUi {
    public:
        /// One upgrade row: attack and health of an owned unit type.
        class ItemUpgradeUi {
        public:
            ItemUpgradeUi(ArmyPages& page, engine::GameObject& row, int index);
            /// Active exactly when the type is owned; then refreshes texts and buttons.
            void CheckShow();

            engine::GameObject* _box = nullptr;
            engine::Text* _txDmgCurent = nullptr;
            engine::Text* _txHpCurent = nullptr;
            engine::Text* _txDmgUpgrade = nullptr;
            engine::Text* _txHpUpgrade = nullptr;
            engine::Text* _txPriceUpgradeDmg = nullptr;
            engine::Text* _txPriceUpgradeHp = nullptr;
            engine::GameObject* _boxDmgMaxed = nullptr;
            engine::GameObject* _boxHpMaxed = nullptr;
            engine::EventTrigger* _btUpgradeDmg = nullptr;
            engine::EventTrigger* _btUpgradeHp = nullptr;
            /// The unit type's progress record (looked up at each use, so a reloaded
            /// player data is never missed).
            GroupPageDatas::ArmyPages::Armys& _army() const;
            int _index = 0;  ///< table index of the unit type

        private:
            struct Strip {
                engine::Text* current;
                engine::Text* next;
                engine::Text* price;
                engine::GameObject* maxed;
                engine::EventTrigger* trigger;
            };
            void SetTexts(const Strip& s, bool attack) const;
            void SetButton(const Strip& s, bool attack) const;
            /// A press on a strip's trigger: the upgrade, or notice 1 when it cannot be paid.
            void BtUpgrade(bool attack);
            Strip Dmg() const;
            Strip Hp() const;

            ArmyPages* _page = nullptr;
        };

        /// The offer of the next unit type.
        class BoxUnlockNewArmyUi {
        public:
            BoxUnlockNewArmyUi(ArmyPages& page, engine::GameObject& box);
            /// Hidden once the Catapult is owned; otherwise shown and filled.
            void CheckShow();
            /// Name, price and button face of the type on offer.
            void SetUi();
            /// The buy button: the unlock, or notice 2 when the gems are short.
            void BtBuy();

            engine::GameObject* _box = nullptr;
            engine::Text* _txNameArmy = nullptr;
            engine::Button* _btBuy = nullptr;
            engine::Text* _txPrice = nullptr;
            std::vector<std::string> _idNameArmy;
            engine::GameObject* _boxSpineChar = nullptr;  ///< one portrait per type; the offered one shows

        private:
            ArmyPages* _page = nullptr;
        };

        BoxBottomUi(ArmyPages& page, engine::RectTransform& box, engine::GameObject& boxUnlockNewArmy);
        void SetSizeY(float szY);
        /// Rows and the offer, only while the page is shown.
        void SetUi();

        engine::RectTransform* _box = nullptr;
        std::unique_ptr<BoxUnlockNewArmyUi> _boxUnlockNewArmyUi;
        std::vector<ItemUpgradeUi> _itemUpgradeUi;

    private:
        ArmyPages* _page = nullptr;
    };

    /// `box` is the page's root; its children "BoxTop", "BoxBottom", "BoxUnlock" and the
    /// offer "BoxBottom/Scroll/Content/BoxUnlockNewArmy" are found by name. Throws
    /// scene::SceneFileError naming what is missing.
    explicit ArmyPages(engine::GameObject& box);
    ~ArmyPages() override;

    void Ini() override;
    void SetUi() override;

    engine::Text* _txDesUnlock = nullptr;
    /// Upgrade trigger faces: 0 the player cannot pay, 1 the player can.
    std::array<std::string, 2> _sprBtUpgrade{"ui/bt_off", "ui/bt_upgrade"};
    /// Unlock button faces: 0 the gems are short, 1 they are there.
    std::array<std::string, 2> _sprBtBuyNewArmy{"ui/bt_off", "ui/bt_buy"};
    engine::RectTransform* _boxTop = nullptr;
    engine::RectTransform* _boxBottom = nullptr;
    engine::GameObject* _boxUnlockNewArmy = nullptr;

    BoxTopUi* _boxTopUi() const { return boxTopUi_.get(); }
    BoxBottomUi* _boxBottomUi() const { return boxBottomUi_.get(); }

protected:
    void CheckUnlock() override;

private:
    std::unique_ptr<BoxTopUi> boxTopUi_;
    std::unique_ptr<BoxBottomUi> boxBottomUi_;
};

}  // namespace GroupPageUis
