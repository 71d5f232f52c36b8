#pragma once
// Easing curves of the tweens: Robert Penner's set, as the tweeny library provides it.
// Every curve maps 0 to 0 and 1 to 1; the back curves overshoot (back-out goes past the
// end and settles, back-in draws back before it leaves), elastic and bounce ring.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The eased progress for a linear progress `t` in [0, 1] (clamped); exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

/// "OutBack", "InOutSine", ... (the enumerator's own name), for tools and data.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
