/*
 * Takes in night abilities one move at a time. Many handlers only leave a mark on the target's
 * seat or add an entry to a list in ctx.Game, so shots and inquiries are queued here and not
 * resolved. Others act at once, through Kill, Health or a message. Where a use is charged here,
 * the counter or flag is often the one that the availability tables read, so the charge also
 * closes the ability for later nights. The guards come before the charge in most handlers, and
 * moving them would make a refused move cost something.
 */
#include "games/mafia/server/abilities/citizen_night.h"

#include "games/mafia/server/scores.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Remembers the pick together with the day; HasExcluded finds it when the same player is chosen
// again.
void ExcludeTarget(const MafiaContext& ctx, Move& move) {
    move.Sender.Exclude(move.Target->UserID, ctx.Game.CurrentDay);
}

// Tells whether the healer may save himself, and charges a Doctor for it; other roles save
// themselves for free.
bool UseSelfSave(Roll& doctor, int day) {
    if (doctor.Name != Rolls::Doctor) return true;
    if (doctor.CountOfDoctorCanHealSelf < 1) return false;
    // With 1 left the count drops to 0 and he may no longer pick himself, yet this save still
    // works. The next call returns false.
    if (--doctor.CountOfDoctorCanHealSelf == 0) doctor.Exclude(doctor.UserID, day);
    return true;
}

// The Godfather cannot be poisoned, and the Wizard only once there is a dead Godfather. In a game
// without a Godfather the Wizard stays immune.
bool CanBePoisoned(const MafiaGame& game, const Roll& target) {
    if (target.Name != Rolls::Wizard) return target.Name != Rolls::Godfather;
    const Roll* godfather = game.GetRoll(Rolls::Godfather);
    return godfather && !godfather->IsAlive();
}

// The first reason that applies is the one the guide reads; null means that he may go ahead.
const char* FindGuideRefusal(const Roll& guide, const Roll& target) {
    if (guide.IsGetHostage) return "شما گروگان گرفته شدید و نمیتوانید از قابلیت خود استفاده کنید!";
    if (guide.TodyUseTaget) return "شما در این شب از قابلیت خود استفاده کردهاید!";
    if (guide.GuideCount < 1) return "ظرفیت استفاده از قابلیت راهنما برای شما تمام شده است!";
    if (guide.HasExcluded(target.UserID)) return "این بازیکن قبلاً انتخاب شده است، شخص دیگری را انتخاب کنید!";
    return nullptr;
}

}  // namespace

void ProcessPowerfullDoctorSave(MafiaContext& ctx, Move& move) {
    if (move.Sender.Heal <= 0) return;
    for (Roll& player : ctx.Game.RollList) {
        if (!IsExist(move.Action.Target, player.UserID)) continue;
        // Only the healer's own seat goes through UseSelfSave, and just once even if his id is
        // repeated. If it refuses, the other players named are still saved.
        if (&player != &move.Sender || UseSelfSave(player, ctx.Game.CurrentDay)) player.IsSavedToNight = true;
    }
}

void ProcessBodyguard(MafiaContext&, Move& move) {
    if (move.Target == &move.Sender) return;
    move.Target->IsTargetOfBodyguard = true;
    // There is one place for the guard's id, so a later bodyguard on the same target replaces the
    // earlier one.
    move.Target->bodyguardUserIdHaveTargeted = move.Sender.UserID;
}

void ProcessHero(MafiaContext&, Move& move) {
    move.Target->IamTargetOfHero = true;
}

void ProcessBlacksmithShot(MafiaContext& ctx, Move& move) {
    // The same player cannot get armour from this smith twice; the repeated pick is dropped in
    // silence.
    if (move.Sender.HasExcluded(move.Target->UserID)) return;
    move.Target->HaveBlacksmithArmor = true;
    ExcludeTarget(ctx, move);
}

void ProcessCitizianLawyerAction(MafiaContext& ctx, Move& move) {
    move.Target->IamTargetOfLawyerCitizian = true;
    ExcludeTarget(ctx, move);
    --move.Sender.CitizianLawerAbility;
}

void ProcessPriestTarget(MafiaContext& ctx, Move& move) {
    if (move.Actor.IsAlive()) ctx.Game.PriestTargets.push_back(move.Target->UserID);
}

void ProcessMineghozarTarget(MafiaContext&, Move& move) {
    if (move.Sender.MineCount <= 0) return;
    move.Target->HaveMaine = true;
    // Keeps the owner's id with the mine, so that its effect can be traced back to him.
    move.Target->MineOwnerUserId = move.Sender.UserID;
}

void ProcessAngel(MafiaContext& ctx, Move& move) {
    // Refused before the count is touched, so the angel keeps the use.
    if (move.Target->IsKilledWithNato)
        return ctx.Out.NoticeToAll("نمیتوانید کسی که ناتویی شده را زنده کنید", TextIn::UserId);
    move.Target->Health = 1;
    --move.Sender.AngelCount;
    ScoreAbility(move.Sender, !move.Target->IsMafia());
}

void ProcessSniperShot(MafiaContext& ctx, Move& move) {
    // The advanced sniper's shot goes to a list of its own, with no score and no entry in
    // CommanderQuery.
    if (move.Sender.Name == Rolls::AdvancedSniper) return ctx.Game.AdvanceSniperShootList.push_back(move.AsShot());
    ctx.Game.SniperShootList.push_back(move.AsShot());
    ctx.Game.CommanderQuery.push_back(move.Target->UserID);
    // Anyone who is not a citizen counts as a good hit, so a player outside both sides scores like
    // a Mafia member.
    ScoreAbility(move.Sender, !move.Target->IsCitizen());
}

void ProcessAdvancedsniperShot(MafiaContext& ctx, Move& move) {
    ctx.Game.AdvanceSniperShootList.push_back(move.AsShot());
    ScoreAbility(move.Sender, !move.Target->IsCitizen());
}

void ProcessLeonShot(MafiaContext& ctx, Move& move) {
    ctx.Game.ProfessionalLeonShot.push_back(move.AsShot());
    ScoreAbility(move.Sender, !move.Target->IsCitizen());
}

void ProcessKanesFellowCitizenShot(MafiaContext& ctx, Move& move) {
    ctx.Game.KanesFellowCitizen.push_back(move.AsShot());
    ScoreAbility(move.Sender, !move.Target->IsCitizen());
}

void ProcessConstantineShot(MafiaContext& ctx, Move& move) {
    ctx.Game.ConstantineShot.push_back(move.AsShot());
    // A citizen is the good choice here, the reverse of the shots above.
    ScoreAbility(move.Sender, move.Target->IsCitizen());
}

void ProcessCommandoShot(MafiaContext& ctx, Move& move) {
    ctx.Game.CommandoShots.push_back(move.AsEntry());
}

void ProcessSendCommandoTarget(MafiaContext& ctx, Move& move) {
    // The role is tested first, so a move from another role cannot use up the flag. The exchange
    // then lets a single commando act through.
    if (move.Sender.Name != Rolls::commando || std::exchange(ctx.Game.IsCommandoii, true)) return;
    // A wrong guess costs the commando his own life, and SaveCommandoId is not set.
    if (!move.Target->IsMafia()) return move.Sender.Kill();
    // The Godfather survives the hit, but it still counts as a correct guess for the line below.
    if (move.Target->Name != Rolls::Godfather) move.Target->Kill();
    ctx.Game.SaveCommandoId = move.Sender.UserID;
}

void ProcessHunterTargetAction(MafiaContext&, Move& move) {
    if (move.Target->group == Group::Gorgine) move.Target->Kill();
}

void ProcessJonathanTargetAction(MafiaContext&, Move& move) {
    // The use is spent before the target is looked at, so an immune target costs it as well.
    if (std::exchange(move.Sender.JonathanIsUsedAbility, true)) return;
    if (!move.Target->IsOneOf({Rolls::Invulnerable, Rolls::Immortal})) move.Target->Kill();
}

void ProcessHerbalistAction(MafiaContext& ctx, Move& move) {
    if (!move.Actor.IsAlive() || move.Sender.ContOfUseAbbility <= 0) return;
    // Stored even when the poison cannot take. Then no charge is made, yet everybody gets the same
    // announcement, so it does not give away an immune target.
    move.Sender.GavePoisonTo = move.Target->UserID;
    if (CanBePoisoned(ctx.Game, *move.Target)) {
        move.Target->ITargetOfHerbalist = true;
        --move.Sender.ContOfUseAbbility;
    }
    ctx.Out.NoticeToAll("دیشب توسط عطار سم وارد بازی شد بعد از رای گیری فاز پادزهر اجرا خواهد شد");
}

void ProcessDetectorQueryAction(MafiaContext& ctx, Move& move) {
    if (move.Actor.IsAlive()) ctx.Game.DetectiveNightAction.push_back({move.Actor.UserID, move.Target->UserID});
}

void ProcessAdvancedDetectiveTarget(MafiaContext& ctx, Move& move) {
    // Exactly two names are needed, because the next line reads the second by its index. That id
    // must belong to a seat.
    if (move.Action.Target.size() != 2) return;
    const bool differ = move.Target->ShowsAsMafia() != ctx.Game.GetRoll(move.Action.Target[1])->ShowsAsMafia();
    // The actor learns only whether the two show alike, not which side either is on.
    ctx.Out.Notice(move.Actor, differ ? "دو هدف شما غیر همساید هستند." : "دو هدف شما همساید هستند.");
}

void ProcessReporter(MafiaContext& ctx, Move& move) {
    ctx.Game.ReporterTargetHolder.push_back({0, 0, move.Actor.UserID, move.Target->UserID});
}

void ProcessBadgerQueryRequest(MafiaContext& ctx, Move& move) {
    if (!move.Actor.IsAlive()) return;
    // Puts the actor's own id in the message, and only he receives the target's role.
    move.Action.UserId = move.Actor.UserID;
    move.Action.MafiaRollShot = move.Target->Name;
    ctx.Out.SendAdditionalActionToOneClient(move.Action, {move.Actor.UserID});
}

void ProcessSilent(MafiaContext& ctx, Move& move) {
    Roll& psychiatrist = move.Sender;
    if (psychiatrist.silentCount < 1) return;
    --psychiatrist.silentCount;
    // The charge is already spent for both branches. A psychiatrist's first pick of a player gets
    // his own mark and a score; a repeated pick, or another role, sets the ordinary silence. This
    // test must run before ExcludeTarget, which would make every pick look repeated.
    if (psychiatrist.Name != Rolls::Psychiatrist || psychiatrist.HasExcluded(move.Target->UserID)) {
        move.Target->IsSilented = true;
        return;
    }
    ExcludeTarget(ctx, move);
    move.Target->IsSilentedByPsychiatrist = true;
    ScoreAbility(psychiatrist, move.Target->IsMafia());
}

void ProcessMonikaTargetAction(MafiaContext&, Move& move) {
    (move.Action.Number == 0 ? move.Target->IsSilented : move.Target->VoteBlockedByMonika) = true;
}

void ProcessSendToPrison(MafiaContext& ctx, Move& move) {
    Roll& target = *move.Target;
    // A player cannot be jailed on two nights running. After night 3, night 4 is refused since 3 +
    // 1 >= 4, and night 5 is allowed since 4 >= 5 is false.
    if (move.Sender.PrisonCount <= 0 || target.NightNumberThatGoToPrison + 1 >= ctx.Game.CurrentNight) return;
    target.IsOnThePrison = true;
    target.NightNumberThatGoToPrison = ctx.Game.CurrentNight;
    ExcludeTarget(ctx, move);
    --move.Sender.PrisonCount;
}

void ProcessProsecutorAction(MafiaContext&, Move& move) {
    move.Target->MoveToDefenceByGodAbility = true;
    --move.Sender.ContOfUseAbbility;
}

void ProcessJoinToResearchFollow(MafiaContext&, Move& move) {
    // Another target leaves the stored one as it was, but still counts as a miss in the score.
    if (move.Target->IsMafia()) move.Sender.ResearchFellowTarget = {move.Target->UserID};
    ScoreAbility(move.Sender, move.Target->IsMafia());
}

void ProcessSpiderTargets(MafiaContext& ctx, Move& move) {
    if (!move.Actor.IsAlive() || move.Sender.HasUsedSpiderAbilitySuccessfully) return;
    // Reads two names by index, so the caller must supply both.
    ctx.Game.SpiderTargets.push_back({move.Action.Target[0], move.Action.Target[1], move.Sender.UserID});
}

void ProcessCarolineTargetAction(MafiaContext&, Move& move) {
    move.Sender.CarolineTonightTarget = move.Target->UserID;
}

void ProcessSurrogateAction(MafiaContext&, Move& move) {
    if (!move.Actor.IsAlive()) return;
    if (move.Target->IsCitizen()) {
        // Citizens add up over the moves, while a single pick outside the citizens takes the
        // shield away.
        move.Sender.MyTarget.push_back(move.Target->UserID);
    } else {
        move.Sender.SurrogateShield = false;
    }
}

void ProcessOshenTarget(MafiaContext&, Move& move) {
    Roll& oshen = move.Sender;
    // The Infiltrator passes as a citizen here; any other outsider costs Oshen his life.
    if (!move.Target->IsCitizen() && move.Target->Name != Rolls::Infiltrator) {
        oshen.Kill();
        return ScoreAbility(oshen, false);
    }
    // A reference to the first free place: the first teammate goes into place 1 and the second
    // into place 2. A third pick finds place 2 taken and changes neither the list nor the score.
    std::string& place =
        oshen.OshenTrammate_1_UserId.empty() ? oshen.OshenTrammate_1_UserId : oshen.OshenTeammate_2_UserId;
    if (!place.empty()) return;
    place = move.Target->UserID;
    ScoreAbility(oshen, true);
}

void ProcessFreemasonryModeratorTarget(MafiaContext& ctx, Move& move) {
    MafiaGame& game = ctx.Game;
    const Roll* master = game.GetRoll(Rolls::FreemasonryModerator);
    // The moderator leads while he lives. Once he is dead any sender may, but in a game that never
    // had one nobody else can.
    const bool leads = move.Sender.Name == Rolls::FreemasonryModerator || (master && !master->IsAlive());
    if (leads && move.Actor.IsAlive() && !IsExist(game.FreemasonryList, move.Target->UserID)) {
        game.FreemasonryList.push_back(move.Target->UserID);
    }
}

void ProcessGuideTarget(MafiaContext& ctx, Move& move) {
    Roll& guide = move.Sender;
    // A refused attempt costs neither the night's use nor one of GuideCount.
    if (const char* refusal = FindGuideRefusal(guide, *move.Target))
        return ctx.Out.Notice(move.Actor, refusal, TextIn::UserId);
    guide.TodyUseTaget = true;
    --guide.GuideCount;
    ExcludeTarget(ctx, move);
    if (!move.Target->IsMafia()) return ctx.Game.Guides_ActionList.push_back(move.AsEntry());

    const UserIds target{move.Target->UserID};
    // A Mafia target is not queued; he is sent the guide's id, so the wrong pick exposes the guide
    // to him.
    ctx.Out.SendAdditionalActionToOneClient(ctx.Out.Make(Code::GuideTargetResult, guide.UserID, target), target);
}

void ProcessSoliderTarget(MafiaContext& ctx, Move& move) {
    Roll& soldier = move.Sender;
    if (soldier.TodyUseTaget || soldier.SoliderGunsCount < 1) return;
    --soldier.SoliderGunsCount;
    soldier.TodyUseTaget = true;
    // The gun is already spent by now. A Mafia target kills the soldier and nothing is queued.
    if (move.Target->IsMafia()) return soldier.Kill();
    ctx.Game.Soliders_ActionList.push_back(move.AsEntry());
}

void ProcessAdvancedPsychologistTargetAction(MafiaContext& ctx, Move& move) {
    // Sets the mark and stops if it was set before, so only the first pair is queued until the
    // mark is cleared.
    if (std::exchange(move.Sender.TodyUseTaget, true)) return;
    ctx.Game.AdvancedPsychologist_ActionList.push_back({move.Action.Target[0], move.Action.Target[1]});
}

}  // namespace pelmix::mafia
