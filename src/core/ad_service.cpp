/*
 * Holds the one advertising service in use and passes video results to the screens. Results go
 * through adHandles_, one slot per reward type: ReportReward calls a single slot with true,
 * ReportClosed calls every filled slot with false.
 */
#include "core/ad_service.h"

#include "core/m_ctr.h"
#include "engine/log.h"

namespace {

std::unique_ptr<AdService>& Installed() {
    static std::unique_ptr<AdService> service;
    return service;
}

}  // namespace

AdService& AdService::Current() {
    // Created on demand, so callers get a valid service even after Install(nullptr) or
    // ResetStatics. The returned reference ends with the next of either, so fetch it anew instead
    // of keeping it.
    std::unique_ptr<AdService>& service = Installed();
    if (!service) service = std::make_unique<NoAdService>();
    return *service;
}

void AdService::Install(std::unique_ptr<AdService> service) { Installed() = std::move(service); }

bool AdService::AdsShownToPlayer() { return Current().OffersVideos() && MCtr::CheckAvailableAd(); }

void AdService::SetAdHandle(int typeVideo, std::function<void(bool)> handle) {
    if (typeVideo < 0 || typeVideo >= kRewardTypes) {
        engine::Log().warn("no rewarded video pays reward type {}", typeVideo);
        return;
    }
    adHandles_[static_cast<size_t>(typeVideo)] = std::move(handle);
}

void AdService::ReportReward(int typeVideo) {
    if (typeVideo < 0 || typeVideo >= kRewardTypes) {
        engine::Log().warn("a rewarded video reported reward type {}, which nothing pays", typeVideo);
        return;
    }
    // An empty slot is skipped, so a reward with no registered screen does nothing.
    if (const auto& handle = adHandles_[static_cast<size_t>(typeVideo)]) handle(true);
}

void AdService::ReportClosed() {
    // Copied: a handler may replace its own entry.
    const auto handles = adHandles_;
    for (const auto& handle : handles)
        if (handle) handle(false);
}

void AdService::ResetStatics() {
    Installed().reset();
    adHandles_ = {};
}
