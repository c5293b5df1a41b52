/*
 * Resets the world's collector, points its clock, fetch and show functions at the given sources,
 * and lets the hub's local-player events call it. The same collector then goes into the HUD's
 * summary slot, where the match clock finds it as an `IZORVResumeScreen`. The subscriptions and
 * the registration hang on the one returned handle, and its release undoes both.
 */
#include "shooter/loadout/tessivar_hooks.h"

#include <vector>

#include "shooter/core/event_hub.h"

namespace pelmix::shooter {

std::shared_ptr<void> InstallTessivar(World& world, TessivarSources sources) {
    auto& hub = world.Service<zv_EventHandler>();
    auto& collector = world.Service<zv_Tessivar>();
    // A world that plays one match after another collects each anew.
    collector.stats.clear();
    collector.firstSpawn = true;
    collector.killStreak = collector.highestStreak = 0;
    // Shared, because the lambdas below outlive this call and read the same sources.
    const auto shared = std::make_shared<TessivarSources>(std::move(sources));
    const auto read = [](const std::function<int()>& source) { return source ? source() : 0; };
    collector.MatchSeconds = [shared, read] { return read(shared->MatchSeconds); };
    collector.OnFetch = [shared] {
        if (shared->Fetch) shared->Fetch();
    };
    collector.OnShow = [shared] {
        if (shared->Show) shared->Show();
    };
    auto tokens = std::make_shared<std::vector<std::shared_ptr<void>>>();
    tokens->push_back(hub.onLocalKill.Add([&collector, shared](const KillInfo& kill) {
        collector.OnLocalKill(kill.Killer, shared->LocalNick ? shared->LocalNick() : std::string(), kill.KillMethod,
                              kill.Killed, kill.byHeadShot);
    }));
    tokens->push_back(hub.onLocalPlayerDeath.Add([&collector] { collector.OnLocalDeath(); }));
    tokens->push_back(hub.onLocalPlayerFire.Add([&collector](int) { collector.OnLocalFire(); }));
    tokens->push_back(hub.onLocalPlayerHitEnemy.Add([&collector](const ZORVHitData&) { collector.OnLocalHit(); }));
    tokens->push_back(hub.onLocalPlayerSpawn.Add(
        [&collector, shared, read] { collector.OnLocalSpawn(read(shared->MatchSeconds), read(shared->TotalScore)); }));
    // The collector stands as the summary, without owning it: the world does.
    auto& slot = world.Service<zv_HudInstance<IZORVResumeScreen>>();
    // An aliasing pointer with an empty owner has no reference count, so resetting the slot cannot
    // destroy the collector.
    slot.Widget = std::shared_ptr<IZORVResumeScreen>(std::shared_ptr<void>(), &collector);
    struct Registered {
        zv_HudInstance<IZORVResumeScreen>& Slot;
        zv_Tessivar& Collector;
        ~Registered() {
            // A summary that something else has put in the slot since then stays there.
            if (Slot.Widget.get() == &Collector) Slot.Widget.reset();
            // The functions keep `shared` alive, and with it whatever the sources captured, until
            // they are emptied here.
            Collector.MatchSeconds = nullptr;
            Collector.OnFetch = Collector.OnShow = nullptr;
        }
    };
    tokens->push_back(std::make_shared<Registered>(slot, collector));
    return tokens;
}

}  // namespace pelmix::shooter
