#include "shooter/bots/bot_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/bots/cover_points.h"
#include "shooter/bots/match_link.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/modes/gun_race.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

constexpr float HeadHeight = 1.55f;
constexpr float TraceDistance = 500;
constexpr float KnifeRadius = 0.2f;
constexpr int KnifeType = 6;
constexpr int FallbackDamage = 25;

// The part that puts a bot's parts on the body once its own children, the mannequin's boxes, are there.
class zv_BotParts final : public Component {
public:
    void OnCreate() override { AssembleBot(Object()); }
};

}  // namespace

zv_BotsHost::zv_BotsHost(World& world) : _world(world), _alive(std::make_shared<zv_BotsHost*>(this)) {}

zv_BotsHost::~zv_BotsHost() {
    Detach();
    *_alive = nullptr;
}

void zv_BotsHost::Attach(zv_LiteNetRuntime& runtime, zv_ShooterSession& session) {
    _runtime = &runtime;
    // A peer's book scores the bots' kills as the authority's does, from the first match on.
    _peerRoster = BotRoster(GameDataOf(_world).botsNameFormat, GameDataOf(_world).ScoreReward.ScorePerKill);
    _session = &session;
    runtime.SetBots(this);
    _world.Service<ComponentFactory>().Register(
        "zv_BotParts", [](GameObject& object, const JsonValue&) { object.AddComponent<zv_BotParts>(); });
    _world.AddStepHook(this, [this](float) { Frame(); });
    auto alive = std::weak_ptr<zv_BotsHost*>(_alive);
    auto& callbacks = session.Callbacks;
    callbacks.PlayerEnteredRoom.push_back([alive](const PlayerPtr& player) {
        const auto host = alive.lock();
        if (!host || !*host || !player) return;
        (*host)->OnPlayerEntered(player->NickName, zv_Extensions::GetPlayerTeam(*player));
    });
    callbacks.PlayerPropertiesUpdate.push_back([alive](const PlayerPtr& player, const PropertyTable& changed) {
        const auto host = alive.lock();
        if (!host || !*host || !player || !changed.Has(Keys::TeamKey)) return;
        const Team team = zv_Extensions::GetPlayerTeam(*player);
        if (team != Team::None) (*host)->OnPlayerEntered(player->NickName, team);
    });
    InstallModeHooks();
}

void zv_BotsHost::InstallModeHooks() {
    auto alive = std::weak_ptr<zv_BotsHost*>(_alive);
    auto host = [alive]() -> zv_BotsHost* {
        const auto held = alive.lock();
        return held ? *held : nullptr;
    };
    auto& rounds = _world.Service<zv_RoundBots>();
    rounds.List = [host] {
        zv_BotsHost* bots = host();
        return bots ? bots->RoundBots() : std::vector<zv_RoundBot>{};
    };
    rounds.ReviveInPlace = [host] {
        if (zv_BotsHost* bots = host()) bots->ReviveAllInPlace();
    };
    auto& race = _world.Service<zv_GunRaceBots>();
    race.BestBot = [host]() -> std::pair<std::string, int32_t> {
        zv_BotsHost* bots = host();
        if (!bots || bots->Roster().BotsStatistics.empty()) return {"None", 0};
        const ZORVBotProperties* best = nullptr;
        for (const ZORVBotProperties& record : bots->Roster().BotsStatistics) {
            if (!best || record.Kills > best->Kills) best = &record;
        }
        return {best->Name, best->Kills};
    };
    race.SetBotWeapon = [host](const std::string& name, int32_t gunId) {
        zv_BotsHost* bots = host();
        zv_AIShooterAgent* bot = bots ? bots->FindBotByName(name) : nullptr;
        if (bot && !bot->isDeath) bots->GiveGunRaceGun(*bot, gunId);
    };
}

void zv_BotsHost::Detach() {
    if (!_runtime) return;
    _world.RemoveStepHooks(this);
    _runtime->SetBots(nullptr);
    _runtime = nullptr;
    _session = nullptr;
}

bool zv_BotsHost::Authority() const {
    return _session && _session->Transport.IsServer();
}

bool zv_BotsHost::DedicatedServer() const {
    return _session && _session->Settings.DedicatedServer;
}

int32_t zv_BotsHost::LocalActor() const {
    return _session ? _session->RoomState.LocalActorNumber() : 0;
}

bool zv_BotsHost::OneTeamMode() const {
    return _session && zv_Extensions::IsOneTeamModeForCurrentRoom(_session->Network);
}

bool zv_BotsHost::FriendlyFire() const {
    return match_link::Room(_world).FriendlyFire;
}

bool zv_BotsHost::GameStarted() const {
    return match_link::TimeStarted(_world);
}

bool zv_BotsHost::TimeUp() const {
    return match_link::TimeUp(_world);
}

Team zv_BotsHost::LocalTeam() const {
    if (!_session || DedicatedServer()) return Team::None;
    const PlayerPtr local = _session->Network.LocalPlayer();
    return local ? zv_Extensions::GetPlayerTeam(*local) : Team::None;
}

std::vector<zv_AIShooterAgent*> zv_BotsHost::Bots() const {
    std::vector<zv_AIShooterAgent*> bots;
    if (!_runtime) return bots;
    for (zv_LiteNetView* view : _runtime->Views()) {
        if (auto* bot = view->Object().GetComponent<zv_AIShooterAgent>(); bot && !view->Object().IsBeingDestroyed()) {
            bots.push_back(bot);
        }
    }
    return bots;
}

zv_AIShooterAgent* zv_BotsHost::FindBot(int32_t viewId) const {
    GameObject* object = ObjectOf(viewId);
    return object ? object->GetComponent<zv_AIShooterAgent>() : nullptr;
}

zv_AIShooterAgent* zv_BotsHost::FindBotByName(const std::string& name) const {
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->AIName == name) return bot;
    }
    return nullptr;
}

GameObject* zv_BotsHost::ObjectOf(int32_t viewId) const {
    if (!_runtime || viewId < 1) return nullptr;
    zv_LiteNetView* view = _runtime->FindView(viewId);
    return view && !view->Object().IsBeingDestroyed() ? &view->Object() : nullptr;
}

int32_t zv_BotsHost::ViewIdOf(const GameObject& object) const {
    const auto* view = const_cast<GameObject&>(object).GetComponent<zv_LiteNetView>();
    return view ? view->ViewID : -1;
}

std::vector<GameObject*> zv_BotsHost::Targets() const {
    std::vector<GameObject*> targets;
    if (!_runtime) return targets;
    for (zv_LiteNetView* view : _runtime->Views()) {
        GameObject& object = view->Object();
        if (object.IsBeingDestroyed() || object.Name().find("(die)") != std::string::npos) continue;
        auto* boxes = object.GetComponentInChildren<zv_HitBoxManager>();
        if (!boxes || !boxes->healthManager || !boxes->healthManager->IsAlive()) continue;
        targets.push_back(&object);
    }
    return targets;
}

void zv_BotsHost::Send(uint8_t code, const PropertyTable& table) {
    if (_session) _session->Transport.SendEvent(code, table, Delivery::Reliable);
}

void zv_BotsHost::SendOthers(uint8_t code, const PropertyTable& table) {
    if (!_session) return;
    if (Authority()) {
        _session->Transport.SendEventToOthers(code, table, 0, Delivery::Reliable);
    } else {
        _session->Transport.SendEvent(code, &table, Delivery::Reliable);
    }
}

void zv_BotsHost::SendToActor(uint8_t code, const PropertyTable& table, int32_t actor) {
    if (_session) _session->Transport.SendEventToActor(code, table, actor, Delivery::Reliable);
}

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

// The frame.

void zv_BotsHost::Frame() {
    const double now = _world.Time().Time;
    // The due timers in the order they were set.
    std::vector<Timer> due;
    for (auto it = _timers.begin(); it != _timers.end();) {
        if (it->At <= now) {
            due.push_back(std::move(*it));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.At != b.At ? a.At < b.At : a.Order < b.Order; });
    for (Timer& timer : due) timer.Work();

    const bool scene = match_link::SceneOpen(_world);
    if (!scene && _matchRunning) EndMatch();
    // The name plates follow the local player's team wherever one plays: a client or a listen host.
    if (scene && !DedicatedServer()) {
        for (zv_AIShooterAgent* bot : Bots()) bot->CheckNamePlate();
    }
    if (Authority()) {
        if (scene && !_matchRunning && GameStarted()) StartMatch();
        if (_matchRunning) {
            WatchPlayers();
            // A player's body that comes or goes is in the bots' lists at once, not at the next bot's spawn or death.
            if (auto targets = Targets(); targets != _targets) {
                _targets = std::move(targets);
                for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
                if (zv_LiteNetDiagnostics::Enabled) {
                    std::string names;
                    for (const GameObject* target : _targets) names += (names.empty() ? "" : ",") + target->Name();
                    zv_LiteNetDiagnostics::LogBotTargets("UpdateTargetList", static_cast<int>(_runtime->Views().size()),
                                                         static_cast<int>(_targets.size()), names);
                }
            }
            // A target that fell is let go at once, long before its body goes.
            for (zv_AIShooterAgent* bot : Bots()) bot->CheckTargets();
            RecordBotPoses();
            if (ListenHost()) {
                match_link::EquipLocalPlayerHitBoxes(_world);
                CreditLocalDeath();
            }
            // Every 5 s of play each live bot is put back on its walk: enabled, going, on the mesh.
            if (now >= _nextUpkeepAt && match_link::Playing(_world)) {
                _nextUpkeepAt = now + UpkeepSeconds;
                for (zv_AIShooterAgent* bot : Bots()) bot->EnsureLiteNetAgentReady();
            }
        }
        _diagnostics.Tick(now, true, false, {});
    } else if (_session) {
        // A peer's book has the room's places, as the authority's does, before the first snapshot comes.
        if (const zv_LiteNetRoom* room = _session->RoomState.CurrentRoom().get()) {
            _peerRoster.NumberOfBots = room->MaxPlayers;
            _peerRoster.OneTeamMode = OneTeamMode();
        }
        _matchRunning = scene;
        // A room without bots has no bots' states to ask for.
        const bool inPlay = scene && match_link::Playing(_world) && match_link::Room(_world).WithBots;
        _diagnostics.Tick(now, false, inPlay, [this] { Send(EventCode::BotResyncRequestEvent, {}); });
    }
}

void zv_BotsHost::StartMatch() {
    _matchRunning = true;
    _nextUpkeepAt = _world.Time().Time + UpkeepSeconds;
    const zv_GameData& data = GameDataOf(_world);
    const MatchRoomFacts room = match_link::Room(_world);
    const zv_LiteNetRoom* current = _session ? _session->RoomState.CurrentRoom().get() : nullptr;
    const GameModeSettings* mode = zv_Extensions::GetModeInfo(data, room.Mode);
    _world.Service<zv_AICovertPointManager>().Load(_runtime ? _runtime->ActiveSceneName() : std::string());
    BotMatchSettings settings{
        .Places = current ? current->MaxPlayers : room.MaxPlayers,
        .OneTeamMode = OneTeamMode(),
        .BotsActive = room.WithBots && ServerAllowsBots,
        .NameFormat = data.botsNameFormat,
        .RespawnTime = data.PlayerRespawnTime,
        .RespawnAtRoundOnly = mode && mode->onPlayerDie == PlayerDeathSpawn::SpawnAfterRoundFinish,
        .ScorePerKill = data.ScoreReward.ScorePerKill};
    _manager = std::make_unique<zv_AIMananger>(*this, _world.Chance(), settings);
    _players = SeatedPlayers();
    std::vector<BotRoster::Seated> seated;
    for (const auto& [actor, player] : _players) seated.push_back(player);
    Log::Info("[AIManager] Match started: places={} bots={} oneTeam={}", settings.Places, settings.BotsActive,
              settings.OneTeamMode);
    _manager->FirstSpawn(seated);
    zv_LiteNetDiagnostics::LogBotSpawn("FirstSpawn", settings.BotsActive, Authority(), true,
                                       static_cast<int>(Bots().size()));
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
}

std::map<int32_t, BotRoster::Seated> zv_BotsHost::SeatedPlayers() const {
    std::map<int32_t, BotRoster::Seated> seated;
    if (!_session) return seated;
    for (const PlayerPtr& player : _session->RoomState.PlayerList()) {
        if (_runtime && _runtime->IsDedicatedSimulationPlayer(player)) continue;
        seated[player->ActorNumber] = {player->NickName, zv_Extensions::GetPlayerTeam(*player)};
    }
    // The room's list leaves out the serving actor: on a listen host he is its own player.
    if (const PlayerPtr local = _session->Network.LocalPlayer(); local && ListenHost()) {
        seated[local->ActorNumber] = {local->NickName, zv_Extensions::GetPlayerTeam(*local)};
    }
    return seated;
}

void zv_BotsHost::WatchPlayers() {
    if (!_session) return;
    const std::map<int32_t, BotRoster::Seated> now = SeatedPlayers();
    const auto before = std::exchange(_players, now);
    for (const auto& [actor, seated] : before) {
        if (!now.contains(actor)) OnPlayerLeft(seated.Nick, seated.PlayerTeam);
    }
    // A newcomer gets the book, and takes a bot's place once he has a team; so does a listen host's own player,
    // whose team comes after the bots' first spawn and raises no callback of the room's.
    for (const auto& [actor, seated] : now) {
        const auto was = before.find(actor);
        if (was == before.end()) {
            OnPlayerEntered(seated.Nick, seated.PlayerTeam);
        } else if (was->second.PlayerTeam != seated.PlayerTeam && seated.PlayerTeam != Team::None) {
            OnPlayerEntered(seated.Nick, seated.PlayerTeam);
        }
    }
}

void zv_BotsHost::EndMatch() {
    _matchRunning = false;
    _manager.reset();
    _bodies.clear();
    _poses.clear();
    _timers.clear();
    _lastBotDamage.clear();
    _targets.clear();
    _players.clear();
    _peerRoster = BotRoster(GameDataOf(_world).botsNameFormat, GameDataOf(_world).ScoreReward.ScorePerKill);
}

void zv_BotsHost::RecordBotPoses() {
    const double now = _world.Time().Time;
    for (zv_AIShooterAgent* bot : Bots()) {
        auto& history = _poses[bot->ViewId()];
        history.push_back({now, bot->Object().Position(), bot->Object().Rotation()});
        while (!history.empty() && now - history.front().Time > PoseHistorySeconds) history.pop_front();
    }
}

void zv_BotsHost::Rewound(double secondsAgo, const std::function<void()>& work) {
    const double when = _world.Time().Time - std::clamp(secondsAgo, 0.0, PoseHistorySeconds);
    std::vector<std::pair<GameObject*, std::pair<Vec3, Quat>>> kept;
    for (zv_AIShooterAgent* bot : Bots()) {
        const auto found = _poses.find(bot->ViewId());
        if (found == _poses.end() || found->second.empty()) continue;
        const auto& history = found->second;
        const Pose* pose = &history.front();
        for (const Pose& earlier : history) {
            if (earlier.Time > when) break;
            pose = &earlier;
        }
        GameObject& object = bot->Object();
        kept.push_back({&object, {object.Position(), object.Rotation()}});
        object.SetPose(pose->Position, pose->Rotation);
    }
    if (!kept.empty()) _world.Physics().SyncTransforms();
    work();
    for (auto& [object, pose] : kept) object->SetPose(pose.first, pose.second);
    if (!kept.empty()) _world.Physics().SyncTransforms();
}

// The runtime's bot side.

void zv_BotsHost::RegisterBot(GameObject& bot) {
    if (auto* brain = bot.GetComponent<zv_AIShooterAgent>()) {
        if (!Authority()) brain->ConfigureClientProxy();
        RegisterActor(*brain);
    }
}

void zv_BotsHost::RegisterActor(zv_AIShooterAgent& bot) {
    if (bot.AIName.empty() || bot.Object().IsBeingDestroyed()) return;
    match_link::RegisterActor(_world, {.Name = bot.AIName,
                                       .Actor = &bot.Object(),
                                       .isRealPlayer = false,
                                       .isAlive = !bot.isDeath,
                                       .Team = bot.AITeam,
                                       .AimPosition = &bot.Object(),
                                       .ActorViewID = bot.ViewId()});
}

void zv_BotsHost::ForgetActor(zv_AIShooterAgent& bot) {
    if (!bot.AIName.empty()) match_link::ForgetActorBody(_world, bot.AIName, bot.Object());
}

void zv_BotsHost::BroadcastBotTransforms() {
    if (!Authority() || !_session) return;
    if (!_matchRunning) return _diagnostics.ServerBatchSkipped("matchState");
    // Each pose that changed, for the transport to hand each player those that are due for him, a batch at a time.
    std::vector<PropertyTable> poses;
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->isDeath || !bot->Network) continue;
        PropertyTable pose;
        if (bot->Network->TryCollectLiteNetSnapshot(pose, 0)) poses.push_back(std::move(pose));
    }
    const int perBatch = zv_LiteNetBotSyncDiagnostics::MaxBotsPerPacket;
    if (_session->Transport.SendBotPoses(poses, perBatch)) {
        const int packets = static_cast<int>((poses.size() + perBatch - 1) / perBatch);
        zv_LiteNetDiagnostics::LogBotTransformBatch(static_cast<int>(poses.size()));
        return _diagnostics.ServerBatchSent(static_cast<int>(poses.size()), packets);
    }
    _diagnostics.ServerBatchSkipped("noSnapshots");
    PropertyTable heartbeat;
    heartbeat.Set("count", int32_t{0});
    _session->Transport.SendEventToOthers(EventCode::BotTransformBatchEvent, heartbeat, 0, Delivery::Sequenced);
}

void zv_BotsHost::SyncBotsDataToActor(int32_t actor) {
    if (!Authority() || !_manager || actor < 2) return;
    SendToActor(EventCode::BotStatsSnapshotEvent, _manager->Roster().RosterSnapshot(), actor);
    SendToActor(EventCode::BotStatsSnapshotEvent, _manager->Roster().SlotsSnapshot(), actor);
    // What a newcomer missed of each body: the gun in its hand, and its death.
    const bool race = match_link::GunRace(_world) != nullptr;
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->ViewId() < 1) continue;
        if (const zv_AIWeapon* weapon = bot->AIWeapon ? bot->AIWeapon->Weapon() : nullptr) {
            PropertyTable event;
            event.Set("viewId", bot->ViewId());
            event.Set("weaponId", int32_t{bot->AIWeapon->WeaponID});
            if (race) event.Set("gunRaceGunId", int32_t{weapon->GunID});
            SendToActor(EventCode::BotWeaponEvent, event, actor);
        }
        if (bot->isDeath) {
            auto call = std::make_shared<PropertyTable>();
            call->Set("type", static_cast<uint8_t>(AIRemoteCallType::DestroyBot));
            call->Set("dieGen", int32_t{bot->liteNetReviveGeneration});
            PropertyTable event;
            event.Set("viewId", bot->ViewId());
            event.Set("data", call);
            SendToActor(EventCode::BotShooterRpcEvent, event, actor);
        }
    }
}

void zv_BotsHost::TryApplyPlayerFireBotDamage(GameObject& shooter, const PropertyTable& table) {
    if (!Authority() || !_matchRunning) return;
    const auto hit = ReadVector3(table, "h");
    if (!hit) return;
    const Vec3 origin = ReadVector3(table, "o").value_or(shooter.Position() + Vec3{0, HeadHeight, 0});
    if ((*hit - origin).SqrLength() < 0.01f) return;
    const auto* view = shooter.GetComponent<zv_LiteNetView>();
    const int32_t actor = view ? view->OwnerActorNumber : 0;
    const int32_t weaponType = table.ReadInt32("weaponType", -1);
    const int32_t gunId = table.ReadInt32("gunId", -1);
    const zv_GameData& data = GameDataOf(_world);
    const bool known = gunId >= 0 && gunId < static_cast<int32_t>(data.AllWeapons.size());
    // Where the shooter saw the bots: his half round trip and the clients' interpolation ago.
    const double seen =
        (_session ? _session->Transport.ActorRoundTripMs(actor) : 0) / 2000.0 + ClientInterpolationSeconds;
    Rewound(seen, [&] {
        const Vec3 direction = (*hit - origin).Normalized();
        CastOptions options;
        options.Mask = ShotLayers;
        options.Ignore = &shooter.Root();
        RaycastHit struck;
        bool found = false;
        if (weaponType == KnifeType) {
            const float reach = std::max(2.f, known ? static_cast<float>(data.AllWeapons[gunId].Range) : 2.f);
            found = _world.Physics().SphereCast(origin, KnifeRadius, direction, reach, struck, options);
        } else {
            found = _world.Physics().Raycast(origin, direction, TraceDistance, struck, options);
        }
        if (!found || !struck.Object) return;
        auto* box = struck.Object->GetComponent<zv_HitBox>();
        zv_AIShooterAgent* bot = struck.Object->Root().GetComponent<zv_AIShooterAgent>();
        if (!bot || bot->isDeath || !bot->AIHealth) return;
        const Team team = view ? static_cast<Team>(view->SpawnTeam) : Team::None;
        if (!OneTeamMode() && !FriendlyFire() && team == bot->AITeam) return;
        int damage = known ? data.AllWeapons[gunId].Damage : FallbackDamage;
        const std::string weapon = known ? data.AllWeapons[gunId].Name : "Rifle";
        bool head = false;
        if (box) {
            damage = static_cast<int>(std::floor(damage * box->hitBoxInfo.DamageMultiplier));
            head = box->hitBoxInfo.Bone == HumanBone::Head;
        }
        if (bot->ViewId() < 1) return;
        zv_LiteNetDiagnostics::LogBotCombat(
            "ServerPlayerFireHit",
            fmt::format("player={} bot={} view={} dmg={} gun={}", view ? LogSafe(view->OwnerName) : "", bot->AIName,
                        bot->ViewId(), damage, weapon));
        bot->AIHealth->DoDamage(damage, weapon, origin, view ? view->ViewID : -1, false, team, head);
    });
}

void zv_BotsHost::OnMatchEvent(uint8_t code, const PropertyTable& table) {
    if (Authority()) {
        if (code == EventCode::BotResyncRequestEvent) return OnResyncRequest(table.ReadInt32(SenderActorKey, 0));
        if (code == EventCode::BotStatEvent && table.Has(SenderActorKey)) return OnClientBotStat(table);
        return;
    }
    // A client takes the bots' events only as the server's own, not his own claim of a bot's kill.
    if (table.Has(SenderActorKey) || table.Has("claim")) return;
    switch (code) {
        case EventCode::BotKillCreditEvent:
            match_link::LocalPlayerKilledBot(_world, table.ReadString("victim"), table.ReadString("weapon"),
                                             table.ReadTrue("head"));
            return;
        case EventCode::BotStatEvent:
            if (!_peerRoster.ApplyBotStat(table)) return;
            if (table.ReadInt32("cmd", -1) == static_cast<int32_t>(BotStatKind::Kill)) {
                OnGunRaceKill(table.ReadString("data"));
            } else if (table.ReadInt32("cmd", -1) == static_cast<int32_t>(BotStatKind::Remove)) {
                match_link::RemoveActor(_world, table.ReadString("data"));
            }
            return;
        case EventCode::BotStatsSnapshotEvent: _peerRoster.ApplySnapshot(table); return;
        default: break;
    }
    zv_AIShooterAgent* bot = FindBot(table.ReadInt32("viewId", 0));
    if (!bot) return;
    switch (code) {
        case EventCode::BotShooterRpcEvent:
            if (const TablePtr data = table.ReadTable("data")) bot->RPCShooterBot(*data);
            return;
        case EventCode::BotFireEvent:
            if (bot->AIWeapon) {
                bot->AIWeapon->RpcAIFire(ReadVector3(table, "p").value_or(Vec3{}),
                                         ReadVector3(table, "l").value_or(Vec3{}));
            }
            return;
        case EventCode::BotWeaponEvent:
            if (!bot->AIWeapon) return;
            if (table.Has("gunRaceGunId")) {
                bot->AIWeapon->SyncGunRaceWeapon(table.ReadInt32("weaponId", 0), table.ReadInt32("gunRaceGunId", 0));
            } else {
                bot->AIWeapon->SyncAIWeapon(table.ReadInt32("weaponId", 0));
            }
            return;
        case EventCode::BotReloadEvent:
            if (bot->AIWeapon && !bot->isDeath) bot->AIWeapon->RpcReload();
            return;
        case EventCode::BotDamageEvent:
            // The server's damage: the body flinches, and the shooter sees his hit.
            if (bot->isDeath) return;
            bot->PlayHitReaction();
            if (!table.ReadTrue("fromBot") &&
                table.ReadInt32("actorViewId", -1) == match_link::LocalPlayerViewId(_world)) {
                match_link::LocalPlayerHitBot(_world, bot->Object(), table.ReadInt32("damage", 0));
            }
            return;
        case EventCode::BotGrenadeEvent:
            if (bot->AIWeapon && !bot->isDeath) {
                bot->AIWeapon->FireGrenadeRPC(ReadVector3(table, "v").value_or(Vec3{}),
                                              ReadVector3(table, "f").value_or(Vec3{}));
            }
            return;
        default: return;
    }
}

void zv_BotsHost::OnResyncRequest(int32_t actor) {
    // A match without bots has no bots' states to send.
    if (actor < 2 || !_manager || Bots().empty()) return;
    const double now = _world.Time().Time;
    // One answer an actor every 2 s, to him alone.
    if (const auto last = _resyncAnsweredAt.find(actor);
        last != _resyncAnsweredAt.end() && now - last->second < ResyncAnswerSeconds) {
        return;
    }
    _resyncAnsweredAt[actor] = now;
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->Network && !bot->isDeath) bot->Network->ForceLiteNetSnapshotDirty();
    }
    PropertyTable batch;
    int inBatch = 0;
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->isDeath || !bot->Network || !bot->Network->TryCollectLiteNetSnapshot(batch, inBatch)) continue;
        if (++inBatch == zv_LiteNetBotSyncDiagnostics::MaxBotsPerPacket) {
            batch.Set("count", inBatch);
            SendToActor(EventCode::BotTransformBatchEvent, batch, actor);
            batch = {};
            inBatch = 0;
        }
    }
    if (inBatch > 0) {
        batch.Set("count", inBatch);
        SendToActor(EventCode::BotTransformBatchEvent, batch, actor);
    }
    SyncBotsDataToActor(actor);
    Log::Info("[AIManager] ForceBroadcastAllBotStates — active={} stats={}", Bots().size(),
              _manager->Roster().BotsStatistics.size());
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

void zv_BotsHost::OnPlayerEntered(const std::string& nick, Team team) {
    if (!Authority() || !_manager || nick.empty()) return;
    if (_runtime && _runtime->IsDedicatedSimulationName(nick)) return;
    _manager->OnPlayerEnter(nick, team);
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
}

void zv_BotsHost::OnPlayerLeft(const std::string& nick, Team team) {
    if (!Authority() || !_manager) return;
    _lastBotDamage.clear();
    _manager->OnPlayerLeft(nick, team);
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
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

void zv_BotsHost::GiveGunRaceGun(zv_AIShooterAgent& bot, int gunId) {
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

bool zv_BotsHost::BotsWaitForTheRound() const {
    const GameModeSettings* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), match_link::Room(_world).Mode);
    return mode && mode->onRoundStartedSpawn == RoundStartSpawn::WaitUntilRoundFinish;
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

// IBotMatch.

int32_t zv_BotsHost::SpawnBotBody(const std::string& name, Team team) {
    if (!_runtime) return -1;
    Vec3 position;
    Quat rotation;
    match_link::SpawnPose(_world, team, OneTeamMode(), position, rotation);
    // A new bot takes its team's template from the operators, or the game data's; a bot that comes back keeps its own.
    std::string& templateName = _templates[name];
    if (templateName.empty()) {
        if (const auto& operators = _world.Service<zv_BotTemplatePort>(); operators.ForTeam) {
            templateName = operators.ForTeam(team);
        }
        const zv_GameData& data = GameDataOf(_world);
        if (templateName.empty()) templateName = team == Team::Team2 ? data.BotTeam2 : data.BotTeam1;
    }
    GameObject* body = _runtime->Instantiate(templateName, position, rotation, team,
                                             {PropertyValue{name}, PropertyValue{static_cast<int32_t>(team)}});
    if (!body) return -1;
    auto* brain = body->GetComponent<zv_AIShooterAgent>();
    if (!brain) return -1;
    brain->SetBotName(name);
    brain->AITeam = team;
    brain->ConfigureServerAuthority();
    brain->Init();
    RegisterActor(*brain);
    // A dead body of that name stays until the manager takes it away.
    _bodies[name] = body;
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
    return brain->ViewId();
}

void zv_BotsHost::DestroyBotBody(const std::string& name) {
    if (!_runtime) return;
    // The living body of a bot still in the book stays: it is the one that the respawn has just made.
    GameObject* keep = nullptr;
    if (const auto current = _bodies.find(name); current != _bodies.end() && _manager) {
        const auto& book = _manager->Roster().BotsStatistics;
        const bool listed = std::any_of(book.begin(), book.end(), [&](const auto& bot) { return bot.Name == name; });
        const auto* brain = current->second->GetComponent<zv_AIShooterAgent>();
        if (listed && brain && !brain->isDeath) keep = current->second;
    }
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->AIName != name || &bot->Object() == keep) continue;
        _poses.erase(bot->ViewId());
        _runtime->Destroy(&bot->Object());
    }
    if (!keep) _bodies.erase(name);
    // A bot that left the book leaves the match's records.
    if (!Record(name)) {
        _templates.erase(name);
        match_link::RemoveActor(_world, name);
    }
}

bool zv_BotsHost::ReviveBotBody(const std::string& name) {
    zv_AIShooterAgent* body = FindBotByName(name);
    if (!body) return false;
    body->Respawn();
    return true;
}

void zv_BotsHost::SendBotStat(const PropertyTable& table) {
    SendOthers(EventCode::BotStatEvent, table);
}

void zv_BotsHost::SendBotsSnapshot(const PropertyTable& table) {
    SendOthers(EventCode::BotStatsSnapshotEvent, table);
}

void zv_BotsHost::SendFeed(const std::string& line) {
    match_link::FeedLine(_world, line);
}

std::string zv_BotsHost::TeamName(Team team) const {
    return zv_Extensions::GetTeamName(GameDataOf(const_cast<World&>(_world)), team);
}

void zv_BotsHost::SetPoint(int32_t points, GameMode mode, Team team) {
    match_link::SetPoint(_world, points, mode, team);
}

void zv_BotsHost::After(double seconds, std::function<void()> work) {
    _timers.push_back({_world.Time().Time + seconds, _timerOrder++, std::move(work)});
}

void InstallBots(World& world, zv_LiteNetRuntime& runtime, zv_ShooterSession& session) {
    zv_BotsHost::Of(world).Attach(runtime, session);
}

}  // namespace pelmix::shooter
