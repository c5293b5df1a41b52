/*
 * Moves a game of Coup on when somebody's time runs out and when a turn is over. On a timeout,
 * HandleTimeout chooses a default by the state of the game; apart from a missed turn and the
 * inspector's extra time, it makes up the message that the player could have sent and passes it to
 * ReceiveFromClient, so a default takes the same path as an answer. ChangeNobat clears what the
 * turn left behind, then ChangeNobatContinue, at once or after a pause, ends the game or names the
 * next player and starts his timer.
 */
#include <algorithm>

#include "games/bluffing/coup/play.h"
#include "protocol/game_types.h"

namespace pelmix::coup {

void CoupPlay::StartTimer() {
    StartPhase(CoupTurns::TurnTime(_state), CoupTurns::Phase::Timeout);
}

void CoupPlay::HandleTimeout() {
    CoupGame& game = CurrentGame;
    // A person whose time ran out is told what was done in his place.
    const auto timedOut = [&](const std::string& player, const std::string& text) {
        _state.Table->TimedOut(player, text);
    };
    // Reads the hand as it stands, so it has to run before the made-up message is handled. With no
    // such player or no cards nothing is told, yet the caller still sends the message.
    const auto tellFirstCard = [&](const std::string& player, std::string_view what) {
        const CoupPlayer* p = FindPlayer(game, player);
        if (!p || p->Cards.empty()) return;
        timedOut(player,
                 std::string("زمانتان تمام شد و کارت ") + CardName(p->Cards.front(), game.Bazras) + std::string(what));
    };
    switch (game.State) {
        case GameState::Normal:
            timedOut(game.Nobat, "زمانتان تمام شد و کاری نکردید؛ نوبتتان گذشت.");
            // With no delay the next turn is chosen within this very call.
            return ChangeNobat(0);
        case GameState::WaitForConfirm: {
            // Those who said nothing let the claim pass, as anybody may; a bomb that its holder kept goes off.
            for (CoupPlayer& p : game.Players) p.Confirm = true;
            const bool explodes =
                BombIsLive(game) && game.UsedRole2 != "TransferBomb" && game.UsedRole2 != "NeutralizeBomb";
            // While a bomb is live, the last name in the list answers: after A, B and C it is C.
            // Otherwise the claim is the active player's. The name is copied, so it stays good
            // while the call below changes the game.
            std::string from = BombIsLive(game) ? game.AnarshistUsedPlayers.back() : game.ActivePlayer;
            if (from.empty()) return;
            if (explodes) timedOut(from, "زمانتان تمام شد و بمب را رد نکردید؛ بمب در دست شما منفجر شد.");
            return ReceiveFromClient(MadeUp(from, RequestType::Confirm), true);
        }
        case GameState::WaitForSelectDestroyedCard: {
            // His first card is lost, and he is told which.
            tellFirstCard(_state.Owing, " به‌جای شما سوخت.");
            return ReceiveFromClient(MadeUp(_state.Owing, RequestType::DestroyCard), true);
        }
        case GameState::WaitForSelectCards: {
            // He keeps his own hand; the drawn cards go back.
            timedOut(
                game.ActivePlayer,
                "زمانتان تمام شد و کارت‌های خودتان به‌جای شما نگه داشته شد.");
            auto data = MadeUp(game.ActivePlayer, RequestType::SelectChangedCard);
            data.SelectedCard = FindPlayer(game, game.ActivePlayer)->Cards;
            return ReceiveFromClient(data, true);
        }
        case GameState::WaitForSelectCardToSendBazras: {
            // His first card goes to the inspector, and he is told which.
            tellFirstCard(game.TargetPlayer, " به‌جای شما به بازرس نشان داده شد.");
            return ReceiveFromClient(MadeUp(game.TargetPlayer, RequestType::SelectSendedToBazrasCard), true);
        }
        // The first expiry makes no move for the inspector. It opens a second wait under a phase
        // of its own, and InspectorDone makes the move.
        case GameState::WaitForBazras: return StartPhase(InspectorExtraSeconds, CoupTurns::Phase::InspectorDone);
        default: return;
    }
}

// The inspector has had his extra time: he lets the card go.
void CoupPlay::InspectorDone() {
    _state.Table->TimedOut(CurrentGame.ActivePlayer,
                           "زمانتان تمام شد و بازرسی به‌جای شما بسته شد.");
    auto data = MadeUp(CurrentGame.ActivePlayer, RequestType::BazrasReply);
    // The verdict travels in the field that otherwise names a player.
    data.TargetPlayer = "Ok";
    ReceiveFromClient(data, true);
}

// Nobat still names the old player during the EndNobat broadcast and any pause;
// ChangeNobatContinue replaces it. UsedRole1, UsedRole2 and TargetPlayer are not reset here.
void CoupPlay::ChangeNobat(int delaySeconds) {
    CoupGame& game = CurrentGame;
    game.ActivePlayer = "";
    game.ActionState = 0;
    game.State = GameState::EndNobat;
    game.LastActionResult = false;
    game.NewTime = false;
    game.AnarshistUsedPlayers.clear();
    game.ServerSendedCards.clear();
    game.WinnerOfChallenge.clear();
    BroadcastToAll();
    if (delaySeconds == 0) return ChangeNobatContinue();
    StartPhase(std::chrono::seconds(delaySeconds), CoupTurns::Phase::NextTurn);
}

void CoupPlay::ChangeNobatContinue() {
    CoupGame& game = CurrentGame;
    if (CheckEndGame(game)) {
        game.State = GameState::Normal;
        BroadcastToAll();
        // A game can be over without a winner; it is then cancelled rather than scored.
        if (game.WinnerPlayer.empty()) return Cancel();
        UserIds losers;
        for (const CoupPlayer& p : game.Players) {
            // Robots are left out of the losers, while the winner is passed on whoever he is.
            if (p.Name != game.WinnerPlayer && !IsRobotId(p.Name)) losers.push_back(p.Name);
        }
        return EndGame({game.WinnerPlayer}, losers);
    }
    const std::string next = NextTurn(game);
    if (next.empty()) {
        game.EndGame = true;
        BroadcastToAll();
        return Cancel();
    }
    game.Nobat = next;
    game.State = GameState::Normal;
    game.NewTime = true;
    BroadcastToAll();
    StartTimer();
    // The flag marks just the broadcast that opens the turn. Left set, it would go out again with
    // later views, since they copy it.
    game.NewTime = false;
}

// Others are sent nothing here, unlike with BroadcastToAll, so what is asked stays between the
// server and this player.
void CoupPlay::AskPrivately(const std::string& player) {
    SendToPlayer(player);
    StartTimer();
}

std::string CoupPlay::Awaited() const {
    const CoupGame& game = CurrentGame;
    switch (game.State) {
        case GameState::Normal: return game.Nobat;
        case GameState::WaitForSelectDestroyedCard: return _state.Owing;
        case GameState::WaitForSelectCards:
        case GameState::WaitForBazras: return game.ActivePlayer;
        case GameState::WaitForSelectCardToSendBazras: return game.TargetPlayer;
        case GameState::WaitForConfirm:
            // The last holder is awaited only until a second role is named; after that it is the
            // active player, even with the bomb still live. HandleTimeout differs here: it speaks
            // for the last holder as long as the bomb is live.
            return BombIsLive(game) && game.UsedRole2.empty() ? game.AnarshistUsedPlayers.back() : game.ActivePlayer;
        default: return "";
    }
}

}  // namespace pelmix::coup
