// The bots' book of a match as every peer keeps it: the team slots that players and bots hold, the pool of names for
// new bots, and one record of statistics a bot. The authority changes it and tells the other peers with the bot stat
// (211) and bot snapshot (212) events, whose tables this builds and applies; names and nick names travel as array
// entries, so no character of theirs can break the book.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/random.h"
#include "shooter/core/properties.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// One place of a team; both empty when free.
struct PlayersSlots {
    std::string Player;
    std::string Bot;
    bool operator==(const PlayersSlots&) const = default;
};

enum class BotGameState : uint8_t { Playing = 0, Death = 1, Replaced = 2, WaitingNextRound = 3 };

struct ZORVBotProperties {
    std::string Name;
    BotGameState GameState = BotGameState::Playing;
    int32_t Kills = 0;
    int32_t Deaths = 0;
    int32_t Score = 0;
    Team BotTeam = Team::None;
    int32_t ViewID = -1;
};

// The kinds of a bot stat event.
enum class BotStatKind : uint8_t { Kill = 0, Death = 1, Remove = 2, View = 3, PlayerTookSlot = 4, BotTookSlot = 5 };
// The kinds of a bot snapshot event.
enum class BotSnapshotKind : int32_t { Roster = 0, Slots = 1 };

class BotRoster {
public:
    // The names of `zv_GameTexts::RandomNames` fill the pool; `nameFormat` has one placeholder for a pool name.
    explicit BotRoster(std::string nameFormat = "BOT {0}", int32_t scorePerKill = 0);

    struct Seated {
        std::string Nick;
        Team PlayerTeam = Team::None;
    };
    // Both lists afresh for `NumberOfBots` places: all in the first list in one-team modes, half in each (rounded
    // down, none below 2) in team modes; the seated players of the right team take the first places in order.
    void SetUpSlots(const std::vector<Seated>& seated = {});
    // The list of team 2 for Team2, of team 1 for any other team.
    std::vector<PlayersSlots>& SlotsOf(Team team) {
        return team == Team::Team2 ? Team2PlayersSlots : Team1PlayersSlots;
    }
    const std::vector<PlayersSlots>& SlotsOf(Team team) const {
        return team == Team::Team2 ? Team2PlayersSlots : Team1PlayersSlots;
    }
    // Places without a player, whether a bot holds them or not.
    int EmptySlotsCount(Team team) const;
    bool hasSpaceInTeam(Team team) const;
    // Free places.
    bool hasSpaceInTeamForBot(Team team) const;
    // True when the bot holds a place of that team or took the first free one now.
    bool VerifyTeamAffiliation(const std::string& bot, Team team);

    // A new bot's name: a pool name drawn by the chance, which leaves the pool; once the pool is empty, the format
    // with a running number.
    std::string DrawName(Random& chance);

    // A player takes a place of his team: the first a bot holds, else the first without a player. The index of the
    // place and the bot that held it (empty for none); nothing when he holds one already or every place has a player.
    struct SlotTaken {
        int Index = -1;
        std::string ReplacedBot;
    };
    std::optional<SlotTaken> ReplaceBotWithPlayer(const std::string& nick, Team team);
    // Frees the leaver's place; false when he held none, and then no bot comes in his stead.
    bool PlayerLeft(const std::string& nick, Team team);

    ZORVBotProperties* GetBotStatistics(std::string_view name);
    // Appended unless a record of that name exists.
    bool AddRecord(ZORVBotProperties record);
    // The record leaves; the name goes on the list of bots that play their last life. The team the bot had.
    Team RemoveBotInfo(const std::string& name);

    // The event tables. Kinds 0-3 name the bot; 4 names the player and 5 the bot with its view id, each with the team
    // and the index of the place.
    static PropertyTable BotStat(BotStatKind kind, const std::string& name, int32_t value = 0, Team team = Team::None,
                                 int32_t viewId = -1);
    PropertyTable RosterSnapshot() const;
    PropertyTable SlotsSnapshot() const;
    // False, changing nothing, for an unknown kind, a name the roster lacks, a place outside its list, or slots not
    // set up yet ("Team slots has not been setup yet." is logged).
    bool ApplyBotStat(const PropertyTable& table);
    // The roster or the slots replaced by the snapshot's; entries that are malformed (a missing field, an empty or
    // repeated name, a team out of range) are skipped.
    bool ApplySnapshot(const PropertyTable& table);

    std::vector<PlayersSlots> Team1PlayersSlots;
    std::vector<PlayersSlots> Team2PlayersSlots;
    std::vector<ZORVBotProperties> BotsStatistics;
    std::vector<std::string> BotsNames;
    std::vector<std::string> lastLifeBots;
    // The number of places of the match: the room's size.
    int NumberOfBots = 5;
    bool OneTeamMode = false;

private:
    std::string _nameFormat;
    int32_t _scorePerKill;
    int _namesPastPool = 0;
};

}  // namespace pelmix::shooter
