/*
 * Carries out day abilities and answers to prompts as soon as they arrive. Each handler changes
 * the seats or the game through the move and the context, and tells the clients through ctx.Out.
 * The handlers use move.Target without a null check, so those that need one rely on the caller to
 * have set it. Some acts come in two halves: ProcessOstrakarAction opens a prompt that
 * ProcessOstrakarActionResponse closes, and ProcessHerbalistSave reads the target that the
 * herbalist chose at night.
 */
#include "games/mafia/server/abilities/citizen_day.h"

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/scores.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// For a question that can be answered only once.
void SpendPrompt(MafiaContext& ctx, const Move& move) {
    // The prompt is found by action and sender, so the same question put to another player stays
    // open.
    ctx.Game.ClosePrompt(move.Action.AdditionalAction, move.Sender.UserID);
}

void MarkColor(MafiaContext& ctx, Move& move, Group claimedSide) {
    // Scored by the real group, not by how the player shows to an inquiry. The message that
    // follows is the same for a right and a wrong mark.
    move.Sender.PScore += move.Target->group == claimedSide ? CorrectRedGreenTargetScore : IncorrectRedGreenTargetScore;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

}  // namespace

bool RefuseSilencedOrDrunk(MafiaContext& ctx, const Roll& sender) {
    if (!sender.IsNatashaii && !sender.IsTargetOfSaqi) return false;
    // A player who is both silenced and drunk hears only of the silencing.
    ctx.Out.Notice(sender, sender.IsNatashaii ? "شما توسط ناتاشا سایلنت شدهاید و نمیتوانید از قابلیت خود استفاده کنید."
                                              : DrunkNotice);
    return true;
}

void ProcessSheriffTargetAction(MafiaContext& ctx, Move& move) {
    if (RefuseSilencedOrDrunk(ctx, move.Sender)) return;
    // Counts only in the testament phase and while the sender has the floor; at other times the
    // move is dropped without a word.
    if (ctx.Game.GameTime != Times::Vasiat || ctx.Game.Nobat != move.Sender.UserID) return;
    move.Sender.MyTarget = {move.Target->UserID};
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessRosvagharTarget(MafiaContext& ctx, Move& move) {
    SpendPrompt(ctx, move);
    // The field that otherwise holds a user id carries the role's name here, and every client gets
    // it.
    move.Action.UserId = GetRollName(move.Target->Name);
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessSacrificeTarget(MafiaContext& ctx, Move& move) {
    ctx.Game.SacrificeTarget = move.Sender.UserID;
}

void ProcessVeto(MafiaContext& ctx, Move& move) {
    if (move.Target->Veto > 0) --move.Target->Veto;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessGhaziTargetAction(MafiaContext& ctx, Move& move) {
    // The veto is tested first, so a judge without one cannot set the flag. The exchange sets it
    // and reports whether it was set before, so a second judge keeps his veto when the vote is
    // already cancelled.
    if (move.Sender.Veto < 1 || std::exchange(ctx.Game.CanceledVotting, true)) return;
    --move.Sender.Veto;
    ctx.Out.NoticeToAll("اعدام توسط قاضی لغو شد");
}

void ProcessHerbalistSave(MafiaContext& ctx, Move& move) {
    // The lookup gives null when no seat matches the stored target, and then nothing happens.
    if (Roll* poisoned = ctx.Game.GetRoll(move.Sender.GavePoisonTo)) poisoned->RecivedAntidote = true;
}

void ProcessGreenColorFull(MafiaContext& ctx, Move& move) {
    MarkColor(ctx, move, Group::Citizen);
}

void ProcessRedColorfull(MafiaContext& ctx, Move& move) {
    MarkColor(ctx, move, Group::Mafia);
}

void ProcessTargetOfGuideTarget(MafiaContext& ctx, Move& move) {
    SpendPrompt(ctx, move);
    // The guide's question is answered by how the target shows, which may differ from his real
    // group.
    ctx.Out.AnswerInquiry(move.Sender.UserID, move.Target->ShowsAsMafia());
}

void ProcessSoliderTargetFeedback(MafiaContext& ctx, Move& move) {
    SpendPrompt(ctx, move);
    ++move.Sender.sniperShot;
    ctx.Game.SniperShootList.push_back(move.AsShot());
}

void ProcessAdvancedCommanderTargetAction(MafiaContext& ctx, Move& move) {
    // Drops every queued advanced shot at this player, whoever fired it; shots in SniperShootList
    // stay.
    std::erase_if(ctx.Game.AdvanceSniperShootList,
                  [&](const SniperShoot& shot) { return shot.SniperTargetUserId == move.Target->UserID; });
}

void ProcessAdvancedPsychologistRebackAction(MafiaContext& ctx, Move& move) {
    SpendPrompt(ctx, move);
    ctx.Game.AdvancedPsychologistRebackList.push_back(move.Target->UserID);
}

void ProcessOstrakarAction(MafiaContext& ctx, Move& move) {
    if (!move.Target->IsCitizen()) return ctx.Out.Notice(move.Sender, "هدف در گروه شهروندان نیست");
    ctx.Game.OpenPrompt(Code::OstrakarActionResponse, move.Sender.UserID, move.Target->UserID);
    // The target's role goes to the sender alone.
    move.Action.MafiaRollShot = move.Target->Name;
    ctx.Out.SendAdditionalActionToOneClient(move.Action, {move.Sender.UserID});
}

void ProcessOstrakarActionResponse(MafiaContext& ctx, Move& move) {
    SpendPrompt(ctx, move);
    ctx.Game.ChangePlayerRole(*move.Target, move.Sender, false);
}

void ProcessQuellTargets(MafiaContext& ctx, Move& move) {
    // A second reading with one name changed would give that player's side away.
    if (std::exchange(move.Sender.TodyUseTaget, true)) return;
    int mafiaLike = 0;
    int citizenLike = 0;
    // Walking the seats instead of the names counts a repeated id once and ignores an unknown one.
    for (const Roll& player : ctx.Game.RollList) {
        if (!IsExist(move.Action.Target, player.UserID)) continue;
        if (player.ShowsAsMafia()) ++mafiaLike;
        // The Godfather always counts here, and also above if he shows as Mafia, so the two sums
        // may exceed the number of names.
        if (player.IsCitizen() || player.Name == Rolls::Godfather) ++citizenLike;
    }
    // A tie is enough: 1 against 1 turns the sender to the Mafia, 1 against 2 does not.
    if (mafiaLike >= citizenLike) move.Sender.group = Group::Mafia;
    // Replaces the names with the two counts, Mafia first. This must wait until the loop has
    // finished reading the names.
    move.Action.Target = {std::to_string(mafiaLike), std::to_string(citizenLike)};
    ctx.Out.SendAdditionalActionToOneClient(move.Action, {move.Sender.UserID});
}

void ProcessAvengerTarget(MafiaContext&, Move& move) {
    Roll& avenger = move.Sender;
    if (avenger.Name != Rolls::Avenger || IsBlockedRollToTakeAction(avenger)) return;
    // Picking himself clears an earlier choice; any other pick replaces it.
    avenger.AvengerSelectedTarget = move.Target == &avenger ? std::string() : move.Target->UserID;
}

}  // namespace pelmix::mafia
