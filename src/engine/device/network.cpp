/*
 * Answers from a replaceable probe when one is set, otherwise by scanning the system's network
 * interfaces anew on each call.
 */
#include "engine/device/network.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/world.h"

namespace engine {
namespace {

std::function<bool()>& Probe() {
    static std::function<bool()> probe;
    // The static's initializer registers the hook once, on first use, so a world reset drops the
    // probe.
    static const bool hooked = (World::Get().AddResetHook([] { probe = nullptr; }), true);
    (void)hooked;
    return probe;
}

bool SystemReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool any = false;
    for (ifaddrs* a = list; a && !any; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        // An interface without an address does not count.
        any = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return any;
}

}  // namespace

bool Network::IsReachable() {
    const auto& probe = Probe();
    return probe ? probe() : SystemReachable();
}

void Network::SetProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace engine
