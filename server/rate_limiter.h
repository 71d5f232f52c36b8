#pragma once
// Token buckets per key (a ticket's hash, a client address): each key may make `burst`
// requests at once and `perSecond` more every second after that.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimiter {
public:
    using Clock = std::function<int64_t()>;  ///< milliseconds of a steady clock

    /// perSecond 0 turns the limit off.
    RateLimiter(double perSecond, double burst, Clock clock = nullptr);

    /// Takes one token from the key's bucket; false when it is empty.
    bool Allow(const std::string& key);
    /// Seconds until the key has a token again (at least 1).
    int RetryAfterSeconds(const std::string& key);
    bool enabled() const { return perSecond_ > 0; }

private:
    struct Bucket {
        double tokens = 0;
        int64_t at = 0;
    };
    void Refill(Bucket& b, int64_t now) const;
    void DropIdle(int64_t now);

    double perSecond_;
    double burst_;
    Clock clock_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace backend
