#pragma once
// The battle page, the home page of the main screen: one stage at a time with its
// caption, name, description and thumbnail, the arrows between the stages reached, the
// fight button, the three wave-gift points of the gift stage and the shortcuts to the
// pack offers not taken yet. The page only shows and forwards: which stage is chosen,
// which gifts are ready and what a claim pays belong to the stage progress data.
//
// The page's tree (assets/scene/page_battle.json), by name:
//   BoxStage: TxStage, TxNameStage, TxDesStage, IconStage (the thumbnail),
//     BoxTxComingSon (the banner past the last stage), BtLeftArrow, BtRightArrow,
//     BoxPointRewards (three buttons for waves 3, 6, 9; each: child 0 its image,
//     child 2 its ready marker), BtFight
//   BoxPacks: BtRemoveAd, BtStarterPack, BtExpertPack
//   BoxUnlock: the lock cover

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/pages/page_origin_ui.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace GroupPageUis {

class BattlePages : public PageOrigin {
public:
    static constexpr int kStageIndices = 6;  ///< five stages and the coming-soon place
    static constexpr int kRewardPoints = 3;
    static constexpr int kNotiComingSoon = 3;  ///< "New stages are on their way!"

    class BoxStage {
    public:
        /// Finds the box's parts (throws scene::SceneFileError naming what is missing).
        explicit BoxStage(engine::GameObject& box);

        /// Binds the arrows, the reward points and the fight button.
        void Ini();
        /// Arrows, texts and thumbnail, then the reward points.
        void SetUi();
        /// The box's anchored height on the page, keeping its horizontal place.
        void SetPosY(float y);

        void SetUiBtArrow();
        void SetUiBoxText();
        void SetUiBoxPointReward();

        void BtChangeStage(bool isPrevious);
        void BtClaimReward(int idWave);
        /// Starts a battle on the shown stage; past the last stage, notice 3 instead.
        void BtFight();

        engine::RectTransform* _box = nullptr;
        engine::Text* _txStage = nullptr;
        engine::Text* _txNameStage = nullptr;
        engine::Text* _txDesStage = nullptr;
        engine::Image* _iconStage = nullptr;
        engine::GameObject* _boxTxComingSon = nullptr;
        engine::Button* _btLeftArrow = nullptr;
        engine::Button* _btRightArrow = nullptr;
        std::array<engine::Button*, kRewardPoints> _btPointRewards{};
        engine::Button* _btFifght = nullptr;
        /// Reward point image: 0 while its wave is still ahead, 1 once it is reached.
        std::array<std::string, 2> _spPointReward{"battle/point_ahead", "battle/point_reached"};
        /// Thumbnail by stage index (0 to 4 the stages, 5 the coming-soon place).
        std::vector<std::string> _spThumbnailStage;
        std::vector<std::string> _nameStage;  ///< name text id by stage index
        std::vector<std::string> _desStage;   ///< description text id by stage index
    };

    /// What the fight button starts: the battle of the chosen stage as this program
    /// plays it (set by whoever builds the scene). Empty: the battle controller's own.
    static inline std::function<void()> playBattle;

    /// `box` is the page's root, with "BoxStage", "BoxPacks" and "BoxUnlock".
    explicit BattlePages(engine::GameObject& box);
    ~BattlePages() override;

    void Ini() override;
    void SetUi() override;
    /// Shows the shortcut of every pack offer the player can still take: none while the
    /// store is locked; Expert only once Starter is owned.
    void CheckShowBtPacks();

    BoxStage& boxStage() { return *_boxStage; }

    engine::Button* _btRemoveAd = nullptr;
    engine::Button* _btStarterPack = nullptr;
    engine::Button* _btExpertPack = nullptr;

protected:
    void CheckUnlock() override;

private:
    std::unique_ptr<BoxStage> _boxStage;
};

}  // namespace GroupPageUis
