#include "ui/pages/page_origin_ui.h"

#include "core/localization_ctr.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "data/page_origin.h"
#include "engine/game_object.h"

namespace GroupPageUis {

PageOrigin::~PageOrigin() {
    if (_followsLanguage) LocalizationCtr::DelTextObject(this);
}

void PageOrigin::SetShow(bool isShow) {
    // Registered on the first showing, once the page is set up (registering tells it at once).
    if (!_followsLanguage && isShow) {
        _followsLanguage = true;
        LocalizationCtr::AddTextObject(this);
    }
    _isShow = isShow;
    if (_box) _box->SetActive(isShow);
    if (!isShow) return;
    CheckUnlock();
    SetUi();
}

void PageOrigin::OnLocalizationLoadDone() {
    if (_isShow) SetUi();
}

void DungeonPages::Ini() { DataRoots::GD().DungeonPage.CheckShowRedNoti(false); }

void DungeonPages::CheckUnlock() {
    if (_boxUnlock) _boxUnlock->SetActive(!DataRoots::GD().DungeonPage.IsUnlock);
}

}  // namespace GroupPageUis
