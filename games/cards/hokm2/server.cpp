#include "games/cards/hokm2/server.h"

#include "games/cards/hokm2/descriptor.h"
#include "games/cards/hokm2/robot.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::hokm2 {
namespace {

constexpr Duration SetHokmTime = 10s;
constexpr Duration DestroyTime = 10s;
constexpr Duration SelectCardTime = 10s;
constexpr Duration PlayCardTime = 10s;
constexpr Duration LeadTime = 12s;

constexpr Duration RobotLook = 500ms;
constexpr Duration RobotLeadAfterTrick = 2500ms;
constexpr Duration DecisionApplied = 200ms;
constexpr Duration RoundCloses = 500ms;
constexpr Duration NextHandWait = 5s;

// The one timer of a person's decision; the others are the steps that follow a move.
constexpr char TurnTimer[] = "_turn";
constexpr char RobotTimer[] = "_robot";
constexpr char RoundTimer[] = "_round";
constexpr char HandTimer[] = "_hand";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<Hokm2Server>(Descriptor(), RegisterRecords,
                                        {RouteOfInner(&Net_Hokm2nMove::moveHokm2N, [](const MoveHokm2n& move) {
                                            return MoveAddress{move.RoomID, move.UserID};
                                        })});
}

void Hokm2Server::Start() {
    const UserIds players = Host().Room().GetSeatedUserIds();
    if (std::ssize(players) != Host().Game().Seats) return Cancel();
    CurrentGame = NewGame(Host().Room().room.Roomid, players[0], players[1], Settings::Of(Host().Room().room),
                          Host().GetRandom());
    StartTrumpTimer();
    Broadcast();
    RobotCheck();
}

// The room hands over only moves in the sender's own name.
void Hokm2Server::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<MoveHokm2n>();
    const std::optional<Seat> seat = SeatOf(CurrentGame, senderID);
    if (!move || !seat || move->RoomID != CurrentGame.RoomID || move->State != CurrentGame.State) return;
    switch (CurrentGame.State) {
        case ChooseTrump:
            if (CurrentGame.Nobat == senderID) OnTrump(move->Hokm);
            return;
        case Discard: return OnDiscard(*seat, move->SelectedCard);
        case Draw: return OnDecide(*seat, move->card.Vaziat);
        case Play: return OnPlay(*seat, move->card.ID);
        default: return;
    }
}

AnyRecord Hokm2Server::GetCurrentGameData() {
    return SpectatorView();
}

AnyRecord Hokm2Server::SpectatorView() {
    return hokm2::SpectatorView(CurrentGame);
}

void Hokm2Server::StartTrumpTimer() {
    if (IsRobotId(CurrentGame.Hakem)) return;
    Timers().StartTimer(TurnTimer, SetHokmTime, [this] { OnTrump(Host().GetRandom().Pick(SuitCodes)); });
}

void Hokm2Server::OnTrump(std::string_view code) {
    if (!NameTrump(CurrentGame, code)) return;
    Timers().StartTimer(TurnTimer, DestroyTime, [this] {
        for (Seat seat : {0, 1}) {
            const Cards& hand = HandOf(CurrentGame, seat);
            if (!IsRobotId(PlayerAt(CurrentGame, seat)) && hand.size() == CardsBeforeTrump)
                OnDiscard(seat, {hand[0], hand[1]});
        }
    });
    Broadcast();
    RobotCheck();
}

void Hokm2Server::OnDiscard(Seat seat, const Cards& named) {
    if (!DiscardTwo(CurrentGame, seat, named) || !BothDiscarded(CurrentGame)) return;
    Timers().CancelTimer(TurnTimer);
    OfferCards(CurrentGame, Host().GetRandom());
    StartDrawTimer();
    Broadcast();
    RobotCheck();
}

void Hokm2Server::StartDrawTimer() {
    Timers().StartTimer(TurnTimer, SelectCardTime, [this] {
        for (Seat seat : {0, 1})
            if (!IsRobotId(PlayerAt(CurrentGame, seat))) OnDecide(seat, 1);
    });
}

void Hokm2Server::OnDecide(Seat seat, int vaziat) {
    bool& picked = PickedOf(CurrentGame, seat);
    if (CurrentGame.State != Draw || picked) return;
    picked = true;
    const std::string& player = PlayerAt(CurrentGame, seat);
    // It shows no table, so it must not become what a reconnect is sent.
    if (OfferedTo(CurrentGame, seat).size() == 2 && !IsRobotId(player))
        Host().Send(PlayerView(CurrentGame, seat, /*reveal=*/true), {player}, /*keep=*/false);
    Timers().StartTimer("_take" + std::to_string(seat), DecisionApplied, [this, seat, vaziat] {
        TakeOffered(CurrentGame, seat, vaziat);
        if (!CurrentGame.Player1_picked || !CurrentGame.Player2_picked || CurrentGame.IsProcessingNextRound) return;
        CurrentGame.IsProcessingNextRound = true;
        Timers().CancelTimer(TurnTimer);
        Timers().StartTimer(RoundTimer, RoundCloses, [this] { CloseRound(); });
    });
}

void Hokm2Server::CloseRound() {
    if (!HandsFull(CurrentGame)) {
        OfferCards(CurrentGame, Host().GetRandom());
        StartDrawTimer();
        Broadcast();
        return RobotCheck();
    }
    BeginPlay(CurrentGame);
    Broadcast();
    CurrentGame.State = Play;
    StartTurnTimer(LeadTime);
    RobotCheck();
}

void Hokm2Server::StartTurnTimer(Duration time) {
    const std::optional<Seat> seat = SeatOf(CurrentGame, CurrentGame.Nobat);
    if (IsRobotId(CurrentGame.Nobat)) return;
    Timers().StartTimer(TurnTimer, time,
                        [this, seat] { OnPlay(*seat, Host().GetRandom().Pick(LegalCards(CurrentGame, *seat)).ID); });
}

void Hokm2Server::OnPlay(Seat seat, int id) {
    if (!PlayCard(CurrentGame, seat, id)) return;
    Timers().CancelTimer(TurnTimer);
    if (CurrentGame.State == HandOver) {
        Broadcast();
        Timers().StartTimer(HandTimer, NextHandWait, [this] { FinishHand(); });
        return;
    }
    StartTurnTimer(CurrentGame.sended_Cards == 1 ? PlayCardTime : LeadTime);
    Broadcast();
    RobotCheck();
}

void Hokm2Server::FinishHand() {
    if (const std::optional<Seat> winner = GameWinner(CurrentGame)) {
        CurrentGame.Win_Player = PlayerAt(CurrentGame, *winner);
        CurrentGame.State = GameOver;
        Broadcast();
        return EndGame({PlayerAt(CurrentGame, *winner)}, {PlayerAt(CurrentGame, 1 - *winner)});
    }
    NextHand(CurrentGame, Host().GetRandom());
    StartTrumpTimer();
    Broadcast();
    RobotCheck();
}

void Hokm2Server::RobotCheck() {
    Timers().StartTimer(RobotTimer, RobotLook, [this] {
        Hokm2_Game& game = CurrentGame;
        switch (game.State) {
            case ChooseTrump:
                if (IsRobotId(game.Nobat))
                    OnTrump(RobotTrump(HandOf(game, SeatOf(game, game.Nobat).value()), game.sars_nars));
                return;
            case Discard:
                for (Seat seat : {0, 1}) {
                    const Cards& hand = HandOf(game, seat);
                    if (IsRobotId(PlayerAt(game, seat)) && hand.size() == CardsBeforeTrump)
                        OnDiscard(seat, RobotDiscard(hand, game.Hokm));
                }
                return;
            case Draw:
                for (Seat seat : {0, 1}) {
                    if (IsRobotId(PlayerAt(game, seat)) && !PickedOf(game, seat))
                        OnDecide(seat, RobotDecision(OfferedTo(game, seat), game.Hokm));
                }
                return;
            case Play: {
                if (!IsRobotId(game.Nobat)) return;
                const bool leads = game.sended_Cards == 0;
                const bool trickShown = game.Player1_Use_card.IsCard() || game.Player2_Use_card.IsCard();
                const Duration wait = !leads       ? Host().GetRandom().Next(1000, 2000) * 1ms
                                      : trickShown ? RobotLeadAfterTrick
                                                   : Duration{};
                Timers().StartTimer(RobotTimer, wait, [this] {
                    if (CurrentGame.State != Play || !IsRobotId(CurrentGame.Nobat)) return;
                    const Seat seat = SeatOf(CurrentGame, CurrentGame.Nobat).value();
                    OnPlay(seat, RobotCard(CurrentGame, seat).ID);
                });
                return;
            }
            default: return;
        }
    });
}

void Hokm2Server::Broadcast() {
    SendToEachPlayer({CurrentGame.Player1, CurrentGame.Player2}, [&](const std::string& player) {
        return PlayerView(CurrentGame, SeatOf(CurrentGame, player).value());
    });
    SendToSpectators([&] { return hokm2::SpectatorView(CurrentGame); });
}

}  // namespace pelmix::hokm2
