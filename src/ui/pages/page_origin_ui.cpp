#include "ui/pages/page_origin_ui.h"

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "data/page_origin.h"
#include "engine/game_object.h"

namespace GroupPageUis {

void PageOrigin::SetShow(bool isShow) {
    _isShow = isShow;
    if (_box) _box->SetActive(isShow);
    if (!isShow) return;
    CheckUnlock();
    SetUi();
}

void DungeonPages::Ini() { DataRoots::GD().DungeonPage.CheckShowRedNoti(false); }

void DungeonPages::CheckUnlock() {
    if (_boxUnlock) _boxUnlock->SetActive(!DataRoots::GD().DungeonPage.IsUnlock);
}

}  // namespace GroupPageUis
