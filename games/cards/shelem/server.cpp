#include "games/cards/shelem/server.h"

#include <charconv>

#include "games/cards/shelem/descriptor.h"
#include "games/cards/shelem/robot.h"
#include "games/kit/server/server_entry.h"
#include "platform/text/strings.h"

namespace pelmix::shelem {
namespace {

constexpr Duration TURN_TIMEOUT = 20s;
constexpr Duration PLAY_TIMEOUT = 10s;
constexpr Duration HAKEM_TIMEOUT = 30s;
constexpr Duration AI_DELAY = 2s;

constexpr Duration DealWait = 2s;
constexpr Duration AnswerWait = 1s;
constexpr Duration RedealWait = 2s;
constexpr Duration TrickLies = 400ms;
constexpr Duration TrickTaken = 500ms;
constexpr Duration NextHandWait = 5s;

// One step waits at a time: a turn's clock or the pause after a move.
constexpr char Phase[] = "_phase";

std::optional<int> ReadWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> SplitNames(std::string_view data) {
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = data.find(',', start);
        names.emplace_back(data.substr(start, comma - start));
        if (comma == std::string_view::npos) return names;
        start = comma + 1;
    }
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<ShelemGameServer>(
        Descriptor(), RegisterRecords,
        {RouteOfInner(&Net_ShelemMove::SheleMoveData,
                      [](const ClientActionDataShelem& move) { return MoveAddress{move.RoomId, move.ClientId}; })});
}

void ShelemGameServer::Start() {
    _bidClock.emplace(Timers(), Phase, TURN_TIMEOUT, AI_DELAY);
    _playClock.emplace(Timers(), Phase, PLAY_TIMEOUT, AI_DELAY);
    _discardClock.emplace(Timers(), Phase, HAKEM_TIMEOUT, AI_DELAY);
    const UserIds players = Host().Room().GetSeatedUserIds();
    if (std::ssize(players) != Host().Game().Seats) return Cancel();
    CurrentGame = NewGame(Host().Room().room.Roomid, Settings::Of(Host().Room().room), players);
    StartRound();
}

// The room hands over only moves in the sender's own name.
void ShelemGameServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<ClientActionDataShelem>();
    const std::optional<int> position = PositionOf(CurrentGame, senderID);
    if (!move || !position || move->RoomId != CurrentGame.RoomId || *position != CurrentGame.ClientTurn) return;
    switch (move->ClientAction) {
        case ClientActionShelem::PlayCard: return OnCard(senderID, move->Data);
        case ClientActionShelem::SelectTarget: return OnBid(senderID, move->Data);
        case ClientActionShelem::DisposeCards: return OnDiscard(senderID, move->Data);
    }
}

AnyRecord ShelemGameServer::GetCurrentGameData() {
    return SpectatorView();
}

AnyRecord ShelemGameServer::SpectatorView() {
    return shelem::SpectatorView(CurrentGame, ServerActionShelem::SetTurn);
}

void ShelemGameServer::StartRound() {
    Deal(CurrentGame, Host().GetRandom());
    SendViews(ServerActionShelem::DealCards);
    After(DealWait, [this] {
        CurrentGame.ClientTurn = (CurrentGame.RoundStarterIndex + 1) % SeatCount;
        NextClientTurn(false);
    });
}

void ShelemGameServer::NextClientTurn(bool stay) {
    Timers().CancelTimer(Phase);
    if (CurrentGame.HandsPlayed == TricksInHand) return FinishHand();
    for (ShelemClient& client : CurrentGame.Clients) client.TurnState = Idle;
    if (!stay) CurrentGame.ClientTurn = NextInTurn(CurrentGame.ClientTurn);
    ShelemClient& client = CurrentGame.Clients[CurrentGame.ClientTurn];
    const bool bidding = CurrentGame.GameState == Bidding;
    // Whoever passed is out of the bidding; the bidding itself ends before all four have.
    if (bidding && client.Passed) return NextClientTurn(false);

    client.TurnState = bidding ? MustBid : MustPlay;
    SendViews(ServerActionShelem::SetTurn);
    const std::string player = client.ClientId;
    const int position = CurrentGame.ClientTurn;
    if (bidding) {
        _bidClock->Start(
            player, [this, player, position] { OnBid(player, std::to_string(DecideTarget(CurrentGame, position))); },
            [this, player] { OnBid(player, std::to_string(Pass)); });
        return;
    }
    // An idle player plays a random legal card; a joker that opens the hand names his longest suit.
    const auto idle = [this, player] { OnCard(player, IdlePlay(CurrentGame, Host().GetRandom())); };
    _playClock->Start(
        player,
        [this, player, position, idle] {
            const RobotPlay play = ChooseCard(CurrentGame, position, _robotMemory);
            const bool names = NeedsDeclaredSuit(CurrentGame, play.Chosen);
            OnCard(player, NameOf(play.Chosen) + (names ? "," + std::string(SuitName(play.Hokm)) : ""));
            // A card that the rules refuse would hold the trick up: the robot plays as an idle player does.
            if (CurrentGame.Clients[position].TurnState == MustPlay) idle();
        },
        idle);
}

void ShelemGameServer::OnBid(const std::string& player, std::string_view data) {
    const std::optional<int> value = ReadWhole(data);
    ShelemClient& client = CurrentGame.Clients[CurrentGame.ClientTurn];
    if (!value || client.ClientId != player || client.TurnState != MustBid) return;
    Timers().CancelTimer(Phase);

    const bool doublePhase = CurrentGame.InDoublePhase;
    const Answer answer = doublePhase ? AnswerShelem(CurrentGame, *value) : Bid(CurrentGame, *value);
    SendViews(ServerActionShelem::SetTarget,
              [&](ServerActionDataShelem& view, auto) { view.Target = answer.Announced; });
    if (answer.OpensDoublePhase) return After(AnswerWait, [this] { NextDoubleTurn(); });
    if (!doublePhase) return After(AnswerWait, [this] { AfterBid(); });
    After(AnswerWait, [this] { NextDoubleTurn(); });
}

void ShelemGameServer::AfterBid() {
    const int passed = CountPassed(CurrentGame);
    if (passed == SeatCount) {
        CurrentGame.AllPlayersPassed = true;
        SendViews(
            ServerActionShelem::SetTarget, [](ServerActionDataShelem& view, auto) { view.Target = AllPassedNotice; },
            /*toSpectators=*/false);
        return After(RedealWait, [this] { StartRound(); });
    }
    if (passed == SeatCount - 1 && CurrentGame.Target >= 0) return NameHakem();
    NextClientTurn(false);
}

void ShelemGameServer::NextDoubleTurn() {
    Timers().CancelTimer(Phase);
    const std::optional<int> asked = CurrentGame.InDoublePhase ? NextDoubleSeat(CurrentGame) : std::nullopt;
    if (!asked) {
        EndDoublePhase(CurrentGame);
        return NameHakem();
    }
    for (ShelemClient& client : CurrentGame.Clients) client.TurnState = Idle;
    CurrentGame.ClientTurn = *asked;
    CurrentGame.Clients[*asked].TurnState = MustBid;
    SendViews(ServerActionShelem::SetTurn);
    // Robots never double.
    const std::string player = CurrentGame.Clients[*asked].ClientId;
    const auto pass = [this, player] { OnBid(player, std::to_string(Pass)); };
    _bidClock->Start(player, pass, pass);
}

void ShelemGameServer::NameHakem() {
    const Hand widow = CurrentGame.AvailableCards;
    ChooseHakem(CurrentGame);
    const int hakem = *CurrentGame.Hakem;
    const bool doubled = CurrentGame.DeclaredDouble;
    SendViews(ServerActionShelem::SetHakem, [&](ServerActionDataShelem& view, std::optional<int> position) {
        view.IsSurShelemHakem = position && doubled;
        if (position == hakem) view.PlayedCards = doubled ? std::vector<std::string>() : NamesOf(widow);
    });
    if (doubled) return After(AnswerWait, [this] { NextClientTurn(true); });

    const std::string player = CurrentGame.Clients[hakem].ClientId;
    const auto automatic = [this, player, hakem] {
        OnDiscard(player, Joined(AutomaticDiscard(CurrentGame, CurrentGame.Clients[hakem].Cards)));
    };
    _discardClock->Start(
        player,
        [this, player, hakem, automatic] {
            OnDiscard(player, Joined(NamesOf(SelectCardsToDispose(CurrentGame, hakem))));
            // A robot's discard that the rules refuse would hold the hand up: it discards as an idle hakem does.
            if (CurrentGame.Clients[hakem].TurnState == MustDiscard) automatic();
        },
        automatic);
}

void ShelemGameServer::OnDiscard(const std::string& player, std::string_view data) {
    if (CurrentGame.Clients[CurrentGame.ClientTurn].ClientId != player) return;
    if (!Discard(CurrentGame, SplitNames(data), Host().GetRandom())) return;
    Timers().CancelTimer(Phase);
    After(AnswerWait, [this] { NextClientTurn(true); });
}

void ShelemGameServer::OnCard(const std::string& player, std::string_view data) {
    if (CurrentGame.Clients[CurrentGame.ClientTurn].ClientId != player) return;
    const CardPlay result = PlayCard(CurrentGame, data);
    if (result.Outcome == PlayOutcome::Ignored) return;
    if (result.Outcome == PlayOutcome::Refused) {
        SendToEachPlayer({player}, [&](const std::string&) {
            return PlayerView(CurrentGame, CurrentGame.ClientTurn, ServerActionShelem::Resync);
        });
        return;
    }
    Timers().CancelTimer(Phase);
    if (result.SetsHokm) SendViews(ServerActionShelem::SetHokm);
    SendViews(ServerActionShelem::CardPlayed);
    if (!IsTrickComplete(CurrentGame)) return NextClientTurn(false);
    After(TrickLies, [this] { TakeTrickStep(); });
}

void ShelemGameServer::TakeTrickStep() {
    TakeTrick(CurrentGame);
    SendViews(ServerActionShelem::CardsWon);
    After(TrickTaken, [this] { NextClientTurn(true); });
}

void ShelemGameServer::FinishHand() {
    ScoreHand(CurrentGame);
    SendViews(ServerActionShelem::RoundEnded);
    if (!IsGameOver(CurrentGame)) {
        CurrentGame.RoundStarterIndex = (CurrentGame.RoundStarterIndex + 3) % SeatCount;
        return After(NextHandWait, [this] { StartRound(); });
    }
    const int winners = WinningTeam(CurrentGame);
    const std::string turn = Joined(PlayersOf(CurrentGame, winners));
    SendViews(ServerActionShelem::GameEnded, [&](ServerActionDataShelem& view, auto) { view.Turn = turn; });
    EndGame(PlayersOf(CurrentGame, winners), PlayersOf(CurrentGame, 1 - winners));
}

void ShelemGameServer::After(Duration wait, Action step) {
    Timers().StartTimer(Phase, wait, std::move(step));
}

void ShelemGameServer::SendViews(ServerActionShelem action, const Adjust& adjust, bool toSpectators) {
    std::vector<std::string> players;
    for (const ShelemClient& client : CurrentGame.Clients) players.push_back(client.ClientId);
    SendToEachPlayer(players, [&](const std::string& player) {
        const int position = PositionOf(CurrentGame, player).value();
        ServerActionDataShelem view = PlayerView(CurrentGame, position, action);
        if (adjust) adjust(view, position);
        return view;
    });
    if (!toSpectators) return;
    SendToSpectators([&] {
        ServerActionDataShelem view = shelem::SpectatorView(CurrentGame, action);
        if (adjust) adjust(view, std::nullopt);
        return view;
    });
}

}  // namespace pelmix::shelem
