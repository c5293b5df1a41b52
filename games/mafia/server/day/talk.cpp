// The day's talk: every player who may speak does so once, with challenges and extra turns in between.
#include "games/mafia/server/abilities/duels.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Whoever is due for a challenge and may still speak; a challenger who may not is dropped.
Roll* TakeChallenger(MafiaGame& game) {
    const auto maySpeak = [&](const std::string& id) { return MafiaGame::IsPlayerValidForTurn(game.GetRoll(id)); };
    // A valid active challenger keeps his place, which is how an extra turn reaches him. Only when
    // there is none does the pending one move up, and the exchange empties the pending slot.
    if (!maySpeak(game.ActiveChallengeUserId))
        game.ActiveChallengeUserId = std::exchange(game.PendingChallengeUserId, {});
    if (!maySpeak(game.ActiveChallengeUserId)) game.ActiveChallengeUserId.clear();
    return game.GetRoll(game.ActiveChallengeUserId);
}

Task<> PlayChallengeTurn(MafiaContext& ctx, Roll& challenger) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::ChallengeTime;
    co_await GiveFloor(ctx, challenger.UserID, AutoNextPlayer, game.ChallengeTime, TurnLength::CanBeCutShort);
    // With an extra turn he stays the active challenger, and so speaks again.
    if (std::exchange(challenger.HasExtraTurnToday, false)) co_return;
    // CanTakeChallenge needs both slots empty, so no new challenge can be granted until this one
    // is cleared.
    game.ActiveChallengeUserId.clear();
    ctx.Out.Announce(Code::FinishedChallengeTime);
    game.Nobat.clear();
}

// The exchange uses up one extra turn for each repeat, and a new one granted during the repeat
// adds another. A speaker who has become unfit to speak in the meantime loses the repeat.
Task<> PlayOrdinaryTurn(MafiaContext& ctx, Roll& speaker) {
    MafiaGame& game = ctx.Game;
    do {
        game.GameTime = Times::Day;
        game.Nobat = speaker.UserID;
        SendDataToClinet(ctx, AutoNextPlayer, game.SpeekTime);
        ApplyArchitectCardAnnouncement(ctx, speaker);
        co_await ctx.Phases.WaitTurn(game.SpeekTime);
    } while (std::exchange(speaker.HasExtraTurnToday, false) && MafiaGame::IsPlayerValidForTurn(&speaker));
    // He is marked only after his last repeat.
    speaker.IsTalkedToday = true;
    RemoveIfArchitectCardUnused(ctx, speaker);
}

}  // namespace

Task<> WelcomeAndStartDay1(MafiaContext& ctx) {
    ctx.Out.Announce(Code::PlayAudio_StartFirstDay, NoPlayer);
    co_await ctx.Phases.WaitStep(ctx.Game.RoomWaitTime.StartFirstDaySoundTime);
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

Task<> ChangeNobat(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // The mark is set before JigsawPhase starts, so the next ChangeNobat of the day goes on to the
    // talk. Without targets the exchange is not reached and the mark stays as it was.
    if (!game.JigsawTargets.empty() && !std::exchange(game.IsJigsawPhasePlayedToday, true))
        co_return ctx.Phases.StartNewGamePhase(JigsawPhase(ctx));
    game.IsWakedupwakeupGuard = false;
    game.IsWakedupGrogangir = false;
    // This happens at every start of the talk, including the restart after a super challenge.
    game.ResetVotes();

    // Each pass plays one turn. A challenger goes before the ordinary order, so a challenge
    // granted during a turn is played right after it, and the vote starts only when neither kind
    // of speaker is left.
    while (true) {
        co_await ctx.Phases.WaitForPauseToEnd();
        if (Roll* challenger = TakeChallenger(game)) {
            co_await PlayChallengeTurn(ctx, *challenger);
        } else if (Roll* speaker = game.GetRoll(GetNextEligiblePlayerForTurn(game))) {
            co_await PlayOrdinaryTurn(ctx, *speaker);
        } else {
            co_return FinishDayAndGoToVoting(ctx);
        }
    }
}

// Ending the countdown finishes the wait of the current turn, and the coroutine that was waiting
// carries on from there. A player can cut short only his own turn, a moderator anyone's.
void ProcessChaneNobatToNextPlayer(MafiaContext& ctx, Move& move) {
    if (move.Sender.IsModerator() || ctx.Game.Nobat == move.Sender.UserID) ctx.Phases.EndCountdown();
}

}  // namespace pelmix::mafia
