/*
 * Links the Mafia rules to the room that hosts them. Start reads the setup, refuses it or deals it
 * into a context, and StartGame then takes over. From there the room's events are passed to that
 * context only while a game is running, so an event that comes before the deal or after the end
 * changes nothing. The views for returning players and spectators come from the context's outbox,
 * which brings the last view up to date.
 */
#include "games/mafia/server/mafia_server.h"

#include "games/kit/server/server_entry.h"
#include "games/mafia/model/descriptor.h"
#include "games/mafia/model/game_record.h"
#include "games/mafia/server/end_of_game.h"
#include "games/mafia/server/intake.h"
#include "games/mafia/server/start.h"
#include "games/mafia/server/views.h"
#include "protocol/notice_records.h"

namespace pelmix::mafia {
namespace {

constexpr float RefusalSeconds = 5;

// A move without an action gives an empty user id, so it is never dereferenced here.
MoveAddress AddressOf(const Net_MafiaMove& move) {
    return {move.RoomID, move.MiniMafiaAction ? move.MiniMafiaAction->UserId : std::string()};
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<MafiaServer>(Descriptor(), RegisterMafiaRecords, {RouteOf<Net_MafiaMove>(AddressOf)});
}

MafiaServer::MafiaServer() = default;
MafiaServer::~MafiaServer() = default;

void MafiaServer::Start() {
    GameHost& host = Host();
    GameSetup setup = ReadSetup(host.Room());
    // Too few players cancel the game silently, while a setup that is refused for another reason
    // is first explained to the gamers.
    if (setup.Players.size() < FewestPlayers) return Cancel();
    if (const std::optional<std::string> refusal = FindRefusal(setup)) {
        const UserIds gamers = host.Room().UserIdsWhere([](const SessionUser& user) { return user.IsGamer; });
        host.SendOutside(Net_ServerMessage{.Timer = RefusalSeconds, .msg = *refusal}, gamers);
        return Cancel();
    }

    Random& random = host.GetRandom();
    // Players and roles are shuffled separately, before DealGame sees either list.
    random.Shuffle(setup.Players);
    random.Shuffle(setup.RollList);
    Clock& clock = host.GetClock();
    _context =
        std::make_unique<MafiaContext>(DealGame(setup, clock.UtcNow()), host, clock, host.Queue(), random.Fork());
    StartGame(*_context);
}

void MafiaServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_MafiaMove>();
    // A record of another type gives null here, and a move outside a running game is dropped
    // before the sender is looked up.
    if (!move || !IsRunning()) return;
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (sender && !sender->IsSpectator) TargetManager(*_context, *move, senderID);
}

void MafiaServer::OnPlayerExited(const std::string& playerID) {
    if (IsRunning()) DisConnect(*_context, playerID);
}

void MafiaServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (IsRunning() && Host().ToggleCancelVote(msg)) EndGameWithoutResult(*_context);
}

void MafiaServer::OnSpectatorJoined(const std::string& spectatorID) {
    if (IsRunning()) _context->Out.CatchUp(spectatorID);
}

void MafiaServer::DisposeGame() {
    GameBase::DisposeGame();
    // The context is closed but not freed, since code further up the call stack may still be using
    // it.
    if (_context) _context->Close();
}

AnyRecord MafiaServer::SpectatorView() {
    if (!IsRunning() || !_context->Out.LastSpectatorData()) return {};
    return _context->Out.UpToDate(*_context->Out.LastSpectatorData());
}

AnyRecord MafiaServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    const auto* view = lastState.As<Net_MafiaGame>();
    // Without a running game or a Mafia view to refresh, the caller gets back the state it passed
    // in.
    if (!IsRunning() || !view) return lastState;
    return _context->Out.UpToDate(*view, playerID);
}

void MafiaServer::OnReturned(const std::string& userID) {
    if (IsRunning()) _context->Out.CatchUp(userID);
}

AnyRecord MafiaServer::GetCurrentGameData() {
    return IsRunning() ? AnyRecord(_context->Game) : AnyRecord();
}

std::string MafiaServer::ShownOfHiddenTo(const std::string& viewer) const {
    if (!IsRunning()) return "";
    const Roll* seat = _context->Game.GetRoll(viewer);
    // Someone without a seat, who has left the game or who now sits among the spectators, is shown
    // what an empty id sees.
    const bool plays = seat && !seat->ExitInGame && !IsListed(Host().Spectators(), viewer);
    const GameHost& room = Host();
    return ShownOfHiddenIn(_context->Game, plays ? viewer : std::string(), DealOtherwise,
                           [&](const MafiaGame& game, const std::string& seen) -> AnyRecord {
                               return ViewOf(game, [&](const std::string& id) { return room.IsConnected(id); }, seen);
                           });
}

bool MafiaServer::IsRunning() const {
    return _context && !_context->IsOver();
}

}  // namespace pelmix::mafia
