#pragma once
// The end of a battle while the game has no end-of-battle screen: a banner over the
// battlefield says whether the stage was held or lost and on which wave, and Enter, a
// tap or the gamepad's A button goes on: home, or into the next trial battle.

#include <functional>
#include <string>

#include "engine/game_object.h"

namespace engine {
class Text;
}

namespace scene {

class BattleEndBanner : public engine::Behaviour {
public:
    static constexpr double kInputDelay = 1.0;  ///< real seconds before a key or tap counts

    /// Called to start the next battle.
    std::function<void()> again;

    /// Shows the banner for the battle that just ended (the stage and wave still current).
    void Show(bool victory);
    bool shown() const;
    const std::string& title() const;
    const std::string& detail() const;

    void Update() override;

    engine::GameObject* box = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* detailText = nullptr;

private:
    double shownAt_ = 0.0;
};

/// Builds the banner (hidden) on a canvas of its own and hands it the call that follows
/// it; `hint` tells the player what a tap does.
BattleEndBanner* BuildBattleEndBanner(std::function<void()> again,
                                      const std::string& hint = "Press Enter or tap to fight again");

}  // namespace scene
