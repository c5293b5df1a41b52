/*
 * Runs one room's match on the app server from its start to a single end. Start seats the players,
 * builds the match record in _game, sends it out and sets two timers. After that a signed report,
 * a player's exit, a passed cancel vote or a timer can each finish the match, and they all do so
 * through EndMatch. _game stays empty until Start succeeds and _ended is set by EndMatch, so the
 * handlers test both before they act and a late event changes nothing.
 */
#include "games/shooter/server.h"

#include <algorithm>

#include "games/shooter/descriptor.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "protocol/room_records.h"

namespace pelmix::shooterroom {
namespace {

// The "N" form of a GUID: 32 lower-case hexadecimal digits without hyphens.
std::string NewMatchId(Random& random) {
    std::string id = random.NextGuid();
    std::erase(id, '-');
    return id;
}

}  // namespace

// Create captures the secret by value, so each server it makes gets a copy that doesn't depend on
// this call's argument. The first route takes the room and user from the report itself, the second
// from the info inside the move's data field.
GameServerEntry ServerEntry(std::string resultSecret) {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_ZorvComplete>(
                      [](const Net_ZorvComplete& report) { return MoveAddress{report.RoomID, report.ReporterUserId}; }),
                  RouteOfInner(&Net_ZorvMove::data,
                               [](const ZorvMoveInfo& info) { return MoveAddress{info.RoomID, info.UserID}; })},
        .Create = [resultSecret](const GameContent&) { return std::make_unique<ZorvServer>(resultSecret); },
    };
}

void ZorvServer::Start() {
    const RoomRoster& room = Host().Room();
    std::vector<const SessionUser*> seated;
    for (const SessionUser& user : room.users) {
        if (!user.IsSpectator) seated.push_back(&user);
    }
    // Two equal sides need an even count: 2 or 4 players pass, while 0, 1 or 3 cancel here. _game
    // is still empty then, so the other handlers return at once.
    if (seated.size() < 2 || seated.size() % 2 != 0) {
        Log::Error("[ZorvServer Error] ZorvServer: invalid player count {} (need even >= 2)", seated.size());
        return Cancel();
    }
    // SplitTeams tells the sides apart by position alone, so the list must be in seat order first.
    // Users with equal seats keep their roster order.
    std::ranges::stable_sort(seated, {}, &SessionUser::SeatIndex);
    std::vector<std::string> bySeat;
    for (const SessionUser* user : seated) bySeat.push_back(user->Profile.UserId);

    _game = ZorvGame{.RoomID = room.room.Roomid,
                     .MatchID = NewMatchId(Host().GetRandom()),
                     .Players = SplitTeams(bySeat),
                     .Config = room.room.ZorvConfig};
    _started = Host().GetClock().Now();
    SendToClients();
    _watchdog.After(WatchdogTick, Due::Watch);
    // Set once and not renewed, unlike the watchdog. A match whose own rules allow 10 minutes is
    // cancelled after 15 if no result came. A room without a config is timed by the default one.
    _overtime.After(LongestMatch(_game->Config.value_or(ZorvRoomConfig{})) + OvertimeToCancel, Due::Overtime);
}

void ZorvServer::Advance(Due due) {
    switch (due) {
        case Due::Watch: return WatchAbandon();
        case Due::Overtime:
            Log::Error("[ZorvServer Error] مسابقه از زمانش گذشت و نتیجهای نرسید → کنسلِ مسابقه.");
            return EndMatchWithCancel();
    }
}

AnyRecord ZorvServer::GetCurrentGameData() {
    if (!_game) return {};
    return *_game;
}

void ZorvServer::SendToClients() {
    if (!_game) return;
    const UserIds players = Host().Room().UserIdsWhere(
        [](const SessionUser& user) { return !user.IsSpectator && !IsRobotId(user.Profile.UserId.Str()); });
    if (!players.empty()) Host().Send(*_game, players);
    const UserIds spectators = Host().Spectators();
    if (!spectators.empty()) Host().Send(*_game, spectators);
}

void ZorvServer::LogDuplicateReport(const std::string& senderID) {
    Log::Info("[ZorvServer] گزارشِ تکراریِ پایانِ مسابقه از {} نادیده گرفته شد.", senderID);
}

void ZorvServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (!_game) return;
    if (_ended) {
        if (data.As<Net_ZorvComplete>()) LogDuplicateReport(senderID);
        return;
    }
    // Reports go on before the sender is looked up, because HandleComplete makes its own checks of
    // him.
    if (const auto* complete = data.As<Net_ZorvComplete>()) return HandleComplete(*complete, senderID);
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!sender || sender->IsSpectator) return;
    // A phone that missed the match record, or came before the roster named it, asks for it again.
    if (const auto* info = data.As<ZorvMoveInfo>(); info && info->RoomID == _game->RoomID) {
        Host().Send(*_game, {senderID});
    }
}

// Every phone of the match reports its end; those that come after the room has closed the match are told apart.
IGameServer::LateMoves ZorvServer::LateMovesAfterEnd() {
    if (!_game || !_ended) return {};
    // The lambda copies the room id and calls a static method, so it holds nothing of this server
    // and can run after the server is gone.
    return [room = _game->RoomID](const AnyRecord& data, const std::string& senderID) {
        const auto* report = data.As<Net_ZorvComplete>();
        if (report && report->RoomID == room) LogDuplicateReport(senderID);
    };
}

// A report that fails one of the checks is dropped and the match plays on. One that passes them,
// signature included, ends the match: with its result, or with a cancel when ResolveReportedResult
// can't settle it.
void ZorvServer::HandleComplete(const Net_ZorvComplete& complete, const std::string& senderID) {
    if (complete.RoomID != _game->RoomID) return;
    // The ids are compared only when both are present; otherwise the report goes on to the
    // signature check.
    if (!complete.MatchID.empty() && !_game->MatchID.empty() && complete.MatchID != _game->MatchID) {
        Log::Error("[ZorvServer Error] گزارش با MatchID نامنطبق از {} دور ریخته شد.", senderID);
        return;
    }
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!sender || sender->IsSpectator) return;
    const ZorvPlayerInfo* player = PlayerOf(*_game, senderID);
    if (!player || player->Exited) return;
    // Only the dedicated server, which holds the match, can sign its result.
    if (!SignatureFits(_resultSecret, *_game, complete)) {
        Log::Warning("[ZorvServer] گزارشِ بیامضا یا با امضای نادرست از {} دور ریخته شد.", senderID);
        return;
    }
    const std::optional<MatchResult> result = ResolveReportedResult(*_game, complete);
    if (!result) {
        Log::Error("[ZorvServer Error] گزارشِ برنده به یک تیمِ واحد نمیرسد → کنسلِ مسابقه بدونِ امتیاز.");
        return EndMatchWithCancel();
    }
    Log::Info("[ZorvServer] نتیجهی مسابقه از {} پذیرفته شد.", senderID);
    EndMatch(*result, /*cancel=*/false);
}

void ZorvServer::OnPlayerExited(const std::string& playerID) {
    if (!_game || _ended) return;
    auto player = std::ranges::find_if(_game->Players, [&](const ZorvPlayerInfo& p) { return p.UserID == playerID; });
    if (player == _game->Players.end() || player->Exited) return;
    // Must be set before the call below, which counts who is left by this flag. A repeated exit
    // has already returned above.
    player->Exited = true;
    ResolveMatchAfterExit();
}

void ZorvServer::ResolveMatchAfterExit() {
    std::vector<std::string> active;
    for (const ZorvPlayerInfo& player : _game->Players) {
        if (!player.Exited) active.push_back(player.UserID.Str());
    }
    if (active.empty()) {
        Log::Info("[ZorvServer] همهی بازیکنان خارج شدند → کنسلِ مسابقه.");
        return EndMatchWithCancel();
    }
    if (IsOneTeamMode(*_game)) {
        // The order of the two tests matters, since CancelIfTooEarly ends a young match: it may be
        // asked only once a single player is left. With two or more still in, the match goes on.
        if (active.size() != 1 || CancelIfTooEarly()) return;
        Log::Info("[ZorvServer] مودِ تکتیمی، تنها بازیکنِ باقیمانده {} برنده شد.", active[0]);
        return EndMatch({active, OthersThan(*_game, active)}, /*cancel=*/false);
    }
    if (TeamIsIn(*_game, 1) && TeamIsIn(*_game, 2)) return;
    if (CancelIfTooEarly()) return;
    // Somebody is still in and one side is empty, so exactly one side remains. In a
    // two-against-two match the first exit changes nothing, and the second from the same side
    // gives the other side the win.
    const int winner = TeamIsIn(*_game, 1) ? 1 : 2;
    const int gone = winner == 1 ? 2 : 1;
    Log::Info("[ZorvServer] تیمِ {0} کاملاً خارج شد → تیمِ {1} برنده.", gone, winner);
    // TeamIds also returns members who left earlier, so they win along with the teammates who
    // stayed.
    std::vector<std::string> winners = TeamIds(*_game, winner);
    EndMatch({winners, OthersThan(*_game, winners)}, /*cancel=*/false);
}

// On true the match has already been ended, so the caller must return without naming winners. An
// exit win at 89 seconds is cancelled; at exactly 90 it counts.
bool ZorvServer::CancelIfTooEarly() {
    if (Host().GetClock().Now() - _started >= MinMatchForExitWin) return false;
    Log::Info("[ZorvServer] مسابقه خیلی زود با خروج تمام شد → کنسل بدونِ امتیاز.");
    EndMatchWithCancel();
    return true;
}

void ZorvServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (!_game || _ended || !PlayerOf(*_game, msg.Profile.UserId.Str())) return;
    // The room counts only the votes of those still in the match.
    if (!Host().ToggleCancelVote(msg)) return;
    Log::Info("[ZorvServer] اکثریت لغو را خواستند → کنسلِ مسابقه بدونِ امتیاز.");
    EndMatchWithCancel();
}

// A match whose players have all gone or lost their connections, at two checks in a row, is over.
void ZorvServer::WatchAbandon() {
    if (!_game || _ended) return;
    const bool anybodyIn = std::ranges::any_of(Host().Room().users, [](const SessionUser& user) {
        return user.IsGamer && !user.HasExitedGame && !user.IsDisconnected;
    });
    // One player back in the room resets the count. With checks 60 seconds apart and a limit of
    // two, an empty room is cancelled roughly one to two minutes after the last player went.
    _emptyTicks = anybodyIn ? 0 : _emptyTicks + 1;
    if (_emptyTicks >= WatchdogEmptyTicksToCancel) {
        Log::Error("[ZorvServer Error] هیچ بازیکنی زنده نمانده و نتیجهای نرسید → کنسلِ مسابقه.");
        return EndMatchWithCancel();
    }
    // Each check sets the next one; without this line the watch would stop after the first.
    _watchdog.After(WatchdogTick, Due::Watch);
}

void ZorvServer::EndMatch(const MatchResult& result, bool cancel) {
    if (!_game || _ended) return;
    // Set before anything is sent or closed, so a call that comes back into this class from the
    // lines below finds the match ended. EndGame on the record must likewise precede
    // SendToClients, which gives the phones the final state.
    _ended = true;
    _game->EndGame = true;
    _watchdog.Stop();
    _overtime.Stop();
    SendToClients();
    if (cancel) return Cancel();
    EndGame(result.Winners, result.Losers);
}

}  // namespace pelmix::shooterroom
