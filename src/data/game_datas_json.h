#pragma once
// The player data as JSON: the local player data file and the backend's "GDT" text.

#include <string>
#include <string_view>

#include "data/client_datas.h"
#include "data/json_io.h"

namespace datajson {

Json ToJson(const ClientDatas::GameDatas& gd);
/// Reads saved values into `gd`: a missing member keeps the value `gd` holds, unknown
/// members are ignored, values written only for display are not read back. Throws
/// ReadError naming the member that holds something unreadable.
void ReadInto(const Json& j, ClientDatas::GameDatas& gd);
/// A new player data object (constructor values) filled from `j`.
ClientDatas::GameDatas ReadGameDatas(const Json& j);
ClientDatas::GameDatas ParseGameDatas(std::string_view text);
std::string WriteGameDatas(const ClientDatas::GameDatas& gd, int indent = -1);

}  // namespace datajson
