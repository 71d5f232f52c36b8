/*
 * Refills a key's token bucket from the clock time that has passed when the key is looked up, so
 * no timer runs. Allow creates buckets and spends tokens, while RetryAfterSeconds never creates
 * one. Both hold the mutex while they use the map.
 */
#include "server/rate_limiter.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace backend {

namespace {

constexpr size_t kDropIdleAbove = 100000;  ///< buckets kept before full ones are forgotten

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// A burst below 1 is raised to 1, since a bucket could otherwise never hold the whole token Allow
// needs.
RateLimiter::RateLimiter(double perSecond, double burst, Clock clock)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), clock_(clock ? std::move(clock) : Clock(SteadyMs)) {}

void RateLimiter::Refill(Bucket& b, int64_t now) const {
    b.tokens = std::min(burst_, b.tokens + static_cast<double>(now - b.at) / 1000.0 * perSecond_);
    b.at = now;
}

// Erasing a full bucket loses nothing: a new one starts at burst_ too.
void RateLimiter::DropIdle(int64_t now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        Refill(it->second, now);
        it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
    }
}

bool RateLimiter::Allow(const std::string& key) {
    if (!enabled()) return true;
    const int64_t now = clock_();
    std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() > kDropIdleAbove) DropIdle(now);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) Refill(b, now);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

int RateLimiter::RetryAfterSeconds(const std::string& key) {
    if (!enabled()) return 1;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) return 1;
    Refill(it->second, clock_());
    const double missing = 1.0 - it->second.tokens;
    // With 0.25 tokens and 0.5 a second, 0.75 / 0.5 = 1.5 becomes 2.
    return std::max(1, static_cast<int>(std::ceil(missing / perSecond_)));
}

}  // namespace backend
