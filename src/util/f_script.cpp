/*
 * Turns amounts into short display text, draws chances and shuffle positions, loads lines of text
 * and runs timed tasks. Most functions work without an instance; the ticker and the vibration
 * patterns run as routines on the object that Awake stores in ins_, and log instead of starting
 * while there is none. Chance rolls and shuffles draw from separate random streams, which
 * ResetStatics renews together with the instance pointer. Text read from disk passes through the
 * same line filter as downloaded text.
 */
#include "util/f_script.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/animation/skeleton_animation.h"
#include "engine/device/haptics.h"
#include "engine/device/network.h"
#include "engine/app_folder.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "util/split_line.h"

// The keys must run from 0 without a gap: FormatNumber takes the map's size as the first power
// that needs a two-letter suffix.
const std::map<int, std::string> FScript::units = {{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};

namespace {

/// Shortest text of a single-precision number in plain notation ("12.34", "1000", "0").
std::string FloatText(float f) {
    // Every finite float fits: even the largest takes only 39 digits in plain notation. The text
    // is not null-terminated, so res.ptr marks its end.
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), f, std::chars_format::fixed);
    return std::string(buf.data(), res.ptr);
}

/// `x` with at most `p` decimals, trailing zeros and a bare point dropped (pattern "0.###").
std::string TrimmedFixed(double x, int p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", p, x);
    std::string s = buf;
    // Zeros are dropped only behind a point; without this test "120" would shrink to "12".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

/// The shuffle's seeded stream under --seed (one stream for the run).
engine::RandomSource& SeededShuffleSource() {
    // Built at the first call and shared by every later one. It also supplies the bytes when
    // OpenSSL fails, with or without a run seed.
    static engine::RandomSource source = engine::RandomSource::ForPurpose("FScript.Shuffle");
    return source;
}

}  // namespace

void FScript::Awake() { ins_ = this; }

void FScript::OnDestroy() {
    // Only the registered object clears the pointer, so destroying an older instance after a newer
    // one has woken leaves the newer one in place.
    if (ins_ == this) ins_ = nullptr;
}

void FScript::ResetStatics() {
    ins_ = nullptr;
    rand = engine::RandomSource::ForPurpose("FScript.rand");
    rand2 = engine::RandomSource::ForPurpose("FScript.rand2");
    // The accessor's static is initialised only once, so a fresh stream has to be assigned through
    // the reference it returns. The isVibrateOn hook is not reset here.
    SeededShuffleSource() = engine::RandomSource::ForPurpose("FScript.Shuffle");
}

// ---- number display -------------------------------------------------------------

std::string FScript::FormatNumber(double value, int threholdDigit, int /*fractionalPart*/) {
    // The sign is never shown, not even that of a negative zero.
    if (std::signbit(value)) value = static_cast<double>(std::fabs(static_cast<float>(value)));
    // Nothing computes a NaN or an infinite balance on purpose; show them plainly rather
    // than feeding them to the logarithm below.
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) return "\u221e";

    // Zero always ends up in this branch, because a power of ten is positive, so the logarithm
    // below never sees it.
    if (value < std::pow(10.0, threholdDigit)) {
        // Two decimals below 1000, whole numbers from there on. In the default rounding mode ties
        // go to the even digit: 0.125 becomes 12.5 hundredths, then 12, and shows as "0.12".
        double places = value < 1000.0 ? 100.0 : 1.0;
        double rounded = std::nearbyint(value * places) / places;
        return FloatText(static_cast<float>(rounded));
    }

    // k is the power of 1000 and m the part shown before the suffix: 1234567 gives k = 2 and m =
    // 1.234567, which ends as "1.234M".
    int k = static_cast<int>(std::log(value) / std::log(1000.0));
    double m = value / std::pow(1000.0, k);
    // The logarithm can land a hair below a whole power (10^15 gives 4.999...): keep
    // 1 <= m < 1000 so the suffix and the digits agree.
    while (m >= 1000.0) {
        ++k;
        m = value / std::pow(1000.0, k);
    }
    while (m < 1.0 && k > 0) {
        --k;
        m = value / std::pow(1000.0, k);
    }
    // One step below a power of 1000 the division can round up to exactly 1000 although
    // the value lies below the power: the digits are then those just under 1000.
    if (m >= 1000.0) m = std::nextafter(1000.0, 0.0);

    std::string suffix;
    if (k < static_cast<int>(units.size())) {
        suffix = units.at(k);
    } else {
        // From 10^15 on the suffix counts in base 26: k = 5 gives "aa", k = 30 gives "az" and k =
        // 31 gives "ba".
        suffix.push_back(static_cast<char>(charA + (k - 5) / 26));
        suffix.push_back(static_cast<char>(charA + (k - 5) % 26));
    }

    // Decimals by the digits before the point (the base-10 logarithm of a value just
    // below 100 can round up to 2 and cost a decimal).
    const int p = totalDigit - 1 - (m < 10.0 ? 0 : m < 100.0 ? 1 : 2);
    // Rounding down keeps the text from showing more than the amount: 12345 has m = 12.345 and p =
    // 2, so it reads "12.34K", never "12.35K".
    double scale = std::pow(10.0, p);
    double truncated = std::floor(m * scale) / scale;
    return TrimmedFixed(truncated, p) + suffix;
}

// ---- chance ----------------------------------------------------------------------

double FScript::RollPercent(engine::RandomSource& source) {
    // Stretches the draw from [0, 1] to [1, 100]: 0.5 becomes 50.5. Rounding to two decimals then
    // lets the top value 100 come up even if the draw stays just below 1.
    double r = source.NextDouble() * 99.0 + 1.0;
    return std::nearbyint(r * 100.0) / 100.0;
}

// Equality counts as success, which is what makes 100 certain when the roll is exactly 100. Using
// rand2 keeps these rolls from shifting the sequence that CalculateRatio takes from rand.
bool FScript::ProbabilityOf(float num) { return static_cast<double>(num) >= RollPercent(rand2); }

// ---- shuffles --------------------------------------------------------------------

uint8_t FScript::NextShuffleByte() {
    // The seed is looked up for every byte, so a seeded run repeats its shuffles and never touches
    // OpenSSL.
    if (engine::RandomSource::runSeed()) return static_cast<uint8_t>(SeededShuffleSource().NextU32() & 0xffu);
    unsigned char b = 0;
    if (RAND_bytes(&b, 1) != 1) {
        engine::LogOnce("FScript.RAND_bytes", "secure random source failed; shuffling with the engine source");
        return static_cast<uint8_t>(SeededShuffleSource().NextU32() & 0xffu);
    }
    return b;
}

size_t FScript::ShuffleIndex(size_t n) {
    if (n <= 1) return 0;
    if (n <= 255) {
        // Reject the top bytes that would favour the low indices.
        const unsigned limit = static_cast<unsigned>(n * (255 / n));
        // With n = 100 the limit is 200: bytes 0 to 199 give each index exactly two chances, and
        // 200 to 255 are drawn again. Without the redraw, indices 0 to 55 would come up more
        // often.
        uint8_t b;
        do b = NextShuffleByte();
        while (b >= limit);
        return b % n;
    }
    // A byte cannot index more than 255 elements (no byte would pass the test above and
    // the draw would never end), so longer lists draw four bytes with the same rejection.
    const uint64_t range = uint64_t{1} << 32;
    // For n = 1000 this is 4294967000, so only the top 296 of the 2^32 values are redrawn.
    const uint64_t limit = n * (range / n);
    uint64_t v;
    do {
        // The value must restart from zero on each attempt, or bits of the rejected draw would
        // stay in it.
        v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | NextShuffleByte();
    } while (v >= limit);
    return static_cast<size_t>(v % n);
}

// ---- splitting -------------------------------------------------------------------

std::vector<int> FScript::SplitList(int tongSo, int soChia) {
    // No parts asked for gives no parts (a division by zero otherwise).
    if (soChia <= 0) return {};
    // 17 in 5 parts starts as five times 3; the remainder 2 then raises the first two, giving 4,
    // 4, 3, 3, 3. The parts of a non-negative total always add up to it.
    std::vector<int> parts(static_cast<size_t>(soChia), tongSo / soChia);
    for (int i = 0; i < tongSo % soChia; ++i) parts[static_cast<size_t>(i)] += 1;
    return parts;
}

std::vector<std::string> FScript::SplitLine(const std::string& line) { return util::SplitLine(line); }

// ---- text resources ----------------------------------------------------------------

std::vector<std::string> FScript::LoadFileOnl(const std::string& downloadedText) {
    std::vector<std::string> lines = util::SplitLines(downloadedText);
    const std::string package = kPackageId;
    // One occurrence anywhere in a line removes the whole line. Empty lines stay, including the
    // one after a final line feed.
    std::erase_if(lines, [&](const std::string& l) { return l.find(package) != std::string::npos; });
    return lines;
}

std::vector<std::string> FScript::LoadFile(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = engine::AppFolder::AssetsDir();
    std::error_code ec;
    fs::path found;
    // The name is tried as given first, which is how a name with its extension is found. After
    // that the order decides: if both a .txt and a .csv exist, the .txt is loaded.
    for (const char* ext : {"", ".txt", ".csv", ".json"}) {
        fs::path candidate = dir / (name + ext);
        // The error_code overload reports trouble as false instead of throwing, so the search
        // moves on to the next extension. A folder of the same name is passed over too.
        if (fs::is_regular_file(candidate, ec)) {
            found = candidate;
            break;
        }
    }
    if (found.empty()) {
        engine::Log().error("text resource \"{}\" is missing from {}", name, dir.string());
        return {};
    }
    // Binary mode hands over the bytes unchanged on every platform; SplitLines takes care of
    // carriage returns.
    std::ifstream in(found, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        engine::Log().error("cannot read the text resource {}", found.string());
        return {};
    }
    return LoadFileOnl(text.str());
}

bool FScript::CheckConect(bool /*isShowNoti*/) { return engine::Network::IsReachable(); }

// ---- geometry --------------------------------------------------------------------

engine::Vec3 FScript::CirclePos(engine::Vec3 center, float ang, float radius) {
    const float rad = ang * engine::kDegToRad;
    // Sine goes to x and cosine to y, the reverse of the usual form, so 0 degrees lies straight
    // above the center and 90 degrees to its right.
    return {center.x + std::sin(rad) * radius, center.y + std::cos(rad) * radius, center.z};
}

bool FScript::CheckDistance(engine::Vec2 posA, engine::Vec2 posB, float dis) {
    // Callers pass the square of the range: for a reach of 5 units dis must be 25. A point exactly
    // at the range counts as outside.
    return (posA - posB).SqrMagnitude() < dis;
}

void FScript::RotateDir(engine::GameObject& obA, engine::Vec3 target, float dir) {
    const engine::Vec3 p = obA.transform().position();
    // The angle is measured counter-clockwise from the x axis: an object straight above its target
    // gets 90 plus dir. At the same position atan2 gives 0, leaving dir alone.
    const float angle = std::atan2(p.y - target.y, p.x - target.x) * engine::kRadToDeg;
    obA.transform().SetRotation(angle + dir);
}

void FScript::SetAutoSize(bool isVertical, engine::RectTransform& obAply, const engine::RectTransform& sizeOrigin) {
    const engine::Vec2 current = obAply.size();
    const engine::Vec2 origin = sizeOrigin.size();
    engine::Vec2 wanted = current;
    if (isVertical) {
        if (current.y == 0.0f) return;  // nothing to scale from
        // A 200 by 100 rectangle fitted to a height of 50 is scaled by 0.5 and becomes 100 by 50.
        wanted = {current.x * (origin.y / current.y), origin.y};
    } else {
        if (current.x == 0.0f) return;
        wanted = {origin.x, current.y * (origin.x / current.x)};
    }
    // Adding the change, rather than assigning the wanted size, preserves whatever difference
    // there is between size() and sizeDelta.
    obAply.sizeDelta += wanted - current;
}

// ---- colours ---------------------------------------------------------------------

namespace {

struct NamedColour {
    const char* name;
    uint32_t rgb;
};

// The HTML colour names the game's texts and settings use.
constexpr NamedColour kColourNames[] = {
    {"black", 0x000000},   {"white", 0xFFFFFF},    {"red", 0xFF0000},      {"lime", 0x00FF00},
    {"blue", 0x0000FF},    {"yellow", 0xFFFF00},   {"cyan", 0x00FFFF},     {"aqua", 0x00FFFF},
    {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},  {"silver", 0xC0C0C0},   {"gray", 0x808080},
    {"grey", 0x808080},    {"maroon", 0x800000},   {"olive", 0x808000},    {"green", 0x008000},
    {"purple", 0x800080},  {"teal", 0x008080},     {"navy", 0x000080},     {"orange", 0xFFA500},
    {"brown", 0xA52A2A},   {"darkblue", 0x00008B}, {"lightblue", 0xADD8E6}, {"pink", 0xFFC0CB},
    {"gold", 0xFFD700},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // GetHexColor relies on this negative result to tell a bad character from the digit 0.
    return -1;
}

}  // namespace

engine::Color FScript::GetHexColor(const std::string& strHex) {
    if (!strHex.empty() && strHex[0] == '#') {
        const std::string digits = strHex.substr(1);
        const size_t n = digits.size();
        // These four lengths also guarantee that the digits fit the array of eight below.
        if (n != 3 && n != 4 && n != 6 && n != 8) return engine::Color::Black();
        std::array<int, 8> d{};
        for (size_t i = 0; i < n; ++i) {
            d[i] = HexDigit(digits[i]);
            if (d[i] < 0) return engine::Color::Black();
        }
        // Alpha starts opaque and is overwritten only by the forms with four or eight digits.
        uint8_t c[4] = {0, 0, 0, 255};
        if (n <= 4) {
            for (size_t i = 0; i < n; ++i) c[i] = static_cast<uint8_t>(d[i] * 17);  // "#f80" is "#ff8800"
        } else {
            // Each pair of digits makes one byte: "80" is 8 * 16 + 0 = 128.
            for (size_t i = 0; i < n / 2; ++i) c[i] = static_cast<uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
        }
        return engine::Color::FromRgb8(c[0], c[1], c[2], c[3]);
    }
    std::string lower = strHex;
    // The table holds lower-case names, so "Red" matches only after this step. The lambda takes an
    // unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const auto& named : kColourNames) {
        if (lower == named.name)
            return engine::Color::FromRgb8(static_cast<uint8_t>(named.rgb >> 16), static_cast<uint8_t>(named.rgb >> 8),
                                           static_cast<uint8_t>(named.rgb));
    }
    return engine::Color::Black();
}

// ---- arrays ----------------------------------------------------------------------

std::string FScript::arrJoin(const std::vector<std::string>& arr, const std::string& str) {
    std::string out;
    for (size_t i = 0; i < arr.size(); ++i) {
        // The separator goes before every element but the first, so none trails at the end and a
        // single element comes back unchanged.
        if (i > 0) out += str;
        out += arr[i];
    }
    return out;
}

std::vector<std::string> FScript::removeArrNull(const std::vector<std::string>& arr) {
    std::vector<std::string> out;
    for (const auto& s : arr)
        if (!s.empty()) out.push_back(s);
    return out;
}

std::vector<engine::GameObject*> FScript::removeArrNull(const std::vector<engine::GameObject*>& arr) {
    std::vector<engine::GameObject*> out;
    for (auto* o : arr)
        if (o) out.push_back(o);
    return out;
}

std::vector<engine::GameObject*> FScript::removeArrDuplicated(std::vector<engine::GameObject*>& arr) {
    for (size_t i = 0; i < arr.size(); ++i) {
        if (!arr[i]) continue;
        // The first occurrence survives and the caller's vector keeps its length: {a, b, a}
        // becomes {a, b, null} and the result is {a, b}. The nested loops make this quadratic in
        // the list's length.
        for (size_t j = i + 1; j < arr.size(); ++j)
            if (arr[j] == arr[i]) arr[j] = nullptr;
    }
    return removeArrNull(arr);
}

// ---- routines --------------------------------------------------------------------

engine::Routine FScript::TickerRoutine(std::function<void()> task) {
    for (;;) {
        // The task is a by-value parameter, so the coroutine owns it across every wait; a
        // reference could outlive the caller's function. The wait starts once the task has
        // returned.
        if (task) task();
        co_await _interval;
    }
}

engine::RoutineHandle FScript::ExecuteEachSecondRealTime(std::function<void()> task) {
    if (!ins_) {
        engine::Log().error("FScript is not in the scene; the one-second ticker cannot start");
        return {};
    }
    return engine::StartRoutine(&ins_->gameObject(), TickerRoutine(std::move(task)));
}

// ---- interface and animation -------------------------------------------------------

std::shared_ptr<engine::EventTrigger::Entry> FScript::AddEvent(std::function<void()> act,
                                                               engine::EventTriggerType evtt) {
    return engine::EventTrigger::MakeEntry(evtt, std::move(act));
}

void FScript::SetSpineStartus(engine::SkeletonAnimation& skg, float speed, const std::string& spName, bool isLoop) {
    engine::AnimationState& state = skg.state();
    // The speed is set before the check below, so a repeated call can change the pace without
    // restarting the animation. In that case isLoop has no effect.
    state.timeScale = speed;
    if (state.IsPlaying(engine::AnimationState::kBodyTrack, spName)) return;
    state.SetAnimation(engine::AnimationState::kBodyTrack, spName, isLoop);
}

engine::Vec2 FScript::GetMousePoint() {
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 screen = engine::Input::PointerPosition();
    if (!cam) return screen;  // no camera to convert through: the screen position as it is
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
}

// ---- vibration -------------------------------------------------------------------

engine::Routine FScript::VibrateRoutine(uint8_t sw, uint8_t n) {
    engine::WaitForSeconds gap{kVibrateGap};
    for (int i = 0; i < n; ++i) {
        // The wait comes before each pulse, the first included: n = 3 pulses at about 0.3, 0.6 and
        // 0.9 seconds. An unknown sw still waits but stays silent.
        co_await gap;
        // The phone's patterns: 2 its ordinary vibration, 1 a light tap, 0 a strong tap.
        switch (sw) {
            case 2: engine::Haptics::Vibrate(engine::HapticPulse::Default); break;
            case 1: engine::Haptics::Vibrate(engine::HapticPulse::Light); break;
            case 0: engine::Haptics::Vibrate(engine::HapticPulse::Strong); break;
            default: break;
        }
    }
}

void FScript::CallVibrate(uint8_t sw, uint8_t n) {
    // The setting is read only here, so a pattern already under way plays to its end after the
    // player switches vibration off.
    if (isVibrateOn && !isVibrateOn()) return;
    if (!ins_) {
        engine::LogOnce("FScript.vibrate", "FScript is not in the scene; vibration is skipped");
        return;
    }
    // No handle is kept, so a second call does not cancel the first and their pulses can overlap.
    engine::StartRoutine(&ins_->gameObject(), VibrateRoutine(sw, n));
}
