#pragma once
// The interface of the demonstration scene: a top bar with texts and a pulsing coin, a
// clip progress bar (a horizontally filled image), a skill button with a radial
// cooldown, a scrolling event log, two buttons and the joystick.

#include <string>

namespace engine {
class Button;
class Image;
class Joystick;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace scene::demo {

struct DemoInterface {
    engine::Text* status = nullptr;     ///< frame, time scale, overlaps
    engine::Text* clipLabel = nullptr;  ///< the showcase figure's clip
    engine::Image* clipBar = nullptr;   ///< progress through the clip
    engine::Image* cooldown = nullptr;  ///< radial fill over the skill button
    engine::Text* coinCount = nullptr;
    engine::Button* nextClip = nullptr;
    engine::Button* slowMotion = nullptr;
    engine::Button* skill = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::ScrollRect* log = nullptr;
    engine::RectTransform* logContent = nullptr;
};

/// Builds the interface canvas (sorting order 10) and returns its live parts.
DemoInterface BuildDemoInterface();

/// Adds a line at the top of the event log (the oldest lines drop beyond a few dozen).
void AddLogLine(DemoInterface& ui, const std::string& line);

}  // namespace scene::demo
