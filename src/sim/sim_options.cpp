/*
 * Translates between the words of the command line and the values the simulator uses. Parsing
 * ignores case for heroes and behaviours, and the career report uses the hero names as JSON keys
 * and values, so ParseHero and HeroName must stay inverse for 0 to 3.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace sim {
namespace {

constexpr std::array<const char*, 4> kHeroNames = {"Arthur", "Mira", "Eldara", "Gareth"};

// The lambda takes an unsigned char because tolower is undefined for negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

int ParseHero(const std::string& text) {
    const std::string want = Lower(text);
    for (size_t i = 0; i < kHeroNames.size(); ++i)
        if (want == Lower(kHeroNames[i]) || want == std::to_string(i)) return static_cast<int>(i);
    return -1;
}

const char* HeroName(int hero) { return hero >= 0 && hero < 4 ? kHeroNames[static_cast<size_t>(hero)] : "?"; }

// Blank items are skipped, so "swordman,,archer" gives two types and an empty text gives an empty
// list and true. Repeats and order are kept. On an error, the types read before it remain in
// `out`.
bool ParseArmyList(const std::string& text, std::vector<ArmyType>& out, std::string& error) {
    out.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.find_first_not_of(" \t") == std::string::npos) continue;
        const auto type = ParseEnum<ArmyType>(item);
        // Gareth's illusions come from his skill; they are not for sale.
        if (!type || *type == ArmyType::None || *type == ArmyType::IllusionGareth) {
            error = "unknown army type '" + item +
                    "' (Swordman, Archer, Horseman, Mage, Crossbowman, Pikemen, Ballista, Catapult)";
            return false;
        }
        out.push_back(*type);
    }
    return true;
}

// An unknown word leaves `out` as it was.
bool ParseBehaviour(const std::string& text, HeroBehaviour& out) {
    const std::string s = Lower(text);
    if (s == "army") out = HeroBehaviour::StandWithArmy;
    else if (s == "fight") out = HeroBehaviour::FollowFight;
    else return false;
    return true;
}

const char* BehaviourName(HeroBehaviour b) { return b == HeroBehaviour::FollowFight ? "fight" : "army"; }

}  // namespace sim
