// The reader of the text table.
//
// Any table: it is read without a crash, in any language the settings may name, and
// every text id it yields is a trimmed, non-empty word. A table written from ids and
// texts as the shipped one is written (a header naming the package and the languages,
// then one line per id with each text in double quotes): every id gives back its text in
// every language, a backslash-n typed before "Hat" becoming a line break (the "_font" and
// "_locale" lines excepted: they set up a language and are not texts).

#include <map>
#include <string>
#include <vector>

#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "fuzz_support.h"
#include "util/f_script.h"

namespace {

/// ids and texts, as a table would be written, taken from the input: 0x01 ends a text,
/// 0x02 ends a line. The first text of a line makes its id (only characters an id can
/// hold); the others are texts (anything but quotes and line ends).
struct Table {
    int languages = 1;
    std::vector<std::pair<std::string, std::vector<std::string>>> lines;
    std::string text;
};

Table Write(std::string_view input) {
    Table t;
    t.languages = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 3;
    std::vector<std::string> fields(1);
    auto endLine = [&] {
        std::string id;
        for (char c : fields[0])
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') id += c;
        if (!id.empty()) {
            std::vector<std::string> texts;
            for (size_t i = 1; i < fields.size() && static_cast<int>(texts.size()) < t.languages; ++i)
                texts.push_back(fields[i]);
            while (static_cast<int>(texts.size()) < t.languages) texts.push_back("");
            t.lines.emplace_back(id, texts);
        }
        fields.assign(1, "");
    };
    for (size_t i = 1; i < input.size(); ++i) {
        const char c = input[i];
        if (c == 0x02) endLine();
        else if (c == 0x01) fields.emplace_back();
        else if (c != '"' && c != '\n' && c != '\r') fields.back() += c;
    }
    endLine();

    t.text = FScript::kPackageId;
    for (int L = 0; L < t.languages; ++L) t.text += ",Language" + std::to_string(L);
    t.text += '\n';
    for (const auto& [id, texts] : t.lines) {
        t.text += id;
        for (const auto& s : texts) t.text += ",\"" + s + "\"";
        t.text += '\n';
    }
    return t;
}

std::string Shown(std::string_view text) {
    std::string out;
    size_t at = 0;
    for (size_t hat = text.find("\\nHat"); hat != std::string_view::npos; hat = text.find("\\nHat", at)) {
        out.append(text.substr(at, hat - at));
        out += "\nHat";
        at = hat + 5;
    }
    out.append(text.substr(at));
    return out;
}

void Reset(int language) {
    LocalizationCtr::ResetStatics();
    DTCtr::GS.IdLanguage = language;
    fuzz::ForgetLoggedOnce();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);

    // As it stands, in a language the settings might hold (a later build's, a negative one).
    Reset(size == 0 ? 0 : static_cast<signed char>(data[size - 1]) % 4);
    LocalizationCtr::LoadTable(input);
    FUZZ_CHECK(LocalizationCtr::isLoadDone && LocalizationCtr::_isLoadDone, "a table is always read to the end");
    for (const auto& [id, text] : LocalizationCtr::_tempData) {
        FUZZ_CHECK(!id.empty(), "a text id is never empty");
        FUZZ_CHECK(id.front() != ' ' && id.back() != ' ', "a text id is trimmed");
        FUZZ_CHECK_EQ(text, LocalizationCtr::GetText(id), "a listed id gives its text");
    }

    // As written by a person, in each of its languages.
    const Table t = Write(input);
    for (int L = 0; L < t.languages; ++L) {
        Reset(L);
        LocalizationCtr::LoadTable(t.text);
        FUZZ_CHECK(LocalizationCtr::numberOfLanguages == t.languages, "the header names the languages");
        std::map<std::string, std::string> first;  // an id listed twice keeps its first text
        for (const auto& [id, texts] : t.lines) {
            // The font and locale lines set up a language; they are not texts.
            if (id == LocalizationCtr::kFontLineId || id == LocalizationCtr::kLocaleLineId) continue;
            first.emplace(id, texts[static_cast<size_t>(L)]);
        }
        for (const auto& [id, text] : first)
            FUZZ_CHECK_EQ(Shown(text), LocalizationCtr::GetText(id), "a written text comes back for its id");
        FUZZ_CHECK(LocalizationCtr::_tempData.size() == first.size(), "every id of the table, and only those");
    }
    Reset(0);
    return 0;
}
