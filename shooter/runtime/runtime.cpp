// The registry of views, view ids, spawning and destroying, the spawn resends and the match-end messages.
#include "shooter/runtime/runtime.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/input.h"
#include "shooter/engine/navigation.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/runtime/spawn_helper.h"

namespace pelmix::shooter {

zv_LiteNetRuntime::zv_LiteNetRuntime(World& world) : _world(world) {}

zv_LiteNetRuntime::~zv_LiteNetRuntime() = default;

// Keeps a plain pointer, so the session has to outlive its use here. Until this call the queries
// answer as if offline: `IsActive` is false and `LocalActorNumber` is 1.
void zv_LiteNetRuntime::Attach(zv_ShooterSession& session) {
    _session = &session;
}

// The pointer is stored before anything else, so a restored spawn that comes back through
// `SpawnLocalPlayer` reaches the new match and not `_noMatch`. A null match just clears it and
// ends here.
void zv_LiteNetRuntime::SetMatch(IShooterMatch* match) {
    _match = match;
    if (!match || !_session || _session->Transport.IsServer()) return;
    // A client coming back into a running match spawns its player once the match scene's manager is there.
    auto& lobby = _session->Lobby;
    // A player who has joined or already has an object is left alone, which keeps a second
    // `SetMatch` from giving him a second body.
    if (lobby.IsRestoringReconnectSession() && lobby.IsMatchStarted() && !match->Joined() && !match->LocalPlayer()) {
        lobby.SpawnRestoredLocalPlayer();
    }
}

// True implies that `_session` is set. `RequestAuthoritativeMatchEnd` and `BroadcastMatchEnd` rely
// on that and use the session without testing it again.
bool zv_LiteNetRuntime::IsActive() const {
    return _session && _session->Transport.IsSessionActive();
}

bool zv_LiteNetRuntime::IsDedicatedServer() const {
    return _session && _session->Settings.DedicatedServer;
}

bool zv_LiteNetRuntime::IsMasterClient() const {
    return _session && _session->Network.IsMasterClient();
}

// Numbers below 1 are raised to 1, so the view ids derived from the result stay positive and
// `RegisterView` accepts them.
int32_t zv_LiteNetRuntime::LocalActorNumber() const {
    return _session ? std::max(1, _session->RoomState.LocalActorNumber()) : 1;
}

// The sources are tried in order: the server's display name on a dedicated server, the fallback
// without a session, the room's name once joined, then the name that the network layer holds. An
// empty room name falls through to the last one.
std::string zv_LiteNetRuntime::LocalNickName() const {
    if (IsDedicatedServer()) return ServerDisplayName();
    if (!_session) return std::string(FallbackNickName);
    // The name that the server gave this player in the room, which may differ from the one he asked for.
    if (const PlayerPtr& local = _session->RoomState.LocalPlayer(); local && _session->Lobby.HasJoinedLobbyRoom()) {
        if (!local->NickName.empty()) return local->NickName;
    }
    return _session->Network.NickName();
}

std::string zv_LiteNetRuntime::ServerDisplayName() const {
    // `IsDedicatedServer` has already proved that there is a session, so it can be used directly.
    // Other sides read the name from the configuration asset, or take the built-in fallback when
    // there is no such asset.
    if (IsDedicatedServer()) return _session->Settings.ServerDisplayName;
    const JsonValue* asset = _world.Service<Resources>().Json(std::string(zv_DedicatedServerConfig::AssetName));
    if (!asset) return std::string(zv_DedicatedServerConfig::FallbackDisplayName);
    return zv_DedicatedServerConfig::FromJson(*asset).serverDisplayName;
}

bool zv_LiteNetRuntime::IsDedicatedSimulationName(std::string_view nickName) const {
    return zv_DedicatedServerConfig::IsDedicatedSimulationName(nickName, ServerDisplayName());
}

// Views.

int32_t zv_LiteNetRuntime::AllocateViewId() {
    const int32_t actor = LocalActorNumber();
    // Each actor number has its own range of ids, so the counter starts again when the local
    // number changes. Actor 3, for example, gets 3 * ViewIdsPerActor + 1000 first and 3 *
    // ViewIdsPerActor + 1001 next.
    if (actor != _counterActor) {
        _counterActor = actor;
        _nextLocalViewId = FirstViewCounter;
    }
    return Keys::ViewIdsPerActor * actor + _nextLocalViewId++;
}

// An object that already has a view keeps that component and has it initialised again. Ids of 0 or
// less stay out of the registry, so `FindView` does not find them. A later object with the same id
// takes over the entry.
zv_LiteNetView& zv_LiteNetRuntime::RegisterView(GameObject& object, int32_t viewId, int32_t ownerActor,
                                                const std::string& ownerName, const std::string& templateName) {
    auto* view = object.GetComponent<zv_LiteNetView>();
    if (!view) view = &object.AddComponent<zv_LiteNetView>();
    view->Initialize(ownerName, viewId, ownerActor, templateName);
    if (viewId > 0) _views[viewId] = view;
    return *view;
}

void zv_LiteNetRuntime::UnregisterView(const zv_LiteNetView& view) {
    const auto found = _views.find(view.ViewID);
    // The pointer is compared as well as the id: if another view has since taken the id, its entry
    // must survive the old view's removal.
    if (found != _views.end() && found->second == &view) _views.erase(found);
}

zv_LiteNetView* zv_LiteNetRuntime::FindView(int32_t viewId) const {
    const auto found = _views.find(viewId);
    return found == _views.end() ? nullptr : found->second;
}

zv_LiteNetView* zv_LiteNetRuntime::FindPlayerViewByOwner(int32_t ownerActor) const {
    // Actor numbers below 2 find nothing, even if a view carries such an owner.
    if (ownerActor < 2) return nullptr;
    // The map is ordered by id, so an owner with several player views yields the one with the
    // lowest id.
    for (const auto& [id, view] : _views) {
        if (view->OwnerActorNumber == ownerActor && view->Kind == NetObjectKind::Player) return view;
    }
    return nullptr;
}

// Returns a copy of the pointers, so callers can destroy objects and unregister views while they
// walk the list without invalidating their iteration.
std::vector<zv_LiteNetView*> zv_LiteNetRuntime::Views() const {
    std::vector<zv_LiteNetView*> views;
    for (const auto& [id, view] : _views) views.push_back(view);
    return views;
}

// Forgets the views without destroying their objects. It also drops the stored spawn, so
// `ResyncLocalSpawnToActor` sends nothing until the local player spawns again, and the next id
// starts from the first counter again.
void zv_LiteNetRuntime::ClearAllViews() {
    _views.clear();
    _lastLocalSpawnData.reset();
    _nextLocalViewId = FirstViewCounter;
}

// Destroys on this side alone: no destroy event goes out, unlike with `Destroy`.
void zv_LiteNetRuntime::DestroyAllViewObjects() {
    for (zv_LiteNetView* view : Views()) _world.Destroy(view->Object());
    ClearAllViews();
}

void zv_LiteNetRuntime::DestroyRemoteViewsForActorExcept(int32_t ownerActor, int32_t exceptViewId) {
    if (ownerActor < 2) return;
    // The matches are gathered first because `UnregisterView` erases from the map that the loop is
    // walking.
    std::vector<zv_LiteNetView*> doomed;
    for (const auto& [id, view] : _views) {
        if (view->OwnerActorNumber != ownerActor || view->IsMine()) continue;
        // A negative `exceptViewId` means no exception, which is how `DestroyRemoteViewsForActor`
        // removes them all.
        if (exceptViewId >= 0 && id == exceptViewId) continue;
        doomed.push_back(view);
    }
    for (zv_LiteNetView* view : doomed) {
        UnregisterView(*view);
        _world.Destroy(view->Object());
    }
}

void zv_LiteNetRuntime::Destroy(GameObject* object) {
    if (!object) return;
    // The id is copied into the table and the view unregistered while the object still exists. An
    // object without a view, or a runtime without a session, goes without an event.
    if (auto* view = object->GetComponent<zv_LiteNetView>(); view && _session) {
        PropertyTable table;
        table.Set("viewId", view->ViewID);
        UnregisterView(*view);
        _session->Transport.SendEvent(EventCode::DestroyEvent, table, Delivery::Reliable);
    }
    _world.Destroy(*object);
}

GameObject& zv_LiteNetRuntime::StagingRoot() {
    // Made on first use and kept for later calls. It is switched off before any caller gets it.
    if (!_staging) {
        _staging = &_world.CreateObject("LiteNetSpawnStaging");
        _staging->SetActive(false);
        _world.MoveToScene(*_staging, 0);
    }
    return *_staging;
}

// Spawning.

bool zv_LiteNetRuntime::HasTemplate(const std::string& name) const {
    // The name check comes first, so a name that fails it is not made into a resource path.
    return IsPlainTemplateName(name) && _world.Service<Resources>().Json("templates/" + name) != nullptr;
}

int32_t zv_LiteNetRuntime::ResolveSpawnOperatorId(Team /*team*/) const {
    // The operator selection of the loadout is not there yet: every spawn is of its template alone.
    return -1;
}

std::string zv_LiteNetRuntime::ResolveSpawnTemplateName(const PropertyTable& table) const {
    // Bots keep the template named in the payload. For the rest, a missing operator id reads as
    // -1, and the operator's template wins only if it exists on this side.
    if (OperatorTemplate && table.ReadInt32("bot", 0) == 0) {
        if (const auto named = OperatorTemplate(table.ReadInt32("operatorId", -1)); named && HasTemplate(*named)) {
            return *named;
        }
    }
    return table.ReadString(TemplateKey);
}

// Resolves the template, makes and grounds the object, registers its view, runs the set-up for its
// role, then announces it. A missing template returns null before a view id is used up or anything
// is sent.
GameObject* zv_LiteNetRuntime::Instantiate(const std::string& askedTemplate, Vec3 position, Quat rotation, Team team,
                                           std::vector<PropertyValue> data, bool networkedProp) {
    std::string templateName = askedTemplate;
    std::optional<int32_t> operatorId;
    // A bot is recognised by the shape of `data`: more than one entry with a string in front, as
    // in [name, team]. This is tested here because an operator's template must not replace that of
    // a bot.
    const bool spawnsBot = data.size() > 1 && std::holds_alternative<std::string>(data.front());
    if (SpawnOperator && !networkedProp && !spawnsBot) {
        if (auto chosen = SpawnOperator(team); chosen && HasTemplate(chosen->second)) {
            operatorId = chosen->first;
            templateName = std::move(chosen->second);
        }
    }
    if (!HasTemplate(templateName)) {
        Log::Error("[LiteNetRuntime] Cannot spawn '{}': there is no such template.", templateName);
        return nullptr;
    }
    // From here on `data` has at least one entry, so the later `front()` calls are valid. The
    // default is a single number, which the bot test below does not match.
    if (data.empty()) data.emplace_back(static_cast<int32_t>(team));
    const bool isBot = data.size() > 1 && std::holds_alternative<std::string>(data.front());
    const int32_t viewId = AllocateViewId();
    // The first snap has no object to pass. Once the object exists, the position is snapped again
    // with the object itself given to the helper, and that second result is the one announced.
    GameObject* object = shooter::Instantiate(
        _world, templateName, zv_LiteNetSpawnHelper::SnapSpawnToGround(_world, nullptr, position), rotation);
    const Vec3 placed = zv_LiteNetSpawnHelper::SnapSpawnToGround(_world, object, object->Position());
    object->SetPosition(placed);
    // A string in front of `data` names the object. Otherwise it carries the local player's name.
    const auto* name = std::get_if<std::string>(&data.front());
    const std::string displayName = name ? *name : LocalNickName();
    zv_LiteNetView& view = RegisterView(*object, viewId, LocalActorNumber(), displayName, templateName);
    // Kind, team and data are filled in before the spawn helpers below receive the object, so its
    // view is complete during their set-up.
    view.Kind = isBot ? NetObjectKind::Bot : networkedProp ? NetObjectKind::Prop : NetObjectKind::Player;
    view.SpawnTeam = static_cast<int32_t>(team);
    if (team != Team::None) view.InstantiationData = data;
    if (isBot) {
        zv_LiteNetSpawnHelper::CompleteBotSpawn(*this, *object);
    } else {
        zv_LiteNetSpawnHelper::CompleteLocalSpawn(*this, *object);
    }
    // The payload is built after the set-up and takes the object's pose at that moment. The pose
    // entries are then overwritten with the grounded position and the rotation asked for, so a
    // move made during set-up does not change what peers are told.
    PropertyTable payload = BuildSpawnPayload(templateName, viewId, LocalActorNumber(), displayName,
                                              static_cast<int32_t>(team), isBot, *object);
    payload.Set("prop", int32_t{networkedProp ? 1 : 0});
    // Replaces the -1 that `BuildSpawnPayload` wrote. Without a chosen operator the -1 stays.
    if (operatorId) payload.Set("operatorId", *operatorId);
    payload.Set("px", placed.x);
    payload.Set("py", placed.y);
    payload.Set("pz", placed.z);
    payload.Set("rx", rotation.x);
    payload.Set("ry", rotation.y);
    payload.Set("rz", rotation.z);
    payload.Set("rw", rotation.w);
    const bool isPlayer = view.Kind == NetObjectKind::Player;
    // Kept for `ResyncLocalSpawnToActor`, even without a session. Bots and props must not
    // overwrite it, since that method resends it as the local player.
    if (isPlayer) _lastLocalSpawnData = payload;
    if (_session) {
        _session->Transport.SendEvent(EventCode::SpawnEvent, payload, Delivery::Reliable);
        // This follows the player's own spawn event, so the server is told of the player before it
        // is asked for the world. A listen host skips it, being the server itself.
        if (isPlayer && !_session->Transport.IsServer()) {
            // The others that waited for this player come now, and the server sends the world it has.
            _session->Transport.FlushPendingRemoteSpawns();
            _session->Lobby.RequestWorldSpawnResync();
        }
    }
    return object;
}

// Used for first spawns and for resends. The pose is read from the object at the time of the call,
// so a resend shows where the body is now and not where it first appeared.
PropertyTable zv_LiteNetRuntime::BuildSpawnPayload(const std::string& templateName, int32_t viewId, int32_t ownerActor,
                                                   const std::string& displayName, int32_t team, bool isBot,
                                                   const GameObject& object) const {
    PropertyTable payload;
    payload.Set(std::string(TemplateKey), templateName);
    payload.Set("viewId", viewId);
    payload.Set("actor", ownerActor);
    payload.Set("name", displayName);
    payload.Set("team", team);
    payload.Set("operatorId", ResolveSpawnOperatorId(static_cast<Team>(team)));
    // Written as 0 or 1, because `ResolveSpawnTemplateName` reads it back as an integer.
    payload.Set("bot", int32_t{isBot ? 1 : 0});
    const Vec3 position = object.Position();
    const Quat rotation = object.Rotation();
    payload.Set("px", position.x);
    payload.Set("py", position.y);
    payload.Set("pz", position.z);
    payload.Set("rx", rotation.x);
    payload.Set("ry", rotation.y);
    payload.Set("rz", rotation.z);
    payload.Set("rw", rotation.w);
    return payload;
}

void zv_LiteNetRuntime::ResyncLocalSpawnToActor(int32_t targetActor) {
    // Without a stored spawn there is nothing to repeat: the local player has not spawned since
    // the views were last cleared.
    if (targetActor < 2 || !_session || !_match || !_lastLocalSpawnData) return;
    GameObject* player = _match->LocalPlayer();
    const auto* view = player ? player->GetComponent<zv_LiteNetView>() : nullptr;
    if (!view) return;
    // Starting from the stored payload keeps the name, team and chosen operator. The view id,
    // actor and pose are refreshed: a player who spawned at x = 0 and now stands at x = 12 is
    // announced at 12.
    PropertyTable payload = *_lastLocalSpawnData;
    payload.Set("viewId", view->ViewID);
    payload.Set("actor", LocalActorNumber());
    const Vec3 position = player->Position();
    const Quat rotation = player->Rotation();
    payload.Set("px", position.x);
    payload.Set("py", position.y);
    payload.Set("pz", position.z);
    payload.Set("rx", rotation.x);
    payload.Set("ry", rotation.y);
    payload.Set("rz", rotation.z);
    payload.Set("rw", rotation.w);
    _session->Transport.SendEventToActor(EventCode::SpawnEvent, payload, targetActor, Delivery::Reliable);
    // The newcomer hears this player's fitted guns too.
    if (auto* networked = player->GetComponent<INetworkedPlayer>()) networked->OnNewPlayerEnter();
}

// Runs on an active server while a match is on, for actors from 2 up. It sends one spawn for each
// live bot and each other player to that actor alone, then the bots' data.
void zv_LiteNetRuntime::ResyncWorldSpawnsToActor(int32_t targetActor) {
    if (!_session || !_session->Transport.IsServer() || !IsActive() || !_session->Lobby.IsMatchStarted() ||
        targetActor < 2) {
        return;
    }
    int bots = 0;
    int players = 0;
    for (zv_LiteNetView* view : Views()) {
        GameObject& object = view->Object();
        // A body that is already being destroyed is left out, so the actor does not get a copy of
        // something that is about to go.
        if (view->ViewID <= 0 || object.IsBeingDestroyed()) continue;
        if (view->Kind == NetObjectKind::Bot) {
            // Without a template name the receiver could not tell what to build.
            if (view->ResourceName.empty()) continue;
            const auto* bot = object.GetComponent<INetworkedBot>();
            // The bot component's current name and team are preferred to those recorded at the
            // spawn. An empty name falls back to the view's owner name.
            const std::string name = bot && !bot->BotName().empty() ? bot->BotName() : view->OwnerName;
            const int32_t team = bot ? static_cast<int32_t>(bot->BotTeam()) : view->SpawnTeam;
            _session->Transport.SendEventToActor(
                EventCode::SpawnEvent,
                BuildSpawnPayload(view->ResourceName, view->ViewID, view->OwnerActorNumber, name, team, true, object),
                targetActor, Delivery::Reliable);
            ++bots;
        } else if (view->Kind == NetObjectKind::Player && view->OwnerActorNumber != targetActor) {
            int32_t team = view->SpawnTeam;
            if (const auto* player = object.GetComponent<INetworkedPlayer>()) {
                const Team remote = player->RemoteTeam();
                // The replicated team comes first and the player settings' team stands in while it
                // is None. The spawn team is used just for bodies without a player component.
                team = static_cast<int32_t>(remote != Team::None ? remote : player->PlayerTeam());
            }
            // A player view that recorded no template is sent as the standard player.
            const std::string resource = view->ResourceName.empty() ? std::string(PlayerTemplate) : view->ResourceName;
            _session->Transport.SendEventToActor(
                EventCode::SpawnEvent,
                BuildSpawnPayload(resource, view->ViewID, view->OwnerActorNumber, view->OwnerName, team, false, object),
                targetActor, Delivery::Reliable);
            ++players;
        }
    }
    // Sent after the spawns above, since the data refers to bots that the actor has just been told
    // to create.
    Bots().SyncBotsDataToActor(targetActor);
    Log::Info("[LiteNetLobby] Resynced world spawns to actor {} (bots={}, players={}).", targetActor, bots, players);
}

// Goes through `Destroy`, so the peers hear of each removal. The actor's bots and props stay, as
// the kind is tested too. `Destroy` erases registry entries, which the copied list from `Views`
// allows.
void zv_LiteNetRuntime::DestroyDisconnectedPlayerBody(int32_t actor) {
    for (zv_LiteNetView* view : Views()) {
        if (view->ViewID > 0 && view->OwnerActorNumber == actor && view->Kind == NetObjectKind::Player) {
            Destroy(&view->Object());
        }
    }
}

void zv_LiteNetRuntime::PrepareActorRestore(int32_t /*actor*/) {
    // The local player goes first through `Destroy`, which announces it and takes its view out of
    // the registry, so the sweep below does not meet it again. The match then drops its pointer,
    // which would otherwise point at a destroyed object. The remaining bodies go without events.
    if (_match && _match->LocalPlayer()) {
        Destroy(_match->LocalPlayer());
        _match->ForgetLocalPlayer();
    }
    DestroyAllViewObjects();
}

void zv_LiteNetRuntime::RequestAuthoritativeMatchEnd() {
    // The master has no need to ask, since it ends the round itself through `BroadcastMatchEnd`.
    if (!IsActive() || IsMasterClient()) return;
    _session->Transport.SendEvent(EventCode::MatchGoalRequestEvent, PropertyTable(), Delivery::Reliable);
}

void zv_LiteNetRuntime::BroadcastMatchEnd(RoundFinishCause cause) {
    if (!IsActive() || !IsMasterClient()) return;
    const auto& room = _session->RoomState.CurrentRoom();
    PropertyTable table;
    table.Set("cause", static_cast<int32_t>(cause));
    // The scores come from the room's properties, and a missing room or score counts as 0. A round
    // that ran out of time at 12 to 9 goes out as cause 0, team1 12, team2 9.
    table.Set("team1", room ? room->CustomProperties->ReadInt32(Keys::Team1Score, 0) : 0);
    table.Set("team2", room ? room->CustomProperties->ReadInt32(Keys::Team2Score, 0) : 0);
    _session->Transport.SendEvent(EventCode::MatchEndEvent, table, Delivery::Reliable);
}

// Scenes and the client's return.

void zv_LiteNetRuntime::LoadScene(const std::string& sceneName, std::function<void(bool loaded)> done) {
    // The levels' road: the game data's scene loader when it names one.
    Level* level = zv_UtilityHelper::LoadLevel(_world, sceneName);
    if (level && _world.IsServer()) {
        // A server's world keeps no drawn parts; nobody listens to it either.
        for (GameObject* root : _world.Roots()) {
            // The `true` argument extends the search to inactive children, whose listeners could
            // otherwise come on later.
            for (auto* listener : root->GetComponentsInChildren<SoundListener>(true)) listener->SetEnabled(false);
        }
        Log::Info("[DedicatedServer] Simulation scene loaded. Rendering and audio disabled (headless simulation).");
    }
    // The bots walk wherever the match's authority runs: a dedicated server or a listen host, whose world is a
    // client's that serves.
    const bool serves = _world.Kind() != Role::Client || (_session && _session->Transport.IsServer());
    // The navigation is built before the hooks and `done` run, so code that starts bots from
    // either finds it ready. A level without solids gives nothing to build from.
    if (level && serves && !level->Solids.empty()) _world.Service<Navigation>().Build(*level);
    // The hooks run in the order they were added and before `done`. A failed load skips them and
    // still reports false to `done`.
    if (level) {
        for (const auto& hook : SceneLoaded) hook(sceneName);
    }
    done(level != nullptr);
}

void zv_LiteNetRuntime::OnReturnedToLobby() {
    const std::string mainMenu = GameDataOf(_world).MainMenuScene;
    const std::string active = ActiveSceneName();
    // Nothing to leave when no scene is loaded or the main menu is already the active one, so
    // repeated calls do not reload it.
    if (active.empty() || active == mainMenu) return;
    // The registry holds plain pointers, so it is emptied before the scene that its objects belong
    // to is replaced.
    ClearAllViews();
    LoadScene(mainMenu, [mainMenu](bool loaded) {
        if (!loaded) Log::Error("[LiteNetRuntime] The main menu's scene '{}' did not load.", mainMenu);
    });
}

// Empty when no level is loaded, which `OnReturnedToLobby` treats as nothing to leave.
std::string zv_LiteNetRuntime::ActiveSceneName() const {
    const Level* level = CurrentLevel(_world);
    return level ? level->SceneName : std::string();
}

bool zv_LiteNetRuntime::LevelLeavesClear(const Vector3& from, const Vector3& to) const {
    // Only the level's own solids stand between two players: bodies, vehicles and props do not hide one.
    RaycastHit hit;
    const CastOptions options{.Mask = GameDataOf(_world).TagsAndLayerSettings().EnvironmentOnly};
    // `Linecast` reports whether something was struck, so the negation means a clear line. The
    // details in `hit` are not used.
    return !_world.Physics().Linecast({from.x, from.y, from.z}, {to.x, to.y, to.z}, hit, options);
}

void zv_LiteNetRuntime::ApplyRestoredMatchState(int32_t team1, int32_t team2, std::optional<float> remaining) {
    // Outside a match scene both calls land on the default match and do nothing. An absent
    // `remaining` is passed on as it is, which tells the clock to read the room instead.
    Match().ShowScores(team1, team2);
    Match().ApplyReconnectMatchTime(remaining);
}

std::string zv_LiteNetRuntime::ReconnectKey(std::string_view key) const {
    // The identity turns the key into one for its player. Without a session the bare key is used,
    // so an endpoint saved before `Attach` may not be found after it.
    return _session ? _session->Identity.GetPlayerPrefsKey(std::string(key)) : std::string(key);
}

void zv_LiteNetRuntime::SaveReconnectEndpoint(const std::optional<ReconnectEndpoint>& endpoint) {
    Preferences& preferences = PreferencesOf(_world);
    // An endpoint writes all four entries and none removes all four, so no old address or token
    // stays behind. Both branches end in one `Save`.
    if (endpoint) {
        preferences.SetInt(ReconnectKey("reconnectActive"), 1);
        preferences.SetString(ReconnectKey("reconnectServer"), endpoint->Address);
        preferences.SetInt(ReconnectKey("reconnectPort"), endpoint->Port);
        preferences.SetString(ReconnectKey("reconnectToken"), endpoint->Token);
    } else {
        for (const char* key : {"reconnectActive", "reconnectServer", "reconnectPort", "reconnectToken"}) {
            preferences.Remove(ReconnectKey(key));
        }
    }
    preferences.Save();
}

std::optional<ReconnectEndpoint> zv_LiteNetRuntime::SavedReconnectEndpoint() const {
    const Preferences& preferences = PreferencesOf(_world);
    // The flag decides alone: a missing flag reads as 0 and yields no endpoint, whatever the other
    // entries hold.
    if (preferences.GetInt(ReconnectKey("reconnectActive"), 0) != 1) return std::nullopt;
    const int port = preferences.GetInt(ReconnectKey("reconnectPort"), 0);
    // The port is clamped before it is narrowed to 16 bits: a stored 70000 becomes 65535, where a
    // bare cast would wrap it to 4464. A missing port reads as 0.
    return ReconnectEndpoint{preferences.GetString(ReconnectKey("reconnectServer")),
                             static_cast<uint16_t>(std::clamp(port, 0, 65535)),
                             preferences.GetString(ReconnectKey("reconnectToken"))};
}

}  // namespace pelmix::shooter
