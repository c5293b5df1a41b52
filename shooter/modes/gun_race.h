// Gun race: everybody starts with the ladder's first gun and each kill moves the killer a step up and swaps the gun
// in his hand at once; the first, human or bot, whose kills reach the ladder's length wins. The server counts the
// kills itself, from the deaths it saw, and ends the race; a client's "Kills" ends nothing. Bots carry the gun of
// their kills' step, never above the third.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/engine/world.h"
#include "shooter/match/game_mode.h"

namespace pelmix::shooter {

class zv_Gun;
class zv_GunManager;

// What the race asks of the server's bots: the bot with the most kills, and giving a bot a ladder gun.
struct zv_GunRaceBots {
    std::function<std::pair<std::string, int32_t>()> BestBot;
    std::function<void(const std::string& bot, int32_t gunId)> SetBotWeapon;
};

class zv_GunRace final : public IGameMode {
public:
    static constexpr int BotMaxGunRaceIndex = 2;

    explicit zv_GunRace(World& world) : _world(world) {}

    // Pistol, shotgun, rifle, sniper, knife.
    std::vector<int> GunOrderList{1, 2, 0, 3, 5};
    int CurrentLocalGun = 0;
    bool isMatchOn = true;
    bool isActive = false;
    zv_GunManager* GunManager = nullptr;
    // The race's winner when it ended: a nick or a bot's name, empty for nobody.
    std::string WinnerName;
    bool WinnerIsBot = false;
    // The leader line of the HUD.
    std::string LeaderText;

    GameMode Mode() const override { return GameMode::GR; }
    void Initialize() override;
    void End() override;
    void OnFinishTime(bool gameOver) override;
    void OnRoomPropertiesUpdate(const PropertyTable& changed) override;
    // A player's kills changed: the leader's line follows, and the authority checks the ladder's end.
    void OnPlayerPropertiesUpdate(const PlayerPtr& player, const PropertyTable& changed) override {
        OnRealtimePlayerPropertiesChanged(player, changed);
    }
    void OnRealtimePlayerPropertiesChanged(const PlayerPtr& player, const PropertyTable& changed);
    void OnServerDeath(const zv_ActorDeath& death) override;
    bool isLocalPlayerWinner() const override;
    std::optional<std::string> RoundWinnerName() const override;

    int GetGunIndexForKillCount(int kills) const;
    int GetGunIdAtIndex(int index) const;
    int GetCurrentGun() const { return GetGunIdAtIndex(CurrentLocalGun); }
    bool IsGunRaceActive() const { return isActive && !GunOrderList.empty() && isMatchOn; }
    // The gun of the current step among the guns, none without it.
    zv_Gun* GetGunInfo(const std::vector<zv_Gun*>& guns) const;
    // The local player's kill: a step up, the gun swapped; the new step.
    int GetNextGun();
    // The ladder's gun into the local player's hand, at his spawn.
    void ApplyLadderGun();
    void SetGunManager(zv_GunManager* manager) { GunManager = manager; }
    // Server: a bot's kills were counted; it carries the gun of its step.
    void OnBotStatKill(const std::string& bot, int32_t kills);
    int BotGunIndex(int kills) const { return std::min(GetGunIndexForKillCount(kills), BotMaxGunRaceIndex); }
    // The leader: the player with the most kills the server counted, or a bot with strictly more.
    std::pair<std::string, int32_t> GetGunRaceLeader() const;
    // The kills the server counted for an actor.
    int32_t KillsOf(int32_t actor) const;
    // The human winner for the hand-off's result; none when a bot or nobody won.
    std::optional<std::string> HumanWinner() const;

private:
    bool IsAuthority() const;
    void UpdateLeaderUI();
    void TryFinishOnLeaderKills();
    // The leader reached the ladder's end: the match's clock ends the round, whose end names him.
    void OnPlayerWon();
    zv_GunManager* FindGunManager();

    World& _world;
    std::map<int32_t, int32_t> _kills;
    HubEvent<const KillInfo&>::Token _localKill;
    HubEvent<>::Token _localSpawn;
    HubEvent<>::Token _matchStart;
};

}  // namespace pelmix::shooter
