// What the server checks of the clients' shots before it relays them: fire no faster than the gun allows, damage
// to another player only within the gun's bounds and only after a shot of that gun by the sender, and gun drops
// well formed. A pick-up is the server's to decide: the first request takes it, and everybody hears who did.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/async/clock.h"
#include "shooter/core/game_data.h"
#include "shooter/loadout/class_loadouts.h"
#include "shooter/loadout/customizer.h"
#include "shooter/loadout/emblems.h"
#include "shooter/net/account_door.h"
#include "shooter/net/property_table.h"
#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {

// The settings of "GameData.json" in that content folder; the defaults when it cannot be read.
zv_GameData ReadGameData(const std::string& contentFolder);

class zv_LiteNetRuntime;
class zv_ServerWeaponChecks;
// Installs the weapons' checks that the relay's rows name in the runtime's session, answers pick-ups through it,
// forgets the taken pick-ups whenever a new scene loads, and checks the emblem and card that a player shows.
void InstallWeaponChecks(zv_LiteNetRuntime& runtime, zv_ServerWeaponChecks& checks);

// The server's answer to a pick-up carries this, so that clients act on its word alone.
inline constexpr std::string_view DecidedPickUpKey = "decided";

class zv_ServerWeaponChecks {
public:
    // What a failed event was; each kind is logged once a peer.
    enum class Fault { FireRate, Damage, DamageWithoutShot, PickUpForm, PickUpTaken, Customizer, Loadout, Card };

    zv_ServerWeaponChecks(const Clock& clock, zv_GameData data);

    // Whether a client's 204, 113 or 205 goes on to the others.
    bool Accept(uint8_t code, const PropertyTable& table, int32_t sender);
    // The rows' checks of shots, damage, pick-ups and cards, asked of what the session relays.
    void InstallChecks(RelayCheckBook& book);
    // The match is over: its pick-ups and shots are forgotten.
    void OnMatchEnd();
    // How the server's own answer to a pick-up reaches every client.
    std::function<void(uint8_t code, const PropertyTable& table)> Broadcast;

    int Dropped(Fault fault) const;

    // The content's customiser, classes, emblems and levels: a player's attachment lines, the guns that he fires and
    // the badges that he shows are then checked against what his account may have.
    void UseLoadoutRules(const std::string& contentFolder);
    // The signed-in player's account; none for a guest, who owns nothing and whose own device keeps his loadouts.
    std::function<const ServerAccountFacts*(int32_t actor)> AccountOf;
    // The mode hands out the guns (gun race): any gun may fire.
    std::function<bool()> ModeGivesGuns;
    // Weapons that are not the players' guns and whose hits are judged by their own checks (the vehicles').
    std::function<bool(int32_t weapon)> JudgedElsewhere;
    // "cardID": two ids of the catalogues that the sender's account may show.
    bool AcceptCard(int32_t sender, const PropertyValue& value);

    // Slack for network jitter: so many shots may come bunched before the gun's rate holds.
    static constexpr double BunchedShots = 3;
    // A damage report must follow a shot of its gun within this long.
    static constexpr double ShotMemory = 10;
    static constexpr int HeadMultiplier = 5;

private:
    struct Gun {
        double Tokens = BunchedShots;
        double Last = -1e9;
        // The pellets of the shot being counted.
        int Pellets = 0;
        double ShotStart = -1e9;
    };

    bool AcceptCommand(const PropertyTable& table, int32_t sender);
    bool AcceptFire(int32_t sender, int32_t viewId, int gunId, double rate, bool pellets);
    bool AcceptDamage(const PropertyTable& table, int32_t sender);
    bool AcceptPickUp(const PropertyTable& table, int32_t sender);
    bool AcceptCustomizer(const PropertyTable& table, int32_t sender);
    // Whether the sender may fire that gun: one of his account's loadouts, picked up, or given by the mode.
    bool MayFire(int32_t sender, int gunId) const;
    LoadoutAccess AccessOf(int32_t sender) const;
    // The gun of that id, or the fastest of that type without one; -1 when neither exists.
    int GunFor(int gunId, GunType type) const;
    void NoteShot(int32_t sender, int gunId);
    bool Fail(Fault fault, int32_t sender, std::string_view detail);
    double Now() const;

    const Clock& _clock;
    zv_GameData _data;
    std::map<std::tuple<int32_t, int32_t, int>, Gun> _guns;
    std::map<std::pair<int32_t, int>, double> _lastShot;
    std::set<std::string> _takenPickUps;
    std::map<int32_t, std::set<int>> _pickedUp;
    // The attachment line that each player last sent for each gun.
    std::map<std::pair<int32_t, int>, AttachmentIds> _lines;
    struct LoadoutRules {
        zv_CustomizerData Customizer;
        zv_ClassManager Classes;
        zv_EmblemsDataBase Badges;
        zv_EconomyCatalogue Catalogue;
    };
    std::unique_ptr<LoadoutRules> _rules;
    std::set<std::pair<int32_t, Fault>> _logged;
    std::map<Fault, int> _dropped;
};

}  // namespace pelmix::shooter
