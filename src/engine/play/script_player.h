#pragma once
// Plays a script against the live game, one step at a time, on the game's own input
// path: every press, slide and key goes through Input's injection, so the interface,
// the world's buttons and the keyboard handlers hear it as they would a player.
//
// The player runs in the Input phase, after the pump and the event routing, so a step
// sees what the input of its frame did. Injected input reaches the game in the next
// frame's pump. Each step takes at least one frame:
//   wait N         N frames; wait Ns until N game seconds have passed
//   tap / hold     press on frame 0, release on frame N (held N frames)
//   press/release  the pointer goes down / up on frame 0; the step lasts N frames
//   drag           press on frame 0, slides on frames 1..N, release on frame N + 1
//   key            down on frame 0, up on frame N
//   the others     one frame
// After the last step the player asks the frame loop to quit. A step that cannot be
// carried out stops the script with "FILE:LINE: message" and asks the loop to quit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/play/play_script.h"
#include "engine/play/play_targets.h"

namespace engine {

class ScriptPlayer {
public:
    /// The finger the script's pointer steps use.
    static constexpr int kPointerId = 0;

    ScriptPlayer(PlayScript script, PlayStepTable extra = {});
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    /// Adds world buttons to what targets can match (see PlayElementSource).
    void AddElementSource(PlayElementSource source) { sources_.push_back(std::move(source)); }
    /// Hooks the player into every frame from the next one on (once).
    void Start();

    /// One frame of the script; the Input phase calls it once started.
    void Tick();

    /// Whether a step takes a picture (a headless run must then draw off screen).
    bool TakesPictures() const { return script_.TakesPictures(); }
    /// Every step ran.
    bool finished() const { return finished_; }
    /// A step failed; error() says where and why.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    /// Called when the run ends: a script cut short (--frames, a closed window) fails
    /// at the step it was on. Returns the error, empty when the script finished.
    const std::string& Finish();

    /// What the targets match right now (the dump step writes this).
    std::vector<PlayElement> Elements() const { return PlayTargets::Collect(sources_); }

private:
    /// Runs frame `k` of step `s`; true when the step is done after this frame. Puts a
    /// message in `error` when it cannot be carried out.
    bool Run(const PlayStep& s, int k, std::string& error);
    /// The screen point of a target; false with a message when nothing matches.
    bool Resolve(const PlayTarget& t, Vec2& screen, std::string& error) const;
    bool Present(const PlayTarget& t) const;
    void Fail(int line, const std::string& message);

    PlayScript script_;
    PlayStepTable extra_;
    std::vector<PlayElementSource> sources_;
    uint64_t hook_ = 0;
    size_t index_ = 0;   ///< the step being played
    int stepFrame_ = 0;  ///< frames of it already played
    double waitStart_ = 0.0;
    Vec2 stepPoint_;          ///< where the pointer of a tap went down
    bool pointerDown_ = false;
    int pressLine_ = 0;       ///< the line that pressed the pointer still down
    bool finished_ = false;
    std::string error_;
};

}  // namespace engine
