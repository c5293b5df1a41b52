#include "games/memory/photo/server.h"

#include "games/kit/server/server_entry.h"
#include "games/memory/photo/descriptor.h"
#include "games/memory/photo/views.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::photo {
namespace {

constexpr Duration TickTime = 100ms;
constexpr Duration RobotFirstDelay = 300ms;
constexpr Duration RobotSecondDelay = 900ms;
constexpr Duration RobotAfterMatchDelay = 700ms;
constexpr char ClockTimer[] = "clock";
constexpr char RobotTimer[] = "robot";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<PhotoServer>(Descriptor(), RegisterRecords,
                                        {RouteOf<Net_PlayPhotoGame>([](const Net_PlayPhotoGame& pick) {
                                            return MoveAddress{pick.RoomId, pick.Player};
                                        })});
}

void PhotoServer::Start() {
    const UserIds players = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() != 2) return Cancel();
    _game = NewGame(players, Settings::Of(Host().Room().room).Cards, Host().Room().room.Roomid, Host().GetRandom());
    _lastTick = Host().GetClock().Now();
    Timers().StartTimer(ClockTimer, TickTime, [this] { Tick(); });
    SendState();
    if (IsRobotId(_game.State.Nobat)) ScheduleRobot(RobotFirstDelay);
}

AnyRecord PhotoServer::SpectatorView() {
    return photo::SpectatorView(_game);
}

// The route has matched the pick's player with the sender.
void PhotoServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (const auto* pick = data.As<Net_PlayPhotoGame>()) Play(*pick, senderID);
}

void PhotoServer::Play(const Net_PlayPhotoGame& pick, const std::string& mover) {
    switch (TurnCard(_game, pick, mover)) {
        case Pick::Refused: return;
        case Pick::First:
            SendState();
            if (IsRobotId(mover)) ScheduleRobot(RobotSecondDelay);
            return;
        case Pick::Second: break;
    }
    SendState();
    if (Judge(_game) == Judgment::Complete) return End(WinnerByPairs(_game));
    SendState();
    if (IsRobotId(_game.State.Nobat)) ScheduleRobot(RobotAfterMatchDelay);
}

// The mover's clock runs by the room's clock, a tenth of a second at a time.
void PhotoServer::Tick() {
    const Duration now = Host().GetClock().Now();
    const float passed = std::chrono::duration<float>(now - _lastTick).count();
    _lastTick = now;
    if (RunClock(_game, passed)) return End(WinnerByClock(_game));
    Timers().StartTimer(ClockTimer, TickTime, [this] { Tick(); });
}

void PhotoServer::ScheduleRobot(Duration delay) {
    const std::string robot = _game.State.Nobat;
    Timers().StartTimer(RobotTimer, delay, [this, robot] { RobotStep(robot); });
}

void PhotoServer::RobotStep(const std::string& robot) {
    if (IsOver(_game) || _game.State.Nobat != robot) return;
    const bool first = _game.State.Select1.empty();
    const std::optional<int> index =
        first ? RobotFirstPick(_game, Host().GetRandom()) : RobotSecondPick(_game, Host().GetRandom());
    if (!index) {
        Log::Warning("AI ({}) failed to make a move. Forcing turn change.", robot);
        PassTurn(_game);
        SendState();
        if (IsRobotId(_game.State.Nobat)) ScheduleRobot(RobotFirstDelay);
        return;
    }
    const std::string name = _game.State.PhotoHide[*index].Name;
    Play({.RoomId = _game.State.RoomId,
          .index = *index,
          .Select1 = first ? name : _game.State.Select1,
          .Select2 = first ? "" : name,
          .Player = robot},
         robot);
}

void PhotoServer::End(const Outcome& outcome) {
    Timers().CancelAllTimers();
    Finish(_game, outcome);
    SendState();
    EndGame({outcome.Winner}, {outcome.Loser});
}

void PhotoServer::SendState() {
    const Net_PhotoGame players = PlayerView(_game);
    SendToEachPlayer(_game.State.GamerList, [&](const std::string&) { return players; });
    SendToSpectators([&] { return photo::SpectatorView(_game); });
}

}  // namespace pelmix::photo
