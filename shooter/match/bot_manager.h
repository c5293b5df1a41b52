// The one bot manager of a match, on the match's authority: it fills the places that players leave open with bots,
// brings a dead bot back after the respawn time under its name, gives a joining player a bot's place and a leaver's
// place to a new bot, and tells the other peers through the bots' book. The bodies, the messages and the timers are
// the match's, behind `IBotMatch`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/match/bot_roster.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class IBotMatch {
public:
    virtual ~IBotMatch() = default;
    // Makes a bot's body at a spawn of its team; its view id, or -1 when none could be made.
    virtual int32_t SpawnBotBody(const std::string& name, Team team) = 0;
    virtual void DestroyBotBody(const std::string& name) = 0;
    // Stands the bot of that name up where its body is, alive or dead, under its view id; false without a body.
    virtual bool ReviveBotBody(const std::string& name) = 0;
    // A bot stat (211) and a bot snapshot (212) to every peer.
    virtual void SendBotStat(const PropertyTable& table) = 0;
    virtual void SendBotsSnapshot(const PropertyTable& table) = 0;
    // A line of the kill feed for everybody.
    virtual void SendFeed(const std::string& line) = 0;
    virtual std::string TeamName(Team team) const = 0;
    // The match manager's points; each counts only in its own mode.
    virtual void SetPoint(int32_t points, GameMode mode, Team team) = 0;
    // Runs the work that many seconds of game time later.
    virtual void After(double seconds, std::function<void()> work) = 0;
};

// The operators' bot templates, a world service: the template of a new bot of that team, empty for the game data's.
struct zv_BotTemplatePort {
    std::function<std::string(Team team)> ForTeam;
};

struct BotMatchSettings {
    // The room's maximum player count.
    int Places = 10;
    bool OneTeamMode = false;
    bool BotsActive = true;
    std::string NameFormat = "BOT {0}";
    double RespawnTime = 5;
    // The mode's dead wait for the next round instead of the respawn time.
    bool RespawnAtRoundOnly = false;
    int32_t ScorePerKill = 0;
};

class zv_AIMananger {
public:
    zv_AIMananger(IBotMatch& match, Random& chance, BotMatchSettings settings);

    // At the match start: the places, with the players seated in them, and a bot in every place left open.
    void FirstSpawn(const std::vector<BotRoster::Seated>& seated);
    // A bot died: it comes back after the respawn time, under its name, when it still holds its place; in a mode
    // of rounds it waits for the next one.
    void OnBotDeath(const std::string& name);
    // A new round of a mode of rounds: every bot of the book stands up again in its body, none waits.
    void RespawnAllBots();
    void SetBotPlaying(const std::string& name);
    // A player came into the room or picked a team: he takes a place of his team, a bot's first.
    void OnPlayerEnter(const std::string& nick, Team team);
    // A player left: a new bot takes the place he held; none comes for a player who held no place.
    void OnPlayerLeft(const std::string& nick, Team team);
    // A bot killed someone: its kill and score on every peer, and the point of the free-for-all or of its team.
    void SetBotKill(const std::string& name);
    // The earliest of the bots with the most kills; "None" with nothing when there are no bots.
    ZORVBotProperties GetBotWithMoreKills() const;
    // The whole book to every peer.
    void SyncBotsDataToAllOthers();

    const BotRoster& Roster() const { return _roster; }
    // The bots waiting to come back, oldest first.
    const std::vector<std::string>& SpawningBots() const { return _spawning; }

private:
    // A new bot of that team, or the dead bot of that name again; the name, empty when none was made.
    std::string SpawnBot(const std::string* dead, Team team);
    void AddBotToRespawn(const std::string& name);
    void SpawnPendingBot();

    IBotMatch& _match;
    Random& _chance;
    BotMatchSettings _settings;
    BotRoster _roster;
    std::vector<std::string> _spawning;
    bool _initialSpawnDone = false;
};

}  // namespace pelmix::shooter
