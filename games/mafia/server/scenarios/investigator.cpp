// The investigator's scenario. A suspect carries one mark after another: named, heard once, heard twice.
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/scenarios/steps.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Exactly five living players are enough: the count is tested with `<`, so a request is turned
// down at four.
constexpr int FewestAliveForInvestigation = 5;

// Wipes the first and the last of the three marks; the middle one is cleared speaker by speaker in
// `HearSuspects`.
void ClearSuspects(MafiaGame& game) {
    game.SetForAll(&Roll::ComeToRemoveingPlayerWithInvestigator, false);
    game.SetForAll(&Roll::ComeToVottingWithInvestigatorShot, false);
}

// One pass moves every speaker from the mark `due` to the mark `heard`, so the same code serves
// both rounds of defence. The speakers are listed once before the loop, and changing their marks
// inside it does not disturb the order.
Task<> HearSuspects(MafiaContext& ctx, bool Roll::* due, bool Roll::* heard) {
    MafiaGame& game = ctx.Game;
    const UserIds speakers = InTurnOrder(game, due);
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        Roll& suspect = *game.GetRoll(speakers[i]);
        game.Nobat = suspect.UserID;
        // The new mark is set before the data goes out and the old one is cleared after it, so the
        // suspect carries both at the moment of the call.
        suspect.*heard = true;
        SendDataToClinet(ctx, NextOf(speakers, i), game.SpeekTime);
        suspect.*due = false;
        co_await ctx.Phases.WaitTurn(game.SpeekTime);
    }
}

Task<> ChangeNobatForRemovePlayerInInvestigator(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    ctx.Out.Announce(Code::PlayAudio_WeGoToRemovePlayer_Investigator, NoPlayer);
    co_await ctx.Phases.WaitStep(game.RoomWaitTime.PlayAudio_WeGoToRemovePlayer_Investigator);

    // Read after the wait, so that marks wiped in the meantime by `ProcessNoContinueInvestion` no
    // longer count.
    const UserIds defenders = game.UserIdsWhere(&Roll::ComeToRemoveingPlayerWithInvestigator);
    game.PlayersComeToInvestorDefence = defenders;
    // The verdict below compares exactly two defenders by index; with another number the trial is
    // dropped and the day's talk starts.
    if (defenders.size() != 2) co_return ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));

    game.GameTime = Times::VottingForRemovePlayer_Investigator;
    game.SetForAll(&Roll::investigatorVotCount, 0);
    const UserIds voters = InTurnOrder(game, [&](const Roll& seat) {
        return seat.IsLivingPlayer() && !seat.IsSilented && !seat.IsNatashaii && !IsExist(defenders, seat.UserID);
    });
    // A voter who lets his turn pass still counts: his vote falls on one of the two defenders at
    // random.
    co_await PollVoters(ctx, voters, TurnLength::Fixed,
                        [&](const Roll&) { ++game.GetRoll(ctx.random.Pick(defenders))->investigatorVotCount; });

    // Must be taken before the counts are wiped. Votes of 3 and 2 give 1 and the first defender
    // loses, 2 and 3 give -1 and the second loses, 2 and 2 give 0 and an empty id, which
    // `PassVerdict` treats as a tie.
    const int lead =
        game.GetRoll(defenders[0])->investigatorVotCount - game.GetRoll(defenders[1])->investigatorVotCount;
    game.SetForAll(&Roll::investigatorVotCount, 0);
    ClearSuspects(game);
    co_await PassVerdict(ctx, lead == 0 ? std::string() : defenders[lead > 0 ? 0 : 1],
                         game.RoomWaitTime.PlaySound_HistoryDefenceIsEqualAndAnyPlayerNotKilled);
}

}  // namespace

void ProcessSendInvestigatorTargets(MafiaContext& ctx, Move& move) {
    Roll& first = *move.Target;
    Roll& second = *ctx.Game.GetRoll(move.Action.Target[1]);
    if (move.Sender.investigatorCount <= 0 || ctx.Game.AlivePlayersCount() < FewestAliveForInvestigation) return;
    // The same player named twice would yield a single defender, while the final vote needs two.
    if (&first == &second || !first.IsAlive() || !second.IsAlive()) return;
    first.ComeToVottingWithInvestigatorShot = true;
    second.ComeToVottingWithInvestigatorShot = true;
    // Paid only after both marks are set, so a refused request costs him nothing.
    --move.Sender.investigatorCount;
}

Task<> DefenceForInvestigator(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // Sets the phase and tests the old one in one step: when the game already stood in this phase,
    // the announcement, the notice and their wait are skipped and the hearing starts directly.
    if (std::exchange(game.GameTime, Times::RaviSpeckingBeforeInvestigator) != Times::RaviSpeckingBeforeInvestigator) {
        ctx.Out.Announce(Code::PlayAudio_WeGoToDefenceByInvestigator, AutoNextPlayer);
        ctx.Out.Notice(
            game.GodsUserId,
            "ناظر بازی اگر قصد توقف بازی رو دارید هم اکنون از دکمه توقف استفاده کنید قبل بازپرسی بازی متوقف خواهد شد");
        co_await ctx.Phases.WaitStep(game.RoomWaitTime.PlayAudio_WeGoToDefenceByInvestigator);
    }

    game.GameTime = Times::VottingTimeForInvestigator;
    ReviveSavedCommando(game);
    // The order of the two passes matters: the first uses up the night's marks and leaves those
    // that the second looks for, and the second leaves the marks from which the final vote takes
    // its defenders.
    co_await HearSuspects(ctx, &Roll::ComeToVottingWithInvestigatorShot,
                          &Roll::SecendDefenceInVottingWithInvestigatorShot);
    co_await HearSuspects(ctx, &Roll::SecendDefenceInVottingWithInvestigatorShot,
                          &Roll::ComeToRemoveingPlayerWithInvestigator);

    ctx.Out.Announce(Code::ContinueInvestion);
    co_await ctx.Phases.WaitStep(WaitForInvestigatorDecisionToMovePlayersToRemoveVotting);
    // Read only after the wait, since `ProcessNoContinueInvestion` may switch it off while the
    // decision is pending.
    if (game.MoveGameToRemoveVottingInInvestigator)
        co_return ctx.Phases.StartNewGamePhase(ChangeNobatForRemovePlayerInInvestigator(ctx));
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

void ProcessNoContinueInvestion(MafiaContext& ctx, Move&) {
    ctx.Game.MoveGameToRemoveVottingInInvestigator = false;
    ClearSuspects(ctx.Game);
}

void ProcessVotForRemoveInInvestigator(MafiaContext& ctx, Move& move) {
    // The turn is tested first, so a vote out of turn does not mark its sender as having voted. A
    // second vote in the same turn is dropped; `PollVoters` clears the mark when a turn begins.
    if (ctx.Game.Nobat != move.Sender.UserID || std::exchange(move.Sender.IsVottedInVotting, true)) return;
    ++move.Target->investigatorVotCount;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ReviveSavedCommando(MafiaGame& game) {
    // The exchange forgets the id at once, so a second call finds nobody to revive. Health is set
    // to 1, not raised by 1.
    if (Roll* saved = game.GetRoll(std::exchange(game.SaveCommandoId, NoSinglePlayer))) saved->Health = 1;
}

}  // namespace pelmix::mafia
