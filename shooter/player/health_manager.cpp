/*
 * Decides whether a hit on a player counts, sends it as a health event and applies it on the
 * copies that receive it, through to death, kill credit and the removal of the body. DoDamage,
 * DoFallDamage and Suicide lower no health themselves: they end in a table that
 * ApplyLiteNetHealthEvent reads, on this machine too, and SyncDamage subtracts it and calls Die
 * when nothing is left. Each copy thus keeps its own health, and the owner's values travel with
 * his count of hits so that an old value cannot undo a newer hit. Spawn protection is tested
 * before a hit is sent and again when it lands. The owner's copy alone regenerates and fills in
 * the HUD.
 */
#include "shooter/player/health_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/sound.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_match.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_network_link.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

constexpr float OverlayFloor = 0.25f;
// The countdown to regeneration runs a little faster than time.
constexpr float RegenerationCountdownRate = 1.15f;
constexpr float OverlayRate = 6;

std::string HealthColor(int health) {
    // From red at nothing to white at full, as the HUD's gradient.
    const float t = std::clamp(health * 0.01f, 0.f, 1.f);
    // Green and blue fall together: a health of 50 gives 127 for both, so "#ff7f7f". Above 100 the
    // clamp holds the colour at white.
    const int other = static_cast<int>(255 * t);
    return fmt::format("#ff{:02x}{:02x}", other, other);
}

std::string_view DamageCauseName(DamageCause cause) {
    switch (cause) {
        case DamageCause::Player: return "Player";
        case DamageCause::Bot: return "Bot";
        case DamageCause::Explosion: return "Explosion";
        case DamageCause::FallDamage: return "FallDamage";
        case DamageCause::Self: return "Self";
        case DamageCause::Map: return "Map";
        case DamageCause::Fire: return "Fire";
        case DamageCause::Vehicle: return "Vehicle";
    }
    // Reached by a cause with no enumerator: one read from an event is only clamped to 0..255
    // before it is cast.
    return "Unknown";
}

}  // namespace

double zv_PlayerHealthManager::Now() const {
    return GetWorld().Time().Time;
}

void zv_PlayerHealthManager::OnCreate() {
    _references = PlayerReferencesOf(Object());
    const zv_GameData& data = GameDataOf(GetWorld());
    m_HealthRegeneration = data.HealthRegeneration;
    protecTime = data.SpawnProtectedTime;
    showIndicator = data.showDamageIndicator;
}

void zv_PlayerHealthManager::OnStart() {
    currentHealth = health;
    // A team that was set before the start is kept; only None is filled in from the player's
    // settings.
    if (_references && _references->playerSettings && thisPlayerTeam == Team::None) {
        thisPlayerTeam = _references->playerSettings->PlayerTeam;
    }
    EnsureLocalLiteNetSetup();
    // The spawn may have begun the countdown already.
    if (protecTime > 0 && !_protectionRoutine) _protectionRoutine = StartRoutine(SpawnProtectionCountdown(1));
}

// Names the player of this machine, not the owner of this body, so it fits only calls made for the
// local player. Without a network the object's own name serves.
std::string zv_PlayerHealthManager::LocalName() const {
    const IPlayerNetwork* network = PlayerNetworkOf(const_cast<World&>(GetWorld()));
    return network ? network->LocalNickName() : Object().Name();
}

void zv_PlayerHealthManager::EnsureLocalLiteNetSetup() {
    if (!IsLocalCopy()) return;
    GetWorld().Service<zv_ZORV>().LocalPlayer.ViewID = _references->ViewId();
    Object().SetName(LocalName());
}

// Both events reach the manager of every body in this world. A health pick-up must therefore be
// taken by the local copy alone, while the round's end concerns them all.
void zv_PlayerHealthManager::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    Listen(_listeners, hub.onPickUpHealth, [this](int amount) {
        if (IsLocalCopy()) OnPickUp(amount);
    });
    Listen(_listeners, hub.onRoundEnd, [this] { DamageEnabled = false; });
}

void zv_PlayerHealthManager::OnDisable() {
    Unlisten(_listeners);
}

// Owning the body is not enough: in a server world the answer is no, which keeps the HUD, the
// camera shake and the respawn out of it.
bool zv_PlayerHealthManager::IsLocalCopy() const {
    return _references && _references->Mine() && !GetWorld().IsServer();
}

// Resets the body for a new life. A countdown still running is stopped first, since two of them
// would each take a second off protecTime and end the protection early.
void zv_PlayerHealthManager::BeginSpawnProtection() {
    isDead = false;
    currentHealth = maxHealth;
    protecTime = GameDataOf(GetWorld()).SpawnProtectedTime;
    if (_protectionRoutine) StopRoutine(_protectionRoutine);
    _protectionRoutine = {};
    if (protecTime > 0) _protectionRoutine = StartRoutine(SpawnProtectionCountdown(1));
}

// Counts whole seconds on every copy, but only the owner's writes the HUD. With a protecTime of 3
// the text shows 2 after the first delay, then 1, then is emptied as the count reaches 0 and hits
// begin to land.
Routine zv_PlayerHealthManager::SpawnProtectionCountdown(double firstDelay) {
    co_await WaitSeconds(firstDelay);
    while (true) {
        --protecTime;
        if (IsLocalCopy()) {
            auto& hud = GetWorld().Service<zv_PlayerHud>();
            hud.SpawnProtection =
                protecTime > 0 ? FormatText(SpawnProtectionFormat, {std::to_string(protecTime)}) : std::string();
        }
        if (protecTime < 1) break;
        co_await WaitSeconds(1);
    }
    _protectionRoutine = {};
}

// A hit needs one of three grounds: damage is enabled, it is a bot's hit on the match's server, or
// it comes from a named actor of another team (of any team under friendly fire). Whatever the
// ground, protection of 1 or more and a waiting match refuse it.
bool zv_PlayerHealthManager::Accepts(const DamageData& damage) const {
    IPlayerMatch& match = PlayerMatchOf(const_cast<World&>(GetWorld()));
    const IPlayerNetwork* network = PlayerNetworkOf(const_cast<World&>(GetWorld()));
    const bool serverBot = network && network->IsMatchServer() && damage.Cause == DamageCause::Bot;
    const bool enemy =
        !damage.ZORVActor.Name.empty() && (damage.ZORVActor.Team != thisPlayerTeam || match.FriendlyFire());
    return (DamageEnabled || serverBot || enemy) && protecTime < 1 && match.GameMatchState() != MatchState::Waiting;
}

void zv_PlayerHealthManager::DoDamage(const DamageData& damage) {
    if (!Accepts(damage)) return;
    IPlayerNetwork* network = PlayerNetworkOf(GetWorld());
    // On the match's server a player's copy takes only its bots' damage, as the server's word to its owner; the rest
    // of his hits are his and his shooters' clients' to tell (a listen host's own player is one of those shooters).
    if (network && network->IsMatchServer() && !(_references && _references->Mine()) &&
        (network->IsDedicatedServer() || damage.Cause == DamageCause::Bot)) {
        // The event goes to the owner alone, and none is sent for an owner numbered below 2. A bot
        // without a view id is written as -1.
        if (damage.Cause != DamageCause::Bot || !_references || _references->Owner() < 2) return;
        const PropertyTable table = HealthDamageTable(_references->ViewId(), _references->Owner(), damage,
                                                      damage.ActorViewID >= 1 ? damage.ActorViewID : -1);
        network->SendEventToActor(EventCode::HealthEvent, table, _references->Owner());
        return;
    }
    // The shooter's own mark comes now, and not again when his event comes back to him.
    if (!IsLocalCopy() && damage.Cause == DamageCause::Player) ApplyLocalShooterHitFeedback(damage.Damage);
    const int local = network ? network->LocalActor() : 1;
    // A bot's hit carries the bot's view id in the actor's place. This is why Die does not take
    // the number for an actor's when the cause is Bot.
    const int killerActor = damage.Cause == DamageCause::Bot && damage.ActorViewID > 0 ? damage.ActorViewID : local;
    SendDamage(damage, killerActor);
}

// The view and the actor name the victim, the killer's keys the one who hit him.
// ApplyLiteNetHealthEvent reads the damage, killer, cause, head, weapon and direction by these
// same keys, so a key changed here must change there too.
PropertyTable HealthDamageTable(int32_t viewId, int32_t owner, const DamageData& damage, int32_t killerActor) {
    PropertyTable table;
    table.Set("cmd", static_cast<int32_t>(HealthCommand::Damage));
    table.Set("viewId", viewId);
    table.Set("actor", owner);
    table.Set("damage", damage.Damage);
    table.Set("killer", damage.From);
    table.Set("killerActor", killerActor);
    table.Set("cause", static_cast<int32_t>(damage.Cause));
    table.Set("head", damage.isHeadShot);
    table.Set("weapon", damage.GunID);
    WriteVector3(table, "d", damage.Direction);
    return table;
}

// Without a network the table is applied directly, so offline hits run through the same checks and
// the same death as those received.
void zv_PlayerHealthManager::SendDamage(const DamageData& damage, int killerActor) {
    const PropertyTable table = HealthDamageTable(_references ? _references->ViewId() : -1,
                                                  _references ? _references->Owner() : 1, damage, killerActor);
    if (IPlayerNetwork* network = PlayerNetworkOf(GetWorld())) {
        // The transport hands the event to this machine too.
        network->SendEvent(EventCode::HealthEvent, table, false);
    } else {
        ApplyLiteNetHealthEvent(table);
    }
}

// A negative toActor sends to everyone. With no network nothing is sent, so callers must set
// currentHealth themselves, as SetHealth and the regeneration do.
void zv_PlayerHealthManager::SendHealthCommand(HealthCommand command, int value, int32_t toActor) {
    PropertyTable table;
    table.Set("cmd", static_cast<int32_t>(command));
    table.Set("viewId", _references ? _references->ViewId() : -1);
    table.Set("actor", _references ? _references->Owner() : 1);
    table.Set("health", value);
    table.Set("hits", _hitsTaken);
    IPlayerNetwork* network = PlayerNetworkOf(GetWorld());
    if (!network) return;
    if (toActor >= 0)
        network->SendEventToActor(EventCode::HealthEvent, table, toActor);
    else
        network->SendEvent(EventCode::HealthEvent, table, false);
}

// Uses a command of its own because the receiver skips the comparison of hit counts for it: a
// newcomer's count need not match the sender's.
void zv_PlayerHealthManager::SendHealthTo(int32_t actor) {
    SendHealthCommand(HealthCommand::NewcomerHealth, currentHealth, actor);
}

// Goes past Accepts straight to SendDamage, so the protection and the waiting match are tested
// here again, along with the game's own switch for falls and the vehicle state.
void zv_PlayerHealthManager::DoFallDamage(int damage) {
    IPlayerMatch& match = PlayerMatchOf(GetWorld());
    if (!GameDataOf(GetWorld()).allowFallDamage || protecTime >= 1 || match.GameMatchState() == MatchState::Waiting) {
        return;
    }
    if (_references && _references->firstPersonController &&
        _references->firstPersonController->State == PlayerState::InVehicle) {
        return;
    }
    DamageData data;
    data.Damage = damage;
    IPlayerNetwork* network = PlayerNetworkOf(GetWorld());
    data.From = LocalName();
    data.Cause = DamageCause::FallDamage;
    // Not a unit direction but a point in the world: 5 below the body and 1 behind it, along its
    // own axes.
    data.Direction = Object().Position() - Object().TransformDirection({0, 5, 1});
    data.GunID = FallWeaponId;
    SendDamage(data, network ? network->LocalActor() : 1);
}

// Goes through DoDamage like a gun's hit, with the local player as his own killer. Die recognises
// him by that name and writes the suicide line. Returns true only if the hit was accepted.
bool zv_PlayerHealthManager::Suicide() {
    if (!IsLocalCopy() || isDead || protecTime > 0) return false;
    DamageData data;
    data.Damage = SuicideDamage;
    data.From = LocalName();
    data.Direction = Object().Position();
    data.Cause = DamageCause::Player;
    data.GunID = 0;
    // Answered by what the acceptance says, so a refused press is not counted as a suicide.
    if (!Accepts(data)) return false;
    DoDamage(data);
    return true;
}

void zv_PlayerHealthManager::SetHealth(int amount, bool replace) {
    if (!IsLocalCopy() || isDead) return;
    currentHealth = replace ? amount : currentHealth + amount;
    // With a maximum of 100, a pick-up of 25 at 90 gives 115, which is cut to 100. The overlay's
    // target is then raised to 1, as after a heavy hit.
    if (currentHealth > maxHealth) {
        currentHealth = maxHealth;
        damageAlphaValue = 1;
    }
    SendHealthCommand(HealthCommand::SetHealth, currentHealth);
}

// Every health event for this body ends here, those sent by this machine included. A table without
// a command reads as -1, which matches none and is dropped.
void zv_PlayerHealthManager::ApplyLiteNetHealthEvent(const PropertyTable& table) {
    const int32_t command = table.ReadInt32("cmd", -1);
    if (command == static_cast<int32_t>(HealthCommand::SetHealth) ||
        command == static_cast<int32_t>(HealthCommand::NewcomerHealth)) {
        // A value is taken only while alive and within the maximum; one below 1 would be a death without a cause.
        // The owner's value that left him before a hit that this copy has taken would undo the hit: his next one
        // counts it.
        const int value = table.ReadInt32("health", 0);
        if (value < 1 || isDead) return;
        // Say the owner sent 80 after 2 hits, and this copy has since taken a third. 2 is below 3,
        // so the 80 is ignored and the third hit stays counted.
        if (command == static_cast<int32_t>(HealthCommand::SetHealth) && table.ReadInt32("hits", 0) < _hitsTaken) {
            return;
        }
        currentHealth = std::min(maxHealth, value);
        return;
    }
    if (command != static_cast<int32_t>(HealthCommand::Damage)) return;
    const int damage = table.ReadInt32("damage", 0);
    if (damage < 1 || damage > MaxDamage) return;
    // Counts the valid hits received, not health lost: it rises even when SyncDamage then refuses
    // the hit for protection or death. It must stay before that call, because copies compare their
    // counts and may not be protected for exactly the same time.
    ++_hitsTaken;
    if (_references && _references->Mine() && !DamageEnabled) DamageEnabled = true;
    lastDamageGiverActorNumber = table.ReadInt32("killerActor", -1);
    const int cause = std::clamp(table.ReadInt32("cause", 0), 0, 255);
    SyncDamage(damage, table.ReadString("killer"), static_cast<DamageCause>(cause),
               ReadVector3(table, "d").value_or(Vec3{}), table.ReadTrue("head"), table.ReadInt32("weapon", 0), false);
}

// DamageEnabled governs only the feedback here, such as the overlay, the shake and the sound; the
// health is lowered either way. The test of isDead at the top lets a body die only once, however
// many hits arrive after the fatal one.
void zv_PlayerHealthManager::SyncDamage(int damage, const std::string& killer, DamageCause cause, Vec3 direction,
                                        bool headShot, int weaponID, bool fromLocal) {
    if (isDead || protecTime > 0) return;
    auto& hub = GetWorld().Service<zv_EventHandler>();
    if (DamageEnabled) {
        if (currentHealth >= 0) {
            if (IsLocalCopy()) {
                // Each hit starts both waits afresh, so the overlay holds and regeneration stays
                // off until StartRegenerateIn has passed without another.
                uiFadeDelay = StartRegenerateIn;
                // The target follows the health that will be left. With a maximum of 100 and full
                // health, a hit of 60 gives 0.6, while one of 10 would give 0.1 and is raised to
                // 0.25 so that it still shows.
                damageAlphaValue = std::max(OverlayFloor, 1 - static_cast<float>(currentHealth - damage) / maxHealth);
                hub.DoPlayerCameraShake("damage", "damage", 1);
                TimeToRegenerate = StartRegenerateIn;
                if (auto* arrow = HudInstanceOf<zv_DamageIndicatorBase>(GetWorld())) arrow->SetHit(direction);
                hub.DispatchLocalPlayerReceiveDamage(damage);
            } else if (cause != DamageCause::Bot && cause != DamageCause::Player &&
                       (fromLocal || IsLocalDamageGiver(killer))) {
                // A gun's hit was marked when it was sent; explosions and the rest are marked as they land.
                ApplyLocalShooterHitFeedback(damage);
            }
        }
        PlayHitSound(cause);
        lastDamageGiverActor = killer;
    } else if (!killer.empty()) {
        lastDamageGiverActor = killer;
    }
    // From 30, a hit of 20 leaves 10 and returns. The next one gives -10, falls through, sets the
    // health to 0 and calls Die.
    if (currentHealth >= 1) {
        currentHealth -= damage;
        if (currentHealth >= 1) {
            // Another's body flinches; the local player feels it on his screen instead.
            if (!IsLocalCopy() && _references && _references->playerAnimations) {
                _references->playerAnimations->HitPlayer();
            }
            return;
        }
    }
    currentHealth = 0;
    if (IsLocalCopy()) hub.DispatchPlayerLocalDeathEvent();
    Die(lastDamageGiverActor, headShot, cause, weaponID, direction);
}

void zv_PlayerHealthManager::PlayHitSound(DamageCause cause) {
    const auto& clips = cause == DamageCause::FallDamage || cause == DamageCause::Fire ? InjuredSounds : HitsSound;
    if (clips.empty() || GetWorld().IsServer()) return;
    // The source is added at the first hit that has a sound to play and kept for the later ones.
    if (!_audio) {
        _audio = &Object().AddComponent<SoundSource>();
        _audio->SpatialBlend = 1;
    }
    const size_t pick =
        clips.size() == 1 ? 0 : static_cast<size_t>(GetWorld().Chance().Next(static_cast<int>(clips.size())));
    _audio->SetClip(SynthesiseSound(clips[pick]));
    _audio->Volume = 1;
    _audio->Play();
}

// Runs on the victim's copy in the shooter's world, so the name and position sent are those of the
// player who was hit.
void zv_PlayerHealthManager::ApplyLocalShooterHitFeedback(int damage) {
    ++HitFeedbackCount;
    ++GetWorld().Service<zv_PlayerHud>().HitMarks;
    GetWorld().Service<zv_EventHandler>().DispatchLocalPlayerHitEnemy(
        {Object().Name(), damage, Object().Position(), &Object()});
}

// An actor number of 2 or more decides alone, so two players with the same nickname are not
// confused. Names are compared only when the number is lower, as with the -1 of an event that gave
// none.
bool zv_PlayerHealthManager::IsLocalDamageGiver(const std::string& killerName) const {
    const IPlayerNetwork* network = PlayerNetworkOf(const_cast<World&>(GetWorld()));
    if (!network) return false;
    if (lastDamageGiverActorNumber >= 2) return lastDamageGiverActorNumber == network->LocalActor();
    return !killerName.empty() && killerName == network->LocalNickName();
}

// Runs on each copy that takes the fatal hit, and each does its own part: the match's server posts
// the credit, the owner's copy handles respawn, kill camera and removal, and the killer's machine
// announces the kill.
void zv_PlayerHealthManager::Die(const std::string& killer, bool headShot, DamageCause cause, int gunID,
                                 Vec3 hitPosition) {
    isDead = true;
    World& world = GetWorld();
    if (Object().Parent()) Object().SetParent(nullptr);
    if (_references && _references->characterController) _references->characterController->SetEnabled(false);
    if (auto* pose = Object().GetComponentInChildren<zv_BodyPose>(true)) pose->Fallen = true;
    const zv_GameData& data = GameDataOf(world);
    std::string method(DamageCauseName(cause));
    // Kills by a weapon are named after it; the others keep the name of their cause, such as
    // "FallDamage".
    if (cause == DamageCause::Player || cause == DamageCause::Bot || cause == DamageCause::Explosion) {
        method = data.GetWeapon(gunID).Name;
    }
    if (_references) {
        const GunType type = data.GetWeapon(gunID).Type;
        const BodyDeath death{.HitPosition = hitPosition,
                              .Explosion = type == GunType::Grenade || type == GunType::Launcher,
                              .Local = IsLocalCopy(),
                              .GunId = gunID,
                              .Cause = cause};
        // Read by index and copied: a hook may install another.
        const auto hooks = world.Service<PlayerInstallers>().Death;
        for (const auto& hook : hooks) hook(*_references, death);
    }
    IPlayerNetwork* network = PlayerNetworkOf(world);
    IPlayerMatch& match = PlayerMatchOf(world);
    if (network && network->IsMatchServer() && _references) {
        // The server keeps the counters: the killer is the one who sent the fatal event (on a listen host, its own
        // player too). A bot's kill is the bot's: its damage comes from the host's actor, which on a listen host is
        // the host's own player, who would be credited with it.
        const int32_t killerActor = cause == DamageCause::Bot ? -1 : lastDamageGiverActorNumber;
        // The lowest number that can earn a score: on a listen host actor 1 is a player too, on a
        // dedicated server it is not.
        const int32_t firstKiller = network->IsDedicatedServer() ? 2 : 1;
        int score = 0;
        if (killerActor >= firstKiller && killerActor != _references->Owner()) {
            const Team killerTeam = network->ActorTeam(killerActor);
            // A kill scores outside the killer's own team, or against anyone in a one-team mode,
            // with the headshot's reward on top. A suicide, a bot's kill or a team kill is still
            // posted, with a score of 0.
            if (match.IsOneTeamMode() || (thisPlayerTeam != Team::All && killerTeam != thisPlayerTeam)) {
                score = data.ScoreReward.ScorePerKill + (headShot ? data.ScoreReward.ScorePerHeadShot : 0);
            }
        }
        network->PostKillCredit(killerActor, _references->Owner(), score);
    }
    if (_references) {
        match.OnPlayerDeath({.VictimActor = _references->Owner(),
                             .KillerActor = lastDamageGiverActorNumber,
                             .GunId = gunID,
                             .HeadShot = headShot,
                             .Cause = cause});
    }
    if (IsLocalCopy()) {
        match.RespawnLocalPlayerAfter(-1);
        auto& camera = world.Service<zv_KillCamInfo>();
        // Filled in before the camera and the panel are called, as both are given this record.
        camera = {killer, gunID, lastDamageGiverActorNumber, true, cause};
        if (!world.IsServer()) zv_KillCam::Of(world).SetTarget(camera, nullptr);
        if (auto* panel = HudInstanceOf<zv_KillCamUIBase>(world)) panel->Show(camera);
        if (cause == DamageCause::Bot && network && !killer.empty()) {
            // A bot's kill of this player is his to tell (a bot stat of kind 0); the server counts it for the bot
            // whose damage it last sent him.
            PropertyTable kill;
            kill.Set("data", killer);
            kill.Set("value", int32_t{0});
            kill.Set("cmd", uint8_t{0});
            // Only the server's answer counts on the peers, this one too.
            kill.Set("claim", true);
            network->SendEvent(EventCode::BotStatEvent, kill, false);
        }
        // Falls and suicides both carry the victim's own name as killer, so he sends the line
        // himself. For a kill by another player the line comes from AddKill on the killer's
        // machine.
        if (killer == LocalName()) {
            PlayerFeedLine line;
            line.Killer = killer;
            line.KillerTeam = thisPlayerTeam;
            line.Text = std::string(cause == DamageCause::FallDamage ? zv_GameTexts::DeathByFall
                                                                     : zv_GameTexts::CommittedSuicide);
            match.SendKillFeedLine(line);
        }
        // Only the owner's copy starts the removal; the others return below without one and
        // DestroyEntity has the network destroy the view.
        StartRoutine(DestroyAfter(DestroyDelay));
        return;
    }
    // On the other machines only the one whose player dealt the last hit goes on to announce the
    // kill; each of them still reports the death to its own listeners.
    if (IsLocalDamageGiver(lastDamageGiverActor)) AddKill(headShot, method, gunID);
    ZORVPlayer dead;
    dead.Name = Object().Name();
    dead.Actor = &Object();
    dead.isAlive = false;
    dead.Team = thisPlayerTeam;
    world.Service<zv_EventHandler>().DispatchRemotePlayerDeath(dead);
}

// Called on the victim's copy, so Object() is the one killed, while the killer's name and team are
// those of this machine's player.
void zv_PlayerHealthManager::AddKill(bool headShot, const std::string& method, int gunID) {
    World& world = GetWorld();
    IPlayerNetwork* network = PlayerNetworkOf(world);
    IPlayerMatch& match = PlayerMatchOf(world);
    PlayerFeedLine line;
    line.Killer = network ? network->LocalNickName() : std::string();
    line.Killed = Object().Name();
    line.KillerTeam = world.Service<zv_ZORV>().LocalPlayer.Team;
    line.GunId = gunID;
    line.HeadShot = headShot;
    match.SendKillFeedLine(line);
    world.Service<zv_EventHandler>().DispatchLocalKillEvent({lastDamageGiverActor, Object().Name(), method, headShot});
    match.OnLocalPlayerKill();
}

Routine zv_PlayerHealthManager::DestroyAfter(double seconds) {
    co_await WaitSeconds(seconds);
    DestroyEntity();
}

void zv_PlayerHealthManager::DestroyEntity() {
    if (IPlayerNetwork* network = PlayerNetworkOf(GetWorld()); network && _references) {
        network->DestroyView(_references->ViewId());
    }
    GetWorld().Destroy(Object());
}

// New damage replaces the old: the running routine is stopped first, so two never hurt the player
// at once.
void zv_PlayerHealthManager::DoRepetingDamage(RepetingDamageInfo info) {
    repetingDamageInfo = std::move(info);
    if (_repeatRoutine) StopRoutine(_repeatRoutine);
    _repeatRoutine = StartRoutine(RepeatDamage());
}

void zv_PlayerHealthManager::CancelRepetingDamage() {
    if (_repeatRoutine) StopRoutine(_repeatRoutine);
    _repeatRoutine = {};
    repetingDamageInfo.reset();
}

// Hits before it waits, so the first damage does not lag by a whole interval. The info is read
// again each round, and its Damage replaces the template's; without a template the hit counts as
// the map's and has no direction.
Routine zv_PlayerHealthManager::RepeatDamage() {
    while (repetingDamageInfo) {
        DamageData damage = repetingDamageInfo->Template.value_or(DamageData{});
        if (!repetingDamageInfo->Template) {
            damage.Cause = DamageCause::Map;
            damage.Direction = {};
        }
        damage.Damage = repetingDamageInfo->Damage;
        DoDamage(damage);
        // The floor of 0.02 seconds keeps a rate of 0 or less from hitting without pause: at most
        // about 50 hits a second.
        co_await WaitSeconds(std::max(repetingDamageInfo->Rate, 0.02f));
    }
    _repeatRoutine = {};
}

void zv_PlayerHealthManager::OnUpdate() {
    if (!IsLocalCopy()) return;
    const float delta = GetWorld().Time().DeltaTime;
    UpdateRegeneration(delta);
    UpdateOverlay(delta);
    auto& hud = GetWorld().Service<zv_PlayerHud>();
    hud.Health = std::max(currentHealth, 0);
    // Measured against 100 and not against maxHealth, so a health of 150 still shows a full bar.
    hud.HealthFill = std::clamp(hud.Health * 0.01f, 0.f, 1.f);
    hud.HealthColor = HealthColor(hud.Health);
    hud.DamageOverlay = OverlayAlpha;
}

// Runs only for a living player below RegenerateUpTo. The wait shrinks by 1.15 a second, so a
// TimeToRegenerate of 4.6 lasts 4 seconds. Then health rises one point at a time, with a pause of
// 1 / RegenerationSpeed between points, and each point is sent so that the other copies follow.
void zv_PlayerHealthManager::UpdateRegeneration(float deltaTime) {
    if (!m_HealthRegeneration || isDead || currentHealth <= 0 || currentHealth >= RegenerateUpTo) return;
    if (TimeToRegenerate > 0) {
        TimeToRegenerate -= RegenerationCountdownRate * deltaTime;
        return;
    }
    // Ends the overlay's hold, so it starts to fade once healing begins.
    uiFadeDelay = 0;
    if (Now() - nextHealthSend < 1 / RegenerationSpeed) return;
    nextHealthSend = Now();
    const int candidate = currentHealth + 1;
    SendHealthCommand(HealthCommand::SetHealth, candidate);
    currentHealth = std::min(maxHealth, candidate);
}

void zv_PlayerHealthManager::UpdateOverlay(float deltaTime) {
    if (damageAlphaValue <= 0) {
        OverlayAlpha = 0;
        return;
    }
    // Closes a share of the gap each frame: at 60 frames a second 6 / 60, a tenth of it. The clamp
    // keeps a frame longer than a sixth of a second from overshooting the target.
    OverlayAlpha += (damageAlphaValue - OverlayAlpha) * std::clamp(OverlayRate * deltaTime, 0.f, 1.f);
    // The target holds while the delay lasts and then drops by 1 a second: one of 0.6 reaches 0
    // after 0.6 seconds, and the overlay is cleared on the next update.
    if (uiFadeDelay > 0)
        uiFadeDelay -= deltaTime;
    else
        damageAlphaValue -= deltaTime;
}

}  // namespace pelmix::shooter
