// A dedicated server and two clients on loopback with the real player on the arena: the host on team 1, the guest
// on team 2, each spawned, the spawn protection over.
#pragma once

#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/player/event_guard.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_match.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_setup.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {

class PlayerMatchTest : public RuntimeTest {
protected:
    PlayerMatchTest() {
        guard = InstallPlayers(Server.GameWorld, Server.Runtime);
        StartMatch();
        host = Clients[0].get();
        guest = Clients[1].get();
        for (Participant* client : {host, guest}) {
            InstallPlayers(client->GameWorld, client->Runtime);
            StandInMatchOf(client->GameWorld)->KillFeed = [this](const PlayerFeedLine& line) { feed.push_back(line); };
        }
        StandInMatchOf(host->GameWorld)->Respawn = [this] { host->Match.SpawnLocalPlayer(Team::Team1); };
        StandInMatchOf(guest->GameWorld)->Respawn = [this] { guest->Match.SpawnLocalPlayer(Team::Team2); };
    }

    void SpawnBoth(Team guestTeam = Team::Team2) {
        host->Match.SpawnLocalPlayer(Team::Team1);
        guest->Match.SpawnLocalPlayer(guestTeam);
        ASSERT_TRUE(Until([&] { return Copy(*guest, *host) && Copy(*host, *guest) && Copy(Server, *host); }));
        // The spawn protection is over everywhere.
        Run(std::chrono::milliseconds(5600));
    }
    static zv_PlayerReferences* Own(Participant& who) {
        GameObject* player = who.Match.LocalPlayer();
        return player ? player->GetComponent<zv_PlayerReferences>() : nullptr;
    }
    // On `where`, the copy of `whose` player.
    static zv_PlayerReferences* Copy(Participant& where, Participant& whose) {
        const zv_PlayerReferences* own = Own(whose);
        if (!own) return nullptr;
        zv_LiteNetView* view = where.Runtime.FindView(own->ViewId());
        return view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
    }
    static int Property(Participant& where, int32_t actor, const char* key) {
        const PlayerPtr player = where.Session->RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    }
    // The host's shot at the guest's copy on his own machine, as a gun would hit.
    void HostHits(int damage, bool headShot = false) {
        zv_PlayerReferences* target = Copy(*host, *guest);
        ASSERT_NE(target, nullptr);
        DamageData hit;
        hit.Damage = damage;
        hit.From = host->Runtime.LocalNickName();
        hit.isHeadShot = headShot;
        hit.Direction = Own(*host)->Position();
        hit.ZORVActor.Name = hit.From;
        hit.ZORVActor.Team = Team::Team1;
        target->playerHealthManager->DoDamage(hit);
    }

    std::shared_ptr<zv_PlayerEventGuard> guard;
    Participant* host = nullptr;
    Participant* guest = nullptr;
    std::vector<PlayerFeedLine> feed;
};

}  // namespace pelmix::shooter
