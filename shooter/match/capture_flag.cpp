/*
 * Runs the two team flags of a match, from touch to score, with the server as judge. Each late
 * frame moves carried flags along with their carriers and turns the local player's touches and
 * captures into requests, which change no flag by themselves. OnFlagRequest tests a request
 * against the server's own positions, applies it through ApplyStateChange and announces it; the
 * other peers receive that in OnFlagEvent and go through the same ApplyStateChange. Drops go
 * through ServerDrop, whose timer later brings an untouched flag home. Initialize has to build
 * both flags before the handlers run, which isActive stands for, and End takes back the callbacks
 * and timers that hold this object.
 */
#include "shooter/match/capture_flag.h"

#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/audio.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_rules.h"
#include "shooter/match/score_panels.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

using FlagState = zv_FlagPoint::FlagState;

// A client touches a flag when its player is this close: the flag's own trigger. The server allows the rest of the
// touch range for the time a pose takes to arrive.
constexpr float ClientTouchRange = 1.5f;
// A flag waits at its base this long after a drop unless the level says otherwise.
constexpr float DefaultReturnTime = 20;

// Guards the cast of a number from the network to FlagState. Readers that default a missing field
// to -1 get it refused here too. It relies on Dropped being the highest state, so a state added
// after it needs a new upper bound.
bool ValidState(int32_t state) {
    return state >= 0 && state <= static_cast<int32_t>(FlagState::Dropped);
}

// Any value but team 1's, a missing field included, gives team 2. The result is therefore one of
// the two teams and can go straight to GetFlag.
Team FlagTeamOf(const PropertyTable& table) {
    return table.ReadInt32("team", 0) == static_cast<int32_t>(Team::Team1) ? Team::Team1 : Team::Team2;
}

}  // namespace

zv_FlagPoint::zv_FlagPoint(World& world, Team team, Vec3 home, float returnTime)
    : flagTeam(team), ReturnTime(returnTime), originalPos(home), _world(&world) {
    _object = &world.CreateObject(team == Team::Team1 ? "FlagTeam1" : "FlagTeam2");
    _object->SetPosition(home);
    // The server needs just the object and its position for its distance checks, so it builds
    // nothing visible.
    if (world.IsServer()) return;
    // A pole, and a cloth in the team's colour at its top.
    auto& pole = _object->AddComponent<Visual>();
    pole.Kind = Visual::Primitive::Cylinder;
    pole.Size = Vec3(0.06f, 2.2f, 0.06f);
    pole.Offset = Vec3(0, 0.1f, 0);
    pole.Color = "#e8e8e8";
    GameObject& cloth = world.CreateObject("Cloth", _object);
    cloth.SetLocalPosition(Vec3(0.38f, 0.85f, 0));
    auto& banner = cloth.AddComponent<Visual>();
    banner.Size = Vec3(0.7f, 0.45f, 0.04f);
    // Seven characters are a '#' and six hex digits, the same form as the pole's colour above;
    // whatever follows them is cut off.
    banner.Color = zv_Extensions::GetTeamColor(GameDataOf(world), team).substr(0, 7);
}

// Nearness counts as well as the state, so a dropped flag lying within HomeRadius of its base is
// home already: its team is not asked to bring it back, and the server refuses such a recovery.
// Its return timer still puts it exactly in place.
bool zv_FlagPoint::IsHome() const {
    return State == FlagState::InHome || Distance(Position(), originalPos) < HomeRadius;
}

// At home the other team alone may take the flag. Away from home the team is not looked at, so the
// caller has to sort out the flag's own team first, as LocalTouches does. This is the client's
// test before asking; OnFlagRequest makes its own.
bool zv_FlagPoint::CanBePickedUpBy(Team team) const {
    if (IsHome()) return team != flagTeam && team != Team::None;
    return Carrier == 0;
}

// The drop number stays as it is. A return timer still pending for an earlier drop finds the state
// changed and does nothing.
void zv_FlagPoint::SetFlagToOrigin() {
    SetPosition(originalPos);
    State = FlagState::InHome;
    Carrier = 0;
}

// The position is left alone: FollowCarriers moves the flag from the next late frame on.
void zv_FlagPoint::SetFlagToCarrier(int32_t actor) {
    Carrier = actor;
    State = FlagState::PickUp;
}

void zv_FlagPoint::DropFlag(Vec3 position) {
    State = FlagState::Dropped;
    Carrier = 0;
    SetPosition(position);
}

namespace {

// The room player of an actor, when this peer knows him and he is its own local player.
PlayerPtr LocalActorPlayer(World& world, int32_t actor) {
    auto& context = MatchContextOf(world);
    if (!context.HasLocalPlayer() || !context.HasNetwork() || actor != context.LocalActor()) return nullptr;
    return context.Session->RoomState.GetPlayer(actor);
}

// The acting player's own moment: its event, and its sound.
void RaiseLocal(World& world, const HubEvent<>& event, std::string_view clip) {
    event.Raise();
    if (auto* audio = zv_AudioController::Instance(world)) audio->PlayClip(clip);
}

}  // namespace

// Runs on every peer that applies the recovery, but the event and the sound come on the recovering
// player's own machine alone, since LocalActorPlayer gives null elsewhere. OnPickup and OnCapture
// split their work the same way.
void zv_FlagPoint::Recover(int32_t actor) {
    // The server writes the recovering player's score.
    SetFlagToOrigin();
    if (Mode && LocalActorPlayer(*_world, actor)) RaiseLocal(*_world, Mode->onRecover, "pick-up");
}

void zv_FlagPoint::OnPickup(int32_t actor, int32_t /*viewID*/) {
    auto& context = MatchContextOf(*_world);
    const PlayerPtr known = context.HasNetwork() ? context.Session->RoomState.GetPlayer(actor) : nullptr;
    // A carrier that this peer does not know leaves the flag carried by nobody it can show; never the local player.
    SetFlagToCarrier(known ? actor : 0);
    const PlayerPtr player = LocalActorPlayer(*_world, actor);
    if (!player) return;
    _world->Service<zv_KillFeed>().SendTeamHighlightMessage(
        player->NickName,
        FormatText(zv_GameTexts::ObtainedFlag, {zv_Extensions::GetTeamName(GameDataOf(*_world), flagTeam)}),
        zv_Extensions::GetPlayerTeam(*player));
    if (Mode) RaiseLocal(*_world, Mode->onPickUp, "pick-up");
}

// A capture sends the flag straight home, so Captured is a request and an announcement here, not a
// state the flag stays in.
void zv_FlagPoint::OnCapture(int32_t actor) {
    SetFlagToOrigin();
    const PlayerPtr player = LocalActorPlayer(*_world, actor);
    if (!player) return;
    // The feed's line is the capturer's; his score and his team's point are the server's to write.
    _world->Service<zv_KillFeed>().SendTeamHighlightMessage(player->NickName, std::string(zv_GameTexts::CaptureTheFlag),
                                                            zv_Extensions::GetPlayerTeam(*player));
    if (Mode) RaiseLocal(*_world, Mode->onCapture, "unlock");
}

// Sends a wish to the server and leaves State untouched; the flag changes when the answer comes
// back. LocalTouches and HandleFlagCapture call this every frame while their conditions hold, so
// the limit below is what keeps a player standing on a flag from sending a request per frame.
void zv_FlagPoint::ChangeFlagState(FlagState newState) {
    if (newState == State && newState != FlagState::Captured) return;
    const double now = _world->Time().Time;
    // The same wish waits AskAgainSeconds, while a different one passes at once. ApplyStateChange,
    // a drop and a return set _asked to -1, which equals no state, so after any of these the next
    // wish goes out without waiting.
    if (_asked == static_cast<int>(newState) && now - _askedAt < AskAgainSeconds) return;
    _asked = static_cast<int>(newState);
    _askedAt = now;
    PropertyTable request;
    request.Set("cmd", static_cast<int32_t>(zv_CaptureOfFlag::Command::StateChange));
    request.Set("state", static_cast<int32_t>(newState));
    request.Set("team", static_cast<int32_t>(flagTeam));
    request.Set("viewID", _world->Service<zv_GameManager>().LocalPlayerViewID);
    MatchContextOf(*_world).Request(EventCode::CaptureOfFlagMode, std::move(request));
}

// Called for both flags each late frame, and passes just for the one the local player carries. The
// flag he has to reach is that of the team opposite to the carried one, and it must be at home: a
// team whose own flag is away cannot capture.
void zv_FlagPoint::HandleFlagCapture() {
    if (!Mode || Carrier == 0 || Carrier != MatchContextOf(*_world).LocalActor()) return;
    const zv_FlagPoint& own = Mode->GetFlag(zv_CaptureOfFlag::GetOppositeTeam(flagTeam));
    if (own.IsHome() && Distance(Position(), own.Position()) <= Mode->captureAreaRange) {
        ChangeFlagState(FlagState::Captured);
    }
}

// The mode.

void zv_CaptureOfFlag::TryRegister() {
    if (!isActive) Initialize();
}

void zv_CaptureOfFlag::Initialize() {
    auto& manager = _world.Service<zv_GameManager>();
    // In another mode isActive stays false, and with it the frame work, the requests and the
    // events of this object stay idle.
    if (!manager.IsGameMode(GameMode::CTF, this)) {
        _world.Service<zv_CaptureOfFlagUI>().Hide();
        return;
    }
    const Level* level = CurrentLevel(_world);
    const JsonValue* description = level ? _world.Service<Resources>().Json("levels/" + level->SceneName) : nullptr;
    for (const Team team : {Team::Team1, Team::Team2}) {
        // Places for a level that names no base for the team: 20 units either side of the centre,
        // so 40 apart.
        Vec3 home = team == Team::Team1 ? Vec3(0, 0, -20) : Vec3(0, 0, 20);
        float returnTime = DefaultReturnTime;
        if (level) {
            for (size_t i = 0; i < level->FlagBases.size(); ++i) {
                if (TeamFromName(level->FlagBases[i].Team) != team) continue;
                home = level->FlagBases[i].Position;
                // The return time is matched to the base by its index, so the level's FlagBases
                // and the list in its JSON must keep the same order. A base beyond the end of the
                // JSON list keeps the default return time. When a team has several bases, the last
                // one wins.
                const auto& bases = description ? (*description)["flagBases"].AsList() : JsonValue::Elements{};
                if (i < bases.size())
                    returnTime = static_cast<float>(bases[i]["returnTime"].AsDouble(DefaultReturnTime));
            }
        }
        auto& flag = Flags[team == Team::Team1 ? 0 : 1];
        flag = std::make_unique<zv_FlagPoint>(_world, team, home, returnTime);
        flag->Mode = this;
    }
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork()) {
        _callback = context.Network().AddCallback(EventCode::CaptureOfFlagMode,
                                                  [this](const PropertyTable& table) { OnFlagEvent(table); });
    }
    // The server also drops the flag by itself in OnServerDeath. Whichever comes first clears the
    // carrier, and the request is then refused because its sender no longer carries the flag, so
    // one death makes one drop.
    _localDeath = _world.Service<zv_EventHandler>().onLocalPlayerDeath.Add([this] {
        // The carrier's own client tells of his death; the server drops the flag where it last saw him.
        const int32_t local = MatchContextOf(_world).LocalActor();
        for (auto& flag : Flags) {
            if (flag->Carrier != local) continue;
            PropertyTable drop;
            drop.Set("cmd", static_cast<int32_t>(Command::Drop));
            drop.Set("team", static_cast<int32_t>(flag->flagTeam));
            const Vec3 at = flag->Position();
            drop.Set("pos", Vector3{at.x, at.y, at.z});
            MatchContextOf(_world).Request(EventCode::CaptureOfFlagMode, std::move(drop));
        }
    });
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::CTF);
    CapturesToWin = ResolveMatchGoal(context.RoomProperties(), mode);
    isActive = true;
    _world.Service<zv_CaptureOfFlagUI>().ShowUp();
    manager.WaitForPlayers(mode ? mode->RequiredPlayersToStart : 1);
}

// The event callback, the death handler and the return timers all capture this object, so they
// have to be taken back before it goes away. With isActive false again, TryRegister may set the
// mode up anew.
void zv_CaptureOfFlag::End() {
    auto& context = MatchContextOf(_world);
    if (context.HasNetwork() && _callback) context.Network().RemoveCallback(_callback);
    _callback = 0;
    _world.Service<zv_EventHandler>().onLocalPlayerDeath.Remove(_localDeath);
    for (auto& call : _returns) {
        if (context.Driver) context.Driver->Cancel(call);
    }
    isActive = false;
}

Team zv_CaptureOfFlag::TeamOf(int32_t actor) const {
    auto& context = MatchContextOf(_world);
    const PlayerPtr player = context.HasNetwork() ? context.Session->RoomState.GetPlayer(actor) : nullptr;
    return player ? zv_Extensions::GetPlayerTeam(*player) : Team::None;
}

// Empty when the actor's position is not known. A drop then falls back on the flag's own position,
// while a pickup, recovery or capture is refused.
std::optional<Vec3> zv_CaptureOfFlag::PlaceOf(int32_t actor) const {
    return _world.Service<zv_GameManager>().PositionOfActor(actor);
}

Team zv_CaptureOfFlag::GetWinnerTeam() const {
    auto& context = MatchContextOf(_world);
    const auto room = context.HasNetwork() ? context.Network().CurrentRoom() : nullptr;
    return LeadingTeam(zv_Extensions::GetRoomScore(room.get(), Team::Team1),
                       zv_Extensions::GetRoomScore(room.get(), Team::Team2));
}

bool zv_CaptureOfFlag::isLocalPlayerWinner() const {
    return GetWinnerTeam() == _world.Service<zv_GameManager>().LocalTeam();
}

// No result is stored when the time runs out: GetWinnerTeam works it out from the room's scores
// when asked.
void zv_CaptureOfFlag::OnFinishTime(bool /*gameOver*/) {}

void zv_CaptureOfFlag::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    // A change may carry one team's score alone, so either key is enough to go on, and both scores
    // are then read from the room rather than from the change.
    if (!changed.Has(Keys::Team1Score) && !changed.Has(Keys::Team2Score)) return;
    auto& context = MatchContextOf(_world);
    const auto room = context.HasNetwork() ? context.Network().CurrentRoom() : nullptr;
    _world.Service<zv_CaptureOfFlagUI>().SetScores(zv_Extensions::GetRoomScore(room.get(), Team::Team1),
                                                   zv_Extensions::GetRoomScore(room.get(), Team::Team2));
    CheckScores();
}

void zv_CaptureOfFlag::CheckScores() {
    auto& context = MatchContextOf(_world);
    // The server alone ends the match; a client ends when it says so.
    if (!context.IsAuthority() || !isActive) return;
    const auto room = context.Network().CurrentRoom();
    const int32_t team1 = zv_Extensions::GetRoomScore(room.get(), Team::Team1);
    const int32_t team2 = zv_Extensions::GetRoomScore(room.get(), Team::Team2);
    // A goal below 1 means the captures do not end the match.
    if (CapturesToWin < 1 || zv_UtilityHelper::CheckIfATeamWon(room.get(), CapturesToWin) == Team::None) return;
    Log::Info("[CTF] Captures to win reached (goal={}, T1={}, T2={}).", CapturesToWin, team1, team2);
    _world.Service<zv_MatchTimeManager>().FinishRound(RoundFinishCause::GameModeLogic);
}

// Sends a newcomer the state of both flags, since he missed the events that led to it. Keys are
// built from a prefix per flag: f1s, f1ca and f1p for the state, carrier and position of team 1's,
// f2 likewise for team 2's. The carrier is sent for a carried flag alone; the reader takes 0 for
// the other states. The drop number is left out, as it is the server's return timer that compares
// it.
void zv_CaptureOfFlag::OnOtherPlayerEnter(const PlayerPtr& newPlayer) {
    auto& context = MatchContextOf(_world);
    if (!context.IsAuthority() || !newPlayer || !isActive) return;
    PropertyTable sync;
    sync.Set("cmd", static_cast<int32_t>(Command::Sync));
    for (int i = 0; i < 2; ++i) {
        const zv_FlagPoint& flag = *Flags[i];
        const std::string prefix = i == 0 ? "f1" : "f2";
        sync.Set(prefix + "s", static_cast<int32_t>(flag.State));
        if (flag.State == FlagState::PickUp) sync.Set(prefix + "ca", flag.Carrier);
        const Vec3 at = flag.Position();
        sync.Set(prefix + "p", Vector3{at.x, at.y, at.z});
    }
    context.Network().SendDataOverNetworkToPlayer(EventCode::CaptureOfFlagMode, sync, newPlayer);
}

// What every peer applies of the server's word.

void zv_CaptureOfFlag::OnFlagEvent(const PropertyTable& table) {
    auto& context = MatchContextOf(_world);
    // The server applied its own word already; a client's request, or anything a client relayed, is no word at all.
    if (context.IsAuthority() || table.Has("request") || table.Has(SenderActorKey) || !isActive) return;
    const int32_t command = table.ReadInt32("cmd", -1);
    switch (static_cast<Command>(command)) {
        case Command::StateChange: {
            const int32_t state = table.ReadInt32("state", -1);
            if (!ValidState(state)) return;
            ApplyStateChange(GetFlag(FlagTeamOf(table)), static_cast<FlagState>(state), table.ReadInt32("player", 0));
            return;
        }
        case Command::Drop: {
            zv_FlagPoint& flag = GetFlag(FlagTeamOf(table));
            const auto* pos = table.Find("pos");
            const Vector3 at = pos && std::holds_alternative<Vector3>(*pos) ? std::get<Vector3>(*pos) : Vector3{};
            flag.DropFlag(Vec3(at.x, at.y, at.z));
            flag.DropNumber = table.ReadInt32("drop", flag.DropNumber);
            // Both flags forget their last wish: the situation has changed, and the same request
            // may now be right again at once.
            for (auto& each : Flags) each->_asked = -1;
            return;
        }
        case Command::Return:
            GetFlag(FlagTeamOf(table)).SetFlagToOrigin();
            for (auto& each : Flags) each->_asked = -1;
            return;
        case Command::Sync:
            for (int i = 0; i < 2; ++i) {
                zv_FlagPoint& flag = *Flags[i];
                const std::string prefix = i == 0 ? "f1" : "f2";
                const int32_t state = table.ReadInt32(prefix + "s", 0);
                if (!ValidState(state)) continue;
                // Written directly rather than through ApplyStateChange, so that a newcomer gets
                // no feed line, sound or event for things that happened before he came. A bad
                // state skips that flag and leaves the other to be read.
                flag.State = static_cast<FlagState>(state);
                flag.Carrier = flag.State == FlagState::PickUp ? table.ReadInt32(prefix + "ca", 0) : 0;
                if (const auto* pos = table.Find(prefix + "p"); pos && std::holds_alternative<Vector3>(*pos)) {
                    const Vector3 at = std::get<Vector3>(*pos);
                    flag.SetPosition(Vec3(at.x, at.y, at.z));
                }
            }
            return;
        default: Log::Warning("Not defined command: {}", command); return;
    }
}

// The one way a state change reaches a flag, on the server after its checks and on clients after
// the announcement, so both end up alike. Dropped does nothing here because a drop needs a
// position and has its own command.
void zv_CaptureOfFlag::ApplyStateChange(zv_FlagPoint& flag, FlagState state, int32_t actor) {
    for (auto& each : Flags) each->_asked = -1;
    switch (state) {
        case FlagState::InHome: return flag.Recover(actor);
        case FlagState::PickUp: return flag.OnPickup(actor, actor * Keys::ViewIdsPerActor);
        case FlagState::Captured: return flag.OnCapture(actor);
        case FlagState::Dropped: return;
    }
}

// The server's checks.

bool zv_CaptureOfFlag::OnFlagRequest(const PropertyTable& table, int32_t sender) {
    auto& context = MatchContextOf(_world);
    if (!context.IsAuthority() || !isActive || _world.Service<zv_GameManager>().GameMatchState != MatchState::Playing) {
        return false;
    }
    const Team team = TeamOf(sender);
    if (team != Team::Team1 && team != Team::Team2) return false;
    zv_FlagPoint& flag = GetFlag(FlagTeamOf(table));
    const auto place = PlaceOf(sender);
    const int32_t command = table.ReadInt32("cmd", -1);
    // Comes before the test of the place, because a dead carrier may have no position any more and
    // his flag must still fall.
    if (command == static_cast<int32_t>(Command::Drop)) {
        if (flag.Carrier != sender) return false;
        ServerDrop(flag, place.value_or(flag.Position()));
        return true;
    }
    if (command != static_cast<int32_t>(Command::StateChange) || !place) return false;
    const int32_t state = table.ReadInt32("state", -1);
    const bool near = Distance(*place, flag.Position()) <= TouchRange;
    switch (static_cast<FlagState>(state)) {
        case FlagState::PickUp:
            if (team == flag.flagTeam || flag.Carrier != 0 || flag.State == FlagState::PickUp || !near) return false;
            // One player holds one flag at most. The team is read afresh for each request, so a
            // carrier whose team changed could otherwise take the second flag as well.
            if (GetFlag(GetOppositeTeam(flag.flagTeam)).Carrier == sender) return false;
            break;
        case FlagState::InHome:
            // Only a dropped flag can be brought back by hand. One that lies within HomeRadius
            // counts as home and earns nobody the recovery score.
            if (team != flag.flagTeam || flag.State != FlagState::Dropped || flag.IsHome() || !near) return false;
            break;
        case FlagState::Captured: {
            const zv_FlagPoint& own = GetFlag(team);
            // The carrier's own machine judges the capture at its range; his copy here trails a runner by as much
            // as a touch allows.
            const float allowed = captureAreaRange + (TouchRange - ClientTouchRange);
            if (flag.Carrier != sender || !own.IsHome() || Distance(*place, own.Position()) > allowed) {
                return false;
            }
            break;
        }
        default: return false;
    }
    const auto next = static_cast<FlagState>(state);
    // The server has to apply the change here, since OnFlagEvent ignores announcements on the
    // authority. It must also follow the checks above, which read the state and carrier that this
    // overwrites.
    ApplyStateChange(flag, next, sender);
    // OnPickup leaves the flag where it lay. Moving it to the carrier now means that a drop before
    // the next late frame, with his position gone, still falls where he stood.
    if (next == FlagState::PickUp) flag.SetPosition(*place);
    PropertyTable answer;
    answer.Set("cmd", static_cast<int32_t>(Command::StateChange));
    answer.Set("state", state);
    answer.Set("team", static_cast<int32_t>(flag.flagTeam));
    answer.Set("player", sender);
    answer.Set("viewID", sender * Keys::ViewIdsPerActor);
    Announce(std::move(answer));
    const PlayerPtr player = context.Session->RoomState.GetPlayer(sender);
    if (next == FlagState::Captured) {
        Log::Info("[CTF] Actor {} captured the {} flag.", sender, TeamName(flag.flagTeam));
        // The point goes to the capturer's team, not to the team whose flag was carried.
        zv_Extensions::SetTeamScore(context.Network(), context.Network().CurrentRoom().get(), team, 1);
        zv_Extensions::PostScore(context.Network(), player, scorePerCapture);
        // Passes the whole property table in place of a change, so the score display and the test
        // for the goal follow in this same call.
        OnRoomPropertiesUpdate(*context.RoomProperties());
    } else if (next == FlagState::InHome) {
        zv_Extensions::PostScore(context.Network(), player, scorePerRecover);
    }
    return true;
}

void zv_CaptureOfFlag::Announce(PropertyTable table) {
    MatchContextOf(_world).Send(EventCode::CaptureOfFlagMode, table);
}

// Every drop on the server ends here: the carrier's request, his death or his leaving. The flag
// falls first, then gets a new number, which marks this drop for the timer, and then the peers are
// told.
void zv_CaptureOfFlag::ServerDrop(zv_FlagPoint& flag, Vec3 position) {
    auto& context = MatchContextOf(_world);
    flag.DropFlag(position);
    const int32_t number = ++flag.DropNumber;
    PropertyTable drop;
    drop.Set("cmd", static_cast<int32_t>(Command::Drop));
    drop.Set("team", static_cast<int32_t>(flag.flagTeam));
    drop.Set("pos", Vector3{position.x, position.y, position.z});
    drop.Set("drop", number);
    Announce(std::move(drop));
    Log::Info("[CTF] The {} flag was dropped (drop {}).", TeamName(flag.flagTeam), number);
    if (!context.Driver) return;
    const Team team = flag.flagTeam;
    auto& call = _returns[team == Team::Team1 ? 0 : 1];
    // A flag has one pending return at most. Without this, a flag dropped, taken and dropped again
    // would still have the first drop's timer running beside the second's.
    context.Driver->Cancel(call);
    // The callback looks the flag up by team when it runs instead of keeping a reference, because
    // Initialize replaces the flag objects. With a ReturnTime of 20, a drop at second 100 goes
    // home at second 120 unless something else happened to it.
    call = context.Driver->After(flag.ReturnTime, [this, team, number] {
        zv_FlagPoint& dropped = GetFlag(team);
        // Only while that drop stands: a flag taken again, or brought home, stays where it is.
        if (dropped.State != FlagState::Dropped || dropped.DropNumber != number) return;
        dropped.SetFlagToOrigin();
        PropertyTable back;
        back.Set("cmd", static_cast<int32_t>(Command::Return));
        back.Set("team", static_cast<int32_t>(team));
        back.Set("drop", number);
        Announce(std::move(back));
        Log::Info("[CTF] The {} flag went home (drop {}).", TeamName(team), number);
    });
}

void zv_CaptureOfFlag::OnServerDeath(const zv_ActorDeath& death) {
    for (auto& flag : Flags) {
        if (flag->Carrier != death.VictimActor) continue;
        ServerDrop(*flag, PlaceOf(death.VictimActor).value_or(flag->Position()));
    }
}

// A carrier who left the room drops the flag where he was last seen, which it still marks: carried by nobody there
// is, it could be neither taken, nor brought home, nor let its team capture again.
void zv_CaptureOfFlag::DropGoneCarriers() {
    auto& context = MatchContextOf(_world);
    if (!context.IsAuthority() || !context.HasNetwork()) return;
    for (auto& flag : Flags) {
        if (flag->State != FlagState::PickUp || flag->Carrier == 0) continue;
        if (!context.Session->RoomState.GetPlayer(flag->Carrier)) ServerDrop(*flag, flag->Position());
    }
}

// Each frame.

void zv_CaptureOfFlag::FollowCarriers() {
    for (auto& flag : Flags) {
        if (flag->State != FlagState::PickUp || flag->Carrier == 0) continue;
        if (const auto place = PlaceOf(flag->Carrier)) flag->SetPosition(*place);
    }
}

// Turns nearness to a flag into a wish: for the own team's flag to bring it home when it lies away
// uncarried, for the other team's to take it. A distance of exactly 1.5 still counts as a touch.
// Nothing is asked while the local player is not alive, and the flag he carries himself is passed
// over.
void zv_CaptureOfFlag::LocalTouches() {
    auto& manager = _world.Service<zv_GameManager>();
    if (!manager.HasLiveLocalPlayerInstance()) return;
    const int32_t local = MatchContextOf(_world).LocalActor();
    const Team team = manager.LocalTeam();
    const Vec3 at = manager.LocalPlayer->Position();
    for (auto& flag : Flags) {
        if (flag->Carrier == local) continue;
        if (Distance(at, flag->Position()) > ClientTouchRange) continue;
        if (flag->flagTeam == team) {
            if (!flag->IsHome() && flag->Carrier == 0) flag->ChangeFlagState(FlagState::InHome);
        } else if (flag->CanBePickedUpBy(team)) {
            flag->ChangeFlagState(FlagState::PickUp);
        }
    }
}

void zv_CaptureOfFlag::OnLateFrame() {
    if (!isActive) return;
    // Comes first so that the capture test below measures from where the carrier stands in this
    // frame, not the one before.
    FollowCarriers();
    DropGoneCarriers();
    // The flags' touches of this machine's own player: a client's, or a listen host's.
    if (!MatchContextOf(_world).HasLocalPlayer()) return;
    LocalTouches();
    for (auto& flag : Flags) flag->HandleFlagCapture();
}

}  // namespace pelmix::shooter
