// The triple's morning: three players are drawn in, one by another, and the rest vote one of them out.
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/scenarios/steps.h"

namespace pelmix::mafia {
namespace {

constexpr float OpeningSeconds = 3;
constexpr float SecondsNoticeSeconds = 2;
constexpr int TalkRounds = 2;

void ClearTripleState(MafiaGame& game) {
    game.IsInTriplePhase = false;
    game.SetForAll(&Roll::IsInTripleTalk, false);
    game.TripleMissionHolderId.clear();
    game.TripleSecondId.clear();
    game.TripleThirdId.clear();
}

// False when he picked nobody into `pick`; his testament has begun then.
Task<bool> PickOrDie(MafiaContext& ctx, std::string chooserId, const std::string& pick, float noticeSeconds) {
    // `pick` refers to the game's own field, which `ProcessTripleSelectTarget` fills while this
    // coroutine waits; that is how the choice gets back here.
    ctx.Out.Notice(UserIds{chooserId}, "یک نفر را انتخاب کن وگرنه کشته میشوی.");
    co_await ctx.Phases.WaitStep(noticeSeconds);
    ctx.Game.GameTime = Times::Triple_SelectTarget;
    co_await GiveFloor(ctx, chooserId, AutoNextPlayer, ctx.Game.DefenceTime, TurnLength::CanBeCutShort);
    // Closes the turn, so a late tap no longer passes the handler's test of whose turn it is.
    ctx.Game.Nobat.clear();
    if (!pick.empty()) co_return true;

    // The second chooser's id comes from `TripleSecondId`, which is emptied here. `chooserId` is
    // held by value, so the testament below still knows whom it is for.
    ClearTripleState(ctx.Game);
    ctx.Phases.StartNewGamePhase(
        PlayVasiat(ctx, {.playerUserId = chooserId, .killedWithRiflemanShot = true, .ForceKill = true}));
    co_return false;
}

Task<> HearMembers(MafiaContext& ctx, UserIds members) {
    UserIds speakers;
    // The whole circle is repeated, not each speaker: A, B, C, A, B, C.
    for (int round = 0; round < TalkRounds; ++round) speakers.insert(speakers.end(), members.begin(), members.end());
    ctx.Game.GameTime = Times::Triple_Speaking;
    co_await GiveFloorInTurn(ctx, speakers, ctx.Game.SpeekTime, TurnLength::CanBeCutShort);
}

// The member with strictly the most votes; empty after a tie.
Task<std::string> VoteOnMembers(MafiaContext& ctx, UserIds members) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::Triple_Voting;
    game.SetForAll(&Roll::VotCount, 0);
    // The three on trial are left out through `IsInTripleTalk`, so that mark has to last until the
    // vote is over.
    const UserIds voters = game.UserIdsWhere(
        [](const Roll& seat) { return seat.IsLivingPlayer() && !seat.IsInTripleTalk && !seat.IsSilented; });
    co_await PollVoters(ctx, voters, TurnLength::CanBeCutShort, [&](const Roll& voter) {
        // A silent voter's vote goes to a random member, but only if he has a vote at all.
        if (voter.HasVote()) ++game.GetRoll(ctx.random.Pick(members))->VotCount;
    });

    // Taken before the counts are reset. Votes of 3, 2 and 2 give one leader and a loser; 3, 3 and
    // 1 give two leaders and so an empty id, as does a poll in which nobody got a vote.
    const UserIds leaders = game.UserIdsWithMost(&Roll::VotCount, 1);
    game.ResetVotes();
    co_return leaders.size() == 1 ? leaders.front() : std::string();
}

Task<> TripleMorningPhase(MafiaContext& ctx, Roll& holder) {
    MafiaGame& game = ctx.Game;
    game.IsInTriplePhase = true;
    // Marked before anybody picks, so that neither he himself nor the second player can choose
    // him.
    holder.IsInTripleTalk = true;
    ctx.Out.NoticeToAll("مأمور تریپل مشخص شد.");
    // The picks depend on each other: the second player is known only once the first has chosen.
    // When either fails, the testament phase has already been started and nothing more may be done
    // here.
    if (!co_await PickOrDie(ctx, holder.UserID, game.TripleSecondId, OpeningSeconds)) co_return;
    if (!co_await PickOrDie(ctx, game.TripleSecondId, game.TripleThirdId, SecondsNoticeSeconds)) co_return;

    // Copies of the ids, since `ClearTripleState` empties the fields before the verdict is passed.
    const UserIds members{holder.UserID, game.TripleSecondId, game.TripleThirdId};
    co_await HearMembers(ctx, members);
    const std::string loser = co_await VoteOnMembers(ctx, members);
    ClearTripleState(game);
    co_await ctx.Phases.DelaySeconds(BeforeVerdictSeconds);
    co_await PassVerdict(ctx, loser, AfterTieSeconds);
}

}  // namespace

void ProcessTripleMissionTarget(MafiaContext& ctx, Move& move) {
    // The holder is tested first, so an agent who comes too late does not use up his ability.
    if (!ctx.Game.TripleMissionHolderId.empty() || std::exchange(move.Sender.TripleIsUsedAbility, true)) return;
    ctx.Game.TripleMissionHolderId = move.Target->UserID;
}

void StartTripleOrChangeNobat(MafiaContext& ctx) {
    // Looked up before the state is wiped, because wiping clears the holder's id. The wipe itself
    // removes what an earlier triple may have left, and the morning phase sets its own marks anew.
    Roll* holder = ctx.Game.GetRoll(ctx.Game.TripleMissionHolderId);
    ClearTripleState(ctx.Game);
    ctx.Phases.StartNewGamePhase(holder && holder->IsAlive() ? TripleMorningPhase(ctx, *holder) : ChangeNobat(ctx));
}

void ProcessTripleSelectTarget(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    // Each has one pick, however fast he taps.
    std::string& pick = move.Sender.UserID == game.TripleSecondId ? game.TripleThirdId : game.TripleSecondId;
    // The sender's id has selected the slot above: the second player fills the third's, otherwise
    // the second's is meant. A filled slot refuses further picks, and somebody already in the talk
    // cannot be drawn in twice.
    if (!game.IsInTriplePhase || game.Nobat != move.Sender.UserID || !pick.empty() || move.Target->IsInTripleTalk)
        return;
    pick = move.Target->UserID;
    move.Target->IsInTripleTalk = true;
    // A valid pick ends the turn at once instead of letting the rest of the time run out.
    ctx.Phases.EndCountdown();
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessTripleVot(MafiaContext& ctx, Move& move) {
    if (ctx.Game.Nobat != move.Sender.UserID || !move.Sender.HasVote() || !move.Target || !move.Target->IsInTripleTalk)
        return;
    // Comes after the other tests, so a vote for somebody outside the triple is ignored without
    // using up the voter's turn.
    if (std::exchange(move.Sender.IsVottedInVotting, true)) return;
    ++move.Target->VotCount;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
