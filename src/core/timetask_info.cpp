#include "core/timetask_info.h"

#include "core/m_ctr.h"

TIMETASK_INFO& TIMETASK_INFO::operator=(const TIMETASK_INFO& o) {
    _callBack = o._callBack;
    return *this;
}

TIMETASK_INFO::~TIMETASK_INFO() { MCtr::RemoveTask(this); }

void TIMETASK_INFO::RunCallBack() {
    // The callback may free the object that owns this task; keep nothing of it after.
    const bool keep = _callBack ? _callBack() : false;
    if (!keep) MCtr::RemoveTask(this);
}
