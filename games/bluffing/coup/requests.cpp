/*
 * Tests a player's request against the game and carries it out, or drops it. Each request passes
 * the general test, then, if it is a turn action, the test of turn, coins and target, and only
 * then reaches its handler. Claims open a window for answers through OpenWindow, while income,
 * faction changes and the coup go straight to their result or timer. These handlers set fields for
 * one broadcast and clear them after it, so the order of their steps matters.
 */
#include <algorithm>

#include "games/bluffing/coup/play.h"

namespace pelmix::coup {

bool CoupPlay::ValidateAction(const CoupClientSendedData& info, bool own) {
    CoupGame& game = CurrentGame;
    if (game.EndGame) return false;
    const CoupPlayer* player = FindPlayer(game, info.Name);
    if (!player) return false;
    // The server's own requests still need a running game and a seated player, but skip the tests
    // below.
    if (own) return true;
    const Duration now = _state.Time->Now();
    auto [it, fresh] = _state.LastRequest.try_emplace(info.Name, now);
    if (!fresh) {
        // A request that comes too soon leaves the stored time alone, so the wait is counted from
        // the last one that passed this test, even if a later test dropped that one.
        if (now - it->second < MinActionInterval) return false;
        it->second = now;
    }
    // One who lost his last card this turn is counted out only when it ends, but has no say in it any more.
    return player->Alive && !player->ExitInGame && !player->Cards.empty();
}

void CoupPlay::ReceiveFromClient(const CoupClientSendedData& info, bool own) {
    CoupGame& game = CurrentGame;
    if (HasEnded() || info.RoomID != game.RoomID || !ValidateAction(info, own)) return;
    // Must come before the switch: the handlers pay and change state without testing turn or price
    // again. Answers have no turn rule and skip it.
    if (TurnAction(info.Request) && !ValidateTurnAction(info)) return;
    switch (info.Request) {
        case RequestType::Encome: return Encome(info);
        case RequestType::ForeignAid: return OpenWindow(info, "ForeignAid");
        case RequestType::Tax: return OpenWindow(info, "Tax");
        case RequestType::Ransom: return OpenWindow(info, "Ransom");
        case RequestType::ChangeCard: return OpenWindow(info, "ChangeCard");
        case RequestType::Bazras:
            if (game.Bazras) OpenWindow(info, "Bazras");
            return;
        case RequestType::Assault:
            Pay(game, info.Name, TurnAction(info.Request)->Coins);
            return OpenWindow(info, "Assault");
        case RequestType::Anarshist:
            // The option is tested before Pay, so a game without it takes no coins.
            if (!game.Anarshist) return;
            Pay(game, info.Name, TurnAction(info.Request)->Coins);
            // The last name in this list holds the bomb, so the target has to go at the end.
            game.AnarshistUsedPlayers.push_back(info.TargetPlayer);
            return OpenWindow(info, "Anarshist");
        case RequestType::ChangeMyFaction: return ChangeFaction(info, true);
        case RequestType::ChangeOtherFactions: return ChangeFaction(info, false);
        case RequestType::Coup: return Coup(info);
        case RequestType::HaveB: return Block(info, "Assault", "HaveB");
        case RequestType::HaveD: return Block(info, "ForeignAid", "HaveD");
        case RequestType::HaveF: return Block(info, "Ransom", "HaveF");
        case RequestType::HaveS: return Block(info, "Ransom", "HaveS");
        case RequestType::TransferBomb:
        case RequestType::NeutralizeBomb: return BombMove(info);
        case RequestType::Confirm: return Confirm(info);
        case RequestType::Challenge: return Challenge(info);
        case RequestType::DestroyCard: return DestroyCard(info);
        case RequestType::SelectChangedCard: return SelectChangedCard(info);
        case RequestType::SelectSendedToBazrasCard: return ShowToInspector(info);
        case RequestType::BazrasReply: return BazrasReply(info);
    }
}

bool CoupPlay::ValidateTurnAction(const CoupClientSendedData& info) const {
    const CoupGame& game = CurrentGame;
    // Dereferenced untested: the caller has already found a rule for this request.
    const TurnActionRule& rule = *TurnAction(info.Request);
    const CoupPlayer* player = FindPlayer(game, info.Name);
    // Turn actions are taken only while the turn player chooses, with the coins they cost and a fair target.
    if (info.Name != game.Nobat || game.State != GameState::Normal || !player || player->Coin < rule.Coins)
        return false;
    return !rule.Target || IsValidTarget(game, info.Name, info.TargetPlayer, info.Request);
}

bool CoupPlay::Expects(const CoupClientSendedData& info, GameState state, const std::string& sender) const {
    return CurrentGame.State == state && info.Name == sender;
}

void CoupPlay::OpenWindow(const CoupClientSendedData& info, const char* role) {
    CoupGame& game = CurrentGame;
    ResetConfirms(game);
    // The claimant counts as having confirmed his own claim. ValidateAction has found him, so the
    // pointer is not null.
    FindPlayer(game, info.Name)->Confirm = true;
    game.State = GameState::WaitForConfirm;
    game.UsedRole1 = role;
    game.ActivePlayer = info.Name;
    if (TurnAction(info.Request)->Target) game.TargetPlayer = info.TargetPlayer;
    AnnounceClaim();
}

void CoupPlay::Encome(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    StopPhase();
    FindPlayer(game, info.Name)->Coin += 1;
    game.UsedRole1 = "Encome";
    game.State = GameState::EndNobat;
    game.NewTime = false;
    // Must precede the clearing of the role below, or the tables would not see which action was
    // taken.
    BroadcastToAll();
    ChangeNobat(5);
    game.UsedRole1 = "";
}

// Here `own` tells whose faction flips, the sender's or the target's; it is not the `own` of
// ReceiveFromClient.
void CoupPlay::ChangeFaction(const CoupClientSendedData& info, bool own) {
    CoupGame& game = CurrentGame;
    if (!game.Plus) return;
    Pay(game, info.Name, TurnAction(info.Request)->Coins);
    if (CoupPlayer* p = FindPlayer(game, own ? std::string_view(info.Name) : std::string_view(info.TargetPlayer)))
        p->Faction = p->Faction == 0 ? 1 : 0;
    game.UsedRole1 = own ? "ChangeMyFaction" : "ChangeOtherFaction";
    game.State = GameState::EndNobat;
    game.ActionState = 1;
    game.ActivePlayer = info.Name;
    game.NewTime = true;
    StopPhase();
    BroadcastToAll();
    // These values were meant for the one broadcast above and must not last into the next turn.
    game.ActionState = 0;
    game.ActivePlayer = "";
    game.NewTime = false;
    game.UsedRole1 = "";
    ChangeNobat(7);
}

void CoupPlay::Coup(const CoupClientSendedData& info) {
    CoupGame& game = CurrentGame;
    StopPhase();
    Pay(game, info.Name, TurnAction(info.Request)->Coins);
    game.UsedRole1 = "Coup";
    game.ActionState = 1;
    game.NewTime = true;
    game.State = GameState::WaitForConfirm;
    game.TargetPlayer = info.TargetPlayer;
    // With no active player there is no claim to answer: ShouldRobotAct keeps robots still on an
    // empty name, though the state is WaitForConfirm.
    game.ActivePlayer = "";
    BroadcastToAll();
    // The coup is announced first; the loss itself comes in CoupFalls when this timer runs out.
    StartPhase(CoupSeconds, CoupTurns::Phase::CoupFalls);
}

// The coup's target loses his last card, or is asked which of his cards he loses.
void CoupPlay::CoupFalls() {
    CoupGame& game = CurrentGame;
    CoupPlayer* target = FindPlayer(game, game.TargetPlayer);
    // A single card leaves nothing to choose, so it is lost at once. Otherwise the target is asked
    // through AskForCard.
    if (target && target->Cards.size() == 1) {
        LoseFirstCard(*target);
        game.State = GameState::EndNobat;
        game.ActionState = 2;
        game.NewTime = false;
        game.LastActionResult = true;
        BroadcastToAll();
        game.UsedRole1 = "";
        game.LastActionResult = false;
        game.ActionState = 0;
        game.State = GameState::Normal;
        return ChangeNobat(7);
    }
    // Ends the announcement begun in Coup before the private question is put.
    game.ActionState = 0;
    game.NewTime = false;
    AskForCard(game.TargetPlayer);
}

// Fills in the game's own room, so that the request passes the room test in ReceiveFromClient.
// Target and cards stay empty for the caller to set.
CoupClientSendedData CoupPlay::MadeUp(const std::string& player, RequestType request) const {
    CoupClientSendedData data;
    data.Name = player;
    data.RoomID = CurrentGame.RoomID;
    data.Request = request;
    return data;
}

}  // namespace pelmix::coup
