// What the player asks of the match around it: whether the match plays, the room's team rules, the respawn, the
// kill feed, the counters of kills and deaths, and the deaths that the match's authority scores. The match manager
// answers these while its match runs; outside one (a tool, a picture, the player's own tests)
// `zv_StandInPlayerMatch` answers for a plain team match that plays from the start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

// One line of the kill feed, as the feed's event carries it.
struct PlayerFeedLine {
    std::string Killer, Killed;
    shooter::Team KillerTeam = shooter::Team::None;
    int GunId = 0;
    bool HeadShot = false;
    // A line of text alone, such as "Death by Fall", instead of a kill.
    std::string Text;
};

// A player's death as one machine saw it on its body of him.
struct PlayerDeath {
    int32_t VictimActor = 0;
    // The actor whose event was fatal; below 2 for nobody's (the map, a fall of one's own).
    int32_t KillerActor = 0;
    int GunId = -1;
    bool HeadShot = false;
    DamageCause Cause = DamageCause::Player;
};

class IPlayerMatch {
public:
    virtual ~IPlayerMatch() = default;

    virtual MatchState GameMatchState() const = 0;
    // The round clock runs (or there is none).
    virtual bool HaveTimeStarted() const = 0;
    virtual bool FriendlyFire() const = 0;
    // Free-for-all, gun race: every other player is an enemy.
    virtual bool IsOneTeamMode() const = 0;
    virtual bool CanSuicide() const = 0;
    // The local player is to come back after that many seconds (the game data's respawn time when negative), at a
    // spawn of his team.
    virtual void RespawnLocalPlayerAfter(float seconds) = 0;
    // Publishes a line to every player.
    virtual void SendKillFeedLine(const PlayerFeedLine& line) = 0;
    virtual void OnLocalPlayerKill() = 0;
    // Every machine tells of each death it sees, once; the match's authority counts it (team points, flags).
    virtual void OnPlayerDeath(const PlayerDeath& /*death*/) {}
    // The bodies of the match's other actors, players and bots, in the order the match met them.
    virtual std::vector<GameObject*> OtherActors() const { return {}; }
};

// A team match that plays from the start and respawns the local player through a hook of the caller's.
class zv_StandInPlayerMatch final : public IPlayerMatch {
public:
    MatchState State = MatchState::Playing;
    bool TimeStarted = true;
    bool Friendly = false;
    bool OneTeam = false;
    bool Suicide = true;
    // Brings the local player back; called `PlayerRespawnTime` (or the given seconds) after a death.
    std::function<void()> Respawn;
    World* Owner = nullptr;
    std::function<void(const PlayerFeedLine&)> KillFeed;
    int LocalKills = 0;

    MatchState GameMatchState() const override { return State; }
    bool HaveTimeStarted() const override { return TimeStarted; }
    bool FriendlyFire() const override { return Friendly; }
    bool IsOneTeamMode() const override { return OneTeam; }
    bool CanSuicide() const override { return Suicide; }
    void RespawnLocalPlayerAfter(float seconds) override;
    void SendKillFeedLine(const PlayerFeedLine& line) override {
        if (KillFeed) KillFeed(line);
    }
    void OnLocalPlayerKill() override { ++LocalKills; }
    std::vector<GameObject*> Others;
    std::vector<GameObject*> OtherActors() const override { return Others; }
};

// The world's match as the player sees it; the stand-in until the match manager sets its own.
struct PlayerMatchSlot {
    std::shared_ptr<IPlayerMatch> Match;
};

IPlayerMatch& PlayerMatchOf(World& world);
// The world's stand-in, made on first use; null when the match manager has set its own.
zv_StandInPlayerMatch* StandInMatchOf(World& world);

}  // namespace pelmix::shooter
