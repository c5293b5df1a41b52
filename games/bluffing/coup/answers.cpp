/*
 * Handles the answers to a claim while the table waits for confirmations, and carries the claim
 * out once it stands. A block or a bomb move puts a new claim on top and reopens the window
 * through AnnounceClaim. Confirm gathers agreement and hands over to Settle, which pays, takes a
 * card, moves the bomb or opens a private step. Requests that do not fit the current state or
 * player are dropped silently. ActionState and NewTime describe a single broadcast, so they are
 * set just before it and mostly cleared right after.
 */
#include <algorithm>

#include "games/bluffing/coup/play.h"

namespace pelmix::coup {

// `blocks` is the first claim that this block can answer and `role` is what the blocker claims in
// return. A player cannot block his own claim.
void CoupPlay::Block(const CoupClientSendedData& info, const char* blocks, const char* role) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForConfirm || game.UsedRole1 != blocks || game.ActivePlayer.empty() ||
        info.Name == game.ActivePlayer)
        return;
    // Confirmations given so far were for the earlier claim and must not count for the block.
    ResetConfirms(game);
    game.UsedRole2 = role;
    // The blocker becomes the claimer, so a challenge from now on is aimed at him and not at the
    // one who acted first.
    game.ActivePlayer = info.Name;
    AnnounceClaim();
}

void CoupPlay::AnnounceClaim() {
    CoupGame& game = CurrentGame;
    game.ActionState = 1;
    game.NewTime = true;
    StartTimer();
    BroadcastToAll();
    game.ActionState = 0;
    game.NewTime = false;
}

void CoupPlay::CloseWindow() {
    CoupGame& game = CurrentGame;
    game.State = GameState::WaitForConfirm;
    game.ActionState = 3;
    BroadcastToAll();
    game.ActionState = 0;
}

// Leaves ActionState at 2 and the result in place after the broadcast; CommonEnd clears both.
void CoupPlay::Announce(bool result) {
    CoupGame& game = CurrentGame;
    game.State = GameState::EndNobat;
    game.ActionState = 2;
    game.LastActionResult = result;
    BroadcastToAll();
}

void CoupPlay::MoveBomb() {
    CoupGame& game = CurrentGame;
    game.State = GameState::WaitForConfirm;
    // The last name in the list is the holder of the bomb. With Ann and Bob listed and Cem as the
    // next target, Cem is appended and becomes the holder, while the earlier names bar a return.
    game.AnarshistUsedPlayers.push_back(game.NextAnarshistTarget);
    game.NextAnarshistTarget = "";
    // Left as "TransferBomb", this would make the next round of confirmations move the bomb again,
    // and would stop the new holder from answering in Confirm.
    game.UsedRole2 = "";
    game.LastActionResult = false;
    ResetConfirms(game);
    AnnounceClaim();
}

void CoupPlay::BombMove(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForConfirm || !BombIsLive(game) || game.AnarshistUsedPlayers.back() != info.Name)
        return;
    if (info.Request == RequestType::TransferBomb) {
        // The bomb cannot go to anyone who has held it already.
        if (std::ranges::find(game.AnarshistUsedPlayers, info.TargetPlayer) != game.AnarshistUsedPlayers.end() ||
            !IsValidTarget(game, info.Name, info.TargetPlayer, info.Request))
            return;
        game.NextAnarshistTarget = info.TargetPlayer;
        game.UsedRole2 = "TransferBomb";
    } else {
        // Whatever is not a transfer counts as a defusal, so callers must pass only those two
        // requests.
        game.UsedRole2 = "NeutralizeBomb";
    }
    ResetConfirms(game);
    game.ActivePlayer = info.Name;
    AnnounceClaim();
}

void CoupPlay::Explode(const std::string& holder) {
    CoupGame& game = CurrentGame;
    StopPhase();
    ResetConfirms(game);
    // The window closes before the card is asked for, because CloseWindow sets the state to
    // WaitForConfirm and would overwrite the wait for the card.
    CloseWindow();
    AskForCard(holder);
}

void CoupPlay::Confirm(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    // A coup's wait has no claimer, and nothing else waits for confirmations.
    if (game.State != GameState::WaitForConfirm || game.ActivePlayer.empty()) return;
    FindPlayer(game, info.Name)->Confirm = true;
    // A holder who confirms without moving or defusing the bomb accepts the blast, and the others'
    // confirmations are not awaited.
    if (BombIsLive(game) && game.UsedRole2 != "TransferBomb" && game.UsedRole2 != "NeutralizeBomb" &&
        info.Name == game.AnarshistUsedPlayers.back())
        return Explode(info.Name);
    if (AllPlayerConfirmed(game)) {
        // The timer stops first, so that it cannot run out on a claim that is being settled.
        StopPhase();
        return Settle();
    }
    game.NewTime = false;
    game.ActionState = 0;
    BroadcastToAll();
}

void CoupPlay::Settle() {
    CoupGame& game = CurrentGame;
    const std::string claim = ClaimInForce(game);
    if (claim == "HaveB" || claim == "HaveD" || claim == "HaveF" || claim == "HaveS" || claim == "NeutralizeBomb") {
        // The block or the defusal stands.
        game.UsedRole2 = "";
        Announce(false);
        return CommonEnd();
    }
    if (claim == "TransferBomb") return MoveBomb();
    if (claim == "Tax" || claim == "ForeignAid" || claim == "Ransom") {
        if (claim == "Ransom") {
            PayRansom(game);
        } else {
            // Tax brings 3 coins and foreign aid 2.
            Gain(game, claim == "Tax" ? 3 : 2);
        }
        Announce(true);
        return CommonEnd();
    }
    if (claim == "Assault" || claim == "Bazras" || claim == "ChangeCard") {
        // Each step after this sets its own waiting state, so the closing broadcast has to go out
        // first.
        CloseWindow();
        if (claim == "Assault") return AskForCard(game.TargetPlayer);
        if (claim == "ChangeCard") return OfferExchange();
        return AskToShow();
    }
    // A claim that none of the branches knows ends the turn with nothing gained or lost.
    CommonEnd();
}

void CoupPlay::CommonEnd() {
    CoupGame& game = CurrentGame;
    game.LastActionResult = false;
    game.ActionState = 0;
    game.UsedRole1 = "";
    game.State = GameState::Normal;
    // A challenge settled along the way leaves nothing for the next turn to read.
    EndChallenge();
    game.ChallngeWinnerShowedCard = "";
    ChangeNobat(5);
}

void CoupPlay::AskToShow() {
    CoupGame& game = CurrentGame;
    const CoupPlayer* target = FindPlayer(game, game.TargetPlayer);
    if (!target || target->Cards.empty()) {
        // Nothing to show: the inspection ends as if the inspector had looked.
        game.State = GameState::WaitForBazras;
        // The reply is made in the inspector's name. The state is set first because BazrasReply
        // accepts it only in WaitForBazras.
        return BazrasReply(MadeUp(game.ActivePlayer, RequestType::BazrasReply));
    }
    game.State = GameState::WaitForSelectCardToSendBazras;
    AskPrivately(game.TargetPlayer);
}

void CoupPlay::OfferExchange() {
    CoupGame& game = CurrentGame;
    game.ServerSendedCards.push_back(Draw());
    // With the inspector in play one card is offered instead of two, so a hand of two chooses from
    // three cards rather than four.
    if (!game.Bazras) game.ServerSendedCards.push_back(Draw());
    game.State = GameState::WaitForSelectCards;
    game.NewTime = true;
    AskPrivately(game.ActivePlayer);
    game.NewTime = false;
}

void CoupPlay::SelectChangedCard(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (!Expects(info, GameState::WaitForSelectCards, game.ActivePlayer)) return;
    CoupPlayer& player = *FindPlayer(game, info.Name);
    // Checked before the timer stops, so a wrong choice leaves the player his remaining time to
    // choose again.
    if (!IsValidExchange(player.Cards, game.ServerSendedCards, info.SelectedCard)) return;
    StopPhase();
    Exchange(game, player, info.SelectedCard);
    EndPrivateStep();
}

void CoupPlay::EndPrivateStep() {
    CoupGame& game = CurrentGame;
    Announce(true);
    game.LastActionResult = false;
    game.UsedRole1 = "";
    game.ActivePlayer = "";
    ChangeNobat(7);
}

void CoupPlay::ShowToInspector(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (!Expects(info, GameState::WaitForSelectCardToSendBazras, game.TargetPlayer)) return;
    const CoupPlayer& player = *FindPlayer(game, info.Name);
    // CardID is a position in the hand: with two cards, 0 and 1 pass and 2 is dropped.
    if (info.CardID < 0 || info.CardID >= static_cast<int>(player.Cards.size())) return;
    StopPhase();
    game.BazrasSendedCard = player.Cards[info.CardID];
    game.State = GameState::WaitForBazras;
    AskPrivately(game.ActivePlayer);
}

void CoupPlay::BazrasReply(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (!Expects(info, GameState::WaitForBazras, game.ActivePlayer)) return;
    StopPhase();
    // Cleared before EndPrivateStep, whose broadcast goes to the whole table and must not find the
    // inspected card still in the game.
    game.BazrasSendedCard = "";
    EndPrivateStep();
}

}  // namespace pelmix::coup
