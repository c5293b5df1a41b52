#include "games/cards/hokm/server.h"

#include <algorithm>

#include "games/cards/hokm/descriptor.h"
#include "games/cards/hokm/robot.h"
#include "games/kit/server/server_entry.h"

namespace pelmix::hokm {
namespace {

constexpr Duration PLAYER_TURN_TIMEOUT = 10s;
constexpr Duration ROBOT_MOVE_DELAY = 2s;
// A full trick lies this long before it is scored, and as long again before it is cleared.
constexpr Duration ROUND_END_DELAY = 500ms;

// The hakem's choice of trump and each card are turns of the same clock.
constexpr char TurnTimer[] = "_turn";
constexpr char TrickTimer[] = "_round";

UserIds PlayersOf(const hokmdavar& game, Team team) {
    const int seat = team == Team::First ? 0 : 1;
    return {game.PlayerGame[seat], game.PlayerGame[PartnerSeat(seat)]};
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<HokmServer>(
        Descriptor(), RegisterRecords,
        {RouteOf<Net_hokmremovevaraq>([](auto& move) { return MoveAddress{move.roomid, move.userid}; }),
         RouteOf<Net_activehokmselect>([](auto& move) { return MoveAddress{move.roomid, move.UserID}; }),
         RouteOf<Net_hokmvaraqlistbefrest>([](auto& move) { return MoveAddress{move.roomid, move.userid}; })});
}

void HokmServer::Start() {
    _turn.emplace(Timers(), TurnTimer, PLAYER_TURN_TIMEOUT, ROBOT_MOVE_DELAY);
    const UserIds players = Host().Room().GetSeatedUserIds();
    if (std::ssize(players) != Host().Game().Seats) return Cancel();

    const Settings settings = Settings::Of(Host().Room().room);
    const std::string hakem = Host().GetRandom().Pick(players);
    currentGame = {.numdast = settings.PointsToWin,
                   .sath = Host().Room().room.sath,
                   .SN = settings.NoTrumps,
                   .hokmnobat = hakem,
                   .hokmroomid = Host().Room().room.Roomid,
                   .hokmhakem = hakem,
                   .PlayerGame = players};
    StartHand();
}

// The room hands over only moves in the sender's own name.
void HokmServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (!SeatOf(currentGame, senderID)) return;
    if (const auto* play = data.As<Net_hokmremovevaraq>()) return OnCardPlayed(senderID, play->varaqname);
    if (const auto* choice = data.As<Net_activehokmselect>()) return OnTrumpChosen(senderID, choice->hokm);
    if (data.Is<Net_hokmvaraqlistbefrest>()) return SendHand(senderID);
}

AnyRecord HokmServer::GetCurrentGameData() {
    return TableView(currentGame, Moment::SpectatorJoined, RevealHands(currentGame));
}

AnyRecord HokmServer::SpectatorView() {
    return hokm::SpectatorView(currentGame, Moment::SpectatorJoined);
}

void HokmServer::StartHand() {
    DealFirstCards(currentGame, Host().GetRandom());
    // Spectators are sent the players' empty table before their own.
    SendToSpectators([&] { return TableView(currentGame, Moment::HandStart); });
    SendViews(Moment::HandStart);

    const std::string hakem = currentGame.hokmhakem;
    _turn->Start(
        hakem, [this, hakem] { OnTrumpChosen(hakem, RobotTrump(HandOf(currentGame, hakem))); },
        [this, hakem] { OnTrumpChosen(hakem, Host().GetRandom().Pick(Suits)); });
}

void HokmServer::OnTrumpChosen(const std::string& player, std::string_view key) {
    if (!ChooseTrump(currentGame, player, key)) return;
    _turn->Stop();
    DealRest(currentGame, Host().GetRandom());
    SendViews(Moment::FullDeal);
    StartNextPlayerTurn();
}

void HokmServer::StartNextPlayerTurn() {
    const std::string player = currentGame.hokmnobat;
    const auto play = [this, player](bool isRobot) {
        const Cards& hand = HandOf(currentGame, player);
        const Cards& table = currentGame.bargrozamin;
        OnCardPlayed(player,
                     isRobot ? RobotCard(hand, table, currentGame.hokmvaraq) : GetLegalMoves(hand, table).front());
    };
    _turn->Start(player, [play] { play(true); }, [play] { play(false); });
}

void HokmServer::OnCardPlayed(const std::string& player, std::string_view card) {
    if (!PlayCard(currentGame, player, card)) return;
    _turn->Stop();
    SendViews(Moment::CardPlayed, TrickEndsHand(currentGame) ? RevealHands(currentGame) : std::vector<VaraMonde>());
    if (!IsTrickComplete(currentGame)) return StartNextPlayerTurn();
    Timers().StartTimer(TrickTimer, ROUND_END_DELAY, [this] { FinishTrick(); });
}

void HokmServer::FinishTrick() {
    // Taken first: scoring the hand empties them.
    const auto revealed = TrickEndsHand(currentGame) ? RevealHands(currentGame) : std::vector<VaraMonde>();
    ResolveTrick(currentGame);
    SendViews(Moment::TrickResolved, revealed);
    Timers().StartTimer(TrickTimer, ROUND_END_DELAY, [this] { ClearTrick(); });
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
    EndGame(PlayersOf(currentGame, winners), PlayersOf(currentGame, losers));
}

void HokmServer::SendHand(const std::string& player) {
    // In the order it was dealt. It shows no table, so it must not become what a reconnect is sent.
    Host().Send(Net_sendtouservaraqlist{.varaqlist = HandOf(currentGame, player)}, {player}, /*keep=*/false);
}

void HokmServer::SendViews(Moment moment, const std::vector<VaraMonde>& revealed) {
    SendToEachPlayer(currentGame.PlayerGame,
                     [&](const std::string& player) { return PlayerView(currentGame, player, moment, revealed); });
    SendToSpectators([&] { return hokm::SpectatorView(currentGame, moment, revealed); });
}

}  // namespace pelmix::hokm
