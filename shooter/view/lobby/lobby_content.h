// The shooter lobby's content and the player's account as its screens see them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shooter/accounts/user_record.h"
#include "shooter/economy/economy.h"
#include "shooter/loadout/class_loadouts.h"
#include "shooter/loadout/customizer.h"
#include "shooter/loadout/emblems.h"
#include "shooter/loadout/quorlen.h"

namespace pelmix::shooter {
class ILobbyPreferences;
}

namespace pelmix {

// The lobby's content, read once from the shooter's content folder.
struct ZorvLobbyContent {
    shooter::zv_GameData Data;
    shooter::zv_QuorlenSettings Quorlen;
    shooter::zv_CustomizerData Customizer;
    shooter::zv_ClassManager Classes;
    shooter::zv_EmblemsDataBase Badges;
    shooter::zv_EconomyCatalogue Catalogue;
    std::vector<int> LevelScores;

    static std::unique_ptr<ZorvLobbyContent> Load(const std::string& folder);
    int LevelOf(int score) const;
    // What a mode's goal counts, as a room's row names it ("Kills" for a mode that the game data lacks).
    std::string GoalNameOf(shooter::GameMode mode) const;
};

// Who the player is to the lobby's screens: his account's number (empty for a guest), its meta data, level and
// items, and how a changed meta data reaches the account server.
struct ZorvLobbyAccount {
    std::function<std::string()> Owner;
    std::function<shooter::zv_UserMetaData*()> Meta;
    std::function<int()> Score;
    std::function<std::string()> OwnedItems;
    std::function<void(std::function<void(bool)>)> SaveMeta;
    // Buys an item by the account server's checkout and answers whether it was bought.
    std::function<void(shooter::ShopItemType, int, std::function<void(bool)>)> Buy;

    shooter::LoadoutAccess Access(const ZorvLobbyContent& content) const;
};

}  // namespace pelmix
