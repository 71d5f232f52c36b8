#pragma once
// The guides' and the settings popup's art: the pointing hand ("tut/hand", fingertip at
// the upper-left corner), the highlight frame ("tut/frame"), the two faces of a switch
// ("ui/switch_off", "ui/switch_on") and the language arrows ("ui/arrow_left_off",
// "ui/arrow_left", "ui/arrow_right_off", "ui/arrow_right").

namespace scene {

void RegisterTutorialArt();

}  // namespace scene
