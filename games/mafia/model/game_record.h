// The game's whole state as a record, for crash reports. It never travels, and it leaves out the moderator's log of
// recent actions and the fixed delays.
#pragma once

#include "games/mafia/model/game.h"

namespace pelmix::mafia {

// One shape serves many lists of the game, among them `ShotSystem2Datas`, `CommandoShots`,
// `GorgineTargets` and `CoverTargetUserIds`. Read an entry by the name of the list that holds it.
PELMIX_RECORD(ShotSystem2Data, "ShotSystem2Data", number, number2, SenderId, TargetId);

// Describes one seat of `RollList`, a moderator's included. The fields are listed by hand, so a
// new one in `Roll` stays out of the report until it is named here. A role change copies the whole
// seat: after `ChangePlayerRole`, the counters and marks under a `UserID` may have been gathered
// by another player. `ResetVotes` wipes `VotCount`, `KillingInVottingCount`, `IsVottedInVotting`
// and `IsComedToVotting` together, so zeros there can mean a fresh vote and not that nobody ever
// voted.
PELMIX_RECORD(
    Roll, "Roll", UserID, Name, group, IamGod, ConversionNight, ThisRollIsNegotiatir, RollsDozd, MyRollIsDozded,
    IsSupporter, SupporterOriginalRole, SupporterBecameGodfather, SupporterTookCitizenRole, PScore, Health, ExitInGame,
    killByGod, IsKilledWithSniper, IsKilledWithVotting, IsKilledSniperBecauseWrongShot, IsKilledWithNato,
    IsKilledWithRiflemanRealGun, IsSavedToNight, SetDisconnectTime, DisconnectTime, IsTalkedToday, IsTalkedInDefence,
    HasExtraTurnToday, IsSilented, IsSilentedByPsychiatrist, SilentedByGod, IsRequestedToGameQuery,
    IsGettedChallengeToday, HasGivenSuperChallengeToday, VotCount, KillingInVottingCount, VotedBy, RemovalVotedBy,
    IsComedToVotting, IsVottedInVotting, DisableVote, VoteBlockedByMonika, IsComenToDefence, countOfComingToDefence,
    MoveToDefenceByGodAbility, RedCarpet, GreenWay, IamTargetOfLawyer, IamTargetOfLawyerCitizian,
    PreviousNightIsTargetOfLawyer, LawyerTargetNight, Heal, CountOfDoctorCanHealSelf, sniperShot, Veto, silentCount,
    detectorQuery, gameQuery, PrisonCount, EscortCount, CountOfTarget, ContOfUseAbbility, GodFatherShieldForLeonShot,
    AngelCount, LeonShotsCount, KanesFellowCitizenShotCount, ConstantineShotsCount, MineCount, GuideCount,
    SoliderGunsCount, NegotiatirCount, CitizianLawerAbility, Rifleman_FakeGunsCount, Rifleman_RealGunsCount,
    AdvancedNatoErorrCount, NatliErrorCount, investigatorCount, BulletproofShield, GuardShield, IHaveArmor, LeonShield,
    SurrogateShield, HaveBlacksmithArmor, HaveMohafezNamaiandehArmor, GuardIsProtectedMe, IsTargetOfBodyguard,
    bodyguardUserIdHaveTargeted, IamTargetOfHero, IamProtectedByHannibalHero, HannibalHeroShieldUsed,
    CommandoIsImmuneToNatoii, IsOnThePrison, NightNumberThatGoToPrison, IsEscorted, IsNatashaii, NatashaiiNight,
    IsGetHostage, NightGetHostage, Imposed, IsDizziness, DizzinessNight, IamTargetOfMagician, MagicianCanNotTargetMe,
    IgnoreResetTargetOfMagician, IamTargetOfMatador, MatadorCanNotTargetMe, IgnoreResetTargetOfMatador,
    IamTargetOfShaughter, IsTargetOfKanes, IsTargetOfSaqi, TargetOfKharabkar, ITargetOfHerbalist, RecivedAntidote,
    IamTargetOfShadow, DisableAbbilityWhithAdvanceNato, BombOnMe, BombPassword, AnaBomb, HaveMaine, MineOwnerUserId,
    JacSparowUserId, IsAccumulatedByHannibal, HannibalOwnerOfMe, IHaveFakeWeaponFromRifleman,
    IHaveRealWeaponFromRifleman, RiflemanUserIdGivedMeGunReal, RiflemanUserIdGivedMeGunFake, MyTarget,
    NotSelectUsersForTarget, TodyUseTaget, ShakeHands, GavePoisonTo, ListLoverRevenge, LoverAbilityUsed, MalariaTargets,
    ResearchFellowTarget, YaghiAbilityUsed, VarkelIsUsedAbility, JonathanIsUsedAbility, AvengerIsUsedAbility,
    AvengerSelectedTarget, JackSparrowLostAbility, HasUsedSpiderAbilitySuccessfully, BomberHaveBomb, TerroristTarget,
    OshenTrammate_1_UserId, OshenTeammate_2_UserId, CommandoIsUsedAbility, TargetForKillInJigsawPhase,
    CarolineTonightTarget, GravenorQueryMostNegative, ComeToVottingWithInvestigatorShot,
    SecendDefenceInVottingWithInvestigatorShot, ComeToRemoveingPlayerWithInvestigator, investigatorVotCount,
    SelectedNamaiandeh, SelectedAdjective, IAmAdjectiveTarget, AdjectiveTargets, GodfatherSelectetGunForCapoSenario,
    ArchitectCardUsed, ArchitectCardOnUserId, ArchitectVoteStartFromUserId, IHaveArchitectCard, ArchitectCardAnnounced,
    IsInArchitectDuel, TripleIsUsedAbility, IsInTripleTalk, HannibalGodfatherCandidate, HannibalOfferAccepted,
    HannibalOfferRejected, HannibalTonightTarget, HannibalLastTargetNight, ShadowTonightTarget,
    HannibalHeroTonightTarget);

// The target comes first and the sender second, the reverse of `DetectiveTargetInfo`; both are
// plain strings, so the compiler does not catch a mix-up. Five night lists share this shape, from
// `SniperShootList` to `ConstantineShot`.
PELMIX_RECORD(SniperShoot, "SniperShoot", SniperTargetUserId, SenderSniperShotUserId);
// This is the type, not the member of `MafiaGame` with the same name, which is a list of these.
// `PullSpiderWebs` does not remove an entry, so a web in a report may already have killed both its
// ends.
PELMIX_RECORD(SpiderTargets, "SpiderTargets", Target_1, Target_2, SpiderUserId);
// Holds the two ids and no result, so a report shows whom the action was aimed at but not what
// came of it.
PELMIX_RECORD(DetectiveTargetInfo, "DetectiveTargetInfo", Sender, Target);
// `ResetVotSystem_2` makes an entry for each seat, so an empty `Targets` means a candidate without
// votes, who may even be a moderator or dead. The `VotSystem_2` in the game's own record below is
// something else: a bool among the room's settings.
PELMIX_RECORD(VotSystem_2, "VotSystem_2", UserId, Targets);
// `Result` starts as `SniperKilledMafia`, so an entry whose result was not set looks like a
// sniper's hit. The values of `Kind` are given explicitly as 1, 3 and 4, with no 2.
PELMIX_RECORD(SuccessfulShot, "SuccessfulShot", UserId, Result);
// `ExecutorId` is the player who is asked and `VictimId` the one he would kill; the psychologist
// who asks is not named.
PELMIX_RECORD(PsychologistMission, "PsychologistMission", ExecutorId, VictimId);
// An empty `SubjectId` is no sign of a lost value: it means that the answer is not tied to one
// player. Prompts opened through `OpenPrompt` appear at most once for each pair of `Code` and
// `UserId`.
PELMIX_RECORD(Prompt, "Prompt", Code, UserId, SubjectId);

// Follows the order of the declarations in `game.h`, which makes a forgotten member easier to
// spot; `RoomWaitTime` is the one left out. Some values are markers and not data:
// `FinalCartSelected_Godfather` is -1 while no card is chosen, `SaveCommandoId` starts as
// `NoSinglePlayer` and `ClanID` as `NoClanId`, and `Nobat` can hold a marker in place of a user
// id. `TargetHolders` keeps whole `MiniMafiaAction` entries, whose fields are listed in
// `action.h`.
PELMIX_RECORD(MafiaGame, "MafiaGame", RoomId, ClanID, StartGameTime, GameSenario, GodsUserId, AllRollsInRoom, IpAddress,
              Port, duelMode, OnlyShowGroupOfRollWhenGetGameQuery, UseDefenceHistoryToRemovePlayerAfterDefence,
              VotSystem_2, IsColorInquiryEnabled, ActiveCoverTarget, IsPlayedCapoVotting, SoundSystemIndex, FreeExit,
              StickersLocked, SuperChallengeMode, Pause, GodUserIDStopGameRequest, RollList, GameTime, Nobat,
              CurrentDay, CurrentNight, IsNightCounted, IsFirstDay, IsFirstNight, IsFinishedGame, ActiveChallengeUserId,
              PendingChallengeUserId, IsChallenge, IsPlayedStartDaySound, IsPlayedStartVottingSound, Prompts, SpeekTime,
              ChallengeTime, DefenceTime, VottingTime, VasiatTime, NightTime, FreemasonTime, TargetHolders,
              UseridForKillInNight, ShotSystem2Datas, NegotiatirShotData, GorgineTargets, CommandoShots,
              ReporterTargetHolder, Guides_ActionList, Soliders_ActionList, AdvancedPsychologist_ActionList,
              SniperShootList, AdvanceSniperShootList, ProfessionalLeonShot, KanesFellowCitizen, ConstantineShot,
              SpiderTargets, SuccessShot, DetectiveNightAction, CommanderQuery, PriestTargets, JigsawTargets,
              AdvancedPsychologistRebackList, SaveCommandoId, IsCommandoii, SelectedForKill, RemainingMineDefuses,
              IsWakedupwakeupGuard, IsWakedupGrogangir, IsNattoiiNight, IsNegotiatirNight, IsSodagaryNight, isYakuzai,
              IsMardeGhaviShot, IsLoverRevenge, SpeckingMafia, SodagaryCount, MafiaUserIdForSodagary,
              CitizianUserIdForSodagary, NumberOfNegotiatirDone, UsersComeToVotting, PlayersComeToDefence,
              UsersComedToRemoveVotting, CoverTargetUserIds, VotSystem_2_Targets, VotingHasBeenDone, CanceledVotting,
              DontKillThisPlayerWithVot, IsMayorDecisionTime, TargetOfMaylor, MaylorUsedAbility_DirectinalGoToNight,
              JokerScoreSet, SacrificeTarget, SacrificeUseAbility, KeepPlayerAliveInVasiat, CartList, UsedFinalCarts,
              FinalCartSelected_Godfather, InSomnia, IsSilentedByFinalCart, IsHostangeByFinalCart,
              IsShieldedByFinalCart, AllGameQueryCount, BulletproofWantToGetGameQuery, riflemanGivedGuns,
              RiflemanTargetsDatas, PlayersComeToInvestorDefence, MoveGameToRemoveVottingInInvestigator,
              IsPlayedNamaiandehVotting, Namaiandeh_1_Userid, Namaiandeh_2_UserId, IncreaseVotNamaiandeh,
              DecreaseVotNamaiandeh, TargetOfNamaiandeh_1, TargetOfNamaiandeh_2, CoverOfTargetOfNamaiandeh_1,
              CoverOfTargetOfNamaiandeh_2, usersWantToCover_Namaiandeh, IncreaseVoteUsersList, DecreaseVoteUsersList,
              IsHannibalPurchaseDone, HannibalWasAFKInPurchase, HannibalAccumulatedKillList, IsInArchitectDuelPhase,
              ArchitectDuelPlayer1Id, ArchitectDuelPlayer2Id, ArchitectDuel_Player1VotCount,
              ArchitectDuel_Player2VotCount, IsInTriplePhase, TripleMissionHolderId, TripleSecondId, TripleThirdId,
              FreemasonryList, KeyUsCount, IsJigsawPhasePlayedToday);

}  // namespace pelmix::mafia
