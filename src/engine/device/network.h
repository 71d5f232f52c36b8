#pragma once
// Whether the device can reach the internet, as the system reports it: some network
// interface other than the loopback is up and running. Tests and tools can replace the
// probe.

#include <functional>

namespace engine {

class Network {
public:
    static bool IsReachable();
    /// Replaces the system probe (none: back to the system's answer).
    static void SetProbe(std::function<bool()> probe);
};

}  // namespace engine
