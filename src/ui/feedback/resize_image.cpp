#include "ui/feedback/resize_image.h"

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "util/f_script.h"
#include "scene/scene_file.h"

void ResizeImage::OnEnable() {
    // The delayed call needs a live host: an image created hidden is fitted once it first
    // shows, and one hidden again before the call ran is fitted when it shows again.
    if (_done || engine::IsInvoking(&gameObject(), kCallName)) return;
    engine::Invoke(&gameObject(), kCallName, kDelaySeconds, [this] { SetAutoSize(); }, /*realtime=*/true);
}

void ResizeImage::SetAutoSize() {
    _done = true;
    engine::CancelInvoke(&gameObject(), kCallName);
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (!_rect || !own) {
        engine::Log().warn("ResizeImage: {} has no {} to fit", scene::DescribeElement(gameObject()),
                           _rect ? "rectangle of its own" : "reference rectangle");
        return;
    }
    FScript::SetAutoSize(true, *own, *_rect);
}
