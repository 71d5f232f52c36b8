/*
 * Gets a reward reported through a video or, for a player shown no advertisements, through a timed
 * call; true means the request was accepted, not that the reward has arrived.
 */
#include "ui/popups/ad_reward.h"

#include <string>

#include "core/ad_service.h"
#include "engine/log.h"
#include "engine/routine.h"

namespace AdReward {

bool Request(int typeVideo, engine::GameObject* host) {
    if (!AdService::AdsShownToPlayer()) {
        if (!host) {
            engine::Log().warn("a reward without a video has no host to wait on; paid at once");
            AdService::ReportReward(typeVideo);
            return true;
        }
        // The type is part of the name, so waits for different rewards stay apart.
        engine::Invoke(host, std::string("RewardWithoutVideo").append(std::to_string(typeVideo)), kWithoutVideoSeconds,
                       [typeVideo] { AdService::ReportReward(typeVideo); }, /*realtime=*/true);
        return true;
    }
    AdService& ads = AdService::Current();
    if (!ads.IsLoadAdVideo(true)) return false;
    ads.ShowRewardBasedVideo(typeVideo, true);
    return true;
}

}  // namespace AdReward
