/*
 * Keeps an interface element registered with LocalizationCtr from Start to OnDestroy and refills
 * its font and text on each callback.
 */
#include "core/load_text.h"

#include "core/localization_ctr.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"

void LoadText::Start() { LocalizationCtr::AddTextObject(this); }

void LoadText::OnDestroy() { LocalizationCtr::DelTextObject(this); }

void LoadText::OnLocalizationLoadDone() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) {
        engine::LogOnce("load-text:" + gameObject().name(),
                        "LoadText on '" + gameObject().name() + "' has no text to fill");
        return;
    }
    text->font = LocalizationCtr::fontCurrent;
    if (textId.empty()) return;
    // An id the table lacks gives "", so the element goes blank and doesn't keep the previous
    // language's text.
    std::string shown = LocalizationCtr::GetText(textId);
    text->text = _isToUpper ? LocalizationCtr::ToUpper(shown) : std::move(shown);
}
