// The defence of those whom the vote singled out, and the removal vote on them.
#include "games/mafia/server/abilities/decisions.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scores.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Both bounds are inclusive: the defence challenge is played with 4 to 10 players alive and
// skipped with 3 or 11.
constexpr int FewestAliveForChallenge = 4;
constexpr int MostAliveForChallenge = 10;
constexpr float LonePickSeconds = 15;
constexpr float SharedPickSeconds = 10;

// The picks arrive through ProcessGetChallenge while GiveFloor waits. Two defenders share one
// phase and get a turn each, and whatever they picked stands. A lone defender goes through both
// phases and must have made two picks by the end, or the challenge is dropped.
Task<> LetDefendersPick(MafiaContext& ctx, UserIds defenders) {
    MafiaGame& game = ctx.Game;
    if (defenders.size() == 2) {
        game.GameTime = Times::SelectCoverOrTarget;
        co_await GiveFloor(ctx, defenders[0], defenders[1], SharedPickSeconds, TurnLength::Fixed);
        co_await GiveFloor(ctx, defenders[1], defenders[0], SharedPickSeconds, TurnLength::Fixed);
        co_return;
    }
    for (const Times phase : {Times::SelectCover, Times::SelectTarget}) {
        game.GameTime = phase;
        co_await GiveFloor(ctx, defenders.front(), AutoNextPlayer, LonePickSeconds, TurnLength::Fixed);
    }
    if (game.CoverTargetUserIds.size() >= 2) co_return;
    game.CoverTargetUserIds.clear();
    ctx.Out.NoticeToAll("تعداد انتخابها کافی نبود. چالش لغو شد.");
}

// One or two defenders pick players who speak for ("cover") or against ("target") them.
Task<> PlayDefenceChallenge(MafiaContext& ctx, UserIds defenders) {
    MafiaGame& game = ctx.Game;
    const int alive = game.AlivePlayersCount();
    // LetDefendersPick takes the front of the list when there are not two defenders, so an empty
    // list must be turned away here.
    if (alive < FewestAliveForChallenge || alive > MostAliveForChallenge || defenders.empty() || defenders.size() > 2)
        co_return;
    // Old entries would count against the defenders' limits in PickForDefence and block the same
    // targets.
    game.CoverTargetUserIds.clear();
    co_await LetDefendersPick(ctx, defenders);
    // The loop runs over a copy, because the coroutine is suspended in GiveFloor and a change to
    // the game's own list in the meantime could invalidate its iterators.
    for (const ShotSystem2Data& pick : std::vector(game.CoverTargetUserIds)) {
        game.GameTime = pick.number == PickedAsTarget ? Times::TargetSpecking : Times::CoverSpecking;
        co_await GiveFloor(ctx, pick.TargetId, AutoNextPlayer, game.DefenceTime, TurnLength::CanBeCutShort);
    }
}

// Gives each defender his speech, then settles the marks that brought him here. A silenced
// defender does not speak but is still counted as having come to defence.
Task<> HearDefenders(MafiaContext& ctx, UserIds defenders) {
    MafiaGame& game = ctx.Game;
    for (const std::string& id : defenders) game.GetRoll(id)->IsComenToDefence = true;
    game.UsersComeToVotting = defenders;
    game.GameTime = Times::DefenseTime;
    for (std::size_t i = 0; i < defenders.size(); ++i) {
        Roll& defender = *game.GetRoll(defenders[i]);
        // The exchange marks the defender as heard before his turn begins, so he is passed over if
        // he comes up again while the mark stands. The check for silence comes first and leaves a
        // silenced player unmarked.
        if (defender.IsNatashaii || std::exchange(defender.IsTalkedInDefence, true)) continue;
        co_await GiveFloor(ctx, defender.UserID, NextOf(defenders, i), game.DefenceTime, TurnLength::CanBeCutShort);
    }

    game.Nobat = NoSinglePlayer;
    for (const std::string& id : defenders) {
        Roll& defender = *game.GetRoll(id);
        // FindCondemned may break a tie by this count, which by then includes today's defence.
        ++defender.countOfComingToDefence;
        defender.RedCarpet = false;
        // The mark works once: it is cleared here, and the clients are told to take it away.
        if (std::exchange(defender.MoveToDefenceByGodAbility, false))
            ctx.Out.Announce(Code::GodAbility_RemovePlayerFromDefence, id, {id});
    }
    ctx.Out.Announce(Code::CountOfPlayersInDefence, std::to_string(defenders.size()));
}

// With the Godfather's betrayal vote of the representatives' scenario.
int RemovalVotes(const MafiaGame& game, const Roll& player) {
    // Each list shifts the count by one: 5 votes become 6 for a player on the increase list, 4 on
    // the decrease list, and stay 5 on both.
    return player.KillingInVottingCount + IsExist(game.IncreaseVoteUsersList, player.UserID) -
           IsExist(game.DecreaseVoteUsersList, player.UserID);
}

void AnnounceBetrayalVote(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // Taking the names and emptying the lists limits the betrayal vote to a single removal vote.
    // If both names are set, only the undercut one is announced, with -1.
    const std::string undercut = std::exchange(game.DecreaseVotNamaiandeh, {});
    const std::string backed = std::exchange(game.IncreaseVotNamaiandeh, {});
    game.IncreaseVoteUsersList.clear();
    game.DecreaseVoteUsersList.clear();
    if (undercut.empty() && backed.empty()) return;
    MiniMafiaAction result = ctx.Out.Make(Code::godfather_betrayal_vote_Result, undercut.empty() ? backed : undercut);
    result.Number = undercut.empty() ? 1 : -1;
    ctx.Out.SendAdditionalActionToAllClinet(result);
}

// Empty when nobody has enough votes, when a tie cannot be broken, or when the removal is void.
Task<std::string> FindCondemned(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    // The leaders must be worked out before AnnounceBetrayalVote, which empties the lists that
    // RemovalVotes reads.
    UserIds leaders =
        game.UserIdsWithMost([&](const Roll& seat) { return RemovalVotes(game, seat); }, game.GetMinVotCount());
    AnnounceBetrayalVote(ctx);
    if (leaders.empty()) co_return "";

    if (game.UseDefenceHistoryToRemovePlayerAfterDefence) {
        // Players outside the tie score -1, below the floor of 0, so only the leaders compete:
        // with 3 and 1 defences the first is left alone. The lambda reads the old list by
        // reference, which works because the assignment happens after the call has returned.
        leaders = game.UserIdsWithMost(
            [&](const Roll& seat) { return IsExist(leaders, seat.UserID) ? seat.countOfComingToDefence : -1; }, 0);
        if (leaders.size() > 1) {
            ctx.Out.Announce(Code::HistoryDefenceIsEqualAndAnyPlayerNotKilled, AutoNextPlayer);
            co_await ctx.Phases.WaitStep(game.RoomWaitTime.PlaySound_HistoryDefenceIsEqualAndAnyPlayerNotKilled);
            co_return "";
        }
    }
    // A tie that is still open here is settled by chance. The flag that voids the removal is used
    // up by this check, but it stays set when the function has returned earlier.
    if (!std::exchange(game.DontKillThisPlayerWithVot, false)) co_return ctx.random.Pick(leaders);
    ctx.Out.Announce(Code::PlaySound_YourChoseIsTrue, NoPlayer);
    co_await ctx.Phases.WaitStep(game.RoomWaitTime.PlaySound_YourChoseIsTrue);
    co_return "";
}

}  // namespace

Task<> ChangeNobatInDefence(MafiaContext& ctx, UserIds defenders) {
    MafiaGame& game = ctx.Game;
    defenders = InTurnOrder(game, [&](const Roll& seat) { return IsExist(defenders, seat.UserID); });
    // PickForDefence takes its limit from the size of this list, so it must be set before the
    // challenge starts. Red carpet players join only afterwards and do not affect the number of
    // picks.
    game.PlayersComeToDefence = defenders;
    if (game.ActiveCoverTarget) co_await PlayDefenceChallenge(ctx, defenders);

    for (const std::string& id : game.UserIdsWhere(&Roll::RedCarpet)) {
        if (!IsExist(defenders, id)) defenders.push_back(id);
    }
    co_await HearDefenders(ctx, defenders);

    // A mayor cannot rule on himself alone.
    const Roll* mayor = game.GetAliveRoll(Rolls::Mayor);
    // In this one case the phase WakeUpMaylor is passed over and the removal vote starts directly.
    // With a second defender, or with no veto left, the usual path is taken.
    const bool isMayorAlone = mayor && mayor->Veto >= 1 && defenders == UserIds{mayor->UserID};
    ctx.Phases.StartNewGamePhase(isMayorAlone ? ChangeNobatForRemovePlayer(ctx, defenders)
                                              : WakeUpMaylor(ctx, defenders));
}

Task<> ChangeNobatForRemovePlayer(MafiaContext& ctx, UserIds defenders) {
    MafiaGame& game = ctx.Game;
    // A lawyer's protection takes a defender off the list here, so he gets no turn in which votes
    // against him could be cast.
    std::erase_if(defenders, [&](const std::string& id) {
        const Roll& defender = *game.GetRoll(id);
        return defender.IamTargetOfLawyer || defender.IamTargetOfLawyerCitizian;
    });
    game.UsersComedToRemoveVotting = defenders;
    game.UsersComeToVotting.clear();
    game.GameTime = Times::VottingForRemovePlayer;
    game.SetForAll(&Roll::IsVottedInVotting, false);
    game.SetForAll(&Roll::RemovalVotedBy, {});
    // Votes come in while each candidate has the floor, since ProcessRemovePlayerVot compares him
    // with Nobat. Setting Nobat to NoSinglePlayer afterwards ends the voting, and so must come
    // before the count.
    co_await GiveFloorInTurn(ctx, defenders, ChangeNobatForRemovePlayerTime, TurnLength::Fixed);
    game.Nobat = NoSinglePlayer;

    const std::string condemned = co_await FindCondemned(ctx);
    if (condemned.empty()) co_return StartNight(ctx);
    // A judge may rule only if he is alive, has a veto left and is not the condemned player
    // himself. If there is one, the removal waits for his phase; otherwise the testament starts at
    // once.
    const UserIds judges = game.UserIdsWhere([&](const Roll& seat) {
        return seat.Name == Rolls::Ghazi && seat.IsAlive() && seat.Veto > 0 && seat.UserID != condemned;
    });
    if (!judges.empty()) co_return ctx.Phases.StartNewGamePhase(WakeUpGhazi(ctx, condemned, judges));
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, {.playerUserId = condemned, .isSendedFromMaylor = true}));
}

void ProcessRemovePlayerVot(MafiaContext& ctx, Move& move) {
    Roll& voter = move.Sender;
    Roll& candidate = *move.Target;
    // RefuseSilencedVoter comes last because it sends a notice, which a prisoner or a player
    // without a vote should not trigger.
    if (voter.IsOnThePrison || !voter.HasVote() || RefuseSilencedVoter(ctx, voter)) return;
    // This drops votes for anyone but the current candidate, and a second vote by the same player
    // against the same candidate.
    if (ctx.Game.Nobat != candidate.UserID || IsExist(candidate.RemovalVotedBy, voter.UserID)) return;
    candidate.RemovalVotedBy.push_back(voter.UserID);
    ++candidate.KillingInVottingCount;
    // A vote against a member of the voter's own group earns the score for a wrong vote.
    voter.PScore += voter.group == candidate.group ? InCorrectRemoveVotScore : CorrentRemoveVotScore;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace pelmix::mafia
