// The bots' part in the match's score: whose damage a player took last and the kill it earns, a bot's death, its
// step on the gun race's ladder, and the round modes' view of the bots.
#include <algorithm>

#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/bots/match_link.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/modes/gun_race.h"
#include "shooter/net/frames.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

void zv_BotsHost::NoteBotDamageTo(int32_t victimActor, const std::string& botName) {
    // A client's player, or a listen host's own.
    if (victimActor > 1 || (victimActor == LocalActor() && ListenHost())) _lastBotDamage[victimActor] = botName;
}

void zv_BotsHost::CreditLocalDeath() {
    const auto last = _lastBotDamage.find(LocalActor());
    if (last == _lastBotDamage.end()) return;
    const auto killer = match_link::LocalPlayerKiller(_world);
    if (!killer) return;
    const std::string name = last->second;
    _lastBotDamage.erase(last);
    if (*killer != name) return;
    Log::Info("[AIManager] Actor {} was killed by {}", LocalActor(), name);
    CreditBotKill(name);
}

void zv_BotsHost::OnClientBotStat(const PropertyTable& table) {
    // A player's own death by a bot: only a kill by the bot whose damage the server last told him of, once.
    const int32_t actor = table.ReadInt32(SenderActorKey, 0);
    if (!_manager || table.ReadInt32("cmd", -1) != static_cast<int32_t>(BotStatKind::Kill)) return;
    const auto last = _lastBotDamage.find(actor);
    const std::string name = table.ReadString("data");
    if (last == _lastBotDamage.end() || last->second != name) return;
    _lastBotDamage.erase(last);
    Log::Info("[AIManager] Actor {} was killed by {}", actor, name);
    CreditBotKill(name);
    // His copy here never took the bot's damage (his client did): his death is counted with the bot's kill.
    match_link::CreditPlayerDeath(_world, actor);
}

void zv_BotsHost::OnBotDied(zv_AIShooterAgent& bot, const std::string&) {
    if (_manager) _manager->OnBotDeath(bot.AIName);
    // The round modes count the bots' deaths as the players'.
    _world.Service<zv_EventHandler>().EventBotDeath(bot.AIName);
    for (zv_AIShooterAgent* other : Bots()) other->UpdateTargetList();
}

void zv_BotsHost::CreditBotKill(const std::string& name) {
    if (!_manager) return;
    _manager->SetBotKill(name);
    OnGunRaceKill(name);
}

const ZORVBotProperties* zv_BotsHost::Record(const std::string& name) const {
    for (const ZORVBotProperties& record : Roster().BotsStatistics) {
        if (record.Name == name) return &record;
    }
    return nullptr;
}

void zv_BotsHost::OnGunRaceKill(const std::string& name) {
    const ZORVBotProperties* record = Record(name);
    if (zv_GunRace* race = match_link::GunRace(_world); race && record) race->OnBotStatKill(name, record->Kills);
}

std::optional<int> zv_BotsHost::GunRaceGunOf(const std::string& name) const {
    const zv_GunRace* race = match_link::GunRace(_world);
    if (!race) return std::nullopt;
    const ZORVBotProperties* record = Record(name);
    return race->GetGunIdAtIndex(race->BotGunIndex(record ? record->Kills : 0));
}

bool zv_BotsHost::ApplyBotStartingWeapon(zv_AIShooterAgent& bot) {
    const std::optional<int> gunId = GunRaceGunOf(bot.AIName);
    if (!gunId) return false;
    SyncBotWeapon(bot, *gunId);
    return true;
}

void zv_BotsHost::SyncBotWeapon(zv_AIShooterAgent& bot, int gunId) {
    if (!Authority() || !bot.AIWeapon) return;
    // The slot that carries that gun by the settings, else the first, made over for it.
    const auto& weapons = BotSettingsOf(_world).Weapons;
    const auto slot =
        std::find_if(weapons.begin(), weapons.end(), [gunId](const zv_AIWeapon& w) { return w.GunID == gunId; });
    const int index = slot == weapons.end() ? 0 : static_cast<int>(slot - weapons.begin());
    bot.AIWeapon->SyncGunRaceWeapon(index, gunId);
    PropertyTable event;
    event.Set("viewId", bot.ViewId());
    event.Set("weaponId", int32_t{index});
    event.Set("gunRaceGunId", int32_t{gunId});
    SendOthers(EventCode::BotWeaponEvent, event);
}

std::vector<zv_RoundBot> zv_BotsHost::RoundBots() const {
    std::vector<zv_RoundBot> bots;
    for (const ZORVBotProperties& record : Roster().BotsStatistics) {
        bool alive = false;
        for (zv_AIShooterAgent* bot : Bots()) alive |= bot->AIName == record.Name && !bot->isDeath;
        bots.push_back({.Name = record.Name, .Team = record.BotTeam, .Alive = alive});
    }
    return bots;
}

void zv_BotsHost::ReviveAllInPlace() {
    if (!Authority() || !_manager) return;
    _manager->RespawnAllBots();
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
    if (DedicatedServer()) Log::Info("[AIManager] ElimRespawnAllBots done: {} bots", Bots().size());
}

bool zv_BotsHost::BotsWaitForTheRound() const {
    const GameModeSettings* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), match_link::Room(_world).Mode);
    return mode && mode->onRoundStartedSpawn == RoundStartSpawn::WaitUntilRoundFinish;
}

}  // namespace pelmix::shooter
