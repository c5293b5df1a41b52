/*
 * Holds a match's places, one list per team, and a separate list of bot records, linked by the
 * bot's name. The authority changes them through the direct methods and describes them in property
 * tables; a receiver brings its own copy in line by applying those tables. A stat carries one
 * change and a snapshot replaces a whole list. A place has a player, a bot or nobody, and code
 * that seats one clears the other. Changing a place does not by itself remove a bot's record.
 */
#include "shooter/match/bot_roster.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/core/game_texts.h"

namespace pelmix::shooter {

namespace {

constexpr std::string_view NotSetUp = "Team slots has not been setup yet.";

// "BOT {0}" with "7" gives "BOT 7". A format without the mark gets the name after a space, so
// names still differ.
std::string Formatted(const std::string& format, std::string_view name) {
    std::string text = format;
    size_t at = text.find("{0}");
    if (at == std::string::npos) return text + " " + std::string(name);
    return text.replace(at, 3, name);
}

// Checks the range before the cast, so a number from a message cannot become a team outside the
// enum. The -1 read for a missing value gives no team.
std::optional<Team> TeamFromNumber(int32_t number) {
    if (number < 0 || number > static_cast<int32_t>(Team::All)) return std::nullopt;
    return static_cast<Team>(number);
}

// Null stands for a missing key and for a value of another type alike, so callers need one check.
const std::vector<std::string>* Texts(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    return value ? std::get_if<std::vector<std::string>>(value) : nullptr;
}

const std::vector<int32_t>* Numbers(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    return value ? std::get_if<std::vector<int32_t>>(value) : nullptr;
}

// The keys of a team's places in a slots snapshot.
constexpr std::string_view PlayersKeys[2] = {"players1", "players2"};
// Index 0 is the first team and 1 the second, matching the order of `lists` where snapshots are
// written and read.
constexpr std::string_view BotsKeys[2] = {"bots1", "bots2"};

}  // namespace

BotRoster::BotRoster(std::string nameFormat, int32_t scorePerKill)
    : _nameFormat(std::move(nameFormat)), _scorePerKill(scorePerKill) {
    // The pool is this roster's own copy, since drawing a name removes it.
    for (std::string_view name : zv_GameTexts::RandomNames()) BotsNames.emplace_back(name);
}

// Starts again with empty places, so every bot loses its place here while its record stays.
void BotRoster::SetUpSlots(const std::vector<Seated>& seated) {
    Team1PlayersSlots.clear();
    Team2PlayersSlots.clear();
    auto fill = [&seated](std::vector<PlayersSlots>& slots, int count, Team team) {
        // Walks the seated players once per team. With A and C in the first team and B in the
        // second, the first list gets A, C and then empty places. Players beyond the count get no
        // place.
        size_t next = 0;
        for (int i = 0; i < count; ++i) {
            PlayersSlots slot;
            while (next < seated.size() && seated[next].PlayerTeam != team) ++next;
            if (next < seated.size()) slot.Player = seated[next++].Nick;
            slots.push_back(slot);
        }
    };
    if (OneTeamMode) {
        fill(Team1PlayersSlots, NumberOfBots, Team::All);
    } else if (NumberOfBots >= 2) {
        // Integer division leaves an odd place out: 7 gives 3 and 3. Below 2 both lists stay
        // empty, and messages about places are then refused.
        fill(Team1PlayersSlots, NumberOfBots / 2, Team::Team1);
        fill(Team2PlayersSlots, NumberOfBots / 2, Team::Team2);
    }
}

int BotRoster::EmptySlotsCount(Team team) const {
    const auto& slots = SlotsOf(team);
    // A place held by a bot counts as empty here, because a player may take it. For the places
    // player, bot and nobody the count is 2, while a new bot could use just the last.
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const PlayersSlots& slot) { return slot.Player.empty(); }));
}

bool BotRoster::hasSpaceInTeam(Team team) const {
    return EmptySlotsCount(team) > 0;
}

bool BotRoster::hasSpaceInTeamForBot(Team team) const {
    const auto& slots = SlotsOf(team);
    return std::any_of(slots.begin(), slots.end(),
                       [](const PlayersSlots& slot) { return slot.Player.empty() && slot.Bot.empty(); });
}

// Despite its form as a check, this also seats the bot when it has no place yet. False means that
// the team has no room for it.
bool BotRoster::VerifyTeamAffiliation(const std::string& bot, Team team) {
    auto& slots = SlotsOf(team);
    // The whole list is searched for the bot before a free place is taken, or a bot seated further
    // back would get a second place.
    for (const PlayersSlots& slot : slots) {
        if (slot.Bot == bot) return true;
    }
    for (PlayersSlots& slot : slots) {
        if (slot.Player.empty() && slot.Bot.empty()) {
            slot.Bot = bot;
            return true;
        }
    }
    return false;
}

std::string BotRoster::DrawName(Random& chance) {
    // With the pool used up, names go on as numbers from 1, and the counter never goes back, so
    // numbers do not repeat.
    if (BotsNames.empty()) return Formatted(_nameFormat, std::to_string(++_namesPastPool));
    int at = chance.Next(static_cast<int>(BotsNames.size()));
    std::string name = Formatted(_nameFormat, BotsNames[at]);
    // Removing the drawn name keeps two bots from getting the same one.
    BotsNames.erase(BotsNames.begin() + at);
    return name;
}

std::optional<BotRoster::SlotTaken> BotRoster::ReplaceBotWithPlayer(const std::string& nick, Team team) {
    auto& slots = SlotsOf(team);
    for (const PlayersSlots& slot : slots) {
        // A player who already has a place in this team keeps it, so a repeated entry costs no
        // second bot.
        if (slot.Player == nick) return std::nullopt;
    }
    // Prefers a bot's place to an empty one. With a player, nobody and a bot in the list, the
    // newcomer gets index 2 and the bot's name is reported; the empty place stays open. When the
    // second search decides, the reported name is empty.
    auto taken = std::find_if(slots.begin(), slots.end(),
                              [](const PlayersSlots& slot) { return slot.Player.empty() && !slot.Bot.empty(); });
    if (taken == slots.end())
        taken = std::find_if(slots.begin(), slots.end(), [](const PlayersSlots& slot) { return slot.Player.empty(); });
    if (taken == slots.end()) return std::nullopt;
    // Copies the bot's name before the place is cleared. The record is left for the caller to
    // remove.
    SlotTaken result{static_cast<int>(taken - slots.begin()), taken->Bot};
    taken->Player = nick;
    taken->Bot.clear();
    return result;
}

bool BotRoster::PlayerLeft(const std::string& nick, Team team) {
    for (PlayersSlots& slot : SlotsOf(team)) {
        if (slot.Player == nick) {
            // The place now has neither player nor bot, which is the state a new bot looks for.
            slot.Player.clear();
            return true;
        }
    }
    return false;
}

// The pointer leads into the vector, so do not keep it across adding or removing a record.
ZORVBotProperties* BotRoster::GetBotStatistics(std::string_view name) {
    for (ZORVBotProperties& record : BotsStatistics) {
        if (record.Name == name) return &record;
    }
    return nullptr;
}

bool BotRoster::AddRecord(ZORVBotProperties record) {
    // Names identify records, so an empty or known name is refused and the existing record keeps
    // its figures.
    if (record.Name.empty() || GetBotStatistics(record.Name)) return false;
    BotsStatistics.push_back(std::move(record));
    return true;
}

Team BotRoster::RemoveBotInfo(const std::string& name) {
    Team team = Team::None;
    auto found = std::find_if(BotsStatistics.begin(), BotsStatistics.end(),
                              [&name](const ZORVBotProperties& record) { return record.Name == name; });
    if (found != BotsStatistics.end()) {
        team = found->BotTeam;
        BotsStatistics.erase(found);
    }
    // The name is noted even when no record was found; the team returned is then `None`.
    lastLifeBots.push_back(name);
    return team;
}

// The meaning of the fields depends on the kind. `name` is a player's nick for `PlayerTookSlot`
// and a bot's name otherwise; `value` is a view id for `View` and a place's index for the two slot
// kinds.
PropertyTable BotRoster::BotStat(BotStatKind kind, const std::string& name, int32_t value, Team team, int32_t viewId) {
    PropertyTable table;
    table.Set("data", name);
    table.Set("value", value);
    table.Set("cmd", static_cast<uint8_t>(kind));
    if (kind == BotStatKind::PlayerTookSlot || kind == BotStatKind::BotTookSlot)
        table.Set("team", static_cast<int32_t>(team));
    if (kind == BotStatKind::BotTookSlot) table.Set("view", viewId);
    return table;
}

PropertyTable BotRoster::RosterSnapshot() const {
    // The lists run in parallel: index i in each belongs to the same bot. Whether a bot is dead is
    // not sent, and a receiver starts each one as playing.
    std::vector<std::string> names;
    std::vector<int32_t> kills, deaths, scores, teams, views;
    for (const ZORVBotProperties& record : BotsStatistics) {
        names.push_back(record.Name);
        kills.push_back(record.Kills);
        deaths.push_back(record.Deaths);
        scores.push_back(record.Score);
        teams.push_back(static_cast<int32_t>(record.BotTeam));
        views.push_back(record.ViewID);
    }
    PropertyTable table;
    table.Set("cmd", static_cast<int32_t>(BotSnapshotKind::Roster));
    table.Set("names", std::move(names));
    table.Set("kills", std::move(kills));
    table.Set("deaths", std::move(deaths));
    table.Set("scores", std::move(scores));
    table.Set("teams", std::move(teams));
    table.Set("views", std::move(views));
    return table;
}

PropertyTable BotRoster::SlotsSnapshot() const {
    PropertyTable table;
    table.Set("cmd", static_cast<int32_t>(BotSnapshotKind::Slots));
    // Both teams are written even when a list is empty, as the second is in one-team mode.
    const std::vector<PlayersSlots>* lists[2] = {&Team1PlayersSlots, &Team2PlayersSlots};
    for (int team = 0; team < 2; ++team) {
        std::vector<std::string> players, bots;
        for (const PlayersSlots& slot : *lists[team]) {
            players.push_back(slot.Player);
            bots.push_back(slot.Bot);
        }
        table.Set(std::string(PlayersKeys[team]), std::move(players));
        table.Set(std::string(BotsKeys[team]), std::move(bots));
    }
    return table;
}

bool BotRoster::ApplyBotStat(const PropertyTable& table) {
    const int32_t kind = table.ReadInt32("cmd", -1);
    const std::string data = table.ReadString("data");
    const int32_t value = table.ReadInt32("value", 0);
    switch (kind) {
        case static_cast<int32_t>(BotStatKind::Kill):
        case static_cast<int32_t>(BotStatKind::Death):
        case static_cast<int32_t>(BotStatKind::Remove):
        case static_cast<int32_t>(BotStatKind::View): {
            ZORVBotProperties* record = GetBotStatistics(data);
            // A stat for an unknown bot changes nothing and makes no record.
            if (!record) return false;
            if (kind == static_cast<int32_t>(BotStatKind::Kill)) {
                ++record->Kills;
                record->Score += _scorePerKill;
            } else if (kind == static_cast<int32_t>(BotStatKind::Death)) {
                // Counts each time it is applied. `OnBotDeath` has already changed the authority's
                // record directly, so applying its own death message there would count the death
                // twice.
                record->GameState = BotGameState::Death;
                ++record->Deaths;
            } else if (kind == static_cast<int32_t>(BotStatKind::Remove)) {
                // This erases the record, so `record` must not be used after it.
                RemoveBotInfo(data);
            } else {
                record->ViewID = value;
            }
            return true;
        }
        case static_cast<int32_t>(BotStatKind::PlayerTookSlot):
        case static_cast<int32_t>(BotStatKind::BotTookSlot): {
            std::optional<Team> team = TeamFromNumber(table.ReadInt32("team", -1));
            if (!team || data.empty()) return false;
            auto& slots = SlotsOf(*team);
            if (slots.empty()) {
                Log::Warning("{}", NotSetUp);
                return false;
            }
            // The index comes from the message and is checked against this side's list: five
            // places accept 0 to 4.
            if (value < 0 || value >= static_cast<int32_t>(slots.size())) return false;
            PlayersSlots& slot = slots[value];
            if (kind == static_cast<int32_t>(BotStatKind::PlayerTookSlot)) {
                // Overwrites the whole place, so a bot there loses it; its record goes with a
                // separate `Remove`.
                slot = {data, {}};
            } else {
                // A bot holds one place at most.
                for (PlayersSlots& other : slots) {
                    if (other.Bot == data) other.Bot.clear();
                }
                // Runs after the loop above, which would otherwise clear the new place as well. A
                // bot already in the book keeps its kills and score, since `AddRecord` refuses a
                // known name.
                slot = {{}, data};
                AddRecord({data, BotGameState::Playing, 0, 0, 0, *team, table.ReadInt32("view", -1)});
            }
            return true;
        }
        default: return false;
    }
}

bool BotRoster::ApplySnapshot(const PropertyTable& table) {
    switch (table.ReadInt32("cmd", -1)) {
        case static_cast<int32_t>(BotSnapshotKind::Roster): {
            const auto* names = Texts(table, "names");
            const std::vector<int32_t>* fields[5] = {Numbers(table, "kills"), Numbers(table, "deaths"),
                                                     Numbers(table, "scores"), Numbers(table, "teams"),
                                                     Numbers(table, "views")};
            // The book is replaced, not merged. A snapshot without names leaves it empty and still
            // counts as applied.
            BotsStatistics.clear();
            if (!names) return true;
            for (size_t i = 0; i < names->size(); ++i) {
                // A bot is taken when all five lists reach its index. With three names and two
                // kill counts, the third bot is skipped and the first two stay; a missing list
                // skips them all.
                bool whole = std::all_of(std::begin(fields), std::end(fields),
                                         [i](const std::vector<int32_t>* field) { return field && i < field->size(); });
                if (!whole) continue;
                std::optional<Team> team = TeamFromNumber((*fields[3])[i]);
                if (!team) continue;
                AddRecord({(*names)[i], BotGameState::Playing, (*fields[0])[i], (*fields[1])[i], (*fields[2])[i], *team,
                           (*fields[4])[i]});
            }
            return true;
        }
        case static_cast<int32_t>(BotSnapshotKind::Slots): {
            // Lays the places out from this side's `NumberOfBots` and `OneTeamMode`, so these must
            // be set first. A team whose lists are missing keeps its places empty.
            SetUpSlots();
            std::vector<PlayersSlots>* lists[2] = {&Team1PlayersSlots, &Team2PlayersSlots};
            for (int team = 0; team < 2; ++team) {
                const auto* players = Texts(table, PlayersKeys[team]);
                const auto* bots = Texts(table, BotsKeys[team]);
                if (!players || !bots) continue;
                auto& slots = *lists[team];
                // Stops at the shortest list: with five places here and six sent, the sixth is
                // ignored.
                for (size_t i = 0; i < slots.size() && i < players->size() && i < bots->size(); ++i) {
                    // A place is a player's or a bot's, never both.
                    if (!(*players)[i].empty() && !(*bots)[i].empty()) continue;
                    slots[i] = {(*players)[i], (*bots)[i]};
                }
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace pelmix::shooter
