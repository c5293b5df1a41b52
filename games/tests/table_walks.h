// What the tests that walk every table on the real server share: which games they walk, the game started as the
// harness seats it, and the app's list of tables cut to the one game walked.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/client_games.h"
#include "games/harness_drivers.h"
#include "games/server_games.h"
#include "testing/games/room_bed.h"

namespace pelmix {

// The games that have a table, are served and have a driver to play them.
inline std::vector<std::string> WalkedTableKeys() {
    const GameCatalog served = ServerGames();
    std::vector<std::string> keys;
    for (const GameClientEntry& entry : ClientGames())
        if (served.Contains(entry.Game.Key) && DriverOf(entry.Game.Key)) keys.push_back(entry.Game.Key);
    return keys;
}

inline std::vector<GameClientEntry> TablesOfGame(const std::string& key) {
    std::vector<GameClientEntry> tables = ClientGames();
    std::erase_if(tables, [&](const GameClientEntry& entry) { return entry.Game.Key != key; });
    return tables;
}

// A game of `key` on the real room layer, started as the harness seats it, with all that each user is sent.
struct TableWalk {
    explicit TableWalk(const std::string& key) : Driver(DriverOf(key)), Bed({Driver->Entry()}) {
        Bed.Hub.OnSend = [this](const std::string& userId, const AnyRecord& record) { Sent[userId].push_back(record); };
        People = StartAsTheHarnessSeatsIt(Bed, *Driver);
    }

    std::unique_ptr<GameDriver> Driver;
    RoomBed Bed;
    std::map<std::string, std::vector<AnyRecord>> Sent;
    std::vector<std::string> People;
    Random Chance{3};
};

// Names each case of a walk by its game's key.
inline std::string WalkedKeyName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace pelmix
