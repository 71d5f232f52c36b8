#pragma once
// FScript: the game's toolbox. Number display, percent rolls, shuffles, splitting,
// geometry, text loading, vibration, the game clock and a one-second real-time ticker.
// Almost everything is static; the one scene object only hosts the two timed routines
// (vibration patterns and the ticker).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/ui/event_trigger.h"

namespace engine {
class SkeletonAnimation;
class RectTransform;
}  // namespace engine

class FScript : public engine::Behaviour {
public:
    /// The scene object that runs the library's routines (null before it is created).
    static FScript* ins() { return ins_; }

    // ---- static fields ----
    static inline engine::RandomSource rand = engine::RandomSource::ForPurpose("FScript.rand");    ///< CalculateRatio
    static inline engine::RandomSource rand2 = engine::RandomSource::ForPurpose("FScript.rand2");  ///< ProbabilityOf
    static constexpr int charA = 97;       ///< 'a': first letter of the two-letter suffixes
    static constexpr int totalDigit = 4;   ///< significant digits shown above the threshold
    static const std::map<int, std::string> units;  ///< suffix per power of 1000: "", K, M, B, T
    static inline engine::WaitForSecondsRealtime _interval{1.0f};  ///< the ticker's period
    static constexpr float kVibrateGap = 0.3f;  ///< seconds before each pulse of a pattern
    /// The player's vibration switch, installed by the settings' owner (null: vibration on).
    /// A plain pointer so that it is set before any start-up code runs.
    static inline bool (*isVibrateOn)() = nullptr;

    /// The package identifier; lines of shipped texts that contain it are dropped.
    static constexpr const char* kPackageId = "com.wavehold.game";

    void Awake() override;
    void OnDestroy() override;

    // ---- number display ----
    /// Display text of a currency or stat: plain up to 10^threholdDigit, then four
    /// significant digits (truncated) with K, M, B, T, aa, ab, ... The sign is dropped.
    /// `fractionalPart` is accepted for the callers' sake and has no effect.
    static std::string FormatNumber(double value, int threholdDigit = 3, int fractionalPart = -1);
    /// A format of the string tables ("{0} {1}-{2}", "{0}s") with its places filled in
    /// order; a place without an argument stays as written.


    // ---- chance ----
    /// True with a chance of `num` percent (0 never, 100 always).
    static bool ProbabilityOf(float num);
    /// The two-decimal roll in [1, 100] both chance operations compare against.
    static double RollPercent(engine::RandomSource& source);
    /// Picks a key by percentage weights, walked in order; `result` when none reaches the roll.
    template <class K>
    static K CalculateRatio(const std::vector<std::pair<K, float>>& listTemp, K result);

    // ---- shuffles ----
    /// Fisher-Yates on the cryptographic byte source (the seeded engine source under --seed).
    template <class List>
    static void Shuffle(List& list);
    /// A random cyclic permutation (every element of two or more leaves its place),
    /// drawn from the engine's shared source.
    template <class Array>
    static void ShuffleArray(Array& arr);
    /// One unbiased index in [0, n) from the shuffle's byte source (n >= 1).
    static size_t ShuffleIndex(size_t n);
    /// One byte of the shuffle's source: OpenSSL, or the seeded engine source under --seed.
    static uint8_t NextShuffleByte();

    // ---- splitting ----
    /// `soChia` parts of `tongSo`, the remainder spread one each over the first parts.
    static std::vector<int> SplitList(int tongSo, int soChia);
    /// The fields of one comma-separated line of the text table (util::SplitLine).
    static std::vector<std::string> SplitLine(const std::string& line);

    // ---- text resources ----
    /// Lines of a text shipped in assets/ (name with or without its extension), without
    /// the lines that carry the package identifier. Empty, with an error line, when missing.
    static std::vector<std::string> LoadFile(const std::string& name);
    /// The same for the text of a finished download.
    static std::vector<std::string> LoadFileOnl(const std::string& downloadedText);
    /// Whether the device reports any internet reachability (`isShowNoti` is ignored).
    static bool CheckConect(bool isShowNoti = false);

    // ---- time ----
    /// The game clock in ticks (100 ns since the start of year 1): the frozen value while
    /// the backend client holds the clock, else device time plus the server offset.
    /// Defined with the clock, in core/.
    static int64_t GetCurrentTime();
    /// Runs `task` at once and then after every second of real time, on `ins`, until the
    /// run ends. Empty handle when the library's object does not exist.
    static engine::RoutineHandle ExecuteEachSecondRealTime(std::function<void()> task);

    // ---- device ----
    /// `n` times: wait 0.3 s, then vibrate (pattern `sw`: 2 default, 1 light, 0 strong);
    /// nothing when vibration is off in the settings.
    static void CallVibrate(uint8_t sw, uint8_t n);

    // ---- interface ----
    /// An event-trigger entry of type `evtt` that runs `act` (the event data is ignored);
    /// callers add it to a trigger's list to act on pointer-down instead of click.
    static std::shared_ptr<engine::EventTrigger::Entry> AddEvent(std::function<void()> act,
                                                                 engine::EventTriggerType evtt);

    // ---- animation ----
    /// Sets the view's speed; starts `spName` on track 0 unless it is already playing.
    static void SetSpineStartus(engine::SkeletonAnimation& skg, float speed, const std::string& spName,
                                bool isLoop);

    // ---- geometry ----
    /// The point at `ang` degrees (0 up, clockwise) and `radius` from `center`.
    static engine::Vec3 CirclePos(engine::Vec3 center, float ang, float radius);
    /// True when the squared distance is below `dis` (ranges are compared squared as they stand).
    static bool CheckDistance(engine::Vec2 posA, engine::Vec2 posB, float dis);
    /// Turns `obA` to the direction from `target` to it, plus `dir` degrees.
    static void RotateDir(engine::GameObject& obA, engine::Vec3 target, float dir);
    /// Fits `obAply` to the height (isVertical) or width of `sizeOrigin`, keeping its aspect.
    static void SetAutoSize(bool isVertical, engine::RectTransform& obAply, const engine::RectTransform& sizeOrigin);
    /// Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or an HTML colour name; opaque black otherwise.
    static engine::Color GetHexColor(const std::string& strHex);
    /// The pointer's position in world coordinates, through the main camera.
    static engine::Vec2 GetMousePoint();

    // ---- arrays ----
    static std::string arrJoin(const std::vector<std::string>& arr, const std::string& str);
    /// The non-empty strings, in order.
    static std::vector<std::string> removeArrNull(const std::vector<std::string>& arr);
    /// The non-null objects, in order.
    static std::vector<engine::GameObject*> removeArrNull(const std::vector<engine::GameObject*>& arr);
    /// Clears every later repeat of an object in `arr` itself, then returns the non-null ones.
    static std::vector<engine::GameObject*> removeArrDuplicated(std::vector<engine::GameObject*>& arr);

    /// Fresh random sources and no instance (for tests and a new run).
    static void ResetStatics();

private:
    static engine::Routine TickerRoutine(std::function<void()> task);
    static engine::Routine VibrateRoutine(uint8_t sw, uint8_t n);
    static inline FScript* ins_ = nullptr;
};

// ---- templates ----

template <class K>
K FScript::CalculateRatio(const std::vector<std::pair<K, float>>& listTemp, K result) {
    const double r = RollPercent(rand);
    float sum = 0.0f;
    // The walk takes every pair, however long the list: a wrapping 8-bit index would
    // never end on a list of more than 255 pairs.
    for (const auto& [key, weight] : listTemp) {
        sum += weight;
        if (sum >= r) return key;
    }
    return result;
}

template <class List>
void FScript::Shuffle(List& list) {
    using std::swap;
    size_t n = list.size();
    while (n > 1) {
        size_t k = ShuffleIndex(n);
        --n;
        swap(list[k], list[n]);
    }
}

template <class Array>
void FScript::ShuffleArray(Array& arr) {
    using std::swap;
    for (size_t i = arr.size(); i-- > 0;) {
        size_t j = i == 0 ? 0 : static_cast<size_t>(engine::DefaultRandom().Range(0, static_cast<int>(i)));
        swap(arr[i], arr[j]);
    }
}
