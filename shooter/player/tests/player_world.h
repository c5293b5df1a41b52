// A client world with the arena and one local player on it, stepped a physics step a frame on a virtual clock.
#pragma once

#include "platform/async/virtual_loop.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/scene.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/ladder.h"
#include "shooter/player/player_match.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {

// Time passes here only through Seconds, which Until also steps with. The callbacks set in the
// constructor capture this to fill feed and damages, so the object must stay where it was built.
class PlayerWorld {
public:
    explicit PlayerWorld(Vec3 spawn, float yaw = 0, bool protectedSpawn = false)
        : world({&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}), level(LoadLevel(world, "Sangar")) {
        SetUpLadders(world, *level);
        world.Service<InputGate>().isCursorLocked = true;
        GameObject& root = world.CreateObject("Player");
        root.SetPose(spawn, Quat::Euler(0, yaw, 0));
        player = &AssemblePlayer(root);
        player->SetView(200000 + 1000, 2, true);
        // By default the protection is cut to nothing, so a test can hurt the player at once; with
        // protectedSpawn it stays, and a suicide is refused.
        if (!protectedSpawn) player->playerHealthManager->protecTime = 0;
        player->playerSettings->ApplyNetworkRole(false, true);
        controller = player->firstPersonController;
        health = player->playerHealthManager;
        match = StandInMatchOf(world);
        match->KillFeed = [this](const PlayerFeedLine& line) { feed.push_back(line); };
        world.Service<zv_EventHandler>().onlocalPlayerReceiveDamage.Add(
            [this](int damage) { damages.push_back(damage); });
        world.Frame();
    }

    void Seconds(double seconds) {
        // Rounds to the nearest step of 20 ms: 0.04 s gives 2.5, cut to 2, and less than 0.01 s
        // gives no frame at all. Without the half, a product just under a whole number would lose
        // a step.
        const int steps = static_cast<int>(seconds * 50 + 0.5);
        for (int i = 0; i < steps; ++i) {
            // The clock moves first, so the frame runs at the new time.
            loop.Advance(20ms);
            world.Frame();
        }
    }
    // Until the condition holds, for at most that long; whether it did.
    template <class Condition>
    bool Until(Condition condition, double seconds) {
        return UntilOnLoop(loop, condition, seconds, [this] { Seconds(0.02); });
    }
    // The key stays down over the following frames until Let is called for it.
    void Hold(KeyCode key) { world.Service<Input>().Press(key); }
    void Let(KeyCode key) { world.Service<Input>().Release(key); }
    void Tap(KeyCode key) { world.Service<Input>().Tap(key); }
    // Puts the player there at rest, as a spawn would.
    void Teleport(Vec3 position) { player->Object().SetPosition(position); }
    Vec3 Position() const { return player->Object().Position(); }

    // Members are built in this order: the world takes the loop's address and the level is loaded
    // into the world. Destruction runs backwards, so the loop outlives the world.
    VirtualLoop loop;
    World world;
    Level* level;
    zv_PlayerReferences* player = nullptr;
    zv_FirstPersonController* controller = nullptr;
    zv_PlayerHealthManager* health = nullptr;
    zv_StandInPlayerMatch* match = nullptr;
    std::vector<PlayerFeedLine> feed;
    std::vector<int> damages;
};

}  // namespace pelmix::shooter::testing
