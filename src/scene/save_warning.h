#pragma once
// A red strip at the top of the screen while this run cannot save some of the player's
// files (they are there but cannot be opened, so they are left as they are): the player
// learns at once that progress made now will not be kept, instead of finding out at the
// next start.

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace scene {

class SaveWarning : public engine::Behaviour {
public:
    engine::GameObject* strip = nullptr;
    engine::Text* text = nullptr;

    /// What the strip says for these file names (empty: nothing to say).
    static std::string Message(const std::vector<std::string>& files);
    void Update() override;

private:
    size_t shownFor_ = 0;  ///< how many files the strip names now
};

/// Loads save_warning.json; the strip shows itself when a file is held. Throws
/// SceneFileError when the file is broken.
SaveWarning& BuildSaveWarning();

}  // namespace scene
