#pragma once
// An advertising service for tests: it shows advertisements to the player, has a video
// ready unless told otherwise, and records what it was asked to show. The test plays
// the video's outcome through AdService::ReportReward / ReportClosed.

#include <vector>

#include "core/ad_service.h"

namespace testing_support {

class FakeAdService final : public AdService {
public:
    bool videoReady = true;
    std::vector<int> shown;  ///< the reward type of every video shown

    bool OffersVideos() const override { return true; }
    bool IsLoadAdVideo(bool) override { return videoReady; }
    void ShowRewardBasedVideo(int typeVideo, bool) override { shown.push_back(typeVideo); }
};

}  // namespace testing_support
