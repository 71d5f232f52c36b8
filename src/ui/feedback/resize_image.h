#pragma once
// ResizeImage: fits an image to the height of a reference rectangle, keeping its aspect
// ratio, a tenth of a second of real time after it first shows (the reference's layout
// has settled by then).

#include "engine/game_object.h"

namespace engine {
class RectTransform;
}

class ResizeImage : public engine::Component {
public:
    static constexpr float kDelaySeconds = 0.1f;      ///< real time before the fit
    static constexpr const char* kCallName = "SetAutoSize";

    engine::RectTransform* _rect = nullptr;  ///< the reference rectangle (scene data)

    void OnEnable() override;

    /// Gives the image the reference's height and scales its width with it; a log line
    /// when the reference or the image's own rectangle is missing.
    void SetAutoSize();

    /// The fit has run.
    bool resized() const { return _done; }

private:
    bool _done = false;
};
