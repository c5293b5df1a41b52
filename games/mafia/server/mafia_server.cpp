#include "games/mafia/server/mafia_server.h"

#include "games/kit/server/cancel_vote.h"
#include "games/mafia/model/game_record.h"
#include "games/mafia/server/end_of_game.h"
#include "games/mafia/server/intake.h"
#include "games/mafia/server/start.h"
#include "protocol/notice_records.h"
#include "server/connections/hub.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::mafia {
namespace {

constexpr float RefusalSeconds = 5;

class RoomHost final : public IMafiaHost {
public:
    explicit RoomHost(ActiveRoomSession& session) : _session(session) {}

    UserIds GetMembers() const override { return _session.UserIdsWhere(IsPresentPerson); }
    UserIds GetSpectators() const override { return _session.GetSpectatorUserIds(); }
    bool IsConnected(const std::string& userId) const override { return _session.SC().VojodDarNcList(userId); }

    void Send(Net_MafiaGame message, const UserIds& recipients) override {
        const bool isState = message.Type == Net_MafiaGame::StateType;
        _session.BroadcastGameData(std::move(message), recipients, isState);
    }

    void UserFine(const std::string& userId) override { _session.UserFine(userId); }
    void SaveGame(const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                  const std::string& clanId) override {
        _session.Store().SaveGame(_session.room.Roomid, MafiaTypeKey, _session.GetClock().UtcNow(), winners, losers,
                                  clanId);
    }
    void ClanLevelUpdater(const std::string& clanId, int level) override {
        _session.Store().ClanLevelUpdater(clanId, level);
    }
    void SathUpdater(const UserIds& winners, const UserIds& losers, bool end) override {
        _session.EndGame(winners, losers, {}, MafiaGameIndex, end);
    }
    void EndGameWhithCancel() override { _session.EndGameWhithCancel(); }

private:
    ActiveRoomSession& _session;
};

MoveAddress AddressOf(const Net_MafiaMove& move) {
    return {move.RoomID, move.MiniMafiaAction ? move.MiniMafiaAction->UserId : std::string()};
}

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .GameKey = MafiaTypeKey,
        .RegisterRecords = RegisterMafiaRecords,
        .Moves = {RouteOf<Net_MafiaMove>(AddressOf)},
        .Create = [] { return std::make_unique<MafiaServer>(); },
    };
}

MafiaServer::MafiaServer() = default;
MafiaServer::~MafiaServer() = default;

void MafiaServer::OnStartGame(ActiveRoomSession& session) {
    _session = &session;
    GameSetup setup = ReadSetup(session);
    if (setup.Players.size() < FewestPlayers) return session.EndGameWhithCancel();
    if (const std::optional<std::string> refusal = FindRefusal(setup)) {
        const UserIds gamers = session.UserIdsWhere([](const SessionUser& user) { return user.IsGamer; });
        session.SC().SendDatatoClienListString(Net_ServerMessage{.Timer = RefusalSeconds, .msg = *refusal}, gamers);
        return session.EndGameWhithCancel();
    }

    Random& random = session.GetRandom();
    random.Shuffle(setup.Players);
    random.Shuffle(setup.RollList);
    Clock& clock = session.GetClock();
    _host = std::make_unique<RoomHost>(session);
    _context = std::make_unique<MafiaContext>(DealGame(setup, clock.UtcNow()), *_host, clock, session.GetExecutor(),
                                              random.Fork());
    StartGame(*_context);
}

void MafiaServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_MafiaMove>();
    if (!move || !IsRunning()) return;
    const SessionUser* sender = _session->GetUserById(senderID);
    if (sender && !sender->IsSpectator) TargetManager(*_context, *move, senderID);
}

void MafiaServer::OnPlayerExited(const std::string& playerID) {
    if (IsRunning()) DisConnect(*_context, playerID);
}

void MafiaServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (IsRunning() && ToggleCancelVote(*_session, msg)) EndGameWithoutResult(*_context);
}

void MafiaServer::OnSpectatorJoined(const std::string& spectatorID) {
    if (IsRunning()) _context->Out.CatchUp(spectatorID);
}

void MafiaServer::DisposeGame() {
    if (_context) _context->Close();
}

AnyRecord MafiaServer::GetDataForSpectator(const std::string&) {
    if (!IsRunning() || !_context->Out.LastSpectatorData()) return {};
    return _context->Out.UpToDate(*_context->Out.LastSpectatorData());
}

AnyRecord MafiaServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    const auto* view = lastState.As<Net_MafiaGame>();
    if (!IsRunning() || !view) return lastState;
    return _context->Out.UpToDate(*view, playerID);
}

void MafiaServer::OnReturned(const std::string& userID) {
    if (IsRunning()) _context->Out.CatchUp(userID);
}

AnyRecord MafiaServer::GetCurrentGameData() {
    return IsRunning() ? AnyRecord(_context->Game) : AnyRecord();
}

bool MafiaServer::IsRunning() const {
    return _context && !_context->IsOver();
}

}  // namespace pelmix::mafia
