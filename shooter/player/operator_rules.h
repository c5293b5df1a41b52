// The operators' catalogue and its lock rule, which the client's spawn and the server's check of every spawn share:
// the playable characters of the content's "PlayerSelector", the one a player keeps for each team, and the rule by
// which an operator is open to an account (the economy's lock rule over his level and the items he owns), so that a
// locked or unknown operator spawns as the team's first open one on every peer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/economy/economy.h"
#include "shooter/engine/world.h"
#include "shooter/net/account_door.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;

// Where the operator is chosen: inside the match, or on the lobby's screen.
enum class PSType { InMatch = 0, InLobby = 1 };

struct zv_PlayerSelectorInfo {
    // Also the key by which an operator is found (exact).
    std::string Name;
    std::string Preview;
    // The player template spawned for this operator.
    std::string Prefab;
    // The first-person arms' look; empty for the template's own.
    std::string FirstPersonArms;
    ZORVItemUnlockability Unlockability;
    // Written when the operator is listed: its index in the catalogue and the team it is shown for.
    int ID = 0;
    Team team = Team::None;

    int Price() const { return Unlockability.Price; }
};

// What opens an operator: the account's level (from 1) and the items it owns ("2,2-"); a guest has level 1 and
// owns nothing.
struct OperatorAccess {
    int Level = 1;
    std::string OwnedItems;
};

class zv_PlayerSelectorData {
public:
    static constexpr std::string_view AssetName = "PlayerSelector";
    static constexpr std::string_view OperatorKeyPrefix = "zorv.operators";
    static constexpr std::string_view FavoriteTeamKey = "zorv.operators.favteam";

    std::vector<zv_PlayerSelectorInfo> AllPlayers;
    std::vector<int> Team1Players, Team2Players, FFAPlayers;
    std::vector<std::string> Team1Bots, Team2Bots;
    bool RandomizeBots = false;
    PSType PlayerSelectorMode = PSType::InLobby;

    static zv_PlayerSelectorData FromJson(const JsonValue& value);
    // "PlayerSelector.json" of the content folder; none when it cannot be read.
    static std::optional<zv_PlayerSelectorData> Load(const std::string& folder);

    // The saved choice, in the player's preferences.
    static int GetTeamOperatorID(const Preferences& store, Team team);
    static void SetTeamOperator(Preferences& store, int id, Team team);
    static Team GetFavoriteTeam(const Preferences& store);
    static void SetFavoriteTeam(Preferences& store, Team team);

    // The operator at that id; an id outside the catalogue warns and gives the first. The catalogue is not empty.
    const zv_PlayerSelectorInfo& GetPlayerByIndex(int id) const;
    // The saved operator of the team; All and None use the favourite team's.
    const zv_PlayerSelectorInfo& GetSelectedPlayerFromTeam(const Preferences& store, Team team) const;
    // The operator at that place of the team's list.
    const zv_PlayerSelectorInfo& GetPlayer(Team team, int index) const;
    // The operators of Team1's list for Team1 and of Team2's for any other, each with its id and the team set.
    std::vector<zv_PlayerSelectorInfo> GetPlayerList(Team team) const;
    int GetPlayerID(std::string_view name) const;
    std::vector<std::string> AllPlayerStringList() const;
    // The ids offered to a team: Team1's, Team2's, or the everyone-against-everyone list for All.
    const std::vector<int>& TeamIds(Team team) const;

    // The lock rule: the economy's, with the operator's place as its id among the player skins.
    bool IsUnlocked(int id, const OperatorAccess& access) const;
    // The first operator of the team's list that the access opens; 0 when none does.
    int FirstUnlockedOperator(Team team, const OperatorAccess& access) const;
    // The operator a spawn of that team shows: the id when it is on the team's list and open, else the team's first
    // open one.
    int CheckedOperator(int id, Team team, const OperatorAccess& access) const;

    // Bot templates: a random one of the team's list when `RandomizeBots` is set and it gives one, else the game
    // data's default for the team.
    std::string GetBotForTeam(Team team, const std::string& defaultTeam1, const std::string& defaultTeam2,
                              const std::function<int(int count)>& draw) const;
    // Up to as many draws of the team's list as it has entries, the first that names a template winning; the
    // default when the list is empty or every draw hit an empty entry.
    std::string GetRandomBotForTeam(Team team, const std::string& defaultTeam1, const std::string& defaultTeam2,
                                    const std::function<int(int count)>& draw) const;
    static std::string GetDefaultBotForTeam(Team team, const std::string& defaultTeam1,
                                            const std::string& defaultTeam2);
};

// The content's catalogue as this world's resources hold it, read once; none when it lists no operator.
const zv_PlayerSelectorData* OperatorCatalogueOf(World& world);

// The account's facts as the server keeps them, as what opens operators; a guest's none give level 1 and nothing.
OperatorAccess OperatorAccessOf(const ServerAccountFacts* facts, const zv_EconomyCatalogue& levels);

// Server: every player spawn's "operatorId" is checked against the sender's account, and a locked, unknown or other
// team's id is written over with the team's first open operator, its template with it; each kind is logged once a
// sender. The check is the spawn row's named one.
void InstallOperatorChecks(zv_LiteNetRuntime& runtime, zv_PlayerSelectorData data, zv_EconomyCatalogue levels,
                           std::function<const ServerAccountFacts*(int32_t actor)> accountOf);

}  // namespace pelmix::shooter
