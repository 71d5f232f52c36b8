/*
 * Turns player data text into game data and back, and refuses text that is not player data. Read
 * parses the text, checks the top level for the needed members and then converts it; IsPlayerData
 * takes the same path with a throwaway object. No state is kept between calls.
 */
#include "core/player_data_text.h"

#include "data/game_datas_json.h"

namespace player_data_text {

namespace {

constexpr const char* kRequired[] = {"System", "Gold", "Gem", "BattlePage"};

}  // namespace

bool Read(const std::string& text, ClientDatas::GameDatas& out, std::string& why) {
    datajson::Json j;
    try {
        j = datajson::Json::parse(text);
    } catch (const datajson::Json::exception&) {
        why = "not JSON";
        return false;
    }
    if (!j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // Only the names are looked at, so "Gold": null passes here and is left to ReadGameDatas.
    for (const char* m : kRequired) {
        if (!j.contains(m)) {
            why = std::string("no \"") + m + "\" member";
            return false;
        }
    }
    try {
        out = datajson::ReadGameDatas(j);
    } catch (const datajson::ReadError& e) {
        why = "an unreadable value at " + e.path();  // the value itself stays out of messages
        return false;
    } catch (const std::exception&) {
        why = "unreadable player data";
        return false;
    }
    return true;
}

bool IsPlayerData(const std::string& text, std::string& why) {
    ClientDatas::GameDatas scratch;
    return Read(text, scratch, why);
}

std::string Write(const ClientDatas::GameDatas& gd, int indent) { return datajson::WriteGameDatas(gd, indent); }

Progress ProgressOf(const ClientDatas::GameDatas& gd) {
    const auto& st = gd.BattlePage.Stages;
    // The values follow the field order of Progress, which is also its comparison order: stage 3
    // with 1 wave ranks above stage 2 with 50.
    return Progress{st.StageBest, st.WaveBestAt(st.StageBest), gd.Gold.TotalGold, gd.Gem.TotalGem, gd.Coin.TotalCoin};
}

}  // namespace player_data_text
