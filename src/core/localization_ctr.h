#pragma once
// The game's texts in the chosen language. The text table assets/texts/Localization.csv
// is read once during loading: a header line with the package identifier and the
// language names, then one line per text id ("tx13", "Store", ...), one column per
// language. Two lines of the table are not texts: "_font" names the font family of
// each language and "_locale" its ICU locale (for upper-casing). Code asks for texts
// with GetText; interface texts carry a LoadText that registers here and refills itself
// whenever the language changes (SetLanguage is the switch the settings popup uses).
//
// Everything is static except the fonts, which belong to the one scene object.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/localization_observer.h"
#include "engine/game_object.h"
#include "util/text_format.h"

class LocalizationCtr : public engine::Behaviour {
public:
    /// The text asset: assets/texts/Localization.csv.
    static constexpr const char* kTableFile = "texts/Localization.csv";

    static LocalizationCtr* ins() { return ins_; }

    static inline std::unordered_map<std::string, std::string> _tempData;  ///< id -> text, current language
    static inline std::vector<std::string> _strId;                ///< text id per table line ("" for skipped lines)
    static inline std::vector<std::vector<std::string>> _strL;    ///< [language][line] texts
    static inline int numberOfLanguages = 1;                      ///< text columns read from the table
    static inline std::vector<std::string> _strLanguages;         ///< language names of the header, by index
    /// The table lines that configure a language rather than hold a text.
    static constexpr const char* kFontLineId = "_font";
    static constexpr const char* kLocaleLineId = "_locale";

    /// Font family per language index ("" is the default face); filled from the table's
    /// "_font" line when it has one. A language without an entry takes entry 0.
    std::vector<std::string> _fonts{""};
    static inline std::string fontCurrent;                        ///< family of the current language
    static inline std::vector<std::string> _tableFonts;           ///< the "_font" line, by language
    static inline std::vector<std::string> _tableLocales;         ///< the "_locale" line, by language
    static inline std::string localeCurrent;                      ///< ICU locale of the current language
    static inline std::vector<LocalizationObserver*> _listObText; ///< registered texts, in order
    static inline bool _isLoadDone = false;           ///< the texts were applied at least once
    static inline bool _oneLoadLocalization = true;   ///< the loading step has not started
    static inline bool isLoadDone = false;            ///< the table was parsed

    void Awake() override;
    void OnDestroy() override;

    /// The loading step: the first call reads the table (or re-applies it when already
    /// read); every call answers whether the texts have been applied.
    static bool CheckLoadLocalization();
    /// The text of `key` in the current language; "" for an id the table lacks.
    static std::string GetText(const std::string& key);
    /// Applies the language of the settings: texts, font, every registered text, the
    /// notices and the pack descriptions.
    static void AddOrChangeLibrary();
    /// The language switch: shows language `index` (kept within the table's languages)
    /// in every registered text, font and notice at once, and saves it in the settings.
    static void SetLanguage(int index);
    /// Keeps the settings' language within the table's languages (once the table is
    /// read; before that only a negative index is mended). Logs a line when it changes.
    static void ClampLanguage();
    /// `text` in capitals by the rules of the current language.
    static std::string ToUpper(const std::string& text);
    /// Registers a text (once); it is filled at once when the texts are applied already.
    static void AddTextObject(LocalizationObserver* observer);
    static void DelTextObject(LocalizationObserver* observer);

    /// Parses a whole table text (header and data lines), then applies it.
    static void LoadTable(std::string_view text);
    /// Parses the data lines (the header already removed), then applies them.
    static void LoadTextData(const std::vector<std::string>& lines);

    /// A text with its numbered places filled: Format(GetText("tx54"), 3). A badly written
    /// text is shown as it stands (one log line), never an error.
    template <class... Args>
    static std::string Format(std::string_view text, const Args&... args) {
        return util::Format(text, args...);
    }

    /// Back to the state before loading (for tests).
    static void ResetStatics();

private:
    static int LanguageInUse();
    static void ApplyFont(int language);
    static void ClampLanguageWithin(int languages);
    static inline LocalizationCtr* ins_ = nullptr;
};
