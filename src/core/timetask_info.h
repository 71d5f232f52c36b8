#pragma once
// TIMETASK_INFO: one task of the game clock's per-second list (MCtr). Its callback
// answers whether to keep the task; false takes it off the list.

#include <functional>
#include <utility>

class TIMETASK_INFO {
public:
    explicit TIMETASK_INFO(std::function<bool()> callBack) : _callBack(std::move(callBack)) {}
    /// A copy has the same callback but is not on the list.
    TIMETASK_INFO(const TIMETASK_INFO& o) : _callBack(o._callBack) {}
    TIMETASK_INFO& operator=(const TIMETASK_INFO& o);
    /// A task that goes away leaves the list with it, so the list never holds a dead task.
    ~TIMETASK_INFO();

    /// Runs the callback; when it answers false the task removes itself (MCtr::RemoveTask).
    void RunCallBack();

private:
    std::function<bool()> _callBack;
};
