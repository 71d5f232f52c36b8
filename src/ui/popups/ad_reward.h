#pragma once
// Asking for the reward of a rewarded video, the one way the store and the popups do it.
// A player who is shown no advertisements (the no-ads pack, or a device where the
// advertising service offers no videos) is paid without the service: after the same
// short wait a video's reward takes, the reward's handler hears "rewarded", whether or
// not the service could start. Everyone else goes through the service, which answers
// through the handler of the reward type (AdService::SetAdHandle).

namespace engine {
class GameObject;
}

namespace AdReward {

/// Seconds of real time between the request and the reward without a video.
constexpr float kWithoutVideoSeconds = 1.0f;

/// Asks for reward `typeVideo` (1 the rewards popup's doubling, 2 the free gems). The
/// wait without a video runs on `host` (it must stay active). Answers whether a request
/// went out; false when the service has no video ready (it told the player why), and
/// then no answer comes.
bool Request(int typeVideo, engine::GameObject* host);

}  // namespace AdReward
