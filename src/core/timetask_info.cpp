#include "core/timetask_info.h"

#include "core/m_ctr.h"

TIMETASK_INFO& TIMETASK_INFO::operator=(const TIMETASK_INFO& o) {
    _callBack = o._callBack;
    return *this;
}

TIMETASK_INFO::~TIMETASK_INFO() { MCtr::RemoveTask(this); }

void TIMETASK_INFO::RunCallBack() {
    // The callback may replace the object that owns this task (a new player data tree),
    // so it runs from a copy and nothing of this object is read after it.
    const std::function<bool()> callBack = _callBack;
    const bool keep = callBack ? callBack() : false;
    if (!keep) MCtr::RemoveTask(this);
}
