/*
 * Handles the Mafia's shot and the special nights played in its place. A special night takes two
 * moves: the declaration checks that the night is still an ordinary one and sets a flag on the
 * game, and the target move does nothing unless that flag is set. The nights that may bring a new
 * member share DeclareRecruitment, while the others set their flags themselves. Shots are
 * collected in ShotSystem2Datas and thrown away when the night turns out to be special.
 */
#include "games/mafia/server/abilities/mafia_team.h"

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/night/conversions.h"

namespace pelmix::mafia {
namespace {

bool IsSpecialNight(const MafiaGame& game) {
    return game.IsNightWithoutShot() || game.IsLoverRevenge;
}

// For the nights that may bring a new member, after which the team gets a talk.
void DeclareRecruitment(MafiaContext& ctx, const Move& move, bool& isTonight) {
    if (IsSpecialNight(ctx.Game)) return;
    // This refers to the game's own flag, so the caller decides which kind of night is declared.
    isTonight = true;
    ctx.Game.SpeckingMafia = true;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

bool IsLeader(const Roll& member) {
    return member.IsOneOf({Rolls::Godfather, Rolls::Gravenor});
}

bool LeaderHasGuessed(const MafiaGame& game) {
    // Looks at the guesses held for tonight, right or wrong; with none held the answer is no.
    return std::ranges::any_of(game.TargetHolders, [&](const MiniMafiaAction& held) {
        return held.AdditionalAction == AdditionalAction::Natoii && IsLeader(*game.GetRoll(held.UserId));
    });
}

bool FallsToStrongMan(const Roll& target) {
    if (target.IsOneOf({Rolls::Immortal, Rolls::Invulnerable})) return false;
    // Without HaveBlacksmithArmor the target falls, even if IHaveArmor is set. With it only an
    // Armored player whose own armour is gone falls.
    return !target.HaveBlacksmithArmor || (target.Name == Rolls::Armored && !target.IHaveArmor);
}

}  // namespace

std::optional<Rolls> GuessedRoll(const Move& move) {
    // The action must carry two entries: the player first, then the text of the guess.
    return GetRollFromName(move.Action.Target[1]);
}

void ProcessMafiaShot(MafiaContext& ctx, Move& move) {
    // Also drops the shots that were stored before this one.
    if (IsSpecialNight(ctx.Game)) return ctx.Game.ShotSystem2Datas.clear();
    ctx.Game.ShotSystem2Datas.push_back(move.AsEntry());
}

void ProcessSelectedForKill(MafiaContext& ctx, Move& move) {
    // Anyone outside the Mafia is ignored, and the earlier selection stays.
    if (move.Target->IsMafia()) ctx.Game.SelectedForKill = move.Target->UserID;
}

void ProcessToNightWeHaveNato(MafiaContext& ctx, Move& move) {
    if (IsSpecialNight(ctx.Game)) return;
    ctx.Game.IsNattoiiNight = true;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessNatoii(MafiaContext& ctx, Move& move) {
    const std::optional<Rolls> guess = GuessedRoll(move);
    // A leader's guess outranks the others: once one is held, a guess by another member is
    // ignored, even if the leader is wrong.
    if (!ctx.Game.IsNattoiiNight || !guess || (!IsLeader(move.Sender) && LeaderHasGuessed(ctx.Game))) return;
    Roll& target = *move.Target;
    if (target.Name == Rolls::commando && target.CommandoIsImmuneToNatoii)
        return ctx.Out.Notice(move.Sender, "تکاور در برابر ناتویی مصون است.");
    // A wrong guess costs the team's guesser nothing here, unlike the single roles that count
    // errors.
    if (*guess != target.Name) return;
    target.Kill();
    target.IsKilledWithNato = true;
}

void ProcessToNightWeHaveNegotitor(MafiaContext& ctx, Move& move) {
    if (CheckActiveNegotiatir(ctx.Game)) DeclareRecruitment(ctx, move, ctx.Game.IsNegotiatirNight);
}

void ProcessNegotiatir(MafiaContext& ctx, Move& move) {
    if (!ctx.Game.IsNegotiatirNight) return;
    // A move by any member clears the shots, but only the Negotiatir's own target is kept.
    ctx.Game.ShotSystem2Datas.clear();
    if (move.Sender.Name == Rolls::Negotiatir) ctx.Game.NegotiatirShotData.push_back(move.AsEntry());
}

void ProcessPlaySodagary(MafiaContext& ctx, Move& move) {
    if (CheckActiveSodagari(ctx.Game)) DeclareRecruitment(ctx, move, ctx.Game.IsSodagaryNight);
}

void ProcessSodagaryInBazpors(MafiaContext& ctx, Move& move) {
    // The trader dies whatever comes of it, so he must be one of the Mafia's own.
    if (!ctx.Game.IsSodagaryNight || !move.Target->IsMafia()) return;
    // The order matters: the first entry is the member given up, the second the citizen wanted in
    // return. This only stores the pair and uses up one trade.
    ctx.Game.MafiaUserIdForSodagary = move.Action.Target[0];
    ctx.Game.CitizianUserIdForSodagary = move.Action.Target[1];
    --ctx.Game.SodagaryCount;
}

void ProcessPlayActiveYakuzai(MafiaContext& ctx, Move& move) {
    if (CheckActiveYakuzai(ctx.Game)) DeclareRecruitment(ctx, move, ctx.Game.isYakuzai);
}

void ProcessYakuzaTargetAction(MafiaContext& ctx, Move& move) {
    if (!ctx.Game.isYakuzai) return;
    if (move.Sender.IsSavedToNight)
        return ctx.Out.Notice(move.Actor, "دکتر شما را نجات داد یاکوزایی لغو شد روز بعد امتحان کنید");
    // Checked before the kill, so the sender does not give his life for a target who can't be
    // converted.
    if (!IsConvertible(*move.Target)) return;
    move.Sender.Kill();
    ConvertToMafia(*move.Target);
    // The new member does not bring his own armour into the team.
    move.Target->IHaveArmor = false;
}

void ProcessPlayActiveMardeGhaviShot(MafiaContext& ctx, Move& move) {
    if (IsSpecialNight(ctx.Game) || !CheckActiveMardeGhaviShot(ctx.Game)) return;
    ctx.Game.IsMardeGhaviShot = true;
    // Goes only to the living members of the Mafia, while the other special nights are declared to
    // all clients.
    ctx.Out.SendAdditionalActionToOneClient(
        move.Action, ctx.Game.UserIdsWhere([](const Roll& seat) { return seat.IsMafia() && seat.IsAlive(); }));
}

void ProcessMardeGhaviTargetAction(MafiaContext& ctx, Move& move) {
    if (!ctx.Game.IsMardeGhaviShot) return;
    // The use is spent even if the target withstands the shot.
    --move.Sender.ContOfUseAbbility;
    if (FallsToStrongMan(*move.Target)) move.Target->Kill();
}

void ProcessPlayLoverRevenge(MafiaContext& ctx, Move& move) {
    const auto lover = std::ranges::find_if(
        ctx.Game.RollList, [](const Roll& seat) { return seat.Name == Rolls::Lover && !seat.LoverAbilityUsed; });
    if (IsSpecialNight(ctx.Game) || lover == ctx.Game.RollList.end()) return;
    // Used up by the declaration itself, whether or not targets follow.
    lover->LoverAbilityUsed = true;
    ctx.Game.IsLoverRevenge = true;
    ctx.Out.SendAdditionalActionToAllClinet(move.Action);
}

void ProcessLoverRevengeShot(MafiaContext& ctx, Move& move) {
    // Replaces the whole list, so the last choice sent is the one that counts.
    if (ctx.Game.IsLoverRevenge) move.Sender.ListLoverRevenge = move.Action.Target;
}

}  // namespace pelmix::mafia
