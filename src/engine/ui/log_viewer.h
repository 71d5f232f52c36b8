#pragma once
// The in-game log viewer: while its object is active, a text shows the latest lines of
// the game's log (the ring the logger keeps), newest at the bottom, refreshed a few
// times a second on real time, so it also follows a paused game.

#include <cstddef>

#include "engine/game_object.h"

namespace engine {

class Text;

class LogViewer : public Behaviour {
public:
    Text* text = nullptr;     ///< where the lines go
    size_t maxLines = 28;     ///< the newest lines shown
    float refreshSeconds = 0.25f;

    void OnEnable() override;
    void Update() override;
    /// Writes the latest lines into the text now.
    void Refresh();

private:
    float sinceRefresh_ = 0.0f;
};

}  // namespace engine
