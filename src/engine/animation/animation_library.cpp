/*
 * Turns the JSON clip table into a map from kind to clip name to shared, unchanging clips, and
 * answers lookups from it. Text passes from LoadFile to LoadJson, which has ReadClip check each
 * clip and puts the new map in place only once it is complete. Get() does the first load on
 * demand, while AddClip changes the current map directly. Both ways in leave a clip with a length
 * above 0 and its events in time order, which the playing code relies on when it steps through
 * them with a single index.
 */
#include "engine/animation/animation_library.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/app_folder.h"
#include "engine/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one clip; an error line and null when it is not usable.
std::shared_ptr<AnimationClip> ReadClip(const std::string& source, const std::string& kind,
                                        const std::string& name, const json& j) {
    // Yields a null pointer after logging, so a failed check can report and leave ReadClip in one
    // return.
    auto fail = [&](const std::string& why) {
        Log().error("{}: clip '{}' of kind '{}' skipped: {}", source, name, kind, why);
        return nullptr;
    };
    if (!j.is_object()) return fail("not an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->kind = kind;
    clip->name = name;
    // The key is checked first because indexing a const json object with a missing key is
    // undefined.
    const json* length = j.contains("length") ? &j["length"] : nullptr;
    if (!length || !length->is_number()) return fail("no \"length\" in seconds");
    clip->length = length->get<float>();
    // Checked after the narrowing to float, so a length too small for one, such as 1e-60, has
    // become 0 and is refused as well.
    if (!(clip->length > 0.0f)) return fail("\"length\" must be above 0");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return fail("\"loop\" must be true or false");
        clip->loop = j["loop"].get<bool>();
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("\"events\" must be a list");
        for (const json& e : j["events"]) {
            // One malformed event drops the whole clip, not just that event.
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
                !e["time"].is_number())
                return fail("every event needs a \"name\" and a \"time\"");
            AnimationEvent ev{e["name"].get<std::string>(), e["time"].get<float>()};
            // With a length of 0.8, an event at 1.0 moves to 0.8 and one at -0.1 moves to 0.
            if (ev.time < 0.0f || ev.time > clip->length) {
                float clamped = std::clamp(ev.time, 0.0f, clip->length);
                Log().warn("{}: event '{}' of clip '{}' ({}) at {} s lies outside the clip; moved to {} s", source,
                           ev.name, name, kind, ev.time, clamped);
                ev.time = clamped;
            }
            clip->events.push_back(std::move(ev));
        }
        // Stable, so events that share a time fire in the order the table lists them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace

AnimationLibrary& AnimationLibrary::Instance() {
    static AnimationLibrary library;
    return library;
}

AnimationLibrary& AnimationLibrary::Get() {
    AnimationLibrary& library = Instance();
    if (!library.loaded_) {
        library.loaded_ = true;  // a missing file is reported once, not every frame
        library.LoadFile(AppFolder::AssetsDir() / "animations.json");
    }
    return library;
}

bool AnimationLibrary::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log().error("animations: cannot read {}; characters will not animate", file.string());
        return false;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which LoadJson then refuses as not being a table.
    text << in.rdbuf();
    return LoadJson(text.str(), file.string());
}

bool AnimationLibrary::LoadJson(const std::string& text, const std::string& sourceName) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("kinds") || !root["kinds"].is_object()) {
        Log().error("{}: not an animation table (expected an object with \"kinds\"); nothing loaded", sourceName);
        return false;
    }
    std::unordered_map<std::string, ClipMap> kinds;
    for (const auto& [kind, clips] : root["kinds"].items()) {
        if (!clips.is_object()) {
            Log().error("{}: kind '{}' skipped: not an object of clips", sourceName, kind);
            continue;
        }
        // The kind is entered even if all its clips turn out unusable, so HasKind() still reports
        // it.
        ClipMap& map = kinds[kind];
        for (const auto& [name, j] : clips.items())
            if (auto clip = ReadClip(sourceName, kind, name, j)) map[name] = std::move(clip);
    }
    // Plays under way share ownership of their clips, so they carry on with the old ones after the
    // swap.
    kinds_ = std::move(kinds);
    loaded_ = true;
    return true;
}

// Event times must already lie within 0 to length: they are not clamped here as in ReadClip, and a
// play never reaches one beyond the end.
void AnimationLibrary::AddClip(AnimationClip clip) {
    if (!(clip.length > 0.0f)) {
        Log().error("animations: clip '{}' of kind '{}' not added: its length must be above 0", clip.name, clip.kind);
        return;
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Copied first because the right side of the assignment is evaluated before the map is
    // indexed, and by then the move has taken the clip's own strings.
    std::string kind = clip.kind, name = clip.name;
    kinds_[kind][name] = std::make_shared<const AnimationClip>(std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Find(const std::string& kind, const std::string& clip) const {
    auto k = kinds_.find(kind);
    if (k == kinds_.end()) return nullptr;
    auto c = k->second.find(clip);
    return c == k->second.end() ? nullptr : c->second;
}

std::vector<std::string> AnimationLibrary::ClipNames(const std::string& kind) const {
    std::vector<std::string> names;
    auto k = kinds_.find(kind);
    if (k == kinds_.end()) return names;
    for (const auto& [name, clip] : k->second) names.push_back(name);
    // The hash map has no useful order of its own, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void AnimationLibrary::Reset() {
    // Get() would read the assets file here only for the table to be thrown away.
    AnimationLibrary& library = Instance();
    library.kinds_.clear();
    library.loaded_ = false;
}

}  // namespace engine
