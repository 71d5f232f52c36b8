/*
 * Joins recent log lines with line breaks into one text, on enabling and after each elapsed
 * interval.
 */
#include "engine/ui/log_viewer.h"

#include <string>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"

namespace engine {

void LogViewer::OnEnable() { Refresh(); }

void LogViewer::Update() {
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ >= refreshSeconds) Refresh();
}

void LogViewer::Refresh() {
    // Reset before the null check, so without a text the next attempt also waits an interval.
    sinceRefresh_ = 0.0f;
    if (!text) return;
    std::string all;
    for (const std::string& line : RecentLogLines(maxLines)) {
        if (!all.empty()) all += '\n';
        all += line;
    }
    text->text = std::move(all);
}

}  // namespace engine
