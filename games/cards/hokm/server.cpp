#include "games/cards/hokm/server.h"

#include <algorithm>

#include "games/cards/hokm/robot.h"
#include "games/kit/server/cancel_vote.h"
#include "games/kit/server/viewers.h"
#include "protocol/game_types.h"

namespace pelmix::hokm {
namespace {

constexpr Duration PLAYER_TURN_TIMEOUT = 10s;
constexpr Duration ROBOT_MOVE_DELAY = 2s;
constexpr Duration ROBOT_SELECT_HOKM_DELAY = 2s;
// A full trick lies this long before it is scored, and as long again before it is cleared.
constexpr Duration ROUND_END_DELAY = 500ms;

constexpr char TrumpTimer[] = "_selecthokm";
constexpr char TurnTimer[] = "_turn";
constexpr char TrickTimer[] = "_round";

UserIds PlayersOf(const hokmdavar& game, Team team) {
    const int seat = team == Team::First ? 0 : 1;
    return {game.PlayerGame[seat], game.PlayerGame[PartnerSeat(seat)]};
}

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .GameKey = GameKey,
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_hokmremovevaraq>([](auto& move) { return MoveAddress{move.roomid, move.userid}; }),
                  RouteOf<Net_activehokmselect>([](auto& move) { return MoveAddress{move.roomid, move.UserID}; }),
                  RouteOf<Net_hokmvaraqlistbefrest>([](auto& move) { return MoveAddress{move.roomid, move.userid}; })},
        .Create = [] { return std::make_unique<HokmServer>(); },
    };
}

void HokmServer::OnStartGame(ActiveRoomSession& session) {
    Session = &session;
    _timers.emplace(session, "[HokmServer] Timer error: ");
    const UserIds players = session.GetSeatedUserIds();
    if (players.size() != SeatCount) return session.EndGameWhithCancel();

    const std::string hakem = session.GetRandom().Pick(players);
    currentGame = {.numdast = session.room.numdast > 0 ? session.room.numdast : DefaultPointsToWin,
                   .sath = session.room.sath,
                   .SN = session.room.boolian,
                   .hokmnobat = hakem,
                   .hokmroomid = session.room.Roomid,
                   .hokmhakem = hakem,
                   .PlayerGame = players};
    StartHand();
}

// The routes have matched the room and the player that a record names with this room and its sender.
void HokmServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (!SeatOf(currentGame, senderID)) return;
    if (const auto* play = data.As<Net_hokmremovevaraq>()) return OnCardPlayed(senderID, play->varaqname);
    if (const auto* choice = data.As<Net_activehokmselect>()) return OnTrumpChosen(senderID, choice->hokm);
    if (data.Is<Net_hokmvaraqlistbefrest>()) return SendHand(senderID);
}

void HokmServer::OnPlayerExited(const std::string&) {
    Session->EndGameWhithCancel();
}

void HokmServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (ToggleCancelVote(*Session, msg)) Session->EndGameWhithCancel();
}

void HokmServer::OnSpectatorJoined(const std::string& spectatorID) {
    Session->BroadcastGameData(GetDataForSpectator(spectatorID), {spectatorID});
}

void HokmServer::DisposeGame() {
    if (_timers) _timers->CancelAllTimers();
}

AnyRecord HokmServer::GetDataForSpectator(const std::string&) {
    return SpectatorView(currentGame, Moment::SpectatorJoined);
}

void HokmServer::StartHand() {
    DealFirstCards(currentGame, Session->GetRandom());
    // Spectators are sent the players' empty table before their own.
    SendToSpectators(*Session, [&] { return TableView(currentGame, Moment::HandStart); });
    SendViews(Moment::HandStart);

    const std::string hakem = currentGame.hokmhakem;
    const bool isRobot = IsRobotId(hakem);
    _timers->StartTimer(TrumpTimer, isRobot ? ROBOT_SELECT_HOKM_DELAY : PLAYER_TURN_TIMEOUT, [this, hakem, isRobot] {
        OnTrumpChosen(hakem, isRobot ? RobotTrump(HandOf(currentGame, hakem)) : Session->GetRandom().Pick(Suits));
    });
}

void HokmServer::OnTrumpChosen(const std::string& player, std::string_view key) {
    if (!ChooseTrump(currentGame, player, key)) return;
    _timers->CancelTimer(TrumpTimer);
    DealRest(currentGame, Session->GetRandom());
    SendViews(Moment::FullDeal);
    StartNextPlayerTurn();
}

void HokmServer::StartNextPlayerTurn() {
    const std::string player = currentGame.hokmnobat;
    const bool isRobot = IsRobotId(player);
    _timers->StartTimer(TurnTimer, isRobot ? ROBOT_MOVE_DELAY : PLAYER_TURN_TIMEOUT, [this, player, isRobot] {
        const Cards& hand = HandOf(currentGame, player);
        const Cards& table = currentGame.bargrozamin;
        OnCardPlayed(player,
                     isRobot ? RobotCard(hand, table, currentGame.hokmvaraq) : GetLegalMoves(hand, table).front());
    });
}

void HokmServer::OnCardPlayed(const std::string& player, std::string_view card) {
    if (!PlayCard(currentGame, player, card)) return;
    _timers->CancelTimer(TurnTimer);
    SendViews(Moment::CardPlayed, TrickEndsHand(currentGame) ? RevealHands(currentGame) : std::vector<VaraMonde>());
    if (!IsTrickComplete(currentGame)) return StartNextPlayerTurn();
    _timers->StartTimer(TrickTimer, ROUND_END_DELAY, [this] { FinishTrick(); });
}

void HokmServer::FinishTrick() {
    // Taken first: scoring the hand empties them.
    const auto revealed = TrickEndsHand(currentGame) ? RevealHands(currentGame) : std::vector<VaraMonde>();
    ResolveTrick(currentGame);
    SendViews(Moment::TrickResolved, revealed);
    _timers->StartTimer(TrickTimer, ROUND_END_DELAY, [this] { ClearTrick(); });
}

void HokmServer::ClearTrick() {
    ClearTable(currentGame);
    SendViews(Moment::TableCleared);
    if (const std::optional<Team> winners = WinningTeam(currentGame)) return FinishGame(*winners);
    if (currentGame.hokmmarhale == Phase::Deal) return StartHand();
    StartNextPlayerTurn();
}

void HokmServer::FinishGame(Team winners) {
    SendViews(Moment::GameEnd);
    const Team losers = winners == Team::First ? Team::Second : Team::First;
    Session->EndGame(PlayersOf(currentGame, winners), PlayersOf(currentGame, losers), {},
                     StaticProfileManager::GetGameIndex(GameKey));
}

void HokmServer::SendHand(const std::string& player) {
    Cards& hand = currentGame.playervaraqlist[SeatOf(currentGame, player).value()];
    std::ranges::sort(hand);
    // It shows no table, so it must not become what a reconnect is sent.
    Session->BroadcastGameData(Net_sendtouservaraqlist{.varaqlist = hand}, {player}, /*AddToLastGameStateCache=*/false);
}

void HokmServer::SendViews(Moment moment, const std::vector<VaraMonde>& revealed) {
    SendToEachPlayer(*Session, currentGame.PlayerGame,
                     [&](const std::string& player) { return PlayerView(currentGame, player, moment, revealed); });
    SendToSpectators(*Session, [&] { return SpectatorView(currentGame, moment, revealed); });
}

}  // namespace pelmix::hokm
