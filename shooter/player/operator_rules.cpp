/*
 * Reads the list of playable operators, remembers a player's choice for each team and decides
 * which operator a spawn may use. An operator's id is its place in `AllPlayers`, and the team
 * lists hold such ids. `CheckedOperator` is the central rule: an id must be in the team's list and
 * unlocked, or another one replaces it. `InstallOperatorChecks` applies that rule on the server to
 * each player's spawn and rewrites the spawn's table with the outcome. Lookups fall back to the
 * first operator, so they need a catalogue that is not empty, and the loaders here turn an empty
 * one into none.
 */
#include "shooter/player/operator_rules.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/engine/scene.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {
namespace {

std::vector<int> Ids(const JsonValue& list) {
    std::vector<int> ids;
    if (!list.IsList()) return ids;
    // An entry that is no number becomes -1 instead of being dropped, so the later entries keep
    // their places; -1 is no operator's id.
    for (const JsonValue& id : list.AsList()) ids.push_back(static_cast<int>(id.AsInt(-1)));
    return ids;
}

std::vector<std::string> Names(const JsonValue& list) {
    std::vector<std::string> names;
    if (!list.IsList()) return names;
    for (const JsonValue& name : list.AsList()) names.push_back(name.AsString());
    return names;
}

std::string OperatorKey(Team team) {
    return fmt::format("{}{}", zv_PlayerSelectorData::OperatorKeyPrefix, TeamName(team));
}

// The catalogue of a world, read from its resources once.
struct OperatorCatalogue {
    explicit OperatorCatalogue(World& world) {
        if (const JsonValue* asset = world.Service<Resources>().Json(std::string(zv_PlayerSelectorData::AssetName))) {
            zv_PlayerSelectorData read = zv_PlayerSelectorData::FromJson(*asset);
            // An empty catalogue is treated like a missing one, because `GetPlayerByIndex` hands
            // out the first entry when an id is not listed.
            if (!read.AllPlayers.empty()) Data = std::move(read);
        }
    }
    std::optional<zv_PlayerSelectorData> Data;
};

}  // namespace

// Null when the world has no usable catalogue, so callers must check. The pointer leads into the
// world's own service and must not be kept beyond it.
const zv_PlayerSelectorData* OperatorCatalogueOf(World& world) {
    const auto& catalogue = world.Service<OperatorCatalogue>();
    return catalogue.Data ? &*catalogue.Data : nullptr;
}

// The catalogue.

zv_PlayerSelectorData zv_PlayerSelectorData::FromJson(const JsonValue& value) {
    zv_PlayerSelectorData data;
    if (value["AllPlayers"].IsList()) {
        // Ids are counted from the order in the file. Inserting an entry in the middle shifts
        // those after it, while the team lists and the choices saved in preferences still hold the
        // old numbers.
        int id = 0;
        for (const JsonValue& entry : value["AllPlayers"].AsList()) {
            data.AllPlayers.push_back(
                {.Name = entry["Name"].AsString(),
                 .Preview = entry["Preview"].AsString(),
                 .Prefab = entry["Prefab"].AsString(),
                 .FirstPersonArms = entry["FirstPersonArms"].AsString(),
                 .Unlockability = ZORVItemUnlockability::FromJson(entry["Unlockability"], ShopItemType::PlayerSkin),
                 .ID = id++});
        }
    }
    data.Team1Players = Ids(value["Team1Players"]);
    data.Team2Players = Ids(value["Team2Players"]);
    data.FFAPlayers = Ids(value["FFAPlayers"]);
    data.Team1Bots = Names(value["Team1Bots"]);
    data.Team2Bots = Names(value["Team2Bots"]);
    data.RandomizeBots = value["RandomizeBots"].AsBool(false);
    // Only 0 selects the choice within the match; a missing value or another number means the
    // lobby.
    data.PlayerSelectorMode = value["PlayerSelectorMode"].AsInt(1) == 0 ? PSType::InMatch : PSType::InLobby;
    return data;
}

std::optional<zv_PlayerSelectorData> zv_PlayerSelectorData::Load(const std::string& folder) {
    std::ifstream file(folder + "/" + std::string(AssetName) + ".json");
    // A missing file and an empty catalogue return nothing without a word; only text that fails to
    // parse is logged.
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    try {
        zv_PlayerSelectorData data = FromJson(JsonValue::Parse(text.str()));
        if (data.AllPlayers.empty()) return std::nullopt;
        return data;
    } catch (const JsonError& error) {
        Log::Warning("[PlayerSelector] {}/{}.json is no catalogue: {}", folder, AssetName, error.what());
        return std::nullopt;
    }
}

int zv_PlayerSelectorData::GetTeamOperatorID(const Preferences& store, Team team) {
    // A team without a saved choice gets 0, the first operator of the catalogue.
    return store.GetInt(OperatorKey(team), 0);
}

void zv_PlayerSelectorData::SetTeamOperator(Preferences& store, int id, Team team) {
    store.SetInt(OperatorKey(team), id);
    store.Save();
}

Team zv_PlayerSelectorData::GetFavoriteTeam(const Preferences& store) {
    const int team = store.GetInt(FavoriteTeamKey, static_cast<int>(Team::Team1));
    // The stored number is checked before the cast, so a 7 in the preferences reads as Team1
    // instead of an enum value with no meaning.
    return team >= 0 && team <= 3 ? static_cast<Team>(team) : Team::Team1;
}

void zv_PlayerSelectorData::SetFavoriteTeam(Preferences& store, Team team) {
    store.SetInt(FavoriteTeamKey, static_cast<int>(team));
    store.Save();
}

// Does not fail on an unknown id: it warns and returns the first operator, so `AllPlayers` must
// hold at least one. The reference points into this catalogue and lasts only as long as its list
// is unchanged.
const zv_PlayerSelectorInfo& zv_PlayerSelectorData::GetPlayerByIndex(int id) const {
    if (id >= 0 && static_cast<size_t>(id) < AllPlayers.size()) return AllPlayers[static_cast<size_t>(id)];
    Log::Warning("Player ID {} is not listed in the All Players List of PlayerSelector.", id);
    return AllPlayers.front();
}

const zv_PlayerSelectorInfo& zv_PlayerSelectorData::GetSelectedPlayerFromTeam(const Preferences& store,
                                                                              Team team) const {
    // These two values name no single side, so the player's favourite team decides whose saved
    // choice counts.
    if (team == Team::All || team == Team::None) team = GetFavoriteTeam(store);
    return GetPlayerByIndex(GetTeamOperatorID(store, team));
}

const std::vector<int>& zv_PlayerSelectorData::TeamIds(Team team) const {
    switch (team) {
        case Team::Team1: return Team1Players;
        case Team::Team2: return Team2Players;
        default: return FFAPlayers;
    }
}

// `index` is a place in the team's list, not an operator id: with Team1Players holding 4 and 7,
// index 1 gives operator 7.
const zv_PlayerSelectorInfo& zv_PlayerSelectorData::GetPlayer(Team team, int index) const {
    const std::vector<int>& list = TeamIds(team);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        Log::Warning("Player ID {} in the player list for team {} is not listed.", index, TeamName(team));
        return AllPlayers.front();
    }
    return GetPlayerByIndex(list[static_cast<size_t>(index)]);
}

std::vector<zv_PlayerSelectorInfo> zv_PlayerSelectorData::GetPlayerList(Team team) const {
    std::vector<zv_PlayerSelectorInfo> list;
    for (const int id : team == Team::Team1 ? Team1Players : Team2Players) {
        // A copy, since the id and team are written into it and the catalogue's own entry must
        // stay unchanged.
        zv_PlayerSelectorInfo info = GetPlayerByIndex(id);
        info.ID = id;
        info.team = team;
        list.push_back(std::move(info));
    }
    return list;
}

int zv_PlayerSelectorData::GetPlayerID(std::string_view name) const {
    const auto found = std::ranges::find(AllPlayers, name, &zv_PlayerSelectorInfo::Name);
    // The first entry wins when two share a name, and its place is its id. -1 means that no
    // operator has the name.
    return found == AllPlayers.end() ? -1 : static_cast<int>(found - AllPlayers.begin());
}

std::vector<std::string> zv_PlayerSelectorData::AllPlayerStringList() const {
    std::vector<std::string> names;
    for (const auto& info : AllPlayers) names.push_back(info.Name);
    return names;
}

bool zv_PlayerSelectorData::IsUnlocked(int id, const OperatorAccess& access) const {
    // An id outside the catalogue counts as locked, with no warning, so numbers sent by a client
    // can be passed in directly.
    if (id < 0 || static_cast<size_t>(id) >= AllPlayers.size()) return false;
    const ZORVItemUnlockability& rule = AllPlayers[static_cast<size_t>(id)].Unlockability;
    return rule.IsUnlocked(access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::PlayerSkin, id));
}

int zv_PlayerSelectorData::FirstUnlockedOperator(Team team, const OperatorAccess& access) const {
    // The order of the team's list decides, not the lowest id. If none of its operators is open,
    // the result is 0, whether or not the team lists that operator.
    for (const int id : TeamIds(team)) {
        if (IsUnlocked(id, access)) return id;
    }
    return 0;
}

// Being unlocked is not enough, as the team must offer the operator too. With a team list of 2 and
// 5, where only 2 is unlocked, a wish for 5 or for 3 both end as 2.
int zv_PlayerSelectorData::CheckedOperator(int id, Team team, const OperatorAccess& access) const {
    const std::vector<int>& offered = TeamIds(team);
    if (std::ranges::find(offered, id) != offered.end() && IsUnlocked(id, access)) return id;
    return FirstUnlockedOperator(team, access);
}

std::string zv_PlayerSelectorData::GetDefaultBotForTeam(Team team, const std::string& defaultTeam1,
                                                        const std::string& defaultTeam2) {
    return team == Team::Team2 ? defaultTeam2 : defaultTeam1;
}

std::string zv_PlayerSelectorData::GetRandomBotForTeam(Team team, const std::string& defaultTeam1,
                                                       const std::string& defaultTeam2,
                                                       const std::function<int(int count)>& draw) const {
    const std::vector<std::string>& list = team == Team::Team2 ? Team2Bots : Team1Bots;
    // Blank names may be in the list, so a blank or an index out of range costs one try. A list of
    // three allows three draws at most, which bounds the loop even if each draw hits the same
    // blank; after that the team's default is used.
    for (size_t tries = 0; tries < list.size(); ++tries) {
        const int index = draw(static_cast<int>(list.size()));
        if (index >= 0 && static_cast<size_t>(index) < list.size() && !list[static_cast<size_t>(index)].empty()) {
            return list[static_cast<size_t>(index)];
        }
    }
    return GetDefaultBotForTeam(team, defaultTeam1, defaultTeam2);
}

std::string zv_PlayerSelectorData::GetBotForTeam(Team team, const std::string& defaultTeam1,
                                                 const std::string& defaultTeam2,
                                                 const std::function<int(int count)>& draw) const {
    if (RandomizeBots) {
        std::string drawn = GetRandomBotForTeam(team, defaultTeam1, defaultTeam2, draw);
        if (!drawn.empty()) return drawn;
    }
    return GetDefaultBotForTeam(team, defaultTeam1, defaultTeam2);
}

// The server's check.

OperatorAccess OperatorAccessOf(const ServerAccountFacts* facts, const zv_EconomyCatalogue& levels) {
    // An actor without account facts gets the access of a default-made `OperatorAccess`, so the
    // check still runs for him.
    if (!facts) return {};
    return {.Level = levels.LevelID(facts->Score), .OwnedItems = facts->Purchases};
}

void InstallOperatorChecks(zv_LiteNetRuntime& runtime, zv_PlayerSelectorData data, zv_EconomyCatalogue levels,
                           std::function<const ServerAccountFacts*(int32_t actor)> accountOf) {
    // Without operators there is nothing to check against, and the fallbacks would read the front
    // of an empty list, so no check is installed.
    if (data.AllPlayers.empty()) return;
    struct Book {
        zv_PlayerSelectorData Data;
        zv_EconomyCatalogue Levels;
        std::function<const ServerAccountFacts*(int32_t)> AccountOf;
        std::set<std::pair<int32_t, int>> Logged;
    };
    // Shared ownership keeps the data alive for as long as the installed check exists, after this
    // function has returned. Copies of the callback also share one `Logged` set this way.
    auto book = std::make_shared<Book>(Book{std::move(data), std::move(levels), std::move(accountOf), {}});
    zv_ShooterSession* session = runtime.Session();
    // The session must exist by the time of this call; without one nothing is installed.
    if (!session) return;
    session->Checks.Install(
        NamedCheck::SpawnOperator, [book](const RelayContext& context, uint8_t, PropertyTable& table) {
            // Bots and props do not choose an operator, so their spawns pass with the table
            // untouched.
            if (table.ReadInt32("bot", 0) != 0 || table.ReadInt32("prop", 0) != 0) return Verdict::Pass;
            const int32_t sender = context.Sender;
            // The team comes from the client's table, so it is forced into 0 to 3 before the cast:
            // a 9 is handled as 3.
            const auto team = static_cast<Team>(std::clamp(table.ReadInt32("team", 0), 0, 3));
            // A spawn that names no operator reads as -1, which no catalogue holds, and is
            // therefore replaced.
            const int32_t wanted = table.ReadInt32("operatorId", -1);
            const ServerAccountFacts* facts = book->AccountOf ? book->AccountOf(sender) : nullptr;
            const int id = book->Data.CheckedOperator(wanted, team, OperatorAccessOf(facts, book->Levels));
            if (id != wanted) {
                // 0 an id of no operator, 1 one of another team's list, 2 one that his account has not opened.
                const auto& offered = book->Data.TeamIds(team);
                // The order of the tests matters: an id that exists and is in the team's list can
                // have been refused only because it is locked, so the last kind needs no test of
                // its own.
                const int kind = wanted < 0 || static_cast<size_t>(wanted) >= book->Data.AllPlayers.size() ? 0
                                 : std::ranges::find(offered, wanted) == offered.end()                     ? 1
                                                                                                           : 2;
                // `insert` reports true only for a new pair, so an actor who keeps asking for the
                // same kind of operator is logged once and does not fill the log.
                if (book->Logged.insert({sender, kind}).second) {
                    static constexpr const char* Kinds[] = {"an operator that does not exist",
                                                            "an operator of another team",
                                                            "an operator that his account has not opened"};
                    Log::Warning("[PlayerSelector] Actor {} spawned with {} ({}): written as {}.", sender, Kinds[kind],
                                 wanted, id);
                }
            }
            table.Set("operatorId", int32_t{id});
            // Written even when the wished id was accepted: the prefab then comes from the
            // server's catalogue and matches the id, whatever template the client had put in the
            // table. That is why the verdict is `Amended` in either case.
            table.Set(std::string(Keys::SpawnTemplateKey), book->Data.GetPlayerByIndex(id).Prefab);
            return Verdict::Amended;
        });
}

}  // namespace pelmix::shooter
