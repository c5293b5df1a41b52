// Challenges: asked for and granted in the day's talk, and the defenders' picks of who speaks for or against them.
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/day/turn_order.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// How far into his turn a speaker may still hand the floor over at once.
constexpr float SuperChallengeSeconds = 10;

// These are the phases that LetDefendersPick sets while a defender has the floor. In them a
// request skips the day's checks, and a grant becomes a pick through PickForDefence.
bool IsDefenceChallenge(const MafiaGame& game) {
    return game.GameTime == Times::SelectCover || game.GameTime == Times::SelectTarget ||
           game.GameTime == Times::SelectCoverOrTarget;
}

bool CanSpeakUp(const Roll& player) {
    return player.IsAlive() && !player.IsSilenced() && !player.IsOnThePrison;
}

// There is one challenge slot: while a player is active or pending, nobody else can be granted
// one. Each player also gets at most one a day, whether ordinary or super.
bool CanTakeChallenge(const MafiaGame& game, const Roll& player) {
    return game.GameTime == Times::Day && game.ActiveChallengeUserId.empty() && game.PendingChallengeUserId.empty() &&
           CanSpeakUp(player) && !player.IsGettedChallengeToday;
}

// A lone defender has two picks; two defenders have one each.
void PickForDefence(MafiaContext& ctx, const Move& move) {
    MafiaGame& game = ctx.Game;
    std::vector<ShotSystem2Data>& picks = game.CoverTargetUserIds;
    // The limit spans both phases of a lone defender: two picks made in SelectCover leave him none
    // for SelectTarget.
    const int allowed = game.PlayersComeToDefence.size() == 1 ? 2 : 1;
    if (std::ranges::count(picks, move.Target->UserID, &ShotSystem2Data::TargetId) > 0) return;
    if (std::ranges::count(picks, move.Sender.UserID, &ShotSystem2Data::SenderId) >= allowed) return;
    picks.push_back(move.AsEntry());
    // PlayDefenceChallenge reads this mark later to choose between TargetSpecking and
    // CoverSpecking.
    if (game.GameTime == Times::SelectTarget) picks.back().number = PickedAsTarget;
    ctx.Out.Announce(Code::HideChallenge, move.Target->UserID);
}

Task<> SuperChallengeSequence(MafiaContext& ctx, const Roll& sender, Roll& target) {
    ctx.Game.GameTime = Times::ChallengeTime;
    ctx.Out.Announce(Code::HideChallenge, target.UserID);
    co_await GiveFloor(ctx, target.UserID, sender.UserID, ctx.Game.ChallengeTime, TurnLength::CanBeCutShort);
    // PlayOrdinaryTurn and PlayChallengeTurn both repeat a turn while this flag is set, so one
    // left over from here would lengthen a later turn of his.
    target.HasExtraTurnToday = false;
    ctx.Out.Announce(Code::FinishedChallengeTime);
    ctx.Phases.StartNewGamePhase(ChangeNobat(ctx));
}

}  // namespace

// A request changes no state. It is only passed on to the room, and the player who has the floor
// decides through ProcessGetChallenge.
void ProcessRequestChallenge(MafiaContext& ctx, Move& move) {
    if (move.Sender.IsNatashaii)
        return ctx.Out.Notice(move.Sender, "شما توسط ناتاشا سایلنت شدهاید و نمیتوانید چالش بگیرید.");
    if (IsDefenceChallenge(ctx.Game) || CanTakeChallenge(ctx.Game, move.Sender))
        ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessGetChallenge(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    Roll& receiver = *move.Target;
    if (game.Nobat != move.Sender.UserID) return;
    if (IsDefenceChallenge(game)) return PickForDefence(ctx, move);
    if (!CanTakeChallenge(game, receiver)) return;
    if (&receiver != &move.Sender) {
        // This only queues the receiver: the current turn runs on, and TakeChallenger makes him
        // active on a later pass of the talk's loop. His daily mark is set now, so a second grant
        // is refused even before he speaks.
        game.PendingChallengeUserId = receiver.UserID;
        receiver.IsGettedChallengeToday = true;
        ctx.Out.Announce(Code::HideChallenge, receiver.UserID);
    }
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessGiveSuperChallenge(MafiaContext& ctx, Move& move) {
    Roll& sender = move.Sender;
    Roll& receiver = *move.Target;
    if (!ctx.Game.SuperChallengeMode || ctx.Game.Nobat != sender.UserID) return;
    if (!CanSpeakUp(receiver)) return ctx.Out.Notice(sender, "امکان دادن چالش به این بازیکن وجود ندارد.");
    if (receiver.IsGettedChallengeToday) return ctx.Out.Notice(sender, "این بازیکن قبلاً چالش گرفته است.");
    // The difference is the time already spoken. With a SpeekTime of 60, a timer at 52 means 8
    // seconds and a super challenge, while a timer at 48 means 12 seconds and an ordinary, queued
    // one. A second super challenge on the same day also falls back to the ordinary kind.
    if (sender.HasGivenSuperChallengeToday || ctx.Game.SpeekTime - ctx.Phases.WaitTimer() > SuperChallengeSeconds)
        return ProcessGetChallenge(ctx, move);

    sender.HasGivenSuperChallengeToday = true;
    receiver.IsGettedChallengeToday = true;
    ctx.Phases.StartNewGamePhase(SuperChallengeSequence(ctx, sender, receiver));
}

}  // namespace pelmix::mafia
