/*
 * Provides the strict but forgiving reading layer under the data files. The As functions convert
 * one value and return nothing when it does not fit; the Read overloads find a member, convert it
 * through ReadValue and throw a ReadError with path, expectation and found value. An output is
 * assigned only after its conversion succeeded, so a failed or absent member leaves it unchanged.
 * Numbers are also accepted as text.
 */
#include "data/json_io.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace datajson {

std::string Join(std::string_view parent, std::string_view member) {
    if (parent.empty()) return std::string(member);
    std::string s(parent);
    s += '.';
    s += member;
    return s;
}

std::string Index(std::string_view parent, size_t i) {
    return std::string(parent) + "[" + std::to_string(i) + "]";
}

std::optional<double> AsDouble(const Json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        std::string_view t = s;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // from_chars knows no leading plus, so it is dropped here.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        double d = 0.0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
        // The end check rejects trailing characters as in "12abc", and the finite check catches
        // "inf" and "nan", which from_chars does parse.
        if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

std::optional<int64_t> AsInt64(const Json& v) {
    if (v.is_number_integer()) {
        // Unsigned values above the int64_t maximum would wrap to negative numbers in the
        // conversion below.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return v.get<int64_t>();
    }
    auto d = AsDouble(v);
    // Whole numbers in another form are welcome: 3.0 and "3" both give 3, while 3.5 fails. The
    // bound lies just under 2^63 (about 9.223e18), which keeps the cast defined.
    if (!d || std::floor(*d) != *d || std::fabs(*d) > 9.2e18) return std::nullopt;
    return static_cast<int64_t>(*d);
}

std::optional<int> AsInt(const Json& v) {
    auto i = AsInt64(v);
    // Checked against int before narrowing, so 3000000000 is refused instead of wrapping.
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*i);
}

std::optional<bool> AsBool(const Json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "True") return true;
        if (s == "false" || s == "False") return false;
    }
    return std::nullopt;
}

Json FloatJson(float f) {
    // JSON has no notation for infinity or NaN, so these become 0.
    if (!std::isfinite(f)) return 0.0;
    std::array<char, 32> buf{};
    // to_chars gives the shortest text that reads back as the same float. Widening 0.1f directly
    // would store 0.10000000149011612; going through the text "0.1" stores 0.1.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), f);
    double d = 0.0;
    std::from_chars(buf.data(), res.ptr, d);
    return d;
}

namespace {

constexpr size_t kDescribedDepth = 4;   ///< deeper lists and objects are only named
constexpr size_t kDescribedChars = 80;  ///< longer descriptions are cut here

/// Whether `v` nests no deeper than `depth` (looking no further than that).
bool Shallow(const Json& v, size_t depth) {
    if (!v.is_structured()) return true;
    // A structure met at depth 0 is one level too many: with a limit of 4, four nested lists pass
    // and a fifth fails.
    if (depth == 0) return false;
    for (const Json& e : v)
        if (!Shallow(e, depth - 1)) return false;
    return true;
}

std::string Named(const Json& v) {
    const std::string n = std::to_string(v.size());
    if (v.is_array()) return "a list of " + n + (v.size() == 1 ? " entry" : " entries");
    return "an object of " + n + (v.size() == 1 ? " member" : " members");
}

}  // namespace

std::string Describe(const Json& v) {
    // Deep values are named by size alone, before dump would have to walk them.
    if (v.is_structured() && !Shallow(v, kDescribedDepth)) return Named(v);
    // The replace handler substitutes invalid UTF-8, since the default one would throw while an
    // error message is being built.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > kDescribedChars) {
        text.resize(kDescribedChars);
        // Never half a character: drop a cut UTF-8 sequence whole.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        // With the continuation bytes gone, the lead byte goes too. A two-byte character starting
        // at the 80th byte is removed, leaving 79 bytes before the dots.
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
        text += "...";
        if (v.is_structured()) text += " (" + Named(v) + ")";
    }
    return text;
}

const Json* Member(const Json& obj, const char* key, std::string_view path) {
    // Calling find on a list or number would just report no match, so a wrong shape is turned into
    // an error first.
    ExpectObject(obj, path);
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

void ExpectObject(const Json& v, std::string_view path) {
    if (!v.is_object()) throw ReadError(std::string(path.empty() ? "(root)" : path), "expected an object");
}

namespace {
template <class T, class Conv>
void ReadValue(const Json& obj, const char* key, T& out, std::string_view path, Conv conv, const char* what) {
    const Json* m = Member(obj, key, path);
    // Absent and null are treated alike, and out keeps the caller's default.
    if (!m || m->is_null()) return;
    auto v = conv(*m);
    if (!v) throw ReadError(Join(path, key), std::string("expected ") + what + ", got " + Describe(*m));
    out = static_cast<T>(*v);
}
}  // namespace

std::optional<float> AsFloat(const Json& v) {
    // Every number that rounds to a finite float is one: the largest float is written as
    // 3.4028235e+38, a little above the largest float itself, and must read back. From
    // half a step above the largest float on, the number would round to infinity.
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
    auto d = AsDouble(v);
    if (!d || std::fabs(*d) >= kRoundsToInfinity) return std::nullopt;
    return static_cast<float>(*d);
}

void Read(const Json& obj, const char* key, float& out, std::string_view path) {
    ReadValue(obj, key, out, path, AsFloat, "a number");
}
void Read(const Json& obj, const char* key, double& out, std::string_view path) {
    ReadValue(obj, key, out, path, AsDouble, "a number");
}
void Read(const Json& obj, const char* key, int& out, std::string_view path) {
    ReadValue(obj, key, out, path, AsInt, "a whole number");
}
void Read(const Json& obj, const char* key, int64_t& out, std::string_view path) {
    ReadValue(obj, key, out, path, AsInt64, "a whole number");
}
void Read(const Json& obj, const char* key, bool& out, std::string_view path) {
    ReadValue(obj, key, out, path, AsBool, "true or false");
}
void Read(const Json& obj, const char* key, std::string& out, std::string_view path) {
    const Json* m = Member(obj, key, path);
    if (!m || m->is_null()) return;
    // A number is accepted for a text member and kept as its JSON spelling, so 5 becomes "5";
    // booleans, lists and objects are refused.
    if (m->is_string()) out = m->get<std::string>();
    else if (m->is_number()) out = m->dump();
    else throw ReadError(Join(path, key), "expected a text, got " + Describe(*m));
}

}  // namespace datajson
