#pragma once
// The configuration as JSON: the backend's "CF" text and the local configuration file.

#include <string>
#include <string_view>

#include "data/game_configs.h"
#include "data/json_io.h"

namespace datajson {

/// Every member in the listed order; null for an absent object; buffs as empty objects.
Json ToJson(const ConfigDatas::GameConfigs& gc);
/// A new configuration from its JSON. Throws ReadError naming the member that holds
/// something the game cannot read (a text where a number belongs, for one).
ConfigDatas::GameConfigs ReadGameConfigs(const Json& j);
/// The same from text; a text that is not JSON throws ReadError as well.
ConfigDatas::GameConfigs ParseGameConfigs(std::string_view text);
/// Compact text (indent < 0) or indented.
std::string WriteGameConfigs(const ConfigDatas::GameConfigs& gc, int indent = -1);

}  // namespace datajson
