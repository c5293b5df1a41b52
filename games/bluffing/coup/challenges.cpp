/*
 * Settles a doubt about the claim in force. Challenge halts the confirmations for a reveal,
 * HandleChallengeResult looks for the proving card, and the loser gives up a card. While a card is
 * owed `_state.Owing` names the debtor, and SettleLoss later resumes the play from UsedRole2 or,
 * failing that, UsedRole1. Those roles must therefore survive until the loss is settled. The
 * handlers then carry out or drop the claim and pass the turn, or open another step that comes
 * back through SettleLoss.
 */
#include <algorithm>

#include "games/bluffing/coup/play.h"

namespace pelmix::coup {

void CoupPlay::Challenge(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (game.State != GameState::WaitForConfirm || game.ActivePlayer.empty() || info.Name == game.ActivePlayer) return;
    // The confirmation timer must not settle the claim while it is being doubted.
    StopPhase();
    game.Challenge = true;
    game.ChallengeStarter = info.Name;
    // The target is whoever claimed last: after a block that is the blocker, not the player whose
    // turn it is.
    game.ChallengeTarget = game.ActivePlayer;
    game.ActionState = 1;
    game.State = GameState::Callenge;
    game.NewTime = true;
    BroadcastToAll();
    StartPhase(RevealSeconds, CoupTurns::Phase::Reveal);
}

void CoupPlay::HandleChallengeResult() {
    CoupGame& game = CurrentGame;
    CoupPlayer* claimer = FindPlayer(game, game.ChallengeTarget);
    if (!claimer) return;
    const auto proof = ProvingCard(ClaimInForce(game));
    const auto shown = proof ? std::ranges::find(claimer->Cards, *proof) : claimer->Cards.end();
    // A claim that no card can prove ends here too, since the search then yields the end of the
    // hand, and the claimer pays.
    if (shown == claimer->Cards.end()) {
        game.ChallengeWinner = game.ChallengeStarter;
        return AskForCard(game.ChallengeTarget);
    }
    game.ChallngeWinnerShowedCard = *proof;
    game.WinnerOfChallenge.push_back({claimer->Name, *proof});
    game.ChallengeWinner = game.ChallengeTarget;
    game.State = GameState::WaitForConfirm;
    // Sent before the hand changes, so the table learns of the proof while the claimer still holds
    // the card.
    BroadcastToAll();
    claimer->Cards.erase(shown);
    // The card goes back before the draw, so the deck holds at least one card and the claimer may
    // draw the same one again. In a hand of two the new card lands at index 1, which ChangedCardId
    // records.
    game.Cards.push_back(*proof);
    claimer->Cards.push_back(Draw());
    claimer->ChangedCardId = static_cast<int>(claimer->Cards.size()) - 1;
    CoupPlayer& challenger = *FindPlayer(game, game.ChallengeStarter);
    // With a single card there is nothing to choose, so it is taken at once and the claim goes on.
    // A challenger with more cards picks one, and the play resumes in SettleLoss.
    if (challenger.Cards.size() == 1) {
        LoseFirstCard(challenger);
        game.State = GameState::WaitForConfirm;
        BroadcastToAll();
        return HandlePostChallengeAction();
    }
    AskForCard(challenger.Name);
}

void CoupPlay::HandlePostChallengeAction() {
    CoupGame& game = CurrentGame;
    const std::string claim = ClaimInForce(game);
    if (claim == "Assault") {
        // Settled by the target's card: the challenge is over.
        EndChallenge();
        return AskForCard(game.TargetPlayer);
    }
    if (claim == "Ransom" || claim == "Tax") {
        if (claim == "Ransom") {
            PayRansom(game);
        } else {
            Gain(game, 3);
        }
        // Announced before the reset, which empties the roles and names that the broadcast
        // reports.
        Announce(true);
        ResetChallengeState();
        return ChangeNobat(5);
    }
    if (claim == "ChangeCard") {
        EndChallenge();
        return OfferExchange();
    }
    // The claim in force waits for the others' confirmations again, under a timer.
    StartTimer();
}

void CoupPlay::DestroyCard(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    if (!Expects(info, GameState::WaitForSelectDestroyedCard, _state.Owing)) return;
    CoupPlayer& player = *FindPlayer(game, info.Name);
    if (info.CardID < 0 || info.CardID >= static_cast<int>(player.Cards.size())) return;
    StopPhase();
    // The card is copied to the lost ones before the erase shifts the rest of the hand.
    player.DestryedCards.push_back(player.Cards[info.CardID]);
    player.Cards.erase(player.Cards.begin() + info.CardID);
    SettleLoss();
}

void CoupPlay::SettleLoss() {
    // Cleared first, because the handlers below may call AskForCard and name a new debtor.
    _state.Owing.clear();
    // The second role is tested first, as it answers the first one and was the claim under
    // challenge.
    if (!CurrentGame.UsedRole2.empty()) return HandleBlockingChallengeResult();
    if (!CurrentGame.UsedRole1.empty()) return HandleMainChallengeResult();
    // Nothing is left to settle: the turn ends.
    ResetChallengeState();
    ChangeNobat(5);
}

void CoupPlay::HandleBlockingChallengeResult() {
    CoupGame& game = CurrentGame;
    const bool proven = game.ChallengeWinner == game.ChallengeTarget;
    const std::string role = game.UsedRole2;
    // The result: false when the block or the defusal stands, true when what it answered goes through.
    bool result = false;
    if (role == "HaveB") {
        if (!proven) {
            // The assault goes ahead.
            game.ChallngeWinnerShowedCard = "";
            EndChallenge();
            return AskForCard(game.TargetPlayer);
        }
    } else if (role == "HaveF" || role == "HaveS" || role == "HaveD") {
        if (!proven) {
            // The failed block lets the action through: 2 coins for foreign aid, as in Settle, or
            // the ransom.
            role == "HaveD" ? Gain(game, 2) : PayRansom(game);
            result = true;
        }
    } else if (role == "NeutralizeBomb" || role == "TransferBomb") {
        if (proven && role == "TransferBomb") {
            // MoveBomb broadcasts, so the shown card and the challenge are cleared after it. The
            // turn does not pass, because the new holder has yet to answer.
            MoveBomb();
            game.ChallngeWinnerShowedCard = "";
            return EndChallenge();
        }
        if (!proven) {
            // The bomb goes off on the one who moved it.
            if (CoupPlayer* mover = FindPlayer(game, game.ChallengeTarget)) LoseFirstCard(*mover);
            result = true;
        }
    } else {
        return PassTurn();
    }
    game.UsedRole2 = "";
    Announce(result);
    PassTurn();
}

void CoupPlay::PassTurn() {
    ResetChallengeState();
    CurrentGame.State = GameState::Normal;
    ChangeNobat(5);
}

// Forgets who challenged whom but keeps the roles, so the claim can still be carried out.
// ResetChallengeState wipes the roles too.
void CoupPlay::EndChallenge() {
    CoupGame& game = CurrentGame;
    game.Challenge = false;
    game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
}

void CoupPlay::HandleMainChallengeResult() {
    CoupGame& game = CurrentGame;
    // There are three cases. A lost claim gives a false result; a proven one gives proven and
    // result both true; with no challenge open, the result is true but proven false.
    const bool challengerWon = game.Challenge && game.ChallengeWinner == game.ChallengeStarter;
    const std::string role = game.UsedRole1;
    const bool proven = game.Challenge && !challengerWon;
    bool result = !challengerWon;
    if (role == "Tax" || role == "Ransom") {
        if (!challengerWon) role == "Tax" ? Gain(game, 3) : PayRansom(game);
    } else if (role == "Assault") {
        if (proven) {
            // The challenger has paid for doubting; now the assault itself hits.
            ResetChallengeState();
            // The reset has just emptied the role, and SettleLoss needs it to find its way back
            // here once the target has paid. Challenge is false by then, so that second pass
            // announces success and ends the turn.
            game.UsedRole1 = "Assault";
            game.ActionState = 0;
            return AskForCard(game.TargetPlayer);
        }
    } else if (role == "Coup" || role == "Anarshist") {
        // The card was the whole effect of these two, so nothing remains but to announce it.
        result = true;
    } else if (role == "Bazras" || role == "ChangeCard") {
        if (!challengerWon) {
            // The exchange or the inspection goes ahead.
            CloseWindow();
            EndChallenge();
            if (role == "ChangeCard") return OfferExchange();
            return AskToShow();
        }
    } else {
        return PassTurn();
    }
    Announce(result);
    PassTurn();
}

void CoupPlay::AskForCard(const std::string& player) {
    const CoupPlayer* owing = FindPlayer(CurrentGame, player);
    // One who has lost his last card already has nothing more to give.
    if (!owing || owing->Cards.empty()) return SettleLoss();
    // One debt at a time: DestroyCard accepts a card from this player alone, and SettleLoss clears
    // the name.
    _state.Owing = player;
    CurrentGame.State = GameState::WaitForSelectDestroyedCard;
    AskPrivately(player);
}

void CoupPlay::ResetChallengeState() {
    CoupGame& game = CurrentGame;
    game.ChallngeWinnerShowedCard = game.UsedRole1 = game.UsedRole2 = "";
    game.ChallengeWinner = game.ChallengeStarter = game.ChallengeTarget = "";
    game.ActivePlayer = "";
    game.Challenge = false;
}

}  // namespace pelmix::coup
