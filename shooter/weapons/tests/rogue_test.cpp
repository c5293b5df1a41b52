#include "shooter/weapons/server_checks.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;
using Fault = zv_ServerWeaponChecks::Fault;
constexpr uint8_t PickUpCode = 113;
constexpr int32_t Rifle = 0, Knife = 5;

PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

// A server that checks shots as the real one does, a host, a rogue and his victim.
class RogueShots : public ShooterSessionTest {
protected:
    RogueShots() : host(Creator()), rogue(Joiner("Rogue")), victim(Joiner("Victim")) {
        checks.Broadcast = [this](uint8_t code, const PropertyTable& table) {
            Server.Transport.SendEvent(code, table);
        };
        checks.InstallChecks(Server.Checks);
        for (ShooterProbe* probe : {&rogue, &victim}) {
            probe->Session().Network.AddCallback(PickUpCode, [this, probe](const PropertyTable& table) {
                if (table.ReadTrue(DecidedPickUpKey)) pickUps[probe].push_back(table);
            });
        }
    }
    int FiresFromRogue() const {
        int fires = 0;
        for (const auto& arrival : victim.Recent()) {
            fires += arrival.Code == EventCode::PlayerRpcEvent && arrival.Sender == rogue.Actor() &&
                     arrival.Table.ReadInt32("cmd", -1) == 0;
        }
        return fires;
    }

    zv_ServerWeaponChecks checks{Clock, ReadGameData(PELMIX_SHOOTER_CONTENT)};
    ShooterProbe& host;
    ShooterProbe& rogue;
    ShooterProbe& victim;
    // The gun pick-ups that reached each, as the pick-up manager hears them.
    std::map<ShooterProbe*, std::vector<PropertyTable>> pickUps;
};

TEST_F(RogueShots, OnlyTheRateIsRelayedAndForgedDamageDropsAndForgedPickUpsChangeNothing) {
    for (auto& probe : Probes) probe->ClearRecent();
    // Ten times the rifle's rate for a second.
    const auto burstStart = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        rogue.SendFire(Rifle, 1);
        Settle(10ms);
    }
    // The rifle's rate over the time the burst took (a slow machine stretches it), with three bunched and slack.
    const double burst = std::chrono::duration<double>(std::chrono::steady_clock::now() - burstStart).count();
    const int mostAllowed = 3 + static_cast<int>(burst / (0.1 * 0.8)) + 1;
    // Damage beyond the rifle's, and a knife's without a swing, to everybody and aimed at the victim alone.
    rogue.SendDamage(victim.ViewId(), 999, Rifle, 0);
    rogue.SendDamage(victim.ViewId(), 50, Knife, 0);
    rogue.SendDamage(victim.ViewId(), 999, Rifle, 0, victim.Actor());
    rogue.SendDamage(victim.ViewId(), 50, Knife, 0, victim.Actor());
    // Drops of a gun that are not his or not whole.
    auto drop = [&](std::vector<int32_t> info) {
        rogue.SendEvent(PickUpCode, Table({{"type", int32_t{1}},
                                           {"name", std::string("Rogue7")},
                                           {"gunID", Rifle},
                                           {"info", std::move(info)},
                                           {"destroy", false},
                                           {"origin", Vector3{0, 1, 0}},
                                           {"dir", Vector3{0, 0, 1}}}));
    };
    drop({1});
    drop({3, 30, victim.ViewId()});
    // One pick-up taken twice, after the least interval between two of his pick-ups.
    Settle(250ms);
    const PropertyTable take = Table({{"type", int32_t{0}},
                                      {"name", std::string("RiflePickUp")},
                                      {"gunID", Rifle},
                                      {"bullets", int32_t{30}},
                                      {"clips", int32_t{3}},
                                      {"actorID", victim.Actor()}});
    rogue.SendEvent(PickUpCode, take);
    Settle(100ms);
    victim.SendEvent(PickUpCode, take);
    // Attachments for 10,000 views nobody has, with lines of nearly 64 KB, the longest text the wire carries.
    const std::string line(0xFFFE, 'x');
    for (int i = 0; i < 10000; ++i) {
        rogue.SendEvent(EventCode::PlayerRpcEvent, Table({{"viewId", 700000 + i},
                                                          {"cmd", int32_t{5}},
                                                          {"gunId", Rifle},
                                                          {"line", i % 100 == 0 ? line : std::string(2048, 'y')}}));
    }
    Settle(1s);

    EXPECT_GE(FiresFromRogue(), 10);
    EXPECT_LE(FiresFromRogue(), std::min(mostAllowed, 99));
    EXPECT_EQ(victim.CountFrom(EventCode::HealthEvent, rogue.Actor()), 0);
    ASSERT_EQ(pickUps[&victim].size(), 1u) << "only the server's answer to the first taker";
    EXPECT_EQ(pickUps[&victim][0].ReadInt32("actorID", 0), rogue.Actor());
    EXPECT_EQ(pickUps[&rogue].size(), 1u) << "the taker acts on the server's word too";
    for (auto& probe : Probes) {
        EXPECT_LE(probe->Session().Transport.PendingCustomizerActionCount(),
                  zv_LiteNetTransport::MaxPendingCustomizerActions);
    }
    // Badly formed drops and long lines the relay's own table already refuses; these reach the weapons' checks.
    for (Fault fault : {Fault::FireRate, Fault::Damage, Fault::DamageWithoutShot, Fault::PickUpTaken}) {
        EXPECT_GT(checks.Dropped(fault), 0) << int(fault);
    }
    // And play goes on: once the server has taken the flood, whose bytes emptied his allowance, and a fifth of a
    // second has refilled it, an honest hit after a shot reaches the victim. A loaded machine takes seconds over the
    // flood: a shot sent while it still arrives is dropped with it.
    EXPECT_TRUE(Until([&] { return rogue.Session().Transport.ServerBacklog() == 0; }, 60s));
    Settle(200ms);
    rogue.SendFire(Rifle, 1);
    rogue.SendDamage(victim.ViewId(), 24 * 5, Rifle, 0);
    EXPECT_TRUE(Until([&] { return victim.CountFrom(EventCode::HealthEvent, rogue.Actor()) == 1; }));
    EXPECT_TRUE(rogue.Session().Transport.IsClientConnected());
}

}  // namespace
}  // namespace pelmix::shooter
