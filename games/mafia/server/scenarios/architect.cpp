// The architect's card: placed at night, held by day, and spent on a duel or handed back.
#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/scenarios/steps.h"

namespace pelmix::mafia {
namespace {

constexpr float DuelOpeningSeconds = 3;
constexpr int SpeechesEach = 2;

// Ties a card to the architect who placed it. It stops matching once the card is marked used or
// the architect's choice is cleared, so callers that change either must do their lookup first.
bool HasUnspentCardOn(const Roll& architect, const Roll& holder) {
    return architect.Name == Rolls::Architect && !architect.ArchitectCardUsed &&
           architect.ArchitectCardOnUserId == holder.UserID;
}

// A holder keeps the card flag throughout his duel, so the duel mark is tested as well. That keeps
// the cleanup functions from taking the card back in the middle of a duel.
bool HoldsUnusedCard(const Roll& player) {
    return player.IHaveArchitectCard && !player.IsInArchitectDuel;
}

// Round the table from the given player.
UserIds DuelVoters(const MafiaGame& game, const std::string& firstId) {
    UserIds voters = game.UserIdsWhere([](const Roll&) { return true; });
    // Rotated before anyone is removed, so the starting seat counts even if its player may not
    // vote. With seats A B C D E, a start at C and a duel between C and E, the order is D, A, B.
    // An id that is not found leaves the table order as it is.
    std::ranges::rotate(voters, std::ranges::find(voters, firstId));
    std::erase_if(voters, [&](const std::string& id) {
        const Roll& seat = *game.GetRoll(id);
        return !seat.IsLivingPlayer() || seat.IsInArchitectDuel || seat.IsSilented;
    });
    return voters;
}

// Runs the whole duel: opening, speeches in turn, the vote and the verdict. The starting id is
// taken by value because the coroutine outlives the call that created it. The two players are held
// by reference, so their seats must stay in place until the verdict.
Task<> ArchitectDuelPhase(MafiaContext& ctx, Roll& holder, Roll& opponent, std::string voteStartFromUserId) {
    MafiaGame& game = ctx.Game;
    int& againstHolder = game.ArchitectDuel_Player1VotCount;
    int& againstOpponent = game.ArchitectDuel_Player2VotCount;
    // The talk ends here already: a shot during the opening would break the duel off and leave its marks for good.
    game.GameTime = Times::Architect_DuelDefense1;
    game.IsInArchitectDuelPhase = true;
    game.ArchitectDuelPlayer1Id = holder.UserID;
    game.ArchitectDuelPlayer2Id = opponent.UserID;
    againstHolder = againstOpponent = 0;
    // Set before the voters are gathered, as DuelVoters leaves out whoever carries this mark.
    holder.IsInArchitectDuel = opponent.IsInArchitectDuel = true;
    ctx.Out.Announce(AdditionalAction::Architect_DuelStarted, "", {holder.UserID, opponent.UserID});
    co_await ctx.Phases.DelaySeconds(DuelOpeningSeconds);

    const float speech = game.DefenceTime;
    // Gives four speeches: holder, opponent, holder, opponent. Each call also names who speaks
    // next; after the last speech there is no such player, so AutoNextPlayer is passed.
    for (int round = 1; round <= SpeechesEach; ++round) {
        game.GameTime = Times::Architect_DuelDefense1;
        co_await GiveFloor(ctx, holder.UserID, opponent.UserID, speech, TurnLength::CanBeCutShort);
        game.GameTime = Times::Architect_DuelDefense2;
        co_await GiveFloor(ctx, opponent.UserID, round < SpeechesEach ? holder.UserID : AutoNextPlayer, speech,
                           TurnLength::CanBeCutShort);
    }

    game.GameTime = Times::Architect_DuelVoting;
    co_await PollVoters(ctx, DuelVoters(game, voteStartFromUserId), TurnLength::CanBeCutShort,
                        [&](const Roll&) { ++(ctx.random.Next(2) == 0 ? againstHolder : againstOpponent); });

    // Reads both counters and zeroes them in one go, ready for another duel. Five votes against
    // the holder and three against the opponent give a lead of 2, which names the holder; four
    // each give 0 and an empty id.
    const int lead = std::exchange(againstHolder, 0) - std::exchange(againstOpponent, 0);
    for (Roll* duelist : {&holder, &opponent}) duelist->IsInArchitectDuel = duelist->IHaveArchitectCard = false;
    game.IsInArchitectDuelPhase = false;
    co_await ctx.Phases.DelaySeconds(BeforeVerdictSeconds);
    co_await PassVerdict(ctx, lead == 0 ? std::string() : (lead > 0 ? holder : opponent).UserID, AfterTieSeconds);
}

}  // namespace

// Only records the choice, and a later move replaces an earlier one. The first target is to
// receive the card, the second is the seat from which the duel's voters will be polled. The holder
// gets nothing until ApplyArchitectCardPlacement runs.
void ProcessArchitectPlaceCard(MafiaContext&, Move& move) {
    if (IsBlockedRollToTakeAction(move.Sender) || !move.Target->IsAlive()) return;
    move.Sender.ArchitectCardOnUserId = move.Action.Target[0];
    move.Sender.ArchitectVoteStartFromUserId = move.Action.Target[1];
}

void ApplyArchitectCardPlacement(MafiaGame& game) {
    for (Roll& architect : game.RollList) {
        Roll* holder = game.GetRoll(architect.ArchitectCardOnUserId);
        if (!holder || !architect.IsAlive() || !HasUnspentCardOn(architect, *holder)) continue;
        // If the chosen player is no longer alive, the choice is withdrawn and the card remains
        // unspent.
        if (holder->IsAlive()) {
            holder->IHaveArchitectCard = true;
        } else {
            architect.ArchitectCardOnUserId.clear();
        }
    }
}

void ApplyArchitectCardAnnouncement(MafiaContext& ctx, Roll& speaker) {
    // The exchange stands last, so the card is marked as announced only when the notice really
    // goes out, and a second call stays silent.
    if (!speaker.IsAlive() || !HoldsUnusedCard(speaker) || std::exchange(speaker.ArchitectCardAnnounced, true)) return;
    ctx.Out.Notice(speaker,
                   "🎯 معمار شما را به عنوان طرف دوئل انتخاب کرده است!\n\nاز منوی وسط میز روی گزینه «اکت معمار (دوئل)» "
                   "بزنید، سپس تأیید کنید و یک بازیکن را برای دوئل انتخاب نمایید.\n\n⚠️ هشدار: اگر از کارت معمار "
                   "استفاده نکنید، در پایان نوبت توسط سیستم کشته خواهید شد.");
}

void RemoveIfArchitectCardUnused(MafiaContext& ctx, Roll& speaker) {
    if (!speaker.IsAlive() || !HoldsUnusedCard(speaker)) return;
    for (Roll& architect : ctx.Game.RollList) {
        // Has to come before the cleanup below. Once marked used, the card no longer matches
        // there, so it stays spent; in the other order the cleanup would clear the architect's
        // choice and he would have his card back.
        if (HasUnspentCardOn(architect, speaker)) architect.ArchitectCardUsed = true;
    }
    ApplyArchitectCardCleanupOnDeath(ctx.Game, speaker);
    speaker.Kill();
    speaker.killByGod = true;
    ctx.Out.NoticeToAll("بازیکن منتخب معمار از حق دوئل خود استفاده نکرد و توسط سیستم حذف شد.");
    ctx.Out.Announce(AdditionalAction::KillPlayer_GodAbility, "", {speaker.UserID});
}

// Hands the card back unspent by clearing both the holder's flag and the architect's choice. The
// announcement flag is reset too, so the same player is told again if he gets a card another day.
void ApplyArchitectCardCleanupOnDeath(MafiaGame& game, Roll& leaving) {
    if (!HoldsUnusedCard(leaving)) return;
    leaving.IHaveArchitectCard = false;
    leaving.ArchitectCardAnnounced = false;
    for (Roll& architect : game.RollList) {
        if (HasUnspentCardOn(architect, leaving)) architect.ArchitectCardOnUserId.clear();
    }
}

void ApplyArchitectCardCleanupAtEndOfDay(MafiaGame& game) {
    for (Roll* player : game.GetAlivePlayers()) ApplyArchitectCardCleanupOnDeath(game, *player);
}

void ProcessArchitectDuelOpponentSelect(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    Roll& holder = move.Sender;
    // The duel can be opened only during the holder's own turn, and not against himself.
    if (!HoldsUnusedCard(holder) || game.IsInArchitectDuelPhase || game.Nobat != holder.UserID ||
        move.Target == &holder)
        return;

    // The opponent's seat is the fallback start of the vote, used when no architect with an
    // unspent card on this holder is found.
    std::string voteStart = move.Target->UserID;
    const auto architect =
        std::ranges::find_if(game.RollList, [&](const Roll& seat) { return HasUnspentCardOn(seat, holder); });
    if (architect != game.RollList.end()) {
        architect->ArchitectCardUsed = true;
        voteStart = architect->ArchitectVoteStartFromUserId;
    }
    // Replaces the phase that is running, so the holder's interrupted turn does not go on after
    // the duel has begun.
    ctx.Phases.StartNewGamePhase(ArchitectDuelPhase(ctx, holder, *move.Target, voteStart));
}

void ProcessArchitectDuelVot(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    if (game.Nobat != move.Sender.UserID || !move.Target || !move.Target->IsInArchitectDuel) return;
    // Tested after the target, so naming somebody outside the duel does not use up the voter's one
    // vote.
    if (std::exchange(move.Sender.IsVottedInVotting, true)) return;
    // Player 1 is the holder and player 2 the opponent, as set at the start of the duel phase,
    // which reads these same counters through its references.
    ++(move.Target->UserID == game.ArchitectDuelPlayer1Id ? game.ArchitectDuel_Player1VotCount
                                                          : game.ArchitectDuel_Player2VotCount);
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
