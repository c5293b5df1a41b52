// The worlds of the three programs that stand for a match, made by the one assembly on Sangar: the dedicated server's,
// a client's that joins it, and a listen host's, each listed by what it holds once the match plays.
#include "shooter/client_assembly/client_match.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/core/audio.h"
#include "shooter/core/camera_identity.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/settings_screen.h"
#include "shooter/core/sounds.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/core/utility.h"
#include "shooter/engine/input.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/damage_area.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_menu.h"
#include "shooter/modes/killstreak_data.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/ladder.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_ik.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/runtime.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/helicopter_cockpit.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_gun.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/player_weapons.h"
#include "shooter/weapons/recoil.h"
#include "shooter/weapons/server_checks.h"
#include "testing/shooter/operator_ready.h"
#include "testing/shooter/rooms.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// The same room on the yard of vehicles.
ZORVRoomInfo VehicleYard() {
    ZORVRoomInfo room = SangarRoom();
    room.sceneName = "VehicleYard";
    room.mapName = "Vehicle Yard";
    return room;
}

zv_PlayerReferences* LocalPlayer(World& world) {
    GameObject* body = world.Service<zv_GameManager>().LocalPlayer;
    return body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
}

// The first vehicle of that kind in the world, or nullptr; `near`: the one within a metre of the yard's middle.
template <class Kind>
zv_VehicleManager* VehicleOf(World& world, bool near = false) {
    for (zv_VehicleManager* vehicle : world.FindComponents<zv_VehicleManager>()) {
        if (vehicle->Object().GetComponent<Kind>() && (!near || vehicle->Object().Position().Length() < 1))
            return vehicle;
    }
    return nullptr;
}

template <class T>
size_t Count(World& world) {
    size_t count = 0;
    for (GameObject* root : world.Roots()) count += root->GetComponentsInChildren<T>(true).size();
    return count;
}

struct Client {
    Client(VirtualLoop& loop, const std::string& nick, uint64_t seed)
        : world({&loop, seed, Role::Client, PELMIX_SHOOTER_CONTENT, &loop}),
          assembly(AssembleClientMatch(world, Random(seed), {.NickName = nick})) {}
    ~Client() {
        assembly->Session().Transport.Stop();
        assembly->Detach();
    }
    zv_ShooterSession& Session() { return assembly->Session(); }
    World world;
    std::unique_ptr<zv_MatchAssembly> assembly;
};

class AssembledMatch : public ::testing::Test {
protected:
    AssembledMatch()
        : serverWorld({&loop, 11, Role::Server, PELMIX_SHOOTER_CONTENT}),
          server(AssembleServerMatch(serverWorld, Random(5),
                                     {.DedicatedServer = true, .ListenAddress = "127.0.0.1", .OpenLobby = true})) {
        EXPECT_TRUE(bootstrap.StartDedicatedServer(server->Session()));
    }
    ~AssembledMatch() override {
        clients.clear();
        server->Session().Transport.Stop();
        server->Detach();
    }

    Client& Join(const std::string& nick) {
        clients.push_back(std::make_unique<Client>(loop, nick, clients.size() + 2));
        Client& client = *clients.back();
        client.Session().Transport.Connect("127.0.0.1", server->Session().Transport.Port());
        EXPECT_TRUE(Until([&] { return client.Session().Transport.IsClientRegistered(); })) << nick;
        return client;
    }
    void Frame() {
        loop.Advance(20ms);
        for (int i = 0; i < 3; ++i) {
            server->Session().Update(std::chrono::milliseconds(i == 0 ? 1 : 0));
            for (auto& client : clients) client->Session().Update();
        }
        serverWorld.Frame();
        for (auto& client : clients) {
            ConfirmOperatorInRoom(client->Session());
            client->world.Frame();
        }
        if (EachFrame) EachFrame();
    }
    std::function<void()> EachFrame;
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) Frame();
    }
    bool Until(const std::function<bool()>& condition, double seconds = 30) {
        return UntilOnLoop(loop, condition, seconds, [&] { Frame(); });
    }
    // The player of that world stands by the vehicle's door until its prompt shows, and takes its wheel as `take`
    // does (a click on the prompt, the interact key).
    bool TakeTheWheel(World& world, zv_VehicleManager& vehicle, Vec3 door, const std::function<void()>& take) {
        LocalPlayer(world)->Object().SetPosition(door);
        if (!Until([&] { return world.Service<zv_VehicleUI>().PromptShown; }, 3)) return false;
        take();
        return Until([&] { return vehicle.vehiclePlayerState == VehicleLocalPlayerState::PlayerIn; }, 3);
    }
    // One frame's worth of a person walking the player of that world to a point: he turns to it by the mouse, a
    // stroke at a time once the view has settled from the last, and holds the forward key while it is roughly ahead.
    // True once he stands within `within` metres of it, the key let go.
    bool StepToward(World& world, Vec3 point, float within) {
        auto& keys = world.Service<Input>();
        const GameObject& body = LocalPlayer(world)->Object();
        const Vec3 to = point - body.Position(), ahead = body.Forward();
        if (std::hypot(to.x, to.z) <= within) {
            keys.Release(KeyCode::W);
            return true;
        }
        const float turn = std::remainder((std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * 57.2958f, 360.f);
        const auto last = _lastTurn.find(&world);
        const bool settled = last != _lastTurn.end() && std::abs(last->second - turn) < 0.5f;
        _lastTurn[&world] = turn;
        if (settled && std::abs(turn) > 3) keys.MoveMouse(std::clamp(turn, -20.f, 20.f), 0);
        if (std::abs(turn) < 15) {
            keys.Press(KeyCode::W);
        } else {
            keys.Release(KeyCode::W);
        }
        return false;
    }
    // The interact key, pressed for a frame on each of those worlds at once.
    void Interact(std::initializer_list<World*> worlds) {
        for (World* world : worlds) world->Service<Input>().Press(KeyCode::E);
        Frame();
        for (World* world : worlds) world->Service<Input>().Release(KeyCode::E);
    }
    // The first client makes the room, the others join it, the first starts it, and everybody's player is on foot.
    void Play(const ZORVRoomInfo& room = SangarRoom()) {
        zv_LiteNetLobby& host = clients.front()->Session().Lobby;
        host.SetPendingClientJoin(true);
        host.RequestCreateRoom(room);
        ASSERT_TRUE(Until([&] { return host.HasJoinedLobbyRoom(); }));
        for (size_t i = 1; i < clients.size(); ++i) {
            zv_LiteNetLobby& lobby = clients[i]->Session().Lobby;
            lobby.SetPendingClientJoin(true);
            lobby.RequestJoinRoom();
            ASSERT_TRUE(Until([&] { return lobby.HasJoinedLobbyRoom(); }));
        }
        host.RequestStartMatch();
        ASSERT_TRUE(Until([&] {
            for (auto& client : clients) {
                if (!LocalPlayer(client->world)) return false;
            }
            return true;
        })) << "every player spawned";
    }

    VirtualLoop loop;
    std::map<World*, float> _lastTurn;
    zv_DedicatedServerBootstrap bootstrap{{.port = 0}};
    World serverWorld;
    std::unique_ptr<zv_MatchAssembly> server;
    std::vector<std::unique_ptr<Client>> clients;
};

// What a player's world must hold, listed: the test fails on the first that the assembly leaves out.
void ExpectAPlayersWorld(World& world) {
    const Level* level = CurrentLevel(world);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->SceneName, "Sangar");
    EXPECT_NE(zv_GunPickUpManager::Instance(world), nullptr) << "the pick-up manager";
    EXPECT_NE(zv_ItemManagerBase::Instance(world), nullptr) << "the item manager, which brings taken items back";
    EXPECT_EQ(Count<zv_Ladder>(world), level->Ladders.size()) << "a climbable ladder on each of the level's";
    EXPECT_FALSE(level->Ladders.empty());
    size_t boxes = 0;
    for (const PickUpInfo& pickUp : level->PickUps) {
        ASSERT_NE(pickUp.Object, nullptr);
        boxes += pickUp.Object->GetComponent<zv_GunPickUp>() || pickUp.Object->GetComponent<zv_SupplyBox>();
    }
    EXPECT_EQ(boxes, level->PickUps.size()) << "the gun, ammunition and medical boxes work";
    EXPECT_NE(zv_ObjectPooling::Instance(world), nullptr) << "the pool that the vehicles' guns fire from";
    ASSERT_FALSE(level->DamageZones.empty());
    for (const DamageZoneInfo& zone : level->DamageZones) {
        EXPECT_NE(zone.Object->GetComponent<zv_DamageArea>(), nullptr) << "the level's fire burns";
    }
    EXPECT_NE(world.FindComponent<zv_KillStreakMap>(), nullptr) << "the map's word on the kill streaks";
    EXPECT_NE(zv_AudioController::Instance(world), nullptr) << "the bank's player";
    EXPECT_NE(zv_UIReferences::Instance(world), nullptr) << "the interface hub";
    EXPECT_NE(zv_RuntimeSettings::Instance(world), nullptr) << "the settings";
    zv_PlayerReferences* player = LocalPlayer(world);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->playerCamera, nullptr);
    EXPECT_NE(player->playerCamera->GetComponent<SoundListener>(), nullptr) << "the listener on the local camera";
    EXPECT_NE(player->playerCamera->GetComponent<zv_Recoil>(), nullptr) << "the camera's kick";
    EXPECT_NE(player->Object().GetComponent<zv_ThrowKits>(), nullptr) << "the kit thrower";
    EXPECT_NE(player->playerCamera->GetComponent<zv_CameraIdentity>(), nullptr) << "the local camera renders the match";
}

// The match's rendering camera on that side: where it stands and what it is.
GameObject* Rendering(World& world) {
    Camera* camera = world.Service<zv_GameManager>().CameraRendered();
    EXPECT_EQ(camera, zv_CameraIdentity::CurrentCamera(world));
    return camera ? &camera->Object() : nullptr;
}

TEST_F(AssembledMatch, EachProgramsWorldHoldsWhatItsSideOfTheMatchNeeds) {
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());

    SCOPED_TRACE("the joined client");
    ExpectAPlayersWorld(dara.world);
    RunFor(0.6);
    EXPECT_EQ(Rendering(dara.world), LocalPlayer(dara.world)->playerCamera) << "the match is seen through his eyes";
    EXPECT_EQ(Count<Camera>(serverWorld), 0u);
    // His ping is sampled since he entered the room, held to its limit, and labelled once he asks for it.
    zv_PingTracker* ping = dara.assembly->Ping();
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(server->Ping(), nullptr);
    ping->PingSource = [] { return 42; };
    GameDataOf(dara.world).RuntimeSettings().SetSettingOf(PreferencesOf(dara.world), "Show Ping", true);
    dara.world.Service<zv_EventHandler>().DispatchGameSettingsChange();
    EXPECT_TRUE(Until([&] { return ping->PingText == "PING: 42"; }, 6));
    EXPECT_EQ(ping->maxPingAllowed, zv_PingTracker::DefaultLimit);

    // The dedicated server holds the match's rules and checks and nothing that only a player has.
    ASSERT_NE(CurrentLevel(serverWorld), nullptr);
    EXPECT_EQ(CurrentLevel(serverWorld)->SceneName, "Sangar");
    EXPECT_NE(server->Participant().WeaponChecks(), nullptr);
    EXPECT_NE(server->Vehicles(), nullptr);
    EXPECT_NE(zv_ObjectPooling::Instance(serverWorld), nullptr) << "the vehicles' bullets fly on the server too";
    // Every check that the relay's rows name is installed, on the server and on a player's world, which may serve.
    EXPECT_EQ(server->Session().Checks.Missing(), std::vector<std::string_view>());
    EXPECT_EQ(dara.Session().Checks.Missing(), std::vector<std::string_view>());
    EXPECT_EQ(zv_AudioController::Instance(serverWorld), nullptr);
    EXPECT_EQ(zv_GunPickUpManager::Instance(serverWorld), nullptr);
    EXPECT_EQ(Count<SoundListener>(serverWorld), 0u);
    EXPECT_EQ(Count<zv_Ladder>(serverWorld), 0u);

    EXPECT_NE(dara.world.Service<zv_KillFeed>().GetCustomIcon("Sentry Gun"), nullptr)
        << "the kill feed's icons of the kill streaks and vehicles outlive the match's start";

    // A killed player falls as a ragdoll on the other's screen and drops his gun there, once his spawn's protection
    // is over.
    zv_PlayerReferences* victim = LocalPlayer(bijan.world);
    ASSERT_TRUE(Until([&] { return victim->playerHealthManager->protecTime <= 0; }, 10));
    Frame();
    const int32_t victimView = victim->Object().GetComponent<zv_LiteNetView>()->ViewID;
    // His copy's shirt on the other's screen, which his ragdoll wears there too.
    const auto torsoOf = [](GameObject& body) {
        const GameObject* torso = body.Find("Torso", true);
        const Visual* drawn = torso ? torso->GetComponent<Visual>() : nullptr;
        return drawn ? drawn->Color : std::string();
    };
    zv_LiteNetView* copy = zv_LiteNetRuntime::Of(dara.world).FindView(victimView);
    ASSERT_NE(copy, nullptr);
    const std::string shirt = torsoOf(copy->Object());
    ASSERT_FALSE(shirt.empty());
    // Dara walks up to him, as to a foe across the yard.
    ASSERT_TRUE(Until([&] { return StepToward(dara.world, victim->Object().Position(), 3); }, 30)) << "Dara by Bijan";
    DamageData fall;
    fall.Damage = 500;
    fall.From = "Bijan";
    fall.Cause = DamageCause::FallDamage;
    victim->playerHealthManager->DoDamage(fall);
    ASSERT_TRUE(Until([&] { return Count<zv_PlayerRagdoll>(dara.world) > 0; }, 5)) << "the ragdoll on the other's";
    EXPECT_EQ(torsoOf(dara.world.FindComponent<zv_PlayerRagdoll>()->Object()), shirt)
        << "the ragdoll wears the body's colours, not the mannequin's";
    EXPECT_GT(Count<zv_PlayerRagdoll>(bijan.world), 0u) << "and on his own";
    EXPECT_NE(bijan.world.Find("YOU"), nullptr) << "his own ragdoll, which his kill camera watches";
    EXPECT_TRUE(Until([&] { return Rendering(bijan.world) == &zv_KillCam::Of(bijan.world).Object(); }, 3))
        << "the dead see through the kill camera";
    EXPECT_TRUE(Until([&] { return zv_LiteNetRuntime::Of(dara.world).FindView(victimView) == nullptr; }, 5));
    GameObject* dropped = nullptr;
    EXPECT_TRUE(Until(
        [&] {
            for (GameObject* root : dara.world.Roots()) {
                for (auto* pickUp : root->GetComponentsInChildren<zv_GunPickUp>()) {
                    if (pickUp->Object().Name().starts_with("GunPickUpBijan")) dropped = &pickUp->Object();
                }
            }
            return dropped != nullptr;
        },
        5))
        << "his gun lies where he fell";
    // The other walks to it and takes it by the interact key: its rounds join his own gun's, and it is gone from every
    // world.
    const std::string name = dropped->Name();
    const zv_Gun* rifle = LocalPlayer(dara.world)->Object().GetComponent<zv_GunManager>()->GetCurrentWeapon();
    ASSERT_NE(rifle, nullptr);
    const int spare = rifle->RemainingClips();
    RunFor(2.5);
    const Vec3 lies = dropped->Position();
    ASSERT_TRUE(Until([&] { return StepToward(dara.world, lies, 0.3f); }, 30)) << "Dara walks onto the gun";
    EXPECT_LT(Distance(dropped->Position(), lies), 0.2f) << "walked over, it stays where it lay";
    // Once his prompt offers it, one press of the interact key takes it.
    auto* prompt = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(dara.world));
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(Until([&] { return prompt->content; }, 2)) << "the prompt offers the dropped gun";
    Interact({&dara.world});
    EXPECT_TRUE(Until([&] { return rifle->RemainingClips() > spare; }, 2)) << "the dropped gun's rounds are his";
    EXPECT_EQ(dara.world.Find(name), nullptr);
    EXPECT_EQ(bijan.world.Find(name), nullptr);
}

// The always-written lines of the join, the spawn, the spawn's gate and the gun race say the match's states as they
// stand on that side; the bots' lines wait for their switch, in a race that bots fill.
TEST_F(AssembledMatch, TheDiagnosticsLinesSayTheMatchsStatesAndTheBotsLinesWaitForTheirSwitch) {
    const LogCapture log;
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    ZORVRoomInfo race = SangarRoom();
    race.gameMode = GameMode::GR;
    race.withBots = true;
    Play(race);
    ASSERT_FALSE(HasFatalFailure());
    RunFor(3);
    EXPECT_TRUE(log.Contains("[ZORV-Diag] BeginMatch | resolvedGameMode=GR oneTeam=true botsActive=true")) << log.All();
    const int32_t daraActor = dara.Session().RoomState.LocalActorNumber();
    EXPECT_TRUE(
        log.Contains(fmt::format("[ZORV-Diag] SpawnFlow | CompleteLocalSpawn | actor={} role=client "
                                 "matchState=",
                                 daraActor)))
        << log.All();
    EXPECT_FALSE(log.Contains("matchState=null timeState=null")) << "the join's line with the match's states";
    EXPECT_TRUE(log.Contains("JoinFlow | JoinInfo | actor=")) << log.All();
    // The gate counts the room's two players, never the dedicated server's own.
    EXPECT_TRUE(
        log.Contains(fmt::format("[ZORV-Diag] MatchGate | TrySpawnPendingLiteNetPlayer | role=client actor={} "
                                 "master=false matchState=",
                                 daraActor)))
        << log.All();
    EXPECT_TRUE(log.Contains("roomFetched=true opConfirmed=true opReady=humans=2 ready=2")) << log.All();
    EXPECT_TRUE(
        log.Contains(fmt::format("[ZORV-Diag] GunRace | Initialize | isGunRaceRoom=true resolvedMode=GR "
                                 "actor={} ",
                                 daraActor)))
        << log.All();
    EXPECT_TRUE(log.Contains("[ZORV-Diag] FirstSpawn | botsActive=true isMaster=true initialSpawnDone=true botCount="))
        << log.All();
    // Dara's world tells of Bijan's body, with his side and where it stands.
    const PlayerPtr other = bijan.Session().Network.LocalPlayer();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(LocalPlayer(bijan.world), nullptr);
    const auto* body = LocalPlayer(bijan.world)->Object().GetComponent<zv_LiteNetView>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(log.Contains(fmt::format("[ZORV-Diag] RemoteSpawn | name=Bijan view={} team={} tag=Player aim=",
                                         body->ViewID, static_cast<int>(zv_Extensions::GetPlayerTeam(*other)))))
        << log.All();
    EXPECT_FALSE(log.Contains("pos=n/a")) << log.All();

    // A spawn that the world cannot make is said with its reason.
    PropertyTable ghost;
    ghost.Set("viewId", int32_t{909000});
    ghost.Set("actor", int32_t{9});
    ghost.Set("team", int32_t{2});
    ghost.Set("name", std::string("Ghost"));
    ghost.Set(std::string(zv_LiteNetRuntime::TemplateKey), std::string("NoSuchBody"));
    zv_LiteNetRuntime::Of(dara.world).OnWorldEvent(EventCode::SpawnEvent, ghost);
    EXPECT_TRUE(
        log.Contains("[ZORV-Diag] RemoteSpawn FAILED | name=Ghost view=909000 team=2 reason=there is no "
                     "template 'NoSuchBody'"))
        << log.All();

    // Bots walked, aimed and sent their poses for seconds without a line of theirs; with the switch on they are said.
    for (const char* line : {"BotCombat |", "BotHitPlayer |", "BotTransformBatch |", "targets=[", "BotSyncStale |"}) {
        EXPECT_FALSE(log.Contains(line)) << line;
    }
    zv_LiteNetDiagnostics::Enabled = true;
    RunFor(3);
    zv_LiteNetDiagnostics::Enabled = false;
    EXPECT_TRUE(log.Contains("[ZORV-Diag] BotTransformBatch | bots=")) << log.All();
    EXPECT_TRUE(log.Contains("[ZORV-Diag] BotCombat | Fire | bot=BOT ")) << log.All();
}

TEST_F(AssembledMatch, AListenHostIsAPlayersWorldThatServesItsRoom) {
    Client host(loop, "Dara", 7);
    ASSERT_TRUE(host.Session().Transport.StartServer(0, "127.0.0.1"));
    // As offline play hosts it: a free-for-all that bots fill.
    ZORVRoomInfo room = SangarRoom();
    room.gameMode = GameMode::FFA;
    room.withBots = true;
    host.Session().RoomState.CreateRoom(room, 0);
    host.Session().Lobby.MarkJoinedLobbyRoom();
    host.assembly->Participant().Match().LoadScene("Sangar", [](bool) {});
    ASSERT_NE(host.assembly->Participant().WeaponChecks(), nullptr) << "it checks its guests as a server does";
    for (int i = 0; i < 1500 && !LocalPlayer(host.world); ++i) {
        loop.Advance(20ms);
        host.Session().Update();
        host.world.Frame();
    }
    SCOPED_TRACE("the listen host");
    ExpectAPlayersWorld(host.world);
    // His scoreboard lists him beside the bots, though he is the serving actor.
    auto* menu = host.world.FindComponent<zv_RoomMenu>();
    ASSERT_NE(menu, nullptr);
    menu->ScoreboardShown = true;
    const MatchHudState hud = ReadMatchHud(host.world);
    const auto own = std::ranges::find_if(hud.Scoreboard, [](const auto& row) { return row.Local; });
    ASSERT_NE(own, hud.Scoreboard.end());
    EXPECT_EQ(own->Name, "Dara");
}

TEST_F(AssembledMatch, TheLevelsGunBoxGivesItsGunToTheFirstTakerAndComesBackLater) {
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());
    auto box = [](World& world) -> zv_GunPickUp* {
        for (const PickUpInfo& pickUp : CurrentLevel(world)->PickUps) {
            if (pickUp.Kind == "Weapon") return pickUp.Object->GetComponent<zv_GunPickUp>();
        }
        return nullptr;
    };
    zv_GunPickUp* daras = box(dara.world);
    ASSERT_NE(daras, nullptr);
    const int gunId = daras->GunID;
    const std::string name = daras->Object().Name();
    auto holds = [&](Client& client) {
        auto* guns = LocalPlayer(client.world)->Object().GetComponent<zv_GunManager>();
        const zv_Gun* held = guns->GetCurrentWeapon();
        return held && held->GunID == gunId;
    };
    ASSERT_FALSE(holds(dara)) << "the rifle drawn";
    zv_GunPickUp* bijans = box(bijan.world);
    GameObject& bijansBox = bijans->Object();
    // Both walk up to the box and press the interact key at once: the server gives it to the first.
    const Vec3 stands = daras->Object().Position();
    ASSERT_TRUE(Until(
        [&] {
            const bool daraThere = StepToward(dara.world, stands, 0.4f);
            return StepToward(bijan.world, stands, 0.4f) && daraThere;
        },
        60))
        << "both at the box";
    RunFor(0.2);
    Interact({&dara.world, &bijan.world});
    ASSERT_TRUE(Until([&] { return holds(dara); }, 5)) << "the first taker has the gun";
    RunFor(1);
    EXPECT_FALSE(holds(bijan)) << "and nobody else";
    EXPECT_FALSE(bijansBox.ActiveSelf()) << "the box is empty everywhere";
    ASSERT_TRUE(Until([&] { return bijansBox.ActiveSelf(); }, 25)) << "its gun comes back";
    EXPECT_EQ(bijansBox.Name(), name + "#1");
    RunFor(0.2);
    Interact({&bijan.world});
    EXPECT_TRUE(Until([&] { return holds(bijan); }, 5)) << "and is a new pick-up to the server";
}

// Sangar's fire burns a player who stands in it at once and every second while he stays, on his own machine and so
// on everyone's, and stops the moment he steps out.
TEST_F(AssembledMatch, ThePlayerInTheLevelsFireIsBurntEverySecondUntilHeStepsOut) {
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());
    zv_PlayerReferences* player = LocalPlayer(dara.world);
    ASSERT_TRUE(Until([&] { return player->playerHealthManager->protecTime <= 0; }, 10));
    const DamageZoneInfo& fire = CurrentLevel(dara.world)->DamageZones.front();
    ASSERT_EQ(fire.Damage, 10);
    const int32_t view = player->Object().GetComponent<zv_LiteNetView>()->ViewID;
    auto copyHealth = [&] {
        zv_LiteNetView* copy = zv_LiteNetRuntime::Of(bijan.world).FindView(view);
        auto* references = copy ? copy->Object().GetComponent<zv_PlayerReferences>() : nullptr;
        return references ? references->playerHealthManager->GetHealth() : -1;
    };
    ASSERT_EQ(copyHealth(), 100);
    const auto health = [&] { return player->playerHealthManager->GetHealth(); };
    // He walks into the fire by the mouse and the forward key, burnt the moment he is in it, and on to its middle.
    // Regeneration waits four seconds after a hit, so the count is the zone's alone.
    std::optional<double> burnt;
    ASSERT_TRUE(Until(
        [&] {
            if (!burnt && health() < 100) burnt = dara.world.Time().Time;
            return StepToward(dara.world, fire.Position, 0.5f);
        },
        30))
        << "Dara in the fire";
    ASSERT_TRUE(burnt) << "burnt as he came in";
    RunFor(*burnt + 2.5 - dara.world.Time().Time);
    EXPECT_EQ(health(), 70) << "at once and after one and two seconds";
    EXPECT_TRUE(Until([&] { return copyHealth() == 70; }, 2)) << "the others see it";
    // He walks out of it, and it burns him no more.
    ASSERT_TRUE(Until([&] { return StepToward(dara.world, fire.Position + Vec3(6, 0, 0), 0.5f); }, 10))
        << "Dara out of the fire";
    const int out = health();
    RunFor(2);
    EXPECT_GE(health(), out) << "out of the fire, no more burns: his health only comes back after a while";
    EXPECT_FALSE(player->IsDeath());
}

// Sangar's medical kit leaves a whole player as he was, and gives a burnt one back his lost points up to his most,
// saying how many.
TEST_F(AssembledMatch, AMedicalKitHealsOnlyAHurtPlayerAndTellsThePointsItGave) {
    Client& dara = Join("Dara");
    Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());
    zv_PlayerReferences* player = LocalPlayer(dara.world);
    ASSERT_TRUE(Until([&] { return player->playerHealthManager->protecTime <= 0; }, 10));
    const Level& level = *CurrentLevel(dara.world);
    const auto kit = std::ranges::find_if(level.PickUps, [](const PickUpInfo& pickUp) {
        auto* box = pickUp.Object ? pickUp.Object->GetComponent<zv_SupplyBox>() : nullptr;
        return box && box->Supplies == zv_SupplyBox::Kind::Medical;
    });
    ASSERT_NE(kit, level.PickUps.end());
    const Vec3 at = kit->Object->Position();
    std::vector<std::string> told;
    auto token = dara.world.Service<zv_EventHandler>().onLocalNotification.Add(
        [&](const ZORVLocalNotification& notice) { told.push_back(notice.Message); });
    auto touch = [&] {
        player->Object().SetPosition(Vec3(at.x, 0, at.z));
        RunFor(0.5);
        player->Object().SetPosition(Vec3(at.x + 4, 0, at.z));
        RunFor(0.5);
    };
    touch();
    EXPECT_EQ(player->playerHealthManager->GetHealth(), 100);
    EXPECT_EQ(told, std::vector<std::string>{}) << "nothing given to a whole player";
    const DamageZoneInfo& fire = level.DamageZones.front();
    player->Object().SetPosition(Vec3(fire.Position.x, 0, fire.Position.z));
    RunFor(2.5);
    player->Object().SetPosition(Vec3(fire.Position.x + 6, 0, fire.Position.z));
    RunFor(0.5);
    ASSERT_EQ(player->playerHealthManager->GetHealth(), 70);
    touch();
    EXPECT_EQ(player->playerHealthManager->GetHealth(), 100);
    EXPECT_EQ(told, std::vector<std::string>{"+30 Health"});
}

// The pause menu's change of team takes the player's body out of the match and lets him choose his side again; he
// comes back on the side he chose and nowhere before.
TEST_F(AssembledMatch, APlayerWhoChangesTeamWaitsForHisChoiceAndComesBackOnTheOtherSide) {
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());
    auto* ui = zv_UIReferences::Instance(dara.world);
    auto& manager = dara.world.Service<zv_GameManager>();
    const Team before = manager.LocalTeam();
    // A respawn still due when he changes (his last death's, once the spawn's protection is over) waits for him too.
    RunFor(zv_GameManager::SpawnImmunitySeconds + 0.5);
    manager.RespawnLocalPlayerAfter(1, true);
    ASSERT_TRUE(ui->ChangeTeamOffered());
    ASSERT_TRUE(ui->ChangeTeam());
    RunFor(7);
    EXPECT_EQ(LocalPlayer(dara.world), nullptr) << "no body until he chooses";
    EXPECT_TRUE(ui->joinPanelVisible);
    const Team other = before == Team::Team1 ? Team::Team2 : Team::Team1;
    dara.world.FindComponent<zv_RoomMenu>()->JoinTeam(static_cast<int>(other));
    ui->MarkTeamJoined();
    ASSERT_TRUE(Until([&] { return LocalPlayer(dara.world) != nullptr; }, 5));
    EXPECT_EQ(manager.LocalTeam(), other);
    RunFor(1);
    (void)bijan;
}

// On the yard the player's world makes its vehicle camera when he takes the car's wheel by the prompt's button:
// the camera follows the car, his head looks where it looks, and the server's world never has one.
TEST_F(AssembledMatch, APlayersWorldMakesItsVehicleCameraWhenHeTakesASeat) {
    Client& dara = Join("Dara");
    Join("Bijan");
    Play(VehicleYard());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Count<zv_VehicleCamera>(dara.world), 0u) << "no camera while he walks";
    zv_VehicleManager* car = VehicleOf<zv_CarController>(dara.world, true);
    ASSERT_NE(car, nullptr);
    zv_PlayerReferences* player = LocalPlayer(dara.world);
    ASSERT_TRUE(TakeTheWheel(dara.world, *car, car->Object().TransformPoint({-2.2f, -0.7f, -0.3f}),
                             [&] { dara.world.Service<zv_VehicleUI>().OnEnterVehicleClick(); }));
    ASSERT_EQ(Count<zv_VehicleCamera>(dara.world), 1u);
    auto* camera = dara.world.FindComponent<zv_VehicleCamera>();
    EXPECT_TRUE(Until([&] { return camera->Showing(); }, 2));
    EXPECT_EQ(camera->CurrentRigTarget(), car->Object().GetComponentInChildren<zv_VehicleCameraRig>());
    EXPECT_EQ(player->HeadLookTarget, camera->headLook);
    EXPECT_EQ(Count<zv_VehicleCamera>(serverWorld), 0u);
    EXPECT_EQ(Rendering(dara.world), &camera->Object()) << "the seated player sees through the vehicle's camera";
    // The engine of a car out of reach of that camera falls silent, and sounds again within it.
    zv_CarAudio* far = nullptr;
    for (zv_CarAudio* audio : dara.world.FindComponents<zv_CarAudio>()) {
        if (&audio->Object() != &car->Object()) far = audio;
    }
    ASSERT_NE(far, nullptr);
    far->maxRolloffDistance = Distance(far->Object().Position(), camera->Object().Position()) / 2;
    EXPECT_TRUE(Until([&] { return far->Silenced(); }, 2));
    far->maxRolloffDistance = 500;
    EXPECT_TRUE(Until([&] { return !far->Silenced(); }, 2));
    // The vehicles' guns fire from the level's pool.
    EXPECT_TRUE(FlyVehicleBullet(dara.world, car, car->Object().Position() + Vec3{0, 2, 0}, car->Object().Forward(), -1,
                                 10, 300, 0));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

zv_PlayerReferences* CopyIn(World& world) {
    for (GameObject* root : world.Roots()) {
        auto* hub = root->GetComponent<zv_PlayerReferences>();
        if (hub && !hub->Mine()) return hub;
    }
    return nullptr;
}

const std::string& ArmsTexture(zv_PlayerReferences& player) {
    return player.Object().Find("ArmLeft", true)->GetComponent<Visual>()->Texture;
}

// Each player's arms in his side's camo, his gun pulsing toward his side's colour while his spawn is protected, his
// field of view changed by the settings at once, and the other's body looking where he looks with the gun in both
// hands, all in the players' own worlds.
TEST_F(AssembledMatch, ThePlayersBodiesWearTheirSidesLookAndFollowTheirAim) {
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());
    zv_PlayerReferences* own = LocalPlayer(dara.world);
    zv_PlayerReferences* other = LocalPlayer(bijan.world);
    const zv_FPArmsMaterial* arms = zv_FPArmsMaterial::Of(dara.world);
    ASSERT_NE(arms, nullptr);
    ASSERT_NE(own->PlayerTeam(), other->PlayerTeam());
    for (zv_PlayerReferences* player : {own, other}) {
        EXPECT_EQ(ArmsTexture(*player), *arms->GetTextureForTeam(player->PlayerTeam(), 0));
    }
    EXPECT_NE(ArmsTexture(*own), ArmsTexture(*other));

    // The pulse rises and falls while the protection lasts, then the gun has its own colours again.
    const auto& pulse = own->playerSettings->SpawnPulse;
    float lowest = 1, highest = 0;
    for (int frame = 0; frame < 50; ++frame, Frame()) {
        ASSERT_TRUE(pulse.Active);
        lowest = std::min(lowest, pulse.Blend);
        highest = std::max(highest, pulse.Blend);
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
    EXPECT_EQ(pulse.Color, zv_Extensions::GetTeamColor(GameDataOf(dara.world), own->PlayerTeam()).substr(0, 7));
    EXPECT_TRUE(Until([&] { return !pulse.Active; }, GameDataOf(dara.world).SpawnProtectedTime + 1.0));

    auto& settings = zv_ZORV::Settings(dara.world);
    settings.SetSettingOf(PreferencesOf(dara.world), "FOV", 84.f);
    dara.world.Service<zv_EventHandler>().DispatchGameSettingsChange();
    EXPECT_FLOAT_EQ(own->DefaultCameraFOV(), 84);

    // Bijan's body on Dara's screen turns its head up and aside to a point and holds the gun toward it.
    zv_PlayerReferences* copy = CopyIn(dara.world);
    ASSERT_NE(copy, nullptr);
    auto* ik = copy->Object().GetComponent<zv_PlayerIK>();
    ASSERT_NE(ik, nullptr) << "the body's IK on the other's copy";
    GameObject& point = dara.world.CreateObject("Point");
    point.SetPosition(copy->Object().TransformPoint({-3, 4, 6}));
    ik->SetHeadLookTarget(&point);
    RunFor(1.5);
    GameObject* head = copy->Object().Find("Head", true);
    GameObject* gun = copy->Object().Find("ThirdPersonRifle", true);
    GameObject* grip = gun->Find("Foregrip", true);
    EXPECT_LT(Angle(head->Forward(), point.Position() - head->Position()), 15);
    EXPECT_LT(Angle(gun->Forward(), point.Position() - gun->Position()), 10);
    const Vec3 leftHand = copy->Object().Find("LowerArmLeft", true)->TransformPoint({0, -0.15f, 0});
    EXPECT_LT(Distance(leftHand, grip->Position()), 0.08f) << "the left hand on the grip";
    ik->SetHeadLookTarget(nullptr);
    EXPECT_FALSE(ik->IsCustomHeadTarget);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// The middle of what a body's colliders cover, where a player puts his crosshair.
Vec3 MiddleOf(GameObject& body) {
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (Collider* collider : body.GetComponentsInChildren<Collider>()) {
        if (collider->IsTrigger()) continue;
        Vec3 min, max;
        collider->WorldBounds(min, max);
        low = {std::min(low.x, min.x), std::min(low.y, min.y), std::min(low.z, min.z)};
        high = {std::max(high.x, max.x), std::max(high.y, max.y), std::max(high.z, max.z)};
    }
    return (low + high) * 0.5f;
}

// On the yard Dara stands 5 and 20 m from a car and from Bijan, puts the crosshair on each and clicks: every shot
// lands on what it was aimed at, in the car's health and in Bijan's, and none in the ground before them.
TEST_F(AssembledMatch, AShotAtTheCrosshairsPointHitsTheVehicleOrPlayerUnderIt) {
    ZORVRoomInfo room = VehicleYard();
    room.goal = 50;
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play(room);
    ASSERT_FALSE(HasFatalFailure());
    zv_PlayerReferences* own = LocalPlayer(dara.world);
    zv_PlayerReferences* other = LocalPlayer(bijan.world);
    ASSERT_TRUE(
        Until([&] { return !own->playerSettings->SpawnPulse.Active && !other->playerSettings->SpawnPulse.Active; },
              GameDataOf(dara.world).SpawnProtectedTime + 1.0));
    zv_VehicleManager* car = VehicleOf<zv_CarController>(dara.world, true);
    ASSERT_NE(car, nullptr);
    auto* carHealth = car->Object().GetComponent<zv_VehicleHealth>();
    ASSERT_NE(carHealth, nullptr);
    zv_VehicleHealth* carSeenByBijan = nullptr;
    for (zv_VehicleHealth* each : bijan.world.FindComponents<zv_VehicleHealth>()) {
        if (Distance(each->Object().Position(), car->Object().Position()) < 0.5f) carSeenByBijan = each;
    }
    ASSERT_NE(carSeenByBijan, nullptr);
    auto& input = dara.world.Service<Input>();
    input.SetCursorLocked(true);
    auto shoot = [&](Vec3 target, float distance, Vec3 side) {
        Vec3 stand = target + side * distance;
        stand.y = own->Object().Position().y;
        own->Object().SetPosition(stand);
        RunFor(0.3);
        own->firstPersonController->GetMouseLook().LookAt(target - own->playerCamera->Position(), true, 1);
        Frame();
        input.Press(KeyCode::Mouse0);
        RunFor(0.1);
        input.Release(KeyCode::Mouse0);
        RunFor(0.6);
    };
    for (float distance : {5.f, 20.f}) {
        const float before = carHealth->CurrentHealth;
        shoot(MiddleOf(car->Object()), distance, {-1, 0, 0});
        EXPECT_LT(carHealth->CurrentHealth, before) << "the car from " << distance << " m";
        EXPECT_FLOAT_EQ(carSeenByBijan->CurrentHealth, carHealth->CurrentHealth) << "the same car on Bijan's screen";
    }
    other->Object().SetPosition({30, other->Object().Position().y, 30});
    RunFor(0.5);
    auto* health = other->Object().GetComponent<zv_PlayerHealthManager>();
    for (float distance : {5.f, 20.f}) {
        const int before = health->GetHealth();
        zv_PlayerReferences* copy = CopyIn(dara.world);
        ASSERT_NE(copy, nullptr);
        shoot(copy->Object().Position() + Vec3{0, 1.2f, 0}, distance, {0, 0, 1});
        EXPECT_LT(health->GetHealth(), before) << "Bijan from " << distance << " m";
    }
}

// On the yard, one player shoots the other from 15 and 25 m with the rifle, single shots at the crosshair on the
// other's chest as the shooter's window draws him.
class AssembledDuel : public AssembledMatch {
protected:
    // Every shot hurts, whoever made the room.
    void ExpectEveryShotHurts(bool makerShoots, bool walking = false) {
        ZORVRoomInfo room = VehicleYard();
        room.goal = 50;
        Client& dara = Join("Dara");
        Client& bijan = Join("Bijan");
        Play(room);
        ASSERT_FALSE(HasFatalFailure());
        Client& shooter = makerShoots ? dara : bijan;
        Client& target = makerShoots ? bijan : dara;
        zv_PlayerReferences* own = LocalPlayer(shooter.world);
        zv_PlayerReferences* other = LocalPlayer(target.world);
        ASSERT_TRUE(
            Until([&] { return !own->playerSettings->SpawnPulse.Active && !other->playerSettings->SpawnPulse.Active; },
                  GameDataOf(dara.world).SpawnProtectedTime + 1.0));
        auto& input = shooter.world.Service<Input>();
        input.SetCursorLocked(true);
        // The target stays where he spawned (a jump across the level is a snapshot the server drops); the shooter
        // stands on a side from which nothing of the level is between them.
        zv_PlayerReferences* copy = CopyIn(shooter.world);
        ASSERT_NE(copy, nullptr);
        ASSERT_LT(Distance(copy->Object().Position(), other->Object().Position()), 0.3f);
        const Vec3 chest = copy->Object().Position() + Vec3{0, 1.2f, 0};
        Vec3 side;
        for (Vec3 each : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}}) {
            RaycastHit hit;
            CastOptions level{ShotLayers, false, &copy->Object()};
            if (!shooter.world.Physics().Linecast(chest + each * 26, chest + each * 0.6f, hit, level)) side = each;
        }
        ASSERT_NE(side, Vec3{}) << "open ground around the target";
        for (float distance : {15.f, 25.f}) {
            for (int shot = 0; shot < 3; ++shot) {
                // Healed between shots, so that none kills him.
                if (other->playerHealthManager->GetHealth() < 60) other->playerHealthManager->OnPickUp(100);
                Vec3 stand = copy->Object().Position() + side * distance;
                stand.y = own->Object().Position().y;
                own->Object().SetPosition(stand);
                RunFor(0.3);
                own->firstPersonController->GetMouseLook().LookAt(
                    copy->Object().Position() + Vec3{0, 1.2f, 0} - own->playerCamera->Position(), true, 1);
                Frame();
                const int before = other->playerHealthManager->GetHealth();
                // Walking up to him, the crosshair kept on his chest.
                if (walking) {
                    input.Press(KeyCode::W);
                    RunFor(0.3);
                    own->firstPersonController->GetMouseLook().LookAt(
                        copy->Object().Position() + Vec3{0, 1.2f, 0} - own->playerCamera->Position(), true, 1);
                    Frame();
                }
                input.Press(KeyCode::Mouse0);
                RunFor(0.1);
                input.Release(KeyCode::Mouse0);
                input.Release(KeyCode::W);
                RunFor(0.6);
                EXPECT_LT(other->playerHealthManager->GetHealth(), before)
                    << "shot " << shot << " from " << distance << " m";
            }
        }
    }
};

TEST_F(AssembledDuel, TheRoomsMakerHitsTheJoinerAtFifteenAndTwentyFiveMetres) {
    ExpectEveryShotHurts(true);
}

TEST_F(AssembledDuel, TheJoinerHitsTheRoomsMakerAtFifteenAndTwentyFiveMetres) {
    ExpectEveryShotHurts(false);
}

TEST_F(AssembledDuel, TheJoinerWalkingUpToTheRoomsMakerHitsHer) {
    ExpectEveryShotHurts(false, true);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// The pilot takes the yard's helicopter by the interact key and holds the lift key: the engine spools up on the ground
// for about five seconds, then it leaves the ground and climbs, well above the yard's roofs in ten seconds. The rotor's
// wash raises dust on the pilot's screen and on the watcher's while it is low, none once it is high.
TEST_F(AssembledMatch, HoldingTheLiftKeyTakesTheYardsHelicopterUp) {
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Play(VehicleYard());
    ASSERT_FALSE(HasFatalFailure());
    zv_VehicleManager* heli = VehicleOf<zv_Helicopter>(dara.world);
    ASSERT_NE(heli, nullptr);
    auto* flight = heli->Object().GetComponent<zv_Helicopter>();
    auto& input = dara.world.Service<Input>();
    ASSERT_TRUE(TakeTheWheel(dara.world, *heli, {-22, 0.05f, -23.2f}, [&] {
        RunFor(1);
        input.Tap(KeyCode::E);
    }));
    const float parked = heli->Object().Position().y;
    input.SetCursorLocked(true);
    // The cockpit's view is a camera of the match: V shows it over the vehicle's, and V again gives the vehicle's
    // camera back.
    GameObject* cockpit = heli->Object().Find("CockpitCamera", true);
    ASSERT_NE(cockpit, nullptr);
    input.Tap(KeyCode::V);
    EXPECT_TRUE(Until([&] { return Rendering(dara.world) == cockpit; }, 1));
    EXPECT_EQ(Camera::Current(dara.world), cockpit->GetComponent<Camera>());
    input.Tap(KeyCode::V);
    EXPECT_TRUE(
        Until([&] { return Rendering(dara.world) == &dara.world.FindComponent<zv_VehicleCamera>()->Object(); }, 1));
    EXPECT_EQ(Count<Camera>(serverWorld), 0u);
    input.Press(KeyCode::Space);
    RunFor(4);
    EXPECT_TRUE(flight->IsOnGround) << "still spooling up";
    EXPECT_LT(heli->Object().Position().y, parked + 0.2f);
    RunFor(2);
    EXPECT_FALSE(flight->IsOnGround);
    EXPECT_GT(heli->Object().Position().y, parked + 1);
    // The same helicopter's dust on each screen.
    auto dustIn = [&](World& world) -> zv_HelicopterBladeDust* {
        for (auto* dust : world.FindComponents<zv_HelicopterBladeDust>()) {
            if (Distance(dust->Object().Position(), heli->Object().Position()) < 3) return dust;
        }
        return nullptr;
    };
    for (World* world : {&dara.world, &bijan.world}) {
        zv_HelicopterBladeDust* dust = dustIn(*world);
        ASSERT_NE(dust, nullptr);
        EXPECT_TRUE(dust->dustEffect->Playing) << (world == &dara.world ? "the pilot's" : "the watcher's");
        EXPECT_GT(dust->dustEffect->RateShare, 0.3f) << (world == &dara.world ? "the pilot's" : "the watcher's");
    }
    RunFor(4);
    EXPECT_GT(heli->Object().Position().y, parked + 9);
    EXPECT_GT(heli->Body()->Velocity().y, 1.5f) << "still climbing";
    RunFor(1);
    EXPECT_FALSE(dustIn(bijan.world)->dustEffect->Playing) << "no dust from above its reach";
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// Dara drops a grenade at his feet by the quick-grenade key in a free-for-all: its blast shows on every screen and
// hurts Bijan, 3 m away, by the fall-off of its radius on both screens, while Cyrus, 20 m away, is untouched.
TEST_F(AssembledMatch, AGrenadeThrownByItsKeyHurtsThePlayerInItsRadiusAndNotOneOutside) {
    ZORVRoomInfo room = VehicleYard();
    room.gameMode = GameMode::FFA;
    room.goal = 50;
    Client& dara = Join("Dara");
    Client& bijan = Join("Bijan");
    Client& cyrus = Join("Cyrus");
    Play(room);
    ASSERT_FALSE(HasFatalFailure());
    zv_PlayerReferences* own = LocalPlayer(dara.world);
    zv_PlayerReferences* near = LocalPlayer(bijan.world);
    zv_PlayerReferences* far = LocalPlayer(cyrus.world);
    auto protectedNow = [](zv_PlayerReferences* player) { return player->playerSettings->SpawnPulse.Active; };
    ASSERT_TRUE(Until([&] { return !protectedNow(own) && !protectedNow(near) && !protectedNow(far); },
                      GameDataOf(dara.world).SpawnProtectedTime + 1.0));
    // Each walks to his place at a runner's pace, which the server's speed check lets through.
    const Vec3 at{40, own->Object().Position().y, -40};
    const std::vector<std::pair<zv_PlayerReferences*, Vec3>> places{
        {own, at}, {near, at + Vec3{3, 0, 0}}, {far, at + Vec3{-20, 0, 0}}};
    EachFrame = [&] {
        for (const auto& [player, place] : places) {
            Vec3 way = place - player->Object().Position();
            way.y = 0;
            const float step = std::min(way.Length(), 0.2f);
            if (step > 0.001f) player->Object().SetPosition(player->Object().Position() + way / way.Length() * step);
        }
    };
    ASSERT_TRUE(Until([&] {
        return std::ranges::all_of(
            places, [](const auto& each) { return Distance(each.first->Object().Position(), each.second) < 0.5f; });
    }));
    EachFrame = nullptr;
    RunFor(1);
    auto& input = dara.world.Service<Input>();
    input.SetCursorLocked(true);
    own->firstPersonController->GetMouseLook().LookAt(Vec3{0.05f, -1, 0}, true, 1);
    Frame();
    auto* nearHealth = near->Object().GetComponent<zv_PlayerHealthManager>();
    auto* farHealth = far->Object().GetComponent<zv_PlayerHealthManager>();
    const int nearBefore = nearHealth->GetHealth(), farBefore = farHealth->GetHealth();
    input.Press(KeyCode::G);
    Frame();
    input.Release(KeyCode::G);
    auto blastShown = [](World& world) { return world.FindComponent<zv_ExplosionDamage>() != nullptr; };
    bool seenByBijan = false, seenByCyrus = false;
    std::optional<Vec3> blastAt;
    EachFrame = [&] {
        if (auto* blast = dara.world.FindComponent<zv_ExplosionDamage>(); blast && !blastAt)
            blastAt = blast->Object().Position();
        seenByBijan = seenByBijan || blastShown(bijan.world);
        seenByCyrus = seenByCyrus || blastShown(cyrus.world);
    };
    EXPECT_TRUE(Until([&] { return nearHealth->GetHealth() < nearBefore; }, 8)) << "Bijan hurt by the blast";
    RunFor(1);
    EachFrame = nullptr;
    EXPECT_TRUE(seenByBijan && seenByCyrus) << "the blast on the others' screens";
    ASSERT_TRUE(blastAt.has_value());
    // Full at the centre, nothing at the radius, by the distance to the middle of the body.
    const auto& guns = GameDataOf(dara.world).AllWeapons;
    const auto grenade = *std::ranges::find(guns, GunType::Grenade, &zv_GunInfo::Type);
    auto fallOff = [&](Vec3 body) {
        const float radius = 8, distance = Distance(*blastAt, body + Vec3{0, 1, 0});
        return std::clamp(static_cast<int>(grenade.Damage * (radius - distance) / radius), 0, grenade.Damage);
    };
    EXPECT_NEAR(nearBefore - nearHealth->GetHealth(), fallOff(near->Object().Position()), 2) << "Bijan's hurt";
    auto* ownHealth = own->Object().GetComponent<zv_PlayerHealthManager>();
    EXPECT_NEAR(100 - ownHealth->GetHealth(), fallOff(own->Object().Position()), 2) << "the thrower's own blast";
    EXPECT_GT(100 - ownHealth->GetHealth(), 0);

    // Claims of a blast that the server's check on damage drops: beyond the grenade's damage, and a blast of a rifle.
    const LogCapture log;
    const int32_t victim = bijan.world.Service<zv_GameManager>().LocalPlayerViewID;
    const int rifle = static_cast<int>(std::ranges::find(guns, GunType::Machinegun, &zv_GunInfo::Type) - guns.begin());
    const int thrown = static_cast<int>(std::ranges::find(guns, GunType::Grenade, &zv_GunInfo::Type) - guns.begin());
    const int nearNow = nearHealth->GetHealth();
    for (const auto& [weapon, damage] : {std::pair{thrown, grenade.Damage + 1}, std::pair{rifle, 5}}) {
        PropertyTable claim;
        claim.Set("cmd", 0);
        claim.Set("viewId", victim);
        claim.Set("actor", victim / Keys::ViewIdsPerActor);
        claim.Set("damage", damage);
        claim.Set("cause", static_cast<int32_t>(DamageCause::Explosion));
        claim.Set("weapon", weapon);
        dara.Session().Transport.SendEvent(EventCode::HealthEvent, claim);
    }
    RunFor(1);
    EXPECT_EQ(nearHealth->GetHealth(), nearNow) << "no forged blast reaches Bijan";
    EXPECT_EQ(log.Count("damage beyond the gun's"), 1) << "both dropped, logged once for the peer";
    EXPECT_EQ(farHealth->GetHealth(), farBefore) << "Cyrus outside the radius";
    zv_PlayerReferences* copyOfBijan = nullptr;
    for (GameObject* root : cyrus.world.Roots()) {
        auto* hub = root->GetComponent<zv_PlayerReferences>();
        if (hub && !hub->Mine() && hub->Object().Name() == near->Object().Name()) copyOfBijan = hub;
    }
    if (copyOfBijan) {
        EXPECT_EQ(copyOfBijan->Object().GetComponent<zv_PlayerHealthManager>()->GetHealth(), nearHealth->GetHealth())
            << "Bijan's hurt on Cyrus' screen";
    }
}

// A kit thrown by its key: its sound plays where the player stands, and its caller leaves its signal where it lay.
// That the sound comes out of the phone's speaker is `ShooterKitBed`'s, in the whole app.
TEST_F(AssembledMatch, AKitThrownByItsKeyPlaysItsSoundWhereHeStandsAndItsCallerLeavesItsSignalWhereItCalled) {
    Client& dara = Join("Dara");
    Join("Bijan");
    Play();
    ASSERT_FALSE(HasFatalFailure());
    World& world = dara.world;
    zv_PlayerReferences* own = LocalPlayer(world);
    auto* kits = own->Object().GetComponent<zv_ThrowKits>();
    ASSERT_NE(kits, nullptr);
    RunFor(1);
    const int before = kits->remaingKits;
    std::optional<Vec3> calledAt;
    world.Service<zv_EventHandler>().onAirKit.Add([&](Vec3 at, int) { calledAt = at; });
    auto& input = world.Service<Input>();
    input.Press(KeyCode::H);
    Frame();
    input.Release(KeyCode::H);
    EXPECT_EQ(kits->remaingKits, before - 1);
    GameObject* sound = world.Find("One shot audio");
    ASSERT_NE(sound, nullptr) << "the throw's sound";
    EXPECT_EQ(sound->GetComponent<SoundSource>()->Clip(), SynthesiseSound("kit-throw"));
    EXPECT_LT(Distance(sound->Position(), own->Object().Position()), 0.01f) << "where the player stands";
    ASSERT_TRUE(Until([&] { return calledAt.has_value(); }, 4)) << "the caller calls its drop";
    GameObject* signal = world.Find("KitSignal");
    ASSERT_NE(signal, nullptr) << "the caller's signal";
    EXPECT_LT(Distance(signal->Position(), *calledAt), 0.01f);
    EXPECT_EQ(world.Find("DropCaller"), nullptr) << "the caller itself goes";
    RunFor(8);
    EXPECT_EQ(world.Find("KitSignal"), nullptr) << "and the signal fades away";
}

}  // namespace
}  // namespace pelmix::shooter
