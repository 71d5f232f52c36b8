#pragma once
// Player data as the backend carries it ("GDT"): a JSON text of the player data. Both
// the game (an online copy it downloads) and the backend service (a copy it is asked to
// keep) read it through here, so that they agree on what player data is.

#include <string>

#include "data/client_datas.h"

namespace player_data_text {

/// Reads `text` into `out` when it is player data: a JSON object with the members every
/// save has ("System", "Gold", "Gem", "BattlePage") and readable values. Otherwise
/// returns false with the reason in `why` (which never quotes the text).
bool Read(const std::string& text, ClientDatas::GameDatas& out, std::string& why);
/// The same check without keeping the result.
bool IsPlayerData(const std::string& text, std::string& why);

/// Compact and indented JSON texts of the player data.
std::string Write(const ClientDatas::GameDatas& gd, int indent = -1);

/// How far a player has come, to choose between two copies of one account: the best
/// stage open, the waves passed on it, then all gold, gems and battle coins ever gained
/// (which only grow).
struct Progress {
    int stage = 0;
    int waves = 0;
    double totalGold = 0;
    double totalGem = 0;
    double totalCoin = 0;
    auto operator<=>(const Progress&) const = default;
};
Progress ProgressOf(const ClientDatas::GameDatas& gd);

}  // namespace player_data_text
