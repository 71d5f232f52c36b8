#pragma once
// An event trigger: a list of entries, each an event type and the callbacks it runs.
// The game mostly listens to pointer-down with it (skill and claim buttons act on touch,
// popups close when their background is touched). The list may be edited at any time,
// from inside a callback too: an entry removed while the trigger runs is not called.

#include <functional>
#include <memory>
#include <vector>

#include "engine/callback_list.h"
#include "engine/game_object.h"
#include "engine/ui/event_handlers.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        CallbackList<PointerEventData&> callback;
    };
    /// Builds an entry whose callback runs `action` (ignoring the event data).
    static std::shared_ptr<Entry> MakeEntry(EventTriggerType type, std::function<void()> action);

    /// The entries, run in list order; an entry may sit in several triggers.
    std::vector<std::shared_ptr<Entry>> triggers;

    /// Appends an entry and returns it (for a later RemoveEntry).
    std::shared_ptr<Entry> AddEntry(EventTriggerType type, std::function<void()> action);
    void AddEntry(std::shared_ptr<Entry> entry);
    /// Removes this entry (every occurrence); false when it was not in the list.
    bool RemoveEntry(const std::shared_ptr<Entry>& entry);
    void ClearEntries() { triggers.clear(); }

    void Awake() override;

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
