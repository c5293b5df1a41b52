/*
 * Keeps three things in step: the roster's places and records, the queue of dead bots, and the
 * bodies held by the match. A death puts a name in the queue, and a timer or a new round takes it
 * out again. Joins and leaves change the roster here first and then tell the peers with single
 * stats, so those messages describe a change already made on this side. Bot names tie the three
 * together.
 */
#include "shooter/match/bot_manager.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::shooter {

// The roster is built from `_settings`, not from the parameter, which has been moved from by then.
// This relies on `_settings` being declared before `_roster`.
zv_AIMananger::zv_AIMananger(IBotMatch& match, Random& chance, BotMatchSettings settings)
    : _match(match),
      _chance(chance),
      _settings(std::move(settings)),
      _roster(_settings.NameFormat, _settings.ScorePerKill) {
    _roster.NumberOfBots = _settings.Places;
    _roster.OneTeamMode = _settings.OneTeamMode;
}

void zv_AIMananger::FirstSpawn(const std::vector<BotRoster::Seated>& seated) {
    // Places are laid out once, even when bots are off; a later call changes nothing.
    if (_initialSpawnDone) return;
    _initialSpawnDone = true;
    _roster.SetUpSlots(seated);
    if (!_settings.BotsActive) return;
    const std::vector<Team> teams =
        _settings.OneTeamMode ? std::vector<Team>{Team::All} : std::vector<Team>{Team::Team1, Team::Team2};
    for (Team team : teams) {
        // Counts the places without a player before any bot is made. With ten places and three
        // players in the first team, it gives 5 - 3 = 2 bots there and 5 in an empty second team.
        const int open = _roster.EmptySlotsCount(team);
        for (int i = 0; i < open; ++i) SpawnBot(nullptr, team);
    }
    if (!_roster.BotsStatistics.empty()) SyncBotsDataToAllOthers();
}

std::string zv_AIMananger::SpawnBot(const std::string* dead, Team team) {
    if (dead) {
        ZORVBotProperties* record = _roster.GetBotStatistics(*dead);
        const Team own = record ? record->BotTeam : team;
        // The dead bot keeps its place or claims a free one. With neither, its record goes too,
        // and that missing record is how `SpawnPendingBot` knows not to retry. `dead` must not
        // point into the records, since erasing moves them.
        if (!_roster.VerifyTeamAffiliation(*dead, own)) {
            std::erase_if(_roster.BotsStatistics, [dead](const ZORVBotProperties& bot) { return bot.Name == *dead; });
            return {};
        }
        const int32_t view = _match.SpawnBotBody(*dead, own);
        // The record and the place stay when no body could be made, so the caller can try again.
        if (view < 0) return {};
        if (record) record->ViewID = view;
        _match.SendBotStat(BotRoster::BotStat(BotStatKind::View, *dead, view));
        return *dead;
    }
    // A bot comes only into a free place of its team.
    if (!_roster.hasSpaceInTeamForBot(team)) return {};
    std::string name = _roster.DrawName(_chance);
    const int32_t view = _match.SpawnBotBody(name, team);
    if (view < 0) return {};
    // Record and place are taken after the body exists, so a failed spawn leaves no bot in the
    // book without a body.
    _roster.AddRecord({name, BotGameState::Playing, 0, 0, 0, team, view});
    _roster.VerifyTeamAffiliation(name, team);
    return name;
}

void zv_AIMananger::OnBotDeath(const std::string& name) {
    ZORVBotProperties* record = _roster.GetBotStatistics(name);
    // A dead bot dies once, however often its death is reported.
    if (!record || record->GameState == BotGameState::Death) return;
    record->GameState = BotGameState::Death;
    ++record->Deaths;
    _match.SendBotStat(BotRoster::BotStat(BotStatKind::Death, name));
    AddBotToRespawn(name);
}

void zv_AIMananger::AddBotToRespawn(const std::string& name) {
    // A name waits once, and outside round modes it brings one timer. The timer carries no name
    // but takes the oldest: deaths at 0 and 2 seconds with a respawn time of 5 come back at 5 and
    // 7.
    if (std::find(_spawning.begin(), _spawning.end(), name) != _spawning.end()) return;
    _spawning.push_back(name);
    if (!_settings.RespawnAtRoundOnly) _match.After(_settings.RespawnTime, [this] { SpawnPendingBot(); });
}

void zv_AIMananger::RespawnAllBots() {
    _spawning.clear();
    // Copies the names first, because `SpawnBot` may erase a record and so break a loop over the
    // records themselves.
    std::vector<std::string> names;
    for (const ZORVBotProperties& record : _roster.BotsStatistics) names.push_back(record.Name);
    for (const std::string& name : names) {
        ZORVBotProperties* record = _roster.GetBotStatistics(name);
        if (!record) continue;
        record->GameState = BotGameState::Playing;
        // A bot of the book without a body gets one under its name.
        if (!_match.ReviveBotBody(name) && SpawnBot(&name, Team::None).empty()) {
            Log::Warning("[AIManager] SpawnBot returned null for {} at the round's start", name);
        }
    }
}

void zv_AIMananger::SetBotPlaying(const std::string& name) {
    if (ZORVBotProperties* record = _roster.GetBotStatistics(name)) record->GameState = BotGameState::Playing;
}

void zv_AIMananger::SpawnPendingBot() {
    if (_spawning.empty()) return;
    const std::string name = _spawning.front();
    _spawning.erase(_spawning.begin());
    // A bot whose place went to a player leaves the match for good.
    if (!_roster.GetBotStatistics(name)) return;
    // The team is taken from the record, which was just found, so `Team::None` is not used.
    if (SpawnBot(&name, Team::None).empty()) {
        Log::Warning("[AIManager] SpawnBot returned null for {} — retrying respawn", name);
        // A record still present means that the body failed, and the bot goes to the back of the
        // queue with a new timer. A missing one means that its place was lost, and it is dropped.
        if (_roster.GetBotStatistics(name)) AddBotToRespawn(name);
        return;
    }
    _match.DestroyBotBody(name);
    if (ZORVBotProperties* record = _roster.GetBotStatistics(name)) record->GameState = BotGameState::Playing;
}

void zv_AIMananger::OnPlayerEnter(const std::string& nick, Team team) {
    // The whole book goes out before the change, so a newcomer has it when the single stats below
    // arrive. It is sent even for a player without a team.
    SyncBotsDataToAllOthers();
    if (!_settings.BotsActive || (team != Team::Team1 && team != Team::Team2 && team != Team::All)) return;
    auto taken = _roster.ReplaceBotWithPlayer(nick, team);
    if (!taken) return;
    const std::string& bot = taken->ReplacedBot;
    if (!bot.empty() && _roster.GetBotStatistics(bot)) {
        _match.SendBotStat(BotRoster::BotStat(BotStatKind::Remove, bot));
        _roster.RemoveBotInfo(bot);
    }
    // Peers find the place by index within a team's list. `Team::All` is sent as the first team,
    // whose list holds the places in one-team mode.
    _match.SendBotStat(BotRoster::BotStat(BotStatKind::PlayerTookSlot, nick, taken->Index,
                                          team == Team::Team2 ? Team::Team2 : Team::Team1));
    Log::Info("Bot {} was replaced by {}", bot, nick);
    if (bot.empty()) return;
    // A replaced bot may be dead and waiting; its name must leave the queue so that it does not
    // return.
    std::erase(_spawning, bot);
    _match.DestroyBotBody(bot);
}

void zv_AIMananger::OnPlayerLeft(const std::string& nick, Team team) {
    if (!_settings.BotsActive) return;
    // A leaver who held no place frees none, and no bot comes for him.
    if (!_roster.PlayerLeft(nick, team)) return;
    const std::string name = SpawnBot(nullptr, team);
    if (name.empty()) return;
    // The new bot takes the first free place, which need not be the leaver's, so its index is
    // looked up before it is sent.
    const auto& slots = _roster.SlotsOf(team);
    const auto held =
        std::find_if(slots.begin(), slots.end(), [&name](const PlayersSlots& slot) { return slot.Bot == name; });
    const ZORVBotProperties* record = _roster.GetBotStatistics(name);
    _match.SendBotStat(BotRoster::BotStat(BotStatKind::BotTookSlot, name, static_cast<int32_t>(held - slots.begin()),
                                          team, record ? record->ViewID : -1));
    _match.SendFeed(name + " has joined to " + _match.TeamName(team));
    Log::Info("Bot {} has replace the player {}.", name, nick);
}

void zv_AIMananger::SetBotKill(const std::string& name) {
    if (!_roster.GetBotStatistics(name)) return;
    // The kill is counted by applying the same table that the peers receive, so kills and score
    // follow one rule on both sides.
    const PropertyTable kill = BotRoster::BotStat(BotStatKind::Kill, name);
    // The sender applies its own message at once.
    _roster.ApplyBotStat(kill);
    _match.SendBotStat(kill);
    _match.SetPoint(1, GameMode::FFA, Team::All);
    _match.SetPoint(1, GameMode::TDM, _roster.GetBotStatistics(name)->BotTeam);
}

ZORVBotProperties zv_AIMananger::GetBotWithMoreKills() const {
    if (_roster.BotsStatistics.empty()) return {"None"};
    const ZORVBotProperties* best = &_roster.BotsStatistics.front();
    for (const ZORVBotProperties& record : _roster.BotsStatistics) {
        // The strict comparison keeps the earlier bot on a tie: kills of 2, 5 and 5 give the
        // second.
        if (record.Kills > best->Kills) best = &record;
    }
    return *best;
}

void zv_AIMananger::SyncBotsDataToAllOthers() {
    _match.SendBotsSnapshot(_roster.RosterSnapshot());
    _match.SendBotsSnapshot(_roster.SlotsSnapshot());
}

}  // namespace pelmix::shooter
