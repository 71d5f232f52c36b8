/*
 * Lets an animation's end event hide its object, in place or after moving it to the parking point,
 * and reports unknown events as unhandled.
 */
#include "ui/feedback/end_anim.h"

void endAnim::EndAnim() { Exten::SetHidenText(gameObject()); }

void endAnim::SetDisabled() { gameObject().SetActive(false); }

bool endAnim::OnAnimationEvent(const std::string& event) {
    if (event == "EndAnim") EndAnim();
    else if (event == "SetDisabled") SetDisabled();
    else return false;
    return true;
}

void Exten::SetHidenText(engine::GameObject& obj) {
    obj.transform().SetPosition(kParking);
    obj.SetActive(false);
}
