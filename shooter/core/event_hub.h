// The match's in-process news: kills, deaths, spawns, damage, weapon changes, pick-ups, round and match ends, settings
// and coin changes. Nothing here crosses the network; each world has its own hub.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shooter/core/records.h"

namespace pelmix::shooter {

// Listeners in the order they came. A listener that leaves, or is added, while the event is raised does not change
// who hears that raise, but one that left is not called.
template <class... Arguments>
class HubEvent {
public:
    using Listener = std::function<void(Arguments...)>;
    // Names a listener so that it can leave.
    using Token = std::shared_ptr<Listener>;

    // The list shares ownership of the function, so dropping the token does not unsubscribe; the
    // caller must keep it for Remove. Adding the same function twice gives two tokens and two
    // calls per raise.
    Token Add(Listener listener) {
        auto token = std::make_shared<Listener>(std::move(listener));
        _listeners.push_back(token);
        return token;
    }
    // Compares tokens by pointer, so only that one registration leaves. A token already removed,
    // or a null one, matches nothing and changes nothing.
    void Remove(const Token& token) { std::erase(_listeners, token); }
    bool HasListeners() const { return !_listeners.empty(); }
    // Runs the listeners one after another on the caller's stack and returns when the last has
    // finished. A listener may raise the same event again; the inner raise then completes before
    // the outer one goes on.
    void Raise(Arguments... arguments) const {
        // The copy keeps the loop valid when a listener changes the list, and its shared pointers
        // keep a function alive while it removes itself.
        auto listeners = _listeners;
        for (const Token& listener : listeners) {
            // Looked up again in the live list before each call. With A, B and C listening, if A
            // removes B and adds D, this raise calls A and C; D is first called by the next one.
            if (std::ranges::find(_listeners, listener) != _listeners.end()) (*listener)(arguments...);
        }
    }

private:
    // The order here is the order of calls; erasing keeps it for those that remain.
    std::vector<Token> _listeners;
};

// Declarations are enough here because the hub only hands on references; a listener that reads the
// members needs the full type.
struct ZORVCoin;
struct zv_GunInfo;
struct ZORVLocalNotification;

// Dispatching is immediate, with no queue: when a method returns, its listeners have run. What
// they get by reference is only lent for the call, so a listener that wants it later must copy it.
struct zv_EventHandler {
    HubEvent<int> onPickUpHealth;
    HubEvent<Vec3, int> onAirKit;
    // Whether the ammunition was taken.
    std::function<bool(int bullets, int projectiles, int gunId)> onAmmoPickUp;
    HubEvent<const KillInfo&> onLocalKill;
    HubEvent<> onRoundEnd;
    HubEvent<> onMatchFinish;
    HubEvent<float> onPlayerLand;
    HubEvent<> onLocalPlayerDeath;
    HubEvent<const ZORVPlayer&> onRemotePlayerDeath;
    HubEvent<> onLocalPlayerSpawn;
    // Preset, then key, then influence; the two strings can be swapped without an error from the
    // compiler.
    HubEvent<const std::string&, const std::string&, float> onLocalPlayerShake;
    // The order is aberration, antialiasing, bloom, occlusion, blur. Five bools look alike to the
    // compiler, so raisers and listeners must keep to it.
    HubEvent<bool, bool, bool, bool, bool> onEffectChange;
    HubEvent<const GunPickUpData&> onPickUpGun;
    HubEvent<int> onChangeWeapon;
    HubEvent<const PlayerChangeData&> onRemoteActorChange;
    HubEvent<> onMatchStart;
    HubEvent<bool> onLocalAimChanged;
    HubEvent<> onGameSettingsChange;
    HubEvent<bool> onGamePause;
    HubEvent<const std::string&> onBotDeath;
    HubEvent<> onBotsInitializated;
    HubEvent<const std::string&, Team> onBotRemovedFromSlots;
    HubEvent<const std::string&, const std::string&, Team> onBotReplacedByPlayer;
    HubEvent<> onPlayerClassChanged;
    HubEvent<int> onLocalPlayerFire;
    HubEvent<const ZORVHitData&> onLocalPlayerHitEnemy;
    HubEvent<MatchState> onMatchStateChanged;
    HubEvent<RoomUILayers> onUIMaskChanged;
    HubEvent<const ZORVLocalNotification&> onLocalNotification;
    // The state left comes first, the state entered second.
    HubEvent<PlayerState, PlayerState> onLocalPlayerStateChanged;
    HubEvent<int> onLocalPlayerAmmoUpdate;
    HubEvent<int> onlocalPlayerReceiveDamage;
    HubEvent<const ZORVCoin&> onCoinUpdate;
    HubEvent<> onRoomPropertiesReset;

    void DispatchPickUpHealth(int health) { onPickUpHealth.Raise(health); }
    void DispatchDropEvent(Vec3 position, int type) { onAirKit.Raise(position, type); }
    // Ammunition has one handler instead of a list, because the caller needs a single answer. With
    // no handler set the answer is false: not taken.
    bool OnAmmo(int bullets, int projectiles, int gunId) {
        return onAmmoPickUp ? onAmmoPickUp(bullets, projectiles, gunId) : false;
    }
    void DispatchLocalKillEvent(const KillInfo& kill) { onLocalKill.Raise(kill); }
    void DispatchRoundEndEvent() { onRoundEnd.Raise(); }
    void DispatchMatchFinishEvent() { onMatchFinish.Raise(); }
    void DispatchPlayerLandEvent(float impact) { onPlayerLand.Raise(impact); }
    void DispatchPlayerLocalDeathEvent() { onLocalPlayerDeath.Raise(); }
    void DispatchRemotePlayerDeath(const ZORVPlayer& player) { onRemotePlayerDeath.Raise(player); }
    void DispatchPlayerLocalSpawnEvent() { onLocalPlayerSpawn.Raise(); }
    void DoPlayerCameraShake(const std::string& preset, const std::string& key, float influence) {
        onLocalPlayerShake.Raise(preset, key, influence);
    }
    void SetEffectChange(bool aberration, bool antialiasing, bool bloom, bool occlusion, bool blur) {
        onEffectChange.Raise(aberration, antialiasing, bloom, occlusion, blur);
    }
    // Raises onEffectChange alone; listeners of onLocalPlayerSpawn are reached through
    // DispatchPlayerLocalSpawnEvent.
    void PlayerLocalSpawnEvent(bool aberration, bool antialiasing, bool bloom, bool occlusion, bool blur) {
        SetEffectChange(aberration, antialiasing, bloom, occlusion, blur);
    }
    void PickUpGunEvent(const GunPickUpData& gun) { onPickUpGun.Raise(gun); }
    void ChangeWeaponEvent(int gunId) { onChangeWeapon.Raise(gunId); }
    void DispatchRemoteActorChange(const PlayerChangeData& change) { onRemoteActorChange.Raise(change); }
    void CallOnMatchStart() { onMatchStart.Raise(); }
    void DispatchLocalAimEvent(bool aiming) { onLocalAimChanged.Raise(aiming); }
    void DispatchGameSettingsChange() { onGameSettingsChange.Raise(); }
    void DispatchGamePauseEvent(bool paused) { onGamePause.Raise(paused); }
    void EventBotDeath(const std::string& bot) { onBotDeath.Raise(bot); }
    void DispatchBotRemovedFromSlots(const std::string& bot, Team team) { onBotRemovedFromSlots.Raise(bot, team); }
    void DispatchBotReplacedByPlayer(const std::string& bot, const std::string& player, Team team) {
        onBotReplacedByPlayer.Raise(bot, player, team);
    }
    // The class itself is not passed on.
    void DispatchPlayerClassChange(int) { onPlayerClassChanged.Raise(); }
    void DispatchLocalPlayerFire(int gunId) { onLocalPlayerFire.Raise(gunId); }
    void DispatchLocalPlayerHitEnemy(const ZORVHitData& hit) { onLocalPlayerHitEnemy.Raise(hit); }
    void DispatchMatchStateChange(MatchState state) { onMatchStateChanged.Raise(state); }
    void DispatchUIMaskChange(RoomUILayers layers) { onUIMaskChanged.Raise(layers); }
    void DispatchLocalPlayerStateChange(PlayerState from, PlayerState to) { onLocalPlayerStateChanged.Raise(from, to); }
    void DispatchLocalPlayerAmmoUpdate(int ammo) { onLocalPlayerAmmoUpdate.Raise(ammo); }
    void DispatchLocalPlayerReceiveDamage(int damage) { onlocalPlayerReceiveDamage.Raise(damage); }
    void DispatchCoinUpdate(const ZORVCoin& coin) { onCoinUpdate.Raise(coin); }
    void DispatchRoomPropertiesReset() { onRoomPropertiesReset.Raise(); }
};

// A notice for the HUD; making one tells the hub's listeners at once.
struct ZORVLocalNotification {
    std::string Message;
    ZORVLocalNotification(World& world, std::string message);
};

}  // namespace pelmix::shooter
