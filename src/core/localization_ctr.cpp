/*
 * Turns the text table into an id-to-text map for one language and pushes it to the registered
 * observers. CheckLoadLocalization reads the file, LoadTable takes the language count from the
 * header, LoadTextData splits the lines into _strId and _strL, and AddOrChangeLibrary builds
 * _tempData from them. The header has to come first, because numberOfLanguages sizes _strL. All
 * languages stay in memory, so a switch repeats only the last stage and doesn't touch the file.
 */
#include "core/localization_ctr.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "engine/app_folder.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_case.h"
#include "util/f_script.h"
#include "util/split_line.h"

namespace {

/// Typed in the table as backslash-n before "Hat": a line break before the word.
constexpr std::string_view kHatEscape = "\\nHat";

std::string_view Trim(std::string_view s) { return util::TrimLine(s); }
bool IsSkipped(std::string_view trimmed) { return util::IsSkippedLine(trimmed); }

// Only a backslash-n directly before "Hat" becomes a line break; one before another word stays as
// typed. Each search resumes behind the replaced part, so several in one text are handled.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(kHatEscape); at != std::string::npos; at = text.find(kHatEscape, from)) {
        out.append(text, from, at - from);
        out += "\nHat";
        from = at + kHatEscape.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

void LocalizationCtr::Awake() {
    ins_ = this;
    // _tableFonts is static and outlives the scene object, so an object created after the table
    // was read still gets its fonts.
    if (!_tableFonts.empty()) _fonts = _tableFonts;
    CoreHooks::languageCount = [] { return numberOfLanguages; };
    CoreHooks::applyLocalization = [] { AddOrChangeLibrary(); };
}

void LocalizationCtr::OnDestroy() {
    // If a newer object has taken over ins_, the hooks are in use again and the old object must
    // leave them alone.
    if (ins_ != this) return;
    ins_ = nullptr;
    CoreHooks::languageCount = nullptr;
    CoreHooks::applyLocalization = nullptr;
}

void LocalizationCtr::ResetStatics() {
    ins_ = nullptr;
    _tempData.clear();
    _strId.clear();
    _strL.clear();
    numberOfLanguages = 1;
    _strLanguages.clear();
    fontCurrent.clear();
    engine::Text::defaultFont.clear();
    _tableFonts.clear();
    _tableLocales.clear();
    localeCurrent.clear();
    _listObText.clear();
    _isLoadDone = false;
    _oneLoadLocalization = true;
    isLoadDone = false;
}

bool LocalizationCtr::CheckLoadLocalization() {
    if (_oneLoadLocalization) {
        _oneLoadLocalization = false;
        // The table may already have been parsed through LoadTable or LoadTextData; then the file
        // isn't read again.
        if (isLoadDone) {
            AddOrChangeLibrary();
        } else {
            const auto path = engine::AppFolder::AssetsDir() / kTableFile;
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            if (in) text << in.rdbuf();
            if (!in || text.str().empty()) {
                // The game goes on without texts rather than hanging on the loading screen.
                engine::Log().error("the text table {} cannot be read; the interface shows no texts",
                                    path.string());
                // With nothing stored this fills no text, but it sets _isLoadDone, which lets the
                // loading step finish. isLoadDone stays false, as no table was parsed.
                AddOrChangeLibrary();
            } else {
                LoadTable(text.str());
            }
        }
    }
    return _isLoadDone;
}

void LocalizationCtr::LoadTable(std::string_view text) {
    std::vector<std::string> lines = util::SplitLines(text);
    // The header is the first line that is neither blank nor a comment, and it is one
    // only when it names the package; a text further down may well mention the package.
    auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return !IsSkipped(Trim(l)); });
    if (header != lines.end() && header->find(FScript::kPackageId) != std::string::npos) {
        std::vector<std::string> fields = util::SplitLine(Trim(*header));
        _strLanguages.clear();
        // Field 0 holds the package identifier, so a header with the identifier and two names
        // gives two languages, at index 0 and 1.
        for (size_t i = 1; i < fields.size(); ++i) _strLanguages.emplace_back(Trim(fields[i]));
        numberOfLanguages = std::max(1, static_cast<int>(_strLanguages.size()));
        // If it stayed, the header would be stored as a text whose id is its first field.
        lines.erase(header);
    } else {
        engine::Log().warn("the text table has no header line with \"{}\" and the language names; "
                           "reading {} language(s)",
                           FScript::kPackageId, numberOfLanguages);
    }
    LoadTextData(lines);
}

void LocalizationCtr::LoadTextData(const std::vector<std::string>& lines) {
    const size_t n = lines.size();
    const size_t languages = static_cast<size_t>(std::max(1, numberOfLanguages));
    // Both tables are sized by line, skipped lines included, so index j means the same line in
    // _strId and in every language of _strL.
    _strId.assign(n, std::string());
    _strL.assign(languages, std::vector<std::string>(n));
    for (size_t j = 0; j < n; ++j) {
        std::string_view line = Trim(lines[j]);
        if (IsSkipped(line)) continue;
        std::vector<std::string> fields = util::SplitLine(line);
        if (fields.empty()) continue;
        // An id never holds spaces: "tx5 ,..." is still tx5.
        _strId[j] = std::string(Trim(fields[0]));
        const size_t have = fields.size() - 1;  // texts on the line
        for (size_t L = 0; L < languages; ++L) {
            // A line short of a language shows the first language's text there.
            const size_t column = L < have ? 1 + L : 1;
            _strL[L][j] = column < fields.size() ? Unescape(fields[column]) : std::string();
        }
        if (have == 0) {
            engine::Log().warn("text table: \"{}\" has no text", _strId[j]);
        } else if (have < languages) {
            std::string missing;
            for (size_t L = have; L < languages; ++L) {
                if (!missing.empty()) missing += ", ";
                missing += L < _strLanguages.size() ? _strLanguages[L] : "language " + std::to_string(L);
            }
            engine::Log().warn("text table: \"{}\" has no text for {}; the first language's text is shown there",
                               _strId[j], missing);
        }
    }
    // The lines that set up each language: the font family and the locale.
    _tableFonts.clear();
    _tableLocales.clear();
    for (size_t j = 0; j < n; ++j) {
        std::vector<std::string>* into = _strId[j] == kFontLineId     ? &_tableFonts
                                          : _strId[j] == kLocaleLineId ? &_tableLocales
                                                                       : nullptr;
        // The first "_font" or "_locale" line fills its list with one entry per language; later
        // ones with the same id are ignored.
        if (!into || !into->empty()) continue;
        for (size_t L = 0; L < languages; ++L) into->push_back(_strL[L][j]);
    }
    if (ins_ && !_tableFonts.empty()) ins_->_fonts = _tableFonts;
    // The count is passed directly because isLoadDone is still false on a first load, and
    // ClampLanguage would then accept an index that is too high.
    ClampLanguageWithin(static_cast<int>(languages));
    AddOrChangeLibrary();
    // Set after the texts are applied, so the first parse doesn't call refreshPackTexts; later
    // applications do.
    isLoadDone = true;
}

void LocalizationCtr::ClampLanguage() {
    // Before the table is read the number of languages is not known yet.
    ClampLanguageWithin(isLoadDone ? numberOfLanguages : std::max(1, DTCtr::GS.IdLanguage + 1));
}

void LocalizationCtr::ClampLanguageWithin(int languages) {
    int& id = DTCtr::GS.IdLanguage;
    // With three languages the range is 0 to 2, so 7 becomes 2 and -1 becomes 0.
    const int clamped = std::clamp(id, 0, std::max(1, languages) - 1);
    if (clamped == id) return;
    // Settings from a build with more languages (or edited by hand): the nearest one.
    engine::Log().warn("the settings ask for language {}, which the text table does not have; showing language {}",
                       id, clamped);
    id = clamped;
}

// Picks an index that exists in _strL without changing the settings. With three languages loaded,
// 5 gives 2; a negative index or an empty table gives 0.
int LocalizationCtr::LanguageInUse() {
    const int id = DTCtr::GS.IdLanguage;
    if (id >= 0 && id < static_cast<int>(_strL.size())) return id;
    return id < 0 || _strL.empty() ? 0 : static_cast<int>(_strL.size()) - 1;
}

void LocalizationCtr::SetLanguage(int index) {
    DTCtr::GS.IdLanguage = index;
    // Clamping comes before applying and saving, so the language shown and the one saved are the
    // same valid index.
    ClampLanguage();
    AddOrChangeLibrary();
    DTCtr::SaveSetting();
}

// A missing or empty font entry falls back to entry 0, and without a scene object the previous
// font stays. The locale has no such fallback: a language beyond the "_locale" line gets "", not
// the first language's locale.
void LocalizationCtr::ApplyFont(int language) {
    if (ins_) {
        const auto& fonts = ins_->_fonts;
        const size_t L = static_cast<size_t>(std::max(0, language));
        if (L < fonts.size() && !fonts[L].empty()) fontCurrent = fonts[L];
        else if (!fonts.empty()) fontCurrent = fonts[0];
    }
    engine::Text::defaultFont = fontCurrent;
    const size_t L = static_cast<size_t>(std::max(0, language));
    localeCurrent = L < _tableLocales.size() ? _tableLocales[L] : std::string();
}

std::string LocalizationCtr::ToUpper(const std::string& text) {
    return engine::UpperCase(text, localeCurrent.c_str());
}

void LocalizationCtr::AddOrChangeLibrary() {
    _tempData.clear();
    const int language = LanguageInUse();
    for (size_t j = 0; j < _strId.size(); ++j) {
        const std::string& id = _strId[j];
        if (id.empty() || id == kFontLineId || id == kLocaleLineId) continue;
        // emplace keeps an entry that already exists, which is why the first line wins for a
        // repeated id.
        auto [it, added] = _tempData.emplace(id, _strL[static_cast<size_t>(language)][j]);
        if (!added)
            engine::LogOnce("localization-twice:" + id,
                            "text table: \"" + id + "\" is listed twice; the first line's text is used");
    }

    // Every language has its own font (from the table's "_font" line); one without
    // takes the first language's.
    ApplyFont(language);

    // A text may register or leave while others refill; each registered one is told once.
    const std::vector<LocalizationObserver*> observers = _listObText;
    // The loop runs over a copy, so a callback may change _listObText without breaking the
    // iteration. The search skips an observer that has left meanwhile and may no longer exist. The
    // font is applied before this loop because LoadText copies fontCurrent in its callback.
    for (LocalizationObserver* o : observers)
        if (std::find(_listObText.begin(), _listObText.end(), o) != _listObText.end()) o->OnLocalizationLoadDone();

    if (CoreHooks::reloadNoticeTexts) CoreHooks::reloadNoticeTexts();
    if (isLoadDone && CoreHooks::refreshPackTexts) CoreHooks::refreshPackTexts();
    _isLoadDone = true;
}

std::string LocalizationCtr::GetText(const std::string& key) {
    auto it = _tempData.find(key);
    return it == _tempData.end() ? std::string() : it->second;
}

void LocalizationCtr::AddTextObject(LocalizationObserver* observer) {
    if (!observer) return;
    if (std::find(_listObText.begin(), _listObText.end(), observer) != _listObText.end()) return;
    _listObText.push_back(observer);
    if (_isLoadDone) observer->OnLocalizationLoadDone();
}

// An observer that isn't in the list is ignored, so an element destroyed before its Start ran can
// call this too.
void LocalizationCtr::DelTextObject(LocalizationObserver* observer) {
    auto it = std::find(_listObText.begin(), _listObText.end(), observer);
    if (it != _listObText.end()) _listObText.erase(it);
}
