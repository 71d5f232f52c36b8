/*
 * Keeps the notice boxes in a queue and reuses the front one for each notice. Awake publishes the
 * instance, loads the texts and installs the hooks; Start, or a Show that comes earlier, fills the
 * queue and the colours. Show takes the front box, fills it, restarts it and puts it at the back.
 * Texts, colours and queue are static, so the static calls reach them without an instance.
 */
#include "ui/feedback/quick_noti_on_screen.h"

#include "battle/battle_hooks.h"
#include "core/core_hooks.h"
#include "core/localization_ctr.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"

void QuickNotiOnScreen::Awake() {
    ins_ = this;
    // The texts are there from the start, not only after the next change of language.
    SetAddContent();
    CoreHooks::reloadNoticeTexts = [] { SetAddContent(); };
    BattleHooks::showQuickNotice = [](int id) { Show(id, 0); };
}

void QuickNotiOnScreen::Start() { Initialize(); }

// Does nothing when another instance has since taken ins_ in its own Awake: the queue and the
// hooks then belong to that one.
void QuickNotiOnScreen::OnDestroy() {
    if (ins_ != this) return;
    ins_ = nullptr;
    // The records hold plain pointers to this object's children, so they are dropped with it. The
    // texts and colours are values and may stay.
    _textList.clear();
    _notiTemp = NOTI_INFO{};
    CoreHooks::reloadNoticeTexts = nullptr;
    BattleHooks::showQuickNotice = nullptr;
}

void QuickNotiOnScreen::ResetStatics() {
    ins_ = nullptr;
    _strContent.clear();
    _textList.clear();
    _clNoti.clear();
    _notiTemp = NOTI_INFO{};
}

void QuickNotiOnScreen::Initialize() {
    // Both lists are emptied first because this can run twice, once from an early Show and again
    // from Start; otherwise each box would be queued twice.
    _clNoti.clear();
    for (const char* hex : kNoticeColors) _clNoti.push_back(FScript::GetHexColor(hex));
    _textList.clear();
    for (engine::GameObject* box : gameObject().children()) {
        engine::GameObject* first = box->GetChild(0);
        auto* text = first ? first->GetComponent<engine::Text>() : nullptr;
        if (!text) {
            engine::Log().error("quick notices: box '{}' has no text as its first child; it is not used", box->name());
            continue;
        }
        _textList.push_back({box, text, -1});
    }
}

void QuickNotiOnScreen::SetAddContent() {
    _strContent.clear();
    for (const char* id : kNoticeTextIds) _strContent.push_back(LocalizationCtr::GetText(id));
    // A notice still on screen when the language changes says it again in the new one.
    for (NOTI_INFO& n : _textList) {
        // Hidden boxes are skipped, since Show writes text and font afresh before a box appears.
        // The -1 of an unused box must not reach the index below.
        if (n._idNoti < 0 || !n._box || !n._box->activeInHierarchy() || !n._txContent) continue;
        n._txContent->text = _strContent[static_cast<size_t>(n._idNoti)];
        n._txContent->font = LocalizationCtr::fontCurrent;
    }
}

void QuickNotiOnScreen::Show(int idNoti, uint8_t idColor) {
    // Both numbers are checked before a box is taken, so a refused notice leaves the order of the
    // queue as it was.
    if (idNoti < 0 || idNoti >= static_cast<int>(kNoticeTextIds.size())) {
        engine::LogOnce("quick-notice:" + std::to_string(idNoti),
                        "quick notice " + std::to_string(idNoti) + " does not exist (0 to 5); not shown");
        return;
    }
    if (idColor >= kNoticeColors.size()) {
        engine::LogOnce("quick-notice-color:" + std::to_string(idColor),
                        "quick notice colour " + std::to_string(idColor) + " does not exist (0 to 4); not shown");
        return;
    }
    // Shown before the scene started the notices: they take their boxes now.
    if (ins_ && _textList.empty()) ins_->Initialize();
    // Still empty here means that there is no instance, or that none of its children had a text.
    if (_textList.empty()) {
        engine::LogOnce("quick-notice-boxes", "quick notices have no boxes to show in; notice not shown");
        return;
    }

    // Works on a copy of the front record and queues that copy again at the end: boxes A, B, C
    // become B, C, A. The new number must be stored before the copy goes back, or SetAddContent
    // would translate the wrong notice.
    _notiTemp = _textList.front();
    _textList.pop_front();
    _notiTemp._txContent->color = _clNoti[idColor];
    _notiTemp._txContent->text = _strContent[static_cast<size_t>(idNoti)];
    _notiTemp._idNoti = idNoti;
    _notiTemp._txContent->font = LocalizationCtr::fontCurrent;
    // Off and on again restarts the box's animation; the newest notice is drawn on top.
    _notiTemp._box->SetActive(false);
    _notiTemp._box->SetActive(true);
    _notiTemp._box->SetAsLastSibling();
    _textList.push_back(_notiTemp);
}
