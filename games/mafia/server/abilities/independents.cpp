/*
 * Carries out the moves of the independent roles and the wolves. Some act at once by killing,
 * taking over a role or passing a bomb on, while others only record their targets on the game or
 * on the sender's seat. The bomb lives in the AnaBomb list of whoever holds it and moves from seat
 * to seat until its limit is reached.
 */
#include "games/mafia/server/abilities/independents.h"

#include "games/mafia/server/abilities/mafia_roles.h"
#include "games/mafia/server/abilities/mafia_team.h"
#include "games/mafia/server/day/day.h"

namespace pelmix::mafia {
namespace {

constexpr std::size_t JigsawTargetCount = 3;
constexpr std::size_t MalariaTargetCount = 2;

void Murder(Roll& target) {
    // The two listed roles survive; anyone else is killed, with no look at armour or a rescue
    // here.
    if (!target.IsOneOf({Rolls::JackSparrow, Rolls::Immortal})) target.Kill();
}

}  // namespace

void ProcessKiller(MafiaContext&, Move& move) {
    Murder(*move.Target);
}

void ProcessZudiakTarget(MafiaContext&, Move& move) {
    // Attacking a Mohafez turns on the attacker: he dies and the target is left unhurt.
    if (move.Target->Name == Rolls::Mohafez) return move.Sender.Kill();
    Murder(*move.Target);
}

void ProcessSherlockAction(MafiaContext& ctx, Move& move) {
    // A guess that names no role is an empty optional, which equals no role, so nothing happens.
    // Alive is asked again because another move may have killed the sender.
    if (move.Sender.IsAlive() && GuessedRoll(move) == move.Target->Name)
        ctx.Game.ChangePlayerRole(move.Sender, *move.Target, true);
}

void ProcessSparrowEnchant(MafiaContext& ctx, Move& move) {
    const Roll& jack = move.Sender;
    if (!jack.IsAlive()) return;
    if (jack.JackSparrowLostAbility)
        return ctx.Out.Notice(move.Actor, "شما در روز مورد حمله قرار گرفتید و دیگر قابلیت تغییر طلسم را ندارید.");
    for (Roll& player : ctx.Game.RollList) {
        // Takes his earlier spell back so that he has one at most; spells cast by another player
        // stay.
        if (player.JacSparowUserId == jack.UserID) player.JacSparowUserId.clear();
    }
    move.Target->JacSparowUserId = jack.UserID;
}

void ProcessHezarchehrehTargetAction(MafiaContext& ctx, Move& move) {
    if (move.Sender.TodyUseTaget) return;
    if (move.Target->IsOneOf({Rolls::Godfather, Rolls::Gravenor}))
        return ctx.Out.Notice(move.Sender, "شخص دیگری انتخاب کنید");
    // Set after the refusal above, so a player who picked a leader may choose again.
    move.Sender.TodyUseTaget = true;
    move.Sender.Exclude(move.Target->UserID, ctx.Game.CurrentDay);
    BorrowRole(ctx, move);
}

void ProcessAnashistTargetAction(MafiaContext&, Move& move) {
    // The first number is the limit of passes and the second counts those made so far. Assigning
    // the list replaces a bomb that the target already held.
    move.Target->AnaBomb = {{move.Action.Number, 0, move.Sender.UserID, move.Target->UserID}};
}

void ProcessBombAnaChangeAction(MafiaContext& ctx, Move& move) {
    if (move.Sender.AnaBomb.empty()) return;
    const ShotSystem2Data held = move.Sender.AnaBomb.front();
    const int passes = held.number2 + 1;
    // With a limit of 2, the first pass makes 1 and the bomb moves on; the second makes 2 and it
    // goes off on the receiver, not on the one who passed it.
    const bool goesOff = passes >= held.number;
    // Taken away first, so that passing it to oneself does not make it vanish.
    move.Sender.AnaBomb.clear();
    if (!goesOff) move.Target->AnaBomb.push_back({held.number, passes, move.Sender.UserID, move.Target->UserID});

    move.Action.active = goesOff;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
    if (goesOff)
        ctx.Phases.StartNewGamePhase(
            PlayVasiat(ctx, {.playerUserId = move.Target->UserID, .killedWithRiflemanShot = true}));
}

void ProcessJigsawTargetAction(MafiaContext& ctx, Move& move) {
    // A list of another length is ignored, and an earlier valid choice stays.
    if (move.Action.Target.size() == JigsawTargetCount) ctx.Game.JigsawTargets = move.Action.Target;
}

void ProcessMalariaTargetAction(MafiaContext&, Move& move) {
    // The first valid pair is final; later ones are ignored while the list is filled.
    if (move.Action.Target.size() == MalariaTargetCount && move.Sender.MalariaTargets.empty())
        move.Sender.MalariaTargets = move.Action.Target;
}

void ProcessGorgnamaTargetAction(MafiaContext& ctx, Move& move) {
    // Only queues the target; the two listed roles are turned down without a notice.
    if (!move.Target->IsOneOf({Rolls::Priest, Rolls::Hunter})) ctx.Game.GorgineTargets.push_back(move.AsEntry());
}

}  // namespace pelmix::mafia
