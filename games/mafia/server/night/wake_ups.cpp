/*
 * Wakes roles who must act or answer outside the common night time, and gives each a fixed time.
 * Those before the night run as phases of their own, and each returns to StartNight or goes on to
 * a testament; marks on the players and the game keep them from repeating when the night starts
 * anew. Those during the resolution are awaited in place: they open prompts, tell the clients,
 * wait and close the prompts, so that the next step finds the answers given.
 */
#include "games/mafia/server/night/wake_ups.h"

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/views.h"

// A role is woken when it is in the game, alive or dead, and takes its full time either way: the length of a night must
// not show who has died.

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

constexpr float AntidoteVoteSeconds = 10;
constexpr float HerbalistDecisionSeconds = 15;
constexpr float BeforeNightSeconds = 10;
constexpr float AnswerSeconds = 15;

// A surrogate may have taken over from a dead herbalist.
Roll* FindHerbalist(MafiaGame& game) {
    // The living holder of the role goes first. The dead one is returned only when there is no
    // other, which is what lets the caller see that the herbalist is dead.
    Roll* living = game.GetAliveRoll(Rolls::Herbalist);
    return living ? living : game.GetRoll(Rolls::Herbalist);
}

Task<> WaitingForHerbalistDecisionMethod(MafiaContext& ctx, Roll& poisoned) {
    MafiaGame& game = ctx.Game;
    // The votes of the day must go, because VotCount decides below whether the town saves the
    // player.
    game.ResetVotes();
    game.GameTime = Times::VotingForGiveTheAntidote;
    game.Nobat = poisoned.UserID;
    SendDataToClinet(ctx, AutoNextPlayer, AntidoteVoteSeconds);
    co_await ctx.Phases.WaitStep(AntidoteVoteSeconds);

    game.GameTime = Times::WaitingForHerbalistDecision;
    SendDataToClinet(ctx, AutoNextPlayer, HerbalistDecisionSeconds);
    co_await ctx.Phases.WaitStep(HerbalistDecisionSeconds);

    // Cleared on every way out. If it stayed, the night would find the same player again and
    // repeat this vote.
    poisoned.ITargetOfHerbalist = false;
    // The town's vote is only advice while the herbalist lives.
    const Roll* herbalist = FindHerbalist(game);
    // If the minimum is 4 and the herbalist is dead, 4 votes save the player and 3 do not. While
    // he lives, even 4 votes change nothing and only the antidote counts.
    const bool savedByTown = herbalist && !herbalist->IsAlive() && poisoned.VotCount >= game.GetMinVotCount();
    if (!poisoned.IsAlive() || poisoned.RecivedAntidote || savedByTown) co_return StartNight(ctx);
    ctx.Phases.StartNewGamePhase(PlayVasiat(ctx, {.playerUserId = poisoned.UserID, .isSendedFromMaylor = true}));
}

// Returns one player in seat order, and any others wait for the next pass. A poisoned player who
// has died meanwhile needs no vote, so his mark is removed and the herbalist gets the use back.
Roll* NextPoisonedPlayer(MafiaGame& game) {
    for (Roll& player : game.RollList) {
        if (!player.ITargetOfHerbalist) continue;
        if (player.IsAlive()) return &player;
        player.ITargetOfHerbalist = false;
        if (Roll* herbalist = FindHerbalist(game)) ++herbalist->ContOfUseAbbility;
    }
    return nullptr;
}

void ProcessSendGuardTarget(MafiaContext& ctx, Roll&, const MiniMafiaAction& action) {
    for (const std::string& id : action.Target) {
        Roll& ward = *ctx.Game.GetRoll(id);
        ward.GuardIsProtectedMe = true;
        // The guard also frees a ward who is still held from before, besides keeping him from
        // being taken tonight.
        ward.IsGetHostage = false;
    }
}

void ProcessGerogangirTarget(MafiaContext& ctx, Roll& taker, const MiniMafiaAction& action) {
    Roll& hostage = *ctx.Game.GetRoll(action.Target.front());
    // A guarded player cannot be taken, and the attempt does not put him on the taker's exclusion
    // list.
    if (hostage.GuardIsProtectedMe) return;
    taker.Exclude(hostage.UserID, ctx.Game.CurrentDay);
    hostage.IsGetHostage = true;
    ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::ITargetHostageTaker, taker.UserID, action.Target),
                                            {hostage.UserID});
}

struct EarlyWakeUp {
    Rolls Role;
    // Repeats Role where there is no advanced form, so that one search fits every row.
    Rolls AdvancedRole;
    // Raised when the wake-up starts, not when it ends, so the next pass moves on to the next row.
    bool MafiaGame::* HasRun;
    Times Phase;
    Code Call;
    Code Answer;
    // Called only for a sender who is alive when the time is up.
    void (*Apply)(MafiaContext&, Roll& sender, const MiniMafiaAction&);
};

// The guard comes first, so that his protection already holds when the hostage is taken.
constexpr EarlyWakeUp EarlyWakeUps[] = {
    {Rolls::Guard, Rolls::AdvancedGuard, &MafiaGame::IsWakedupwakeupGuard, Times::WakeUpGuard, Code::WakeUpGuard,
     Code::SendGuardTargetToServer, ProcessSendGuardTarget},
    {Rolls::HostageTaker, Rolls::HostageTaker, &MafiaGame::IsWakedupGrogangir, Times::WakeUpGrogangir,
     Code::WakeupGerogangir, Code::GerogangirTarget, ProcessGerogangirTarget},
};

Task<> WakeEarly(MafiaContext& ctx, EarlyWakeUp wakeUp, const Roll& woken) {
    MafiaGame& game = ctx.Game;
    game.GameTime = wakeUp.Phase;
    game.Nobat = NoSinglePlayer;
    SendDataToClinet(ctx, AutoNextPlayer, BeforeNightSeconds);
    // The client learns whether the woken player is alive, but the wait below is the same for
    // both.
    ctx.Out.Announce(wakeUp.Call, woken.UserID, {woken.IsAlive() ? "true" : "false"});
    co_await ctx.Phases.WaitStep(BeforeNightSeconds);

    // Must be done before StartNight, whose CloseDay empties TargetHolders. The effects are stored
    // on the players, so the guard's protection is still there when the hostage taker wakes.
    for (const MiniMafiaAction& held : game.TargetHolders) {
        Roll& sender = *game.GetRoll(held.UserId);
        if (held.AdditionalAction == wakeUp.Answer && sender.IsAlive()) wakeUp.Apply(ctx, sender, held);
    }
    StartNight(ctx);
}

std::string OshenTeams(const MafiaGame& game) {
    std::string teams;
    for (const Roll& seat : game.RollList) {
        if (seat.Name == Rolls::Oshen)
            teams += seat.UserID + ";" + seat.OshenTeammate_2_UserId + ";" + seat.OshenTrammate_1_UserId + ";";
    }
    return teams;
}

Task<> AwaitAnswers(MafiaContext& ctx, Code answer) {
    co_await ctx.Phases.DelaySeconds(AnswerSeconds);
    // Closes the prompts that the caller opened, so callers must open theirs before they wait
    // here.
    ctx.Game.ClosePrompts(answer);
}

Task<> WakeTargets(MafiaContext& ctx, std::vector<ShotSystem2Data> choices, Code call, Code answer) {
    MiniMafiaAction wakeUp = ctx.Out.Make(call);
    for (const ShotSystem2Data& choice : choices) {
        wakeUp.UserIDs.push_back(choice.TargetId);
        ctx.Game.OpenPrompt(answer, choice.TargetId);
    }
    // Sent and waited out even with no choices, so the time does not tell whether the role has
    // acted.
    ctx.Out.SendAdditionalActionToAllClinet(wakeUp);
    co_await AwaitAnswers(ctx, answer);
}

Task<> WakeExecutors(MafiaContext& ctx) {
    MiniMafiaAction wakeUp = ctx.Out.Make(Code::WakeupAdvancedPsychologistTarget);
    for (const PsychologistMission& mission : ctx.Game.AdvancedPsychologist_ActionList) {
        wakeUp.UserIDs.push_back(mission.ExecutorId);
        // Target is a flat list of pairs: missions of x against y and z against w give x, y, z, w,
        // while UserIDs holds x and z. The prompt ties each executor to his own victim.
        wakeUp.Target.insert(wakeUp.Target.end(), {mission.ExecutorId, mission.VictimId});
        ctx.Game.OpenPrompt(Code::AdvancedPsychologistReback, mission.ExecutorId, mission.VictimId);
    }
    ctx.Out.SendAdditionalActionToAllClinet(wakeUp);
    co_await AwaitAnswers(ctx, Code::AdvancedPsychologistReback);
}

}  // namespace

// Starts at most one wake-up per call, and true tells the caller to stop. With no poisoned player
// but a guard and a hostage taker in the game, the first pass wakes the guard, the second the
// hostage taker, and the third returns false and lets the night open.
bool StartWakeUpBeforeNight(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    if (Roll* poisoned = NextPoisonedPlayer(game)) {
        ctx.Phases.StartNewGamePhase(WaitingForHerbalistDecisionMethod(ctx, *poisoned));
        return true;
    }
    for (const EarlyWakeUp& wakeUp : EarlyWakeUps) {
        const auto woken = std::ranges::find_if(
            game.RollList, [&](const Roll& seat) { return seat.IsOneOf({wakeUp.Role, wakeUp.AdvancedRole}); });
        // The flag is raised only if the role is in the game, because the first test cuts the
        // second short.
        if (woken == game.RollList.end() || std::exchange(game.*wakeUp.HasRun, true)) continue;
        ctx.Phases.StartNewGamePhase(WakeEarly(ctx, wakeUp, *woken));
        return true;
    }
    return false;
}

Task<> WakeChosenPlayers(MafiaContext& ctx) {
    const MafiaGame& game = ctx.Game;
    // The wake-ups run one after another, so each role in the game makes the night longer by its
    // own time.
    if (game.IsExistRoll(Rolls::Oshen)) {
        ctx.Out.Announce(Code::WakeUpOshenTeammate, OshenTeams(game));
        co_await ctx.Phases.DelaySeconds(WakeUpOshenTeammate);
    }
    if (game.IsExistRoll(Rolls::Guide))
        co_await WakeTargets(ctx, game.Guides_ActionList, Code::WakeUpGuideTarget, Code::TargetOfGuideTarget);
    if (game.IsExistRoll(Rolls::AdvancedPsychologist)) co_await WakeExecutors(ctx);
    if (game.IsExistRoll(Rolls::Solider))
        co_await WakeTargets(ctx, game.Soliders_ActionList, Code::WakeupSoliderTarget, Code::SoliderTargetFeedback);
}

Task<> WakeAdvancedCommanders(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    const UserIds commanders = game.UserIdsOf(Rolls::AdvancedCommander);
    // Without an advanced sniper's shot there is nothing to ask the commanders, and no time is
    // spent.
    if (commanders.empty() || game.AdvanceSniperShootList.empty()) co_return;

    MiniMafiaAction wakeUp = ctx.Out.Make(Code::WakeUpAdvancedCommander);
    // Only reads the shots, which have to stay in the list for ApplyAdvanceSniperShot.
    for (const SniperShoot& shot : game.AdvanceSniperShootList) wakeUp.UserIDs.push_back(shot.SniperTargetUserId);
    for (const std::string& id : commanders) game.OpenPrompt(Code::AdvancedCommanderTarget, id);
    // Goes to the commanders alone, as it names the players who are being shot at.
    ctx.Out.SendAdditionalActionToOneClient(wakeUp, commanders);
    co_await AwaitAnswers(ctx, Code::AdvancedCommanderTarget);
}

}  // namespace pelmix::mafia
