/*
 * Counts the local player's kill streak, unlocks abilities by it and runs their executions in step
 * with the server. A key press or CallSlot leads to ConsumeAbility, which starts an unsynced
 * ability at once, or asks the server and waits for its word. That word arrives through
 * OnNetworkEvent on a client and through _ownWords on a listen host, and ApplyServerWord then
 * starts, feeds or ends the execution. The lists of active abilities, filled and emptied along
 * this path, decide whether a later call is let through. Begin comes first, and End must run
 * before the handler goes, because the callbacks hold its address.
 */
#include "shooter/modes/killstreak_handler.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/audio.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/sounds.h"
#include "shooter/core/utility.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_settings.h"
#include "shooter/modes/killstreak_executions.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

// A table without "cmd" reads as Execution, so a sender of anything else must set the command.
int32_t zv_KillStreakHandler::CommandOf(const PropertyTable& table) {
    return table.ReadInt32("cmd", static_cast<int32_t>(KillStreakNetEvents::Execution));
}

zv_KillStreakHandler::zv_KillStreakHandler(World& world) : _world(world) {}

bool zv_KillStreakHandler::IsAuthority() const {
    return MatchContextOf(_world).IsAuthority();
}

int32_t zv_KillStreakHandler::LocalActor() const {
    return MatchContextOf(_world).LocalActor();
}

void zv_KillStreakHandler::Begin() {
    _world.Service<zv_KillStreakPort>().Handler = this;
    // The records are reset before the interface starts, because AbilityUI is handed the same
    // data.
    Data().ResetAll();
    if (!_world.IsServer()) {
        AbilityUI.PlaySound = [this](const std::string& name) { PlayModeSound(_world, name); };
        AbilityUI.Start(Data(), _world.Service<zv_Input>());
    }
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork()) {
        const GameMode mode = zv_Extensions::ResolveCurrentRoomGameMode(context.Network());
        // Both must agree: the room's mode has to allow kill streaks, and the map must not switch
        // them off. Without a network isEnable keeps the value it had.
        isEnable = !Data().IsGameModeWithoutKillStreaks(mode) && zv_KillStreakMap::IsEnableInMap(_world);
        _callback = context.Network().AddCallback(EventCode::KillStreakEvent,
                                                  [this](const PropertyTable& table) { OnNetworkEvent(table); });
        // A turret's aim, as the server passed it on: the peers that only show it turn it.
        _aimCallback = context.Network().AddCallback(EventCode::SentryAimEvent, [this](const PropertyTable& table) {
            if (IsAuthority() || table.Has("request") || table.Has(SenderActorKey)) return;
            // A table without "actor" looks for -1. When no turret is found the aim is dropped,
            // which covers one that arrives before the turret exists here or after it is gone.
            auto* turret = _world.Service<zv_SentryRegistry>().Find(table.ReadInt32("actor", -1));
            if (turret) turret->ApplyAim(table);
        });
    }
    auto& hub = _world.Service<zv_EventHandler>();
    _localKill = hub.onLocalKill.Add([this](const KillInfo&) { OnLocalKill(); });
    _localDeath = hub.onLocalPlayerDeath.Add([this] { OnLocalPlayerDeath(); });
}

void zv_KillStreakHandler::End() {
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork() && _callback) context.Network().RemoveCallback(_callback);
    if (context.HasNetwork() && _aimCallback) context.Network().RemoveCallback(_aimCallback);
    _callback = _aimCallback = 0;
    auto& hub = _world.Service<zv_EventHandler>();
    hub.onLocalKill.Remove(_localKill);
    hub.onLocalPlayerDeath.Remove(_localDeath);
    Executions.clear();
    auto& port = _world.Service<zv_KillStreakPort>();
    // The port is emptied only while it still points here, so a handler that began later and took
    // it over stays registered.
    if (port.Handler == this) port.Handler = nullptr;
}

void zv_KillStreakHandler::Ask(uint8_t code, PropertyTable table) {
    // Only the server's copy is applied, the sender's too.
    MatchContextOf(_world).Request(code, std::move(table));
}

// On the authority this sends the table out; on any other peer it becomes a request, as in Ask.
// The listen host's copy waits in _ownWords until OnLateFrame, so the caller's own step is
// finished before the word is applied.
void zv_KillStreakHandler::Send(uint8_t code, PropertyTable table) {
    auto& context = MatchContextOf(_world);
    if (!IsAuthority()) return context.Request(code, std::move(table));
    context.Send(code, table);
    // A listen host's own player takes the server's word as a client does, on the next frame as if it had come.
    if (context.IsListenHost() && code == EventCode::KillStreakEvent) _ownWords.push_back(std::move(table));
}

// Decides between the friendly and the enemy form of an announcement. The local player is his own
// team-mate in any mode; without a network, or in a one-team mode, everyone else counts as an
// enemy.
bool zv_KillStreakHandler::IsLocalTeammate(int32_t actor) const {
    if (actor == LocalActor()) return true;
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork() || zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())) return false;
    const PlayerPtr other = context.Session->RoomState.GetPlayer(actor);
    const Team local = _world.Service<zv_GameManager>().LocalTeam();
    // A local player without a team has no team-mates, so two players who both have Team::None are
    // not taken for friends.
    return other && local != Team::None && zv_Extensions::GetPlayerTeam(*other) == local;
}

// The streak.

void zv_KillStreakHandler::OnLocalKill() {
    if (!isEnable || !MatchContextOf(_world).HasLocalPlayer()) return;
    // The count is raised first, so the first kill after a death is checked as 1.
    OnNewKill(++CurrentStreak);
}

void zv_KillStreakHandler::OnNewKill(int killCount) {
    // One count can unlock several abilities. The loop runs until CheckKill returns null, so
    // CheckKill must not keep giving the same ability for the same count.
    while (auto* ability = Data().CheckKill(killCount)) {
        availableAbilities.push_back(ability->abilityID);
        AbilityUI.OnUnlock(*ability, _world.Time().Time);
        Log::Info("[KillStreak] {} unlocked at {} kills.", ability->AbilityName, killCount);
    }
    AbilityUI.RefreshCountdowns(killCount);
}

void zv_KillStreakHandler::OnLocalPlayerDeath() {
    if (!isEnable) return;
    CurrentStreak = 0;
    // What is unlocked and unused stays so.
    Data().ResetUsage();
    AbilityUI.RefreshCountdowns(0);
}

void zv_KillStreakHandler::Notify(std::string_view text) {
    LastNotice = text;
    LastNoticeAt = _world.Time().Time;
    ZORVLocalNotification(_world, std::string(text));
}

bool zv_KillStreakHandler::IsAbilityAvailable(AbilityType id) const {
    return std::ranges::find(availableAbilities, id) != availableAbilities.end();
}

// Takes out one entry, the oldest of that id; an id that is not in the list changes nothing.
void zv_KillStreakHandler::RemoveAbilityFromAvailable(AbilityType id) {
    const auto found = std::ranges::find(availableAbilities, id);
    if (found != availableAbilities.end()) availableAbilities.erase(found);
}

// Puts an unlocked ability to use. The checks come before any change, so a call turned away by the
// cooldown or a stacking rule leaves the ability available.
void zv_KillStreakHandler::ConsumeAbility(zv_KillstreakAbilityInfo& ability) {
    if (!isEnable || !MatchContextOf(_world).HasLocalPlayer()) return;
    const double now = _world.Time().Time;
    if (IsExecutingAbility && now < _busyUntil) return;
    auto contains = [](const std::vector<AbilityType>& list, AbilityType id) {
        return std::ranges::find(list, id) != list.end();
    };
    // gameActiveAbilities holds what the server has announced for all players, so another player's
    // running ability blocks this one too. The rule after it looks only at the local player's own
    // list.
    if (ability.stackingRule == StackingRule::OnlyOneActiveInGame && contains(gameActiveAbilities, ability.abilityID)) {
        Notify(BusyNotice);
        return;
    }
    if (ability.stackingRule == StackingRule::OnlyOneActivePerPlayer &&
        contains(localActiveAbilities, ability.abilityID)) {
        Notify(WaitNotice);
        return;
    }
    // The ability is used up before the server has answered, so a further press cannot find it in
    // the list. One that can be interrupted stays available here.
    if (!ability.CanBeInterrupted) {
        ability.Available = false;
        ability.Used = true;
        RemoveAbilityFromAvailable(ability.abilityID);
        AbilityUI.OnConsumeAbility(ability);
    }
    IsExecutingAbility = true;
    // A trigger the server refuses has no answer: the trigger is free again after the cooldown all the same.
    _busyUntil = now + Data().executionCooldown;
    // The key tells two executions of the same ability apart; later words from the server carry it
    // as "uId" to find the right one.
    const std::string key = zv_StringUtility::GenerateKey(_world.Chance(), KeyLength);
    if (ability.syncExecuter) {
        PropertyTable execution;
        execution.Set("cmd", static_cast<int32_t>(KillStreakNetEvents::Execution));
        execution.Set("abilityID", static_cast<int32_t>(ability.abilityID));
        execution.Set("actor", LocalActor());
        execution.Set("viewID", _world.Service<zv_GameManager>().LocalPlayerViewID);
        execution.Set("uId", key);
        // Nothing is started and no active list is touched here: for a synced ability that happens
        // in ApplyServerWord, when the server's Execution comes back.
        Ask(EventCode::KillStreakEvent, std::move(execution));
        return;
    }
    // This table stays on this peer, so it carries no command or view, just what StartExecution
    // reads and the id.
    PropertyTable local;
    local.Set("abilityID", static_cast<int32_t>(ability.abilityID));
    local.Set("actor", LocalActor());
    local.Set("uId", key);
    StartExecution(ability.abilityID, local);
    if (ability.stackingRule != StackingRule::CanStackUp) localActiveAbilities.push_back(ability.abilityID);
}

// Executions on this peer.

void zv_KillStreakHandler::StartExecution(AbilityType id, const PropertyTable& table) {
    zv_KillstreakAbilityInfo* info = Data().GetAbility(id);
    std::unique_ptr<zv_KillStreakAbilityBase> execution =
        info ? MakeKillStreakExecution(info->abilityExecuter) : nullptr;
    if (!execution) {
        Log::Warning("Ability: {} doesn't have an executer logic.", AbilityTypeName(id));
        return;
    }
    execution->Handler = this;
    execution->AbilityInfo = info;
    execution->AliveTime = info->WorkingTime;
    execution->ExecutorActorNumber = table.ReadInt32("actor", 0);
    execution->UniqueID = table.ReadString("uId");
    execution->IsSynced = info->syncExecuter;
    execution->StartedAt = _world.Time().Time;
    execution->ApplyUniqueName();
    // The plain pointer is taken before the move, which empties the unique_ptr. It stays good if
    // the vector grows, since only the owning pointers move and not the execution itself.
    auto* started = execution.get();
    Executions.push_back(std::move(execution));
    started->StartExecution();
    // The announcement: to team-mates and enemies as the ability says, and to its executor only when it says so.
    // Far from the executor, only where the ability announces everywhere.
    const bool own = started->IsFromLocalPlayer();
    if (!own && !IsWithinNotificationRange(*info, started->ExecutorActorNumber)) return;
    const bool friendly = IsLocalTeammate(started->ExecutorActorNumber);
    Announce(*info, friendly, own ? info->notifySelf : friendly ? info->notifyTeammates : info->notifyEnemies);
}

bool zv_KillStreakHandler::IsWithinNotificationRange(const zv_KillstreakAbilityInfo& ability, int32_t executor) const {
    // A distance below 1 means no limit. With 50, a listener 50 units away is still told and one
    // at 50.5 is not. If the local player's object or the executor's view is absent, the distance
    // can't be measured and the answer is no.
    if (ability.notificationMaxDistance < 1) return true;
    const GameObject* local = _world.Service<zv_GameManager>().LocalPlayer;
    if (!local) return false;
    const zv_LiteNetView* view = zv_LiteNetRuntime::Of(_world).FindPlayerViewByOwner(executor);
    if (!view) return false;
    return Distance(local->Position(), view->Object().Position()) <=
           static_cast<float>(ability.notificationMaxDistance);
}

void zv_KillStreakHandler::Announce(const zv_KillstreakAbilityInfo& ability, bool friendly, bool shown) {
    if (!shown || ability.notificationText.empty() || !MatchContextOf(_world).HasLocalPlayer()) return;
    AbilityUI.ShowExecuterNotifier(std::string(friendly ? "Friendly " : "Enemy ") + ability.notificationText, friendly,
                                   ability, _world.Time().Time);
    PlayAnnouncementAudio(friendly, ability);
}

void zv_KillStreakHandler::PlayAnnouncementAudio(bool friendly, const zv_KillstreakAbilityInfo& ability) {
    if (_world.IsServer()) return;
    const ClipPtr clip = SynthesiseSound(friendly ? ability.friendlyAnnoucement : ability.enemyAnnoucement);
    // The words are made before the crackle, so an ability without a clip stays silent instead of
    // playing noise with nothing after it.
    if (!clip) return;
    zv_AudioInstance* instance = zv_AudioController::GetAudioInstance(_world);
    if (!instance) return;
    // The radio's crackle, then the words, on one player that hears them everywhere alike.
    if (const ClipPtr noise = SynthesiseSound(Data().radioNoiseSound)) {
        instance->SetClip(noise).SetVolume(0.7f).SetSpatialBlend(0).Play().Then(clip);
    } else {
        instance->SetClip(clip).SetVolume(0.7f).SetSpatialBlend(0).Play();
    }
}

void zv_KillStreakHandler::AnnounceTurret(int32_t owner) {
    const zv_KillstreakAbilityInfo* sentry = Data().GetAbility(AbilityType::SentryGun);
    if (!sentry) return;
    // Its owner, being his own team-mate, hears the friendly text in a team mode.
    const bool friendly = IsLocalTeammate(owner);
    Announce(*sentry, friendly, friendly ? sentry->notifyTeammates : sentry->notifyEnemies);
}

zv_KillStreakAbilityBase* zv_KillStreakHandler::FindExecution(const std::string& name) {
    const auto found = std::ranges::find(Executions, name, [](const auto& each) { return each->Name; });
    return found == Executions.end() ? nullptr : found->get();
}

void zv_KillStreakHandler::OnNetworkEvent(const PropertyTable& table) {
    // The server's own copy alone: a client's request, or a copy that a client's hand stamped, is nobody's word.
    if (IsAuthority() || table.Has("request") || table.Has(SenderActorKey)) return;
    ApplyServerWord(table);
}

void zv_KillStreakHandler::ApplyServerWord(const PropertyTable& table) {
    const auto id = static_cast<AbilityType>(table.ReadInt32("abilityID", -1));
    zv_KillstreakAbilityInfo* info = Data().GetAbility(id);
    // The name is the link between a word and its execution: type name and "uId", so SentryGun
    // with the key abc gives Ability_SentryGun_abc. It must match the Name that the execution
    // carries, or Finishing and AbilityEvent find nothing.
    const std::string name = fmt::format("Ability_{}_{}", AbilityTypeName(id), table.ReadString("uId"));
    switch (static_cast<KillStreakNetEvents>(CommandOf(table))) {
        case KillStreakNetEvents::Execution: {
            // An id without a record is nothing to run.
            if (!info) {
                Log::Warning("Ability: {} doesn't have an executer logic.", table.ReadInt32("abilityID", -1));
                return;
            }
            // The list takes one entry for each running execution, not one for each ability.
            // Abilities that can stack are left out, as no rule asks about them.
            if (info->stackingRule != StackingRule::CanStackUp) gameActiveAbilities.push_back(id);
            StartExecution(id, table);
            const bool owner = table.ReadInt32("actor", 0) == LocalActor();
            if (owner && info->stackingRule != StackingRule::CanStackUp) localActiveAbilities.push_back(id);
            // The cooldown starts anew from the server's answer. With a cooldown of 2 seconds, a
            // trigger at 10.0 is held until 12.0, and an answer at 10.3 moves that to 12.3.
            if (owner) _busyUntil = _world.Time().Time + Data().executionCooldown;
            return;
        }
        case KillStreakNetEvents::Finishing:
        case KillStreakNetEvents::CancelExecution: {
            // Only one entry goes, because other players may still run the same ability: with two
            // sentries listed, the end of one leaves the other. The owner's own list, below, loses
            // every entry of the id.
            if (const auto found = std::ranges::find(gameActiveAbilities, id); found != gameActiveAbilities.end()) {
                gameActiveAbilities.erase(found);
            }
            if (table.ReadInt32("ownerId", 0) == LocalActor()) std::erase(localActiveAbilities, id);
            std::erase_if(Executions, [&](const auto& each) { return each->Name == name; });
            return;
        }
        case KillStreakNetEvents::AbilityEvent: {
            auto* execution = FindExecution(name);
            if (!execution) {
                Log::Warning("Ability: {} with unique ID: {} not found in this client.", AbilityTypeName(id),
                             table.ReadString("uId"));
                return;
            }
            execution->OnEventReceived(table);
            return;
        }
    }
}

void zv_KillStreakHandler::OnLateFrame() {
    const double now = _world.Time().Time;
    // The authority's upkeep stands before the check for a local player, so that a server without
    // one still clears its expired entries and turrets.
    if (IsAuthority()) {
        FollowLeavers();
        std::erase_if(ServerEntries, [&](const ServerEntry& entry) { return entry.Expires <= now; });
        std::erase_if(ServerTurrets, [&](const auto& turret) { return turret.second.Expires <= now; });
    }
    if (!MatchContextOf(_world).HasLocalPlayer()) return;
    AbilityUI.Update(now);
    // The list is emptied before the words are applied, so a word queued meanwhile waits for the
    // next frame and does not disturb this loop.
    for (const PropertyTable& word : std::exchange(_ownWords, {})) ApplyServerWord(word);
    // Comes after the words, since an Execution among them may just have moved _busyUntil on.
    if (IsExecutingAbility && now >= _busyUntil) IsExecutingAbility = false;
    // Counting by index with the size read anew lets an update add an execution without breaking
    // the loop. Dropped ones are erased only afterwards, so no element shifts while the loop runs.
    for (size_t i = 0; i < Executions.size(); ++i) Executions[i]->OnUpdate(now);
    std::erase_if(Executions, [](const auto& each) { return each->Dropped; });
    if (!MayCall()) return;
    auto& input = _world.Service<zv_Input>();
    // Works on a copy, because ConsumeAbility may erase from availableAbilities. The return after
    // the first pressed key allows one call a frame.
    for (const AbilityType id : std::vector<AbilityType>(availableAbilities)) {
        zv_KillstreakAbilityInfo* ability = Data().GetAbility(id);
        if (ability && input.isButtonDown(fmt::format("KillStreak {}", ability->Index))) {
            ConsumeAbility(*ability);
            return;
        }
    }
}

bool zv_KillStreakHandler::MayCall() {
    return isEnable && !IsExecutingAbility && MatchContextOf(_world).HasLocalPlayer() &&
           _world.Service<zv_GameManager>().HasLiveLocalPlayerInstance();
}

// Calls the ability of a slot without a key press. True means that an unlocked ability with this
// index was found and handed to ConsumeAbility, which may still turn it down by a stacking rule.
bool zv_KillStreakHandler::CallSlot(int index) {
    if (!MayCall()) return false;
    for (const AbilityType id : std::vector<AbilityType>(availableAbilities)) {
        zv_KillstreakAbilityInfo* ability = Data().GetAbility(id);
        if (!ability || ability->Index != index) continue;
        ConsumeAbility(*ability);
        return true;
    }
    return false;
}

// Undoes what ConsumeAbility did to the ability's flags and lists. The check before the push keeps
// it from being listed twice, as for an interruptible ability that never left the list.
void zv_KillStreakHandler::GiveBack(zv_KillstreakAbilityInfo& ability) {
    ability.Available = true;
    ability.Used = false;
    if (!IsAbilityAvailable(ability.abilityID)) availableAbilities.push_back(ability.abilityID);
    std::erase(localActiveAbilities, ability.abilityID);
    AbilityUI.RefreshCountdowns(CurrentStreak);
}

void InstallKillStreaks(World& world) {
    RegisterSentryGun(world);
    world.Service<ComponentFactory>().Register("zv_KillStreakMap", [](GameObject& object, const JsonValue& settings) {
        // A map object without this setting leaves kill streaks on.
        object.AddComponent<zv_KillStreakMap>().KillStreaksEnabled = settings["KillStreaksEnabled"].AsBool(true);
    });
    // The turret is a networked object of its owner's, while the runtime carries the match.
    auto& spawns = world.Service<zv_KillStreakSpawns>();
    // Spawn and Remove are set as a pair and only when no Spawn is there yet, so whoever sets a
    // Spawn earlier has to bring the matching Remove. This Spawn returns null while the runtime is
    // not active, so callers must check.
    if (!spawns.Spawn) {
        spawns.Spawn = [&world](const std::string& name, Vec3 position, Quat rotation, Team team) -> GameObject* {
            auto& runtime = zv_LiteNetRuntime::Of(world);
            if (!runtime.IsActive()) return nullptr;
            return runtime.Instantiate(
                name, position, rotation, team,
                {PropertyValue{static_cast<int32_t>(team)}, PropertyValue{runtime.LocalActorNumber()}}, true);
        };
        spawns.Remove = [&world](GameObject& object) { zv_LiteNetRuntime::Of(world).Destroy(&object); };
    }
    world.Service<zv_GameModeMakers>().Parts.push_back([](World& each) -> std::unique_ptr<IMatchPart> {
        auto handler = std::make_unique<zv_KillStreakHandler>(each);
        // Begin runs before the match receives the part. The handler lives on the heap, so the
        // address kept by its callbacks stays the same when ownership passes on.
        handler->Begin();
        return handler;
    });
}

}  // namespace pelmix::shooter
