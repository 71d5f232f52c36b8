/*
 * Plays a parsed script one step per frame and reports the first failure. Start hooks Tick into
 * the Input phase. Tick hands the current step and its frame count to Run, then acts on two
 * results: a message in `error` ends the script through Fail, and a true return moves on to the
 * next step. State that outlives a frame (the wait's start, the pressed point, whether the pointer
 * is down) sits in members, because Run is entered afresh each frame. Finish comes after the loop
 * has stopped and turns an unfinished run into an error.
 */
#include "engine/play/script_player.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

/// Edits between two short texts (insertions, deletions, changes).
size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the edit table is kept instead of the whole: before the pass for a[i - 1], row[j]
    // is the distance between the first i - 1 letters of `a` and the first j letters of `b`.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, since the next column needs it as
            // its diagonal. "play" against "paly" ends at 2, one change for each swapped letter.
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

/// Up to three names or texts on the screen close to a query that matched nothing.
std::string Suggestions(const std::vector<PlayElement>& elements, const std::string& query) {
    const std::string q = Lower(query);
    std::vector<std::string> near;
    // Comparison ignores case, but the candidate is stored as spelled, so the message shows the
    // real name. The edit allowance grows with the query: 2 up to eleven letters, 3 from twelve.
    auto consider = [&](const std::string& candidate) {
        if (candidate.empty() || near.size() >= 3) return;
        const std::string c = Lower(candidate);
        bool close = c.find(q) != std::string::npos || q.find(c) != std::string::npos ||
                     EditDistance(c, q) <= std::max<size_t>(2, q.size() / 4);  // a swap is two edits
        if (close && std::find(near.begin(), near.end(), candidate) == near.end()) near.push_back(candidate);
    };
    // Elements come topmost last, so walking backwards lets the things on top fill the three
    // places first.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        consider(it->name);
        consider(it->text);
    }
    if (near.empty()) return "";
    std::string out = " (on the screen: ";
    for (size_t i = 0; i < near.size(); ++i) out += (i ? ", \"" : "\"") + near[i] + "\"";
    return out + ")";
}

/// A wait for game seconds gives up after this many frames.
constexpr int kLongestWaitFrames = 60 * 60 * 60;

Vec2 Centre(Rect r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Flushing before the last check brings out errors that buffering would hide until the stream
    // closes, such as a full disk.
    if (out) out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

ScriptPlayer::ScriptPlayer(PlayScript script, PlayStepTable extra)
    : script_(std::move(script)), extra_(std::move(extra)) {}

// The hooked lambda holds `this`, so it must be removed before the player goes away. A zero
// `hook_` means Start never ran.
ScriptPlayer::~ScriptPlayer() {
    if (hook_) World::Get().RemoveSystem(hook_);
}

void ScriptPlayer::Start() {
    if (hook_) return;
    // The routing must run before the player in the Input phase, so that a step sees
    // what the input of its own frame did.
    EventSystem::Install();
    hook_ = World::Get().AddSystem(FramePhase::Input, [this] { Tick(); });
    Log().info("playing {} ({} steps)", script_.file, script_.steps.size());
}

// A non-empty `error_` is what failed() reads, so setting it also stops later Ticks from running
// steps while the loop winds down.
void ScriptPlayer::Fail(int line, const std::string& message) {
    error_ = PlayScriptError(script_.file, line, message).what();
    FrameLoop::RequestQuit();
}

const std::string& ScriptPlayer::Finish() {
    if (!finished_ && error_.empty()) {
        int line = index_ < script_.steps.size() ? script_.steps[index_].line : 0;
        error_ = PlayScriptError(script_.file, line, "the run ended before this step was done (--frames, or the game "
                                                     "quit)").what();
    }
    return error_;
}

// At most one step advances per call, so two steps never share a frame. The end is noticed one
// Tick after the last step, which gives that step's injected input another frame; an empty script
// finishes on its first Tick.
void ScriptPlayer::Tick() {
    if (finished_ || failed()) return;
    if (index_ >= script_.steps.size()) {
        finished_ = true;
        Log().info("{}: every step done", script_.file);
        FrameLoop::RequestQuit();
        return;
    }
    const PlayStep& step = script_.steps[index_];
    std::string error;
    bool done = Run(step, stepFrame_, error);
    // The message is tested before `done`, because several steps return true even when they
    // failed.
    if (!error.empty()) {
        Fail(step.line, error);
        return;
    }
    ++stepFrame_;
    if (done) {
        ++index_;
        stepFrame_ = 0;
    }
}

// A point target always resolves, whether or not something lies there; a text target gives the
// centre of the element found and fails when there is none. Pointer steps call this on frame 0
// only and keep the result in `stepPoint_`, so a tap lifts where it went down even if the element
// has moved.
bool ScriptPlayer::Resolve(const PlayTarget& t, Vec2& screen, std::string& error) const {
    if (!t.byText) {
        screen = PlayTargets::ReferenceToScreen(t.point);
        return true;
    }
    std::vector<PlayElement> elements = Elements();
    std::optional<PlayElement> e = PlayTargets::Find(elements, t.text);
    if (!e) {
        error = "no active element is named or shows " + t.Describe() + Suggestions(elements, t.text);
        return false;
    }
    screen = Centre(e->screenRect);
    return true;
}

bool ScriptPlayer::Present(const PlayTarget& t) const {
    std::vector<PlayElement> elements = Elements();
    if (t.byText) return PlayTargets::Find(elements, t.text).has_value();
    return PlayTargets::AnythingAt(elements, PlayTargets::ReferenceToScreen(t.point));
}

// Frame `k` counts from 0 within the step. A false return with an empty `error` means "call me
// again next frame"; once `error` holds a message the return value no longer matters.
bool ScriptPlayer::Run(const PlayStep& s, int k, std::string& error) {
    // One finger serves the whole script, so a tap, press or drag may not begin while an earlier
    // press is held. `pressLine_` lets the message point at the line that left it down.
    auto pointerFree = [&] {
        if (!pointerDown_) return true;
        error = "the pointer is still down from line " + std::to_string(pressLine_) + "; release it first";
        return false;
    };
    auto down = [&](Vec2 at) {
        Input::InjectPointer(kPointerId, at, true);
        pointerDown_ = true;
        pressLine_ = s.line;
    };
    auto up = [&](Vec2 at) {
        Input::InjectPointer(kPointerId, at, false);
        pointerDown_ = false;
    };

    switch (s.kind) {
        case PlayStepKind::Wait:
            // For 3 frames this is false at k = 0 and 1 and true at k = 2, so the next step starts
            // on the fourth frame.
            return k + 1 >= s.frames;
        case PlayStepKind::WaitSeconds:
            // The mark is taken on the step's first frame. At a steady 60 frames a second, a
            // one-second wait is done at k = 59, and the next step runs at the mark itself; the
            // 1e-6 absorbs rounding in the sums.
            if (k == 0) waitStart_ = Time::time();
            // Done when the next frame starts at or after the mark.
            if (Time::time() + Time::deltaTime() >= waitStart_ + s.seconds - 1e-6) return true;
            // Game time stands still while the game is paused; a run must not hang on it.
            if (k + 1 >= kLongestWaitFrames)
                error = "game time hardly moved for an hour of frames (is the game paused?); wait frames instead";
            return false;
        case PlayStepKind::WaitFor:
            // Looking before counting gives the last allowed frame its chance: with 1 frame the
            // target is still checked once.
            if (Present(s.target)) return true;
            if (k + 1 >= s.frames) {
                std::vector<PlayElement> elements = Elements();
                error = "nothing named or showing " + s.target.Describe() + " became active within " +
                        std::to_string(s.frames) + " frames" +
                        (s.target.byText ? Suggestions(elements, s.target.text) : "");
            }
            return false;
        case PlayStepKind::Tap:
            if (k == 0) {
                // The pointer is checked before the target, and nothing is injected if either
                // fails.
                if (!pointerFree() || !Resolve(s.target, stepPoint_, error)) return false;
                down(stepPoint_);
                return false;
            }
            // With 2 frames the pointer goes down at k = 0, rests at k = 1 and lifts at k = 2.
            // Even with 0 frames the release waits for k = 1, so press and release never fall in
            // one frame.
            if (k < s.frames) return false;
            up(stepPoint_);
            return true;
        // The pointer stays down when this step ends, and `pointerDown_` carries that over to the
        // following steps until a release.
        case PlayStepKind::Press:
            if (k == 0) {
                if (!pointerFree() || !Resolve(s.target, stepPoint_, error)) return false;
                down(stepPoint_);
            }
            return k + 1 >= s.frames;
        case PlayStepKind::Release:
            if (k == 0) {
                if (!pointerDown_) {
                    error = "no pointer is down to release; press first";
                    return false;
                }
                // The release has its own target, which may differ from where the press landed.
                if (!Resolve(s.target, stepPoint_, error)) return false;
                up(stepPoint_);
            }
            return k + 1 >= s.frames;
        case PlayStepKind::Drag: {
            Vec2 from = PlayTargets::ReferenceToScreen(s.from), to = PlayTargets::ReferenceToScreen(s.to);
            if (k == 0) {
                if (!pointerFree()) return false;
                down(from);
                return false;
            }
            if (k <= s.frames) {
                // With 4 frames the slides land at 1/4, 2/4, 3/4 and the full way, then k = 5
                // releases at `to`. With 0 frames this branch is never reached at k = 1, so there
                // is no division by zero.
                Input::InjectPointer(kPointerId, from + (to - from) * (static_cast<float>(k) / s.frames), true);
                return false;
            }
            up(to);
            return true;
        }
        case PlayStepKind::Key: {
            auto inject = [&](bool isDown) {
                // A scancode wins when the step has one; the keycode is used otherwise.
                if (s.scancode != SDL_SCANCODE_UNKNOWN) Input::InjectKey(s.scancode, isDown);
                else Input::InjectKey(s.keycode, isDown);
            };
            if (k == 0) inject(true);
            if (k < s.frames) return false;
            inject(false);
            return true;
        }
        case PlayStepKind::Screenshot:
            // The capture's own message is prefixed with the file. Returning true is harmless on
            // failure, as Tick looks at `error` first.
            if (!Renderer::CapturePicture(s.file, error)) error = "screenshot " + s.file + ": " + error;
            return true;
        case PlayStepKind::Dump:
            if (WriteText(s.file, PlayTargets::DumpJson(Elements()), error))
                Log().info("{}: interface dumped to {}", script_.file, s.file);
            return true;
        case PlayStepKind::Expect:
            // The check looks once, on this frame, and does not wait; a target that needs time to
            // appear wants a wait step before it.
            if (!Present(s.target)) {
                std::vector<PlayElement> elements = Elements();
                error = s.target.byText ? "expected an active element named or showing " + s.target.Describe() +
                                              Suggestions(elements, s.target.text)
                                        : "expected something on the screen at " + s.target.Describe();
            }
            return true;
        case PlayStepKind::ExpectNot:
            if (Present(s.target))
                error = s.target.byText ? "expected no active element named or showing " + s.target.Describe()
                                        : "expected nothing on the screen at " + s.target.Describe();
            return true;
        case PlayStepKind::Custom: {
            auto it = extra_.find(s.verb);
            // An entry whose function is empty counts as missing, since calling an empty
            // std::function throws. A step's function runs once and reports failure by returning a
            // non-empty message.
            if (it == extra_.end() || !it->second.run) error = "the step '" + s.verb + "' cannot run here";
            else error = it->second.run(s.words);
            return true;
        }
    }
    return true;
}

}  // namespace engine
