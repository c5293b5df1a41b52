/*
 * Carries out what single Mafia roles do besides the shot. Many handlers only mark the target's
 * seat, while the guessing roles kill or disable at once and pay for their errors. Bombs take two
 * steps: one handler arms the seat with a code, and another compares guesses with it and settles
 * the result in Defuse. Theft ends in BorrowRole, which the independent roles use as well.
 */
#include "games/mafia/server/abilities/mafia_roles.h"

#include "games/mafia/server/abilities/citizen_day.h"
#include "games/mafia/server/abilities/mafia_team.h"
#include "games/mafia/server/scores.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Counts errors in a row, since a correct guess sets the counter back to zero.
constexpr int NatliFatalErrors = 2;

// The bomb is gone either way; a wrong code takes the defuser with it.
void Defuse(MafiaContext& ctx, Roll& defuser, Roll& bombed, bool succeeds) {
    bombed.BombOnMe = false;
    bombed.BombPassword = NoBombPassword;
    if (!succeeds) defuser.Kill();
    ctx.Out.Announce(succeeds ? Code::DeActiveBombBySuccessfullResult : Code::DeActiveBombByFailedResult,
                     defuser.UserID);
}

}  // namespace

void ProcessHealToMafia(MafiaContext& ctx, Move& move) {
    // Scored before the escort check, so an escorted doctor is still rated although his rescue has
    // no effect.
    ScoreAbility(move.Sender, move.Target->IsMafia());
    if (move.Sender.IsEscorted) return;
    move.Target->IsSavedToNight = true;
    if (move.Target == &move.Sender) move.Sender.Exclude(move.Sender.UserID, ctx.Game.CurrentDay);
}

void ProcessNatashaii(MafiaContext& ctx, Move& move) {
    Roll& target = *move.Target;
    // Blocks the same target on the next night: silenced on night 2, he is refused on night 3 (2 +
    // 1 >= 3) and possible again on night 4.
    if (target.Name == Rolls::Priest || target.NatashaiiNight + 1 >= ctx.Game.CurrentNight) return;
    move.Sender.Exclude(target.UserID, ctx.Game.CurrentDay);
    target.IsNatashaii = true;
    target.NatashaiiNight = ctx.Game.CurrentNight;
    target.IsGettedChallengeToday = true;
}

void ProcessImpose(MafiaContext&, Move& move) {
    const bool foundDetective = move.Target->Name == Rolls::Detective;
    if (foundDetective) move.Target->Imposed = true;
    ScoreAbility(move.Sender, foundDetective);
}

void ProcessLawyer(MafiaContext& ctx, Move& move) {
    Roll& client = *move.Target;
    // The exchange tests and sets the mark in one step. While it stands, a repeat does nothing and
    // LawyerTargetNight keeps its first value.
    if (std::exchange(client.PreviousNightIsTargetOfLawyer, true)) return;
    client.IamTargetOfLawyer = true;
    client.LawyerTargetNight = ctx.Game.CurrentNight;
}

void ProcessMagicianTarget(MafiaContext& ctx, Move& move) {
    Roll& target = *move.Target;
    // Works like the lawyer's mark: a target who already carries it is left as he is, and the
    // sender's exclusions don't change.
    if (std::exchange(target.MagicianCanNotTargetMe, true)) return;
    move.Sender.Exclude(target.UserID, ctx.Game.CurrentDay);
    target.IamTargetOfMagician = true;
    target.IgnoreResetTargetOfMagician = true;
}

void ProcessShaughter(MafiaContext& ctx, Move& move) {
    move.Target->IamTargetOfShaughter = true;
    ctx.Out.Announce(Code::RemoveThisFromKilledRollList, move.Target->UserID);
}

void ProcessKharabKarTargetAction(MafiaContext&, Move& move) {
    move.Target->TargetOfKharabkar = true;
}

void ProcessMafiaSpecialTargetAction(MafiaContext& ctx, Move& move) {
    const int players = static_cast<int>(ctx.Game.RollList.size()) - ctx.Game.GetCountOfRoll(Rolls::God);
    // God's seat is not a player. With 13 seats and one God there are 12 players, so 7 alive is
    // too many and 6 is enough; an odd number is halved downwards.
    if (ctx.Game.AlivePlayersCount() > players / 2)
        return ctx.Out.Notice(move.Actor, " هنوز تعداد افراد زنده به نصف نرسیده است.");
    // The whole seat is copied, so marks and counters come along with the role. Only the id, the
    // exit flag and the health are set anew, which lets the sender play on even if he copies a
    // dead player.
    Roll copy = *move.Target;
    copy.UserID = move.Sender.UserID;
    copy.ExitInGame = false;
    copy.Health = 1;
    move.Sender = std::move(copy);
}

void ProcessAdvancedNatoTargetAction(MafiaContext& ctx, Move& move) {
    const std::optional<Rolls> guess = GuessedRoll(move);
    // An unreadable guess ends here, before it costs the target, the turn or an error.
    if (!guess) return;
    Roll& nato = move.Sender;
    nato.Exclude(move.Target->UserID, ctx.Game.CurrentDay);
    nato.TodyUseTaget = true;
    if (*guess != move.Target->Name) {
        // Nothing in this handler lowers the counter, so errors add up across nights even with
        // correct guesses between them.
        if (++nato.AdvancedNatoErorrCount >= AdvancedNatoFatalErrors) nato.Kill();
        return;
    }
    // A correct guess disables the target instead of killing him, and his seat remembers who did
    // it.
    move.Target->DisableAbbilityWhithAdvanceNato = nato.UserID;
    ctx.Out.Notice(move.Actor, "ناتویی با موفقیت انجام شد");
    ctx.Out.Notice(*move.Target, AbilityDisabledNotice);
}

void ProcessNatliTargetAction(MafiaContext& ctx, Move& move) {
    const std::optional<Rolls> guess = GuessedRoll(move);
    if (!guess) return;
    Roll& target = *move.Target;
    if (*guess != target.Name) {
        if (++move.Sender.NatliErrorCount >= NatliFatalErrors) move.Sender.Kill();
        return;
    }
    // An immune commando is no error, but the counter is not cleared either.
    if (target.Name == Rolls::commando && target.CommandoIsImmuneToNatoii)
        return ctx.Out.Notice(move.Actor, "تکاور در برابر این قابلیت مصون است.");
    // One wrong, one right and one wrong guess leave the counter at 1, so the sender lives.
    move.Sender.NatliErrorCount = 0;
    target.Kill();
    target.IsKilledWithNato = true;
}

void ProcessTerroristTarget(MafiaContext& ctx, Move& move) {
    if (move.Sender.IsTargetOfSaqi) return ctx.Out.Notice(move.Sender, DrunkNotice);
    if (move.Target->IsImmuneToAssassins()) return;
    // Only notes the target; nobody dies in this handler.
    move.Sender.TerroristTarget = move.Target->UserID;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessBomberTarget(MafiaContext&, Move& move) {
    const std::optional<int> password = ParseInt(move.Action.Target[1]);
    // The code is checked first, so an unreadable one does not use up the only bomb.
    if (!password || !std::exchange(move.Sender.BomberHaveBomb, false)) return;
    move.Target->BombOnMe = true;
    move.Target->BombPassword = *password;
}

void ProcessDeActiveBomb(MafiaContext& ctx, Move& move) {
    const std::optional<int> guess = move.Action.Target.empty() ? std::nullopt : ParseInt(move.Action.Target.front());
    if (!guess) return;
    Roll& sender = move.Sender;
    if (sender.Name == Rolls::Mohafez) {
        for (Roll& player : ctx.Game.RollList) {
            // One guess is tried on every bomb. With codes 3 and 5, a guess of 3 defuses the
            // first, while the second kills him; both bombs are gone. A bomb on himself succeeds
            // whatever he guesses.
            if (player.BombOnMe) Defuse(ctx, sender, player, &player == &sender || player.BombPassword == *guess);
        }
    } else if (sender.BombOnMe) {
        const bool succeeds = sender.BombPassword == *guess;
        if (!succeeds) ctx.Out.Announce(Code::ChaneNobatToNextPlayer, sender.UserID);
        // If he fails during his own turn, the countdown is ended so that the table does not wait
        // for a dead speaker.
        if (!succeeds && ctx.Game.Nobat == sender.UserID) ctx.Phases.EndCountdown();
        Defuse(ctx, sender, sender, succeeds);
    }
}

void ProcessDozdTargetAction(MafiaContext& ctx, Move& move) {
    Roll& thief = move.Sender;
    const Roll& target = *move.Target;
    if (thief.TodyUseTaget) return;
    if (thief.GuardIsProtectedMe) return ctx.Out.Notice(thief, "قابلیت شما غیر غعال شده است");
    // Set before the target is looked at, so a failed theft uses up the turn as well. Clearing
    // MyTarget makes sure that he then holds no borrowed role.
    thief.TodyUseTaget = true;
    thief.MyTarget.clear();
    thief.Exclude(target.UserID, ctx.Game.CurrentDay);

    if (target.IsOneOf({Rolls::Guard, Rolls::AdvancedGuard})) {
        thief.Kill();
        return ctx.Out.NoticeToAll("دزد توسط نگهبان دستگیر شد");
    }
    if (target.IsMafia() || target.GuardIsProtectedMe) return ctx.Out.Notice(thief, "نمیتوان این نقش را دزدید");
    BorrowRole(ctx, move);
}

void BorrowRole(MafiaContext& ctx, Move& move) {
    move.Sender.MyTarget = {move.Target->UserID};
    move.Target->MyRollIsDozded = true;
    // Reuses the fields of the incoming action for the reply, so its old number is lost. The reply
    // goes to the sender alone, because it reveals the target's role.
    move.Action.MafiaRollShot = move.Target->Name;
    move.Action.Number = move.Target->CountOfTarget;
    ctx.Out.SendAdditionalActionToOneClient(move.Action, {move.Sender.UserID});
}

}  // namespace pelmix::mafia
