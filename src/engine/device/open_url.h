#pragma once
// Opening a web address in the system's browser or store app. Only "https" addresses
// of printable characters are opened; anything else is refused with a log line, so no
// saved or downloaded text can make the device run another kind of link. Tests and
// tools can replace the opener.

#include <functional>
#include <string>

namespace engine {

class OpenUrl {
public:
    /// An address the game may open: "https://" and a host, printable ASCII, no spaces.
    static bool IsSafe(const std::string& url);
    /// Opens `url` when it is safe; answers whether it was handed to the system.
    static bool Open(const std::string& url);
    /// Replaces the system's opener (none: back to the system's).
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace engine
