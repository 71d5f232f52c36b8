#pragma once
// The clip table of the skeleton animations: for each character kind, its clips by
// name with their length, whether they loop, and the named events they fire.
//
// The table is read from assets/animations.json. Its format:
//
//   {
//     "kinds": {
//       "<kind>": {                      e.g. "demo", "swordman", "boss1"
//         "<clip>": {                    e.g. "idle", "walk", "attack", "hit"
//           "length": 0.8,               seconds, > 0
//           "loop": true,                how the clip plays when no loop flag is given
//           "events": [                  optional, fired in time order
//             {"name": "atk", "time": 0.45}    seconds from the clip's start, 0..length
//           ]
//         }
//       }
//     }
//   }
//
// A kind or clip that is malformed is skipped with an error line; the rest of the
// table loads. An event time outside the clip is moved to its nearest end.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct AnimationEvent {
    std::string name;
    float time = 0.0f;  ///< seconds from the clip's start
};

struct AnimationClip {
    std::string kind;
    std::string name;
    float length = 1.0f;  ///< seconds
    bool loop = false;    ///< the clip's own default
    std::vector<AnimationEvent> events;  ///< sorted by time
};

class AnimationLibrary {
public:
    /// The table of the run, read from the assets folder on first use.
    static AnimationLibrary& Get();

    /// Replaces the table with the one in this file; false (and an error line) when it
    /// cannot be read, in which case the table is left as it was.
    bool LoadFile(const std::filesystem::path& file);
    /// Replaces the table with this JSON text (tests use it for small fixtures).
    bool LoadJson(const std::string& text, const std::string& sourceName = "animations");
    /// Adds or replaces one clip (code-built characters and tests).
    void AddClip(AnimationClip clip);

    /// The clip, or null when the kind has no clip of that name.
    std::shared_ptr<const AnimationClip> Find(const std::string& kind, const std::string& clip) const;
    bool HasKind(const std::string& kind) const { return kinds_.count(kind) != 0; }
    /// Clip names of a kind, sorted (for tools and the demo scene).
    std::vector<std::string> ClipNames(const std::string& kind) const;
    size_t kindCount() const { return kinds_.size(); }

    /// Forgets the table; the next Get() reads the assets file again.
    static void Reset();

private:
    static AnimationLibrary& Instance();
    using ClipMap = std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>;
    std::unordered_map<std::string, ClipMap> kinds_;
    bool loaded_ = false;
};

}  // namespace engine
