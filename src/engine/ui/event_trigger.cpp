/*
 * Edits the entry list and, through Run, hands an event to those entries whose type matches it.
 */
#include "engine/ui/event_trigger.h"

#include <algorithm>

#include "engine/ui/event_system.h"

namespace engine {

std::shared_ptr<EventTrigger::Entry> EventTrigger::MakeEntry(EventTriggerType type, std::function<void()> action) {
    auto entry = std::make_shared<Entry>();
    entry->eventID = type;
    // An empty action adds no callback, because invoking an empty std::function throws; the entry
    // itself is still returned.
    if (action) entry->callback.Add([action = std::move(action)](PointerEventData&) { action(); });
    return entry;
}

std::shared_ptr<EventTrigger::Entry> EventTrigger::AddEntry(EventTriggerType type, std::function<void()> action) {
    auto entry = MakeEntry(type, std::move(action));
    triggers.push_back(entry);
    return entry;
}

void EventTrigger::AddEntry(std::shared_ptr<Entry> entry) {
    if (entry) triggers.push_back(std::move(entry));
}

bool EventTrigger::RemoveEntry(const std::shared_ptr<Entry>& entry) {
    // The comparison is by pointer, so another entry with the same type and callbacks stays.
    return std::erase(triggers, entry) > 0;
}

void EventTrigger::Awake() { EventSystem::Install(); }

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Entries are held while they run; one removed by an earlier callback is skipped.
    std::vector<std::shared_ptr<Entry>> snapshot = triggers;
    for (const auto& entry : snapshot) {
        if (!entry || entry->eventID != type) continue;
        if (std::find(triggers.begin(), triggers.end(), entry) == triggers.end()) continue;
        // A callback may deactivate this object, for example by closing its popup; the entries
        // after it are then dropped.
        if (!gameObject().activeInHierarchy()) return;
        entry->callback.Invoke(e);
    }
}

}  // namespace engine
