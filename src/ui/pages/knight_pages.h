#pragma once
// The knight page: one of the four heroes at a time (Arthur, Mira, Eldara, Gareth), with
// name, level, experience, portrait and current stats; arrows to browse, buy for gems,
// choose the hero that fights, and spend upgrade points and gold on the skill, attack,
// health and defence. A hero not owned shows its skill's description instead of the
// upgrades. Every rule (prices, points, the browsed hero, the hero in use) belongs to
// the hero progress data, whose operations refresh this page through their slot.
//
// The page's tree (assets/scene/page_knight.json), by child order:
//   BoxTop / 0 the stats: items 0 skill, 1 attack, 2 health, 3 defence, each with its
//     value as child 1; the skill item's child 0 / 0 its icon, child 3 its name
//   BoxTop / 1 the hero: 0 the level group (0 name, 2 experience fill, 3 level), 1 the
//     hero group (1 the four portraits, 2 / 3 the arrows, 4 / 0 the count, 5 buy with
//     its price as child 0, 6 use, 7 the in-use marker)
//   BoxBottom / 0 the upgrades: child 0 holds 0 attack, 1 health, 2 defence, 3 skill,
//     4 the hint; an item: 0 the icon (its child 1 the points), 2 / 0 the next value,
//     2 / 1 the button (its child 0 the price)
//   BoxBottom / 1 the skill description: 0 the icon, 1 and 2 the two lines
//   BoxUnlock: the lock cover

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/knight_progress.h"
#include "engine/math.h"
#include "ui/pages/page_origin_ui.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace GroupPageUis {

class KnightPages : public PageOrigin {
public:
    using HeroManagers = GroupPageDatas::KnightPages::HeroManagers;
    using Heros = GroupPageDatas::KnightPages::Heros;

    static constexpr int kHeroCount = HeroManagers::kHeroCount;

    class BoxTop {
    public:
        /// The current stats of the browsed hero.
        class BoxIndex {
        public:
            class ItemUi {
            public:
                explicit ItemUi(engine::GameObject& box);
                engine::Text* _txValue = nullptr;
            };

            explicit BoxIndex(engine::GameObject& box);
            void SetUi();

            engine::Text* _txNameDesSkill = nullptr;
            engine::Image* _iconSkill = nullptr;
            ItemUi _skill, _attack, _health, _defence;
            /// Skill name text ids by hero index.
            std::array<std::string, kHeroCount> _idNameSkill{"tx56", "tx57", "tx58", "tx59"};
        };

        /// Name, level, experience, portrait, arrows, buy, use.
        class BoxHero {
        public:
            explicit BoxHero(engine::GameObject& box);
            void SetUi();
            void BtLeftArrow();
            void BtRightArrow();
            void BtBuy();
            void BtUse();

            engine::Text* _txNameHero = nullptr;
            engine::RectTransform* _expValue = nullptr;
            engine::Text* _txLevel = nullptr;
            engine::GameObject* _boxSpineChar = nullptr;
            engine::Button* _btLeftArrow = nullptr;
            engine::Button* _btRightArrow = nullptr;
            engine::Text* _txCount = nullptr;
            engine::Button* _btBuy = nullptr;
            engine::Text* _txPrice = nullptr;
            engine::Button* _btUse = nullptr;
            engine::GameObject* _obUsing = nullptr;
            std::array<std::string, kHeroCount> _strNameHero{"Arthur", "Mira", "Eldara", "Gareth"};
            engine::Vec2 _szExpBase;  ///< the full experience bar
            engine::Vec2 _szExp;      ///< the size last given to the bar
            const std::array<std::string, 2>* _sprBtBuy = nullptr;  ///< the page's buy faces
        };

        explicit BoxTop(engine::RectTransform& box);
        /// Sets the box's height, keeping its width (the layout for the screen's shape).
        void SetSizeY(float szY);

        engine::RectTransform* _box = nullptr;
        BoxIndex* _boxIndex() const { return boxIndex_.get(); }
        BoxHero* _boxHero() const { return boxHero_.get(); }

    private:
        std::unique_ptr<BoxIndex> boxIndex_;
        std::unique_ptr<BoxHero> boxHero_;
    };

    class BoxBottom {
    public:
        /// The four upgrades of an owned hero and the hint when no point is left.
        class BoxUpgrades {
        public:
            class ItemUi {
            public:
                explicit ItemUi(engine::GameObject& box);
                /// Fills the item; `canUpgrade` is the record's own check (level maximum,
                /// gold and points). `tp` 1 shows a percentage with the large skill icon
                /// of hero `hero`; 0 a plain number. `value` is what the upgrade reaches.
                void SetUi(std::function<bool()> funcUpgrade, int getPoint, bool canUpgrade, float value, float price,
                           int tp, int hero);
                void BtUpgrade();

                engine::Image* _icon = nullptr;
                engine::Text* _txValue = nullptr;
                engine::Button* _btUpgrade = nullptr;
                engine::Text* _txPrice = nullptr;
                engine::Text* _txPoint = nullptr;
                /// The upgrade of the record, on the hero browsed when it runs; true when a
                /// level was gained.
                std::function<bool()> _funcUpgrade;
                const std::array<std::string, 2>* _sprBtUpgrade = nullptr;  ///< the page's faces
            };

            explicit BoxUpgrades(engine::GameObject& box);
            void SetUi();

            engine::GameObject* _box = nullptr;
            ItemUi _skill, _attack, _health, _defence;
            engine::GameObject* _obDes = nullptr;
        };

        /// The skill of a hero not owned yet.
        class BoxDesSkills {
        public:
            explicit BoxDesSkills(engine::GameObject& box);
            void SetUi();

            engine::GameObject* _box = nullptr;
            engine::Image* _iconSkill = nullptr;
            engine::Text* _txDes1 = nullptr;
            engine::Text* _txDes2 = nullptr;
            std::array<std::string, kHeroCount> _idDes1{"", "tx60", "tx61", "tx62"};
            std::array<std::string, kHeroCount> _idDes2{"", "tx63", "tx64", "tx65"};
        };

        explicit BoxBottom(engine::RectTransform& box);
        void SetSizeY(float szY);
        void SetUi();

        engine::RectTransform* _box = nullptr;
        BoxUpgrades* _boxUpgrade() const { return boxUpgrade_.get(); }
        BoxDesSkills* _boxDesSkill() const { return boxDesSkill_.get(); }

    private:
        std::unique_ptr<BoxUpgrades> boxUpgrade_;
        std::unique_ptr<BoxDesSkills> boxDesSkill_;
    };

    /// `box` is the page's root; "BoxTop", "BoxBottom" and the lock cover "BoxUnlock"
    /// are found by name. Throws scene::SceneFileError naming what is missing.
    explicit KnightPages(engine::GameObject& box);
    ~KnightPages() override;

    void Ini() override;
    /// Back to the hero in use first, at every opening and closing of the tab.
    void SetShow(bool isShow) override;
    void SetUi() override;

    engine::RectTransform* _boxTop = nullptr;
    engine::RectTransform* _boxBottom = nullptr;
    /// Buy button faces: 0 the gems are short, 1 they are there.
    std::array<std::string, 2> _sprBtBuy{"ui/bt_off", "ui/bt_buy"};
    /// Upgrade button faces: 0 disabled, 1 enabled.
    std::array<std::string, 2> _sprBtUpgrade{"ui/bt_off", "ui/bt_upgrade"};

    BoxTop* _boxTopUi() const { return boxTopUi_.get(); }
    BoxBottom* _boxBottomUi() const { return boxBottomUi_.get(); }

protected:
    void CheckUnlock() override;

private:
    std::unique_ptr<BoxTop> boxTopUi_;
    std::unique_ptr<BoxBottom> boxBottomUi_;
};

}  // namespace GroupPageUis
