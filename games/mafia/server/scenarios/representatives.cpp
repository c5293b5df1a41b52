// The representatives' scenario: the election, the Godfather's betrayal vote, two speeches and the defence.
#include <fmt/core.h>

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"
#include "games/mafia/server/scenarios/steps.h"
#include "games/mafia/server/views.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Every round counts against this limit, revotes and the second seat's rounds included: two ties
// and a round that fills the first seat leave two rounds for the second.
constexpr int MostRounds = 5;
constexpr float ReadingSeconds = 3;

Task<> Proclaim(MafiaContext& ctx, std::string text, TextIn field) {
    ctx.Out.NoticeToAll(std::move(text), field);
    co_await ctx.Phases.DelaySeconds(ReadingSeconds);
}

// Among `tied` when a tie is to be broken, else among everybody who is not elected yet.
Task<UserIds> HoldRound(MafiaContext& ctx, int round, UserIds tied) {
    MafiaGame& game = ctx.Game;
    ctx.Out.NoticeToAll(fmt::format("دور {0} رایگیری برای انتخاب نماینده آغاز میشود.", round));
    UserIds candidates = tied.empty() ? game.UserIdsWhere(&Roll::IsLivingPlayer) : tied;
    // The first representative may not stand again for the second seat.
    std::erase(candidates, game.Namaiandeh_1_Userid);
    // Talk and vote marks start afresh in each round, and the counts must be zero because
    // `RunBallot` reads them without resetting them. Only an already elected first representative
    // stays shown as selected.
    for (Roll& seat : game.RollList) {
        seat.IsTalkedToday = false;
        seat.IsComedToVotting = false;
        seat.SelectedNamaiandeh = seat.UserID == game.Namaiandeh_1_Userid;
        seat.VotCount = 0;
    }
    game.GameTime = Times::SelectNamaiandeh_1;
    game.Nobat.clear();
    SendDataToClinet(ctx);
    co_await ctx.Phases.WaitStep(ReadingSeconds);
    co_return co_await RunBallot(ctx, candidates);
}

// True when both representatives were found.
Task<bool> Elect(MafiaContext& ctx) {
    // These are references into the game, so filling `first` here is what makes `HoldRound` leave
    // him out of the next round.
    std::string& first = ctx.Game.Namaiandeh_1_Userid;
    std::string& second = ctx.Game.Namaiandeh_2_UserId;
    first.clear();
    second.clear();
    UserIds tied;
    for (int round = 1; round <= MostRounds; ++round) {
        // Must be read before the exchange below empties `tied`. That exchange also makes the next
        // round open to everybody again, unless this one ends in a new tie.
        const bool wasRevote = !tied.empty();
        const UserIds top = co_await HoldRound(ctx, round, std::exchange(tied, {}));
        if (top.empty()) {
            if (round < MostRounds) co_await Proclaim(ctx, "هیچ رایی ثبت نشد، رایگیری تکرار میشود.", TextIn::UserId);
        } else if (top.size() == (first.empty() ? 2 : 1)) {
            // Reached with two equal leaders while both seats are free, or with a single leader
            // for the second seat. In the first case front and back fill one seat each; in the
            // second they are the same player, and `first` is kept.
            if (first.empty()) first = top.front();
            second = top.back();
            co_return true;
        } else if (top.size() == 1) {
            // A lone leader while no seat is filled takes the first one only, and the rounds go on
            // for the second.
            first = top.front();
            co_await Proclaim(ctx, "نماینده اول انتخاب شد. رایگیری برای نماینده دوم...", TextIn::UserId);
        } else {
            // Too many leaders for the free seats: three or more at the start, two or more once
            // the first seat is filled. If A, B and C tie, only they stand in the next round;
            // should A and B then lead equally, both are elected.
            tied = top;
            const char* forSecond =
                wasRevote ? "رایها مساوی است، رایگیری مجدد..." : "رایها مساوی است، رایگیری مجدد برای نماینده دوم...";
            co_await Proclaim(ctx, first.empty() ? "رایگیری مجدد بین نفرات اول..." : forSecond, TextIn::UserId);
        }
    }
    // The rounds ran out. The first seat may be filled even so, but the caller then treats the
    // whole election as failed.
    co_return false;
}

Task<> WakeGodfather(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    game.GameTime = Times::SleepForWakeupGodfather;
    game.Nobat.clear();
    SendDataToClinet(ctx);
    if (const Roll* godfather = game.GetRoll(Rolls::Godfather); godfather && godfather->IsAlive()) {
        ctx.Out.Announce(Code::WakeupGodfatherForVot, godfather->UserID,
                         {game.Namaiandeh_1_Userid, game.Namaiandeh_2_UserId});
    }
    // The wait is the same whether or not a living Godfather was found and called.
    co_await ctx.Phases.WaitStep(SleepForWakeupGodfatherAfterSelectNamaiandeh);
}

Task<> HearRepresentative(MafiaContext& ctx, Times phase, std::string speakerId, std::string nextPlayer) {
    // The exchange gives a representative one speech at most: if he is already marked as having
    // talked, the phase is left unchanged and no time is spent.
    if (std::exchange(ctx.Game.GetRoll(speakerId)->IsTalkedToday, true)) co_return;
    ctx.Game.GameTime = phase;
    co_await GiveFloor(ctx, speakerId, nextPlayer, SpeechNamaiandehTime, TurnLength::Fixed);
}

// The Godfather's vote on a representative falls on the player whom that representative named.
void AddDefender(MafiaGame& game, UserIds& defenders, const std::string& representativeId,
                 const std::string& targetId) {
    if (!PlayerCanComeToVotting(game, targetId)) return;
    Roll* target = game.GetRoll(targetId);
    // Both representatives may name the same player. He then defends himself once, but the
    // Godfather's votes are still applied per representative: an increase on the first and a
    // decrease on the second put him in both lists.
    if (game.IncreaseVotNamaiandeh == representativeId) game.IncreaseVoteUsersList.push_back(targetId);
    if (game.DecreaseVotNamaiandeh == representativeId) game.DecreaseVoteUsersList.push_back(targetId);
    if (!IsExist(defenders, targetId)) defenders.push_back(targetId);
    // Cleared so that the defence phase does not take him for somebody who has already been heard.
    target->IsTalkedInDefence = false;
    target->IsComenToDefence = false;
}

}  // namespace

Task<> SelectNamaiandeh(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    const bool areElected = co_await Elect(ctx);
    // Set whatever the outcome, and before the fall-back, so the ordinary vote already finds the
    // election marked as played.
    game.IsPlayedNamaiandehVotting = true;
    if (!areElected) {
        co_await Proclaim(ctx, "نمایندهای انتخاب نشد. بازی عادی.", TextIn::Target);
        co_return StartOrdinaryVote(ctx);
    }

    ctx.Out.Announce(Code::ShowNamaiandehIndex, game.Namaiandeh_1_Userid + ";" + game.Namaiandeh_2_UserId);
    // The order is needed: the Godfather is called once both representatives are known, and the
    // defenders are put together only after both speeches, during which
    // `ProcessSelectTargetofNamaiandeh` stores the targets.
    co_await WakeGodfather(ctx);
    co_await HearRepresentative(ctx, Times::Namaiandeh_1_Speak, game.Namaiandeh_1_Userid, game.Namaiandeh_2_UserId);
    co_await HearRepresentative(ctx, Times::Namaiandeh_2_Speak, game.Namaiandeh_2_UserId, AutoNextPlayer);

    UserIds defenders;
    // `AddDefender` only appends, so the lists are emptied before its first call.
    game.IncreaseVoteUsersList.clear();
    game.DecreaseVoteUsersList.clear();
    game.usersWantToCover_Namaiandeh.clear();
    AddDefender(game, defenders, game.Namaiandeh_1_Userid, game.TargetOfNamaiandeh_1);
    AddDefender(game, defenders, game.Namaiandeh_2_UserId, game.TargetOfNamaiandeh_2);
    if (!defenders.empty()) co_return ctx.Phases.StartNewGamePhase(ChangeNobatInDefence(ctx, defenders));

    co_await Proclaim(ctx, "هیچ تارگتی توسط نمایندهها انتخاب نشد. بازی به فاز شب میرود.", TextIn::Target);
    // No defence follows, so the first night and day are closed here, before the night starts.
    game.IsFirstNight = false;
    game.IsFirstDay = false;
    StartNight(ctx);
}

void ProcessIncreaseNamaiandehVot(MafiaContext& ctx, Move& move) {
    // A later choice replaces an earlier one; `AddDefender` reads what stands after both speeches.
    ctx.Game.IncreaseVotNamaiandeh = move.Target->UserID;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessDecreaseNamaiandehVot(MafiaContext& ctx, Move& move) {
    ctx.Game.DecreaseVotNamaiandeh = move.Target->UserID;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessSelectTargetofNamaiandeh(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    // Only the player with the floor may name a target, and his id decides the slot: the first
    // representative's goes to the first, otherwise the second is written. Naming again during the
    // speech replaces the target.
    if (game.Nobat != move.Sender.UserID) return;
    (game.Nobat == game.Namaiandeh_1_Userid ? game.TargetOfNamaiandeh_1 : game.TargetOfNamaiandeh_2) =
        move.Target->UserID;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessIwantTargetOrCover(MafiaContext& ctx, Move& move) {
    UserIds& volunteers = ctx.Game.usersWantToCover_Namaiandeh;
    if (ctx.Game.Nobat == move.Sender.UserID) return;
    // A volunteer is listed once, though each of his requests is passed on to the clients.
    if (!IsExist(volunteers, move.Sender.UserID)) volunteers.push_back(move.Sender.UserID);
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessSelectCoverOfNamaiandeh(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    // The player whose turn it is chooses his own cover, and only from those who volunteered.
    if (game.Nobat != move.Sender.UserID || !IsExist(game.usersWantToCover_Namaiandeh, move.Target->UserID)) return;
    // Two separate tests, not an either-or: a player named by both representatives gets the same
    // cover stored for both.
    if (game.Nobat == game.TargetOfNamaiandeh_1) game.CoverOfTargetOfNamaiandeh_1 = move.Target->UserID;
    if (game.Nobat == game.TargetOfNamaiandeh_2) game.CoverOfTargetOfNamaiandeh_2 = move.Target->UserID;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessMohafezNamaiandeh(MafiaContext&, Move& move) {
    move.Target->HaveMohafezNamaiandehArmor = true;
}

}  // namespace pelmix::mafia
