// One seat of a running Mafia game: its role ("roll"), its side, and every counter, shield and mark on it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "games/mafia/model/action.h"
#include "games/mafia/model/roles.h"
#include "platform/async/date_time.h"

namespace pelmix::mafia {

struct MafiaGame;

// Who acted on whom, with up to two numbers whose meaning the list that holds it gives.
struct ShotSystem2Data {
    int number = 0;
    int number2 = 0;
    std::string SenderId;
    std::string TargetId;
};

inline constexpr int NoBombPassword = -1;
inline constexpr int NeverAtNight = -2;  // so long ago that no ban on repeats applies

struct Roll {
    Roll() = default;
    Roll(Rolls name, std::string userId);

    // Makes the seat a fresh holder of the role: its name, its side, and the counters and shields it starts with.
    void TakeRole(Rolls name);

    bool IsAlive() const { return Health > 0; }
    bool IsModerator() const { return Name == Rolls::God; }
    bool IsLivingPlayer() const { return IsAlive() && !IsModerator(); }
    bool IsMafia() const { return group == Group::Mafia; }
    bool IsCitizen() const { return group == Group::Citizen; }
    // The Godfather passes for a citizen.
    bool ShowsAsMafia() const { return IsMafia() && Name != Rolls::Godfather; }
    // Neither the terrorist nor the rebel can take him along.
    bool IsImmuneToAssassins() const {
        return HaveMohafezNamaiandehArmor || IsOneOf({Rolls::MohafezNamaiande, Rolls::Immortal});
    }
    bool HasVote() const { return !DisableVote && !VoteBlockedByMonika; }
    bool IsSilenced() const { return IsSilented || IsSilentedByPsychiatrist || IsNatashaii; }
    bool IsRobot() const;
    bool IsOneOf(std::initializer_list<Rolls> names) const;

    void Kill() { Health = 0; }
    Rolls TakeShot();
    void KillSniperBecauseWrongShot();
    // Both players that this Malaria infected are dead, so she can die too.
    bool MalariaKilledTarget(const MafiaGame& game) const;

    // Takes a player off this seat's list of possible targets, from `day` on.
    void Exclude(const std::string& targetId, int day);
    bool HasExcluded(const std::string& targetId) const;

    // Identity and side.
    std::string UserID;
    Rolls Name = Rolls::None;
    Group group = Group::Citizen;
    bool IamGod = false;
    int ConversionNight = 0;
    bool ThisRollIsNegotiatir = false;  // was turned into a member of the Mafia
    Rolls RollsDozd = Rolls::None;
    bool MyRollIsDozded = false;  // the thief ("dozd") or the thousand-faced took this role tonight
    bool IsSupporter = false;
    Rolls SupporterOriginalRole = Rolls::None;
    bool SupporterBecameGodfather = false;
    bool SupporterTookCitizenRole = false;
    int PScore = 0;

    // Life, death and presence.
    int Health = 1;
    bool ExitInGame = false;
    bool killByGod = false;
    bool IsKilledWithSniper = false;
    bool IsKilledWithVotting = false;
    bool IsKilledSniperBecauseWrongShot = false;
    bool IsKilledWithNato = false;  // cannot be revived
    bool IsKilledWithRiflemanRealGun = false;
    bool IsSavedToNight = false;
    bool SetDisconnectTime = false;
    DateTime DisconnectTime;
    std::vector<MiniMafiaAction> RecentActions;  // the latest of each code, for the moderator

    // Talk and turn.
    bool IsTalkedToday = false;
    bool IsTalkedInDefence = false;
    bool HasExtraTurnToday = false;
    bool IsSilented = false;
    bool IsSilentedByPsychiatrist = false;
    bool SilentedByGod = false;
    bool IsRequestedToGameQuery = false;
    bool IsGettedChallengeToday = false;
    bool HasGivenSuperChallengeToday = false;

    // Votes and defence.
    int VotCount = 0;                  // received in the running vote
    int KillingInVottingCount = 0;     // received in the removal vote
    std::vector<std::string> VotedBy;  // in his latest turn as a candidate
    std::vector<std::string> RemovalVotedBy;
    bool IsComedToVotting = false;  // has been put to the running vote
    bool IsVottedInVotting = false;
    bool DisableVote = false;
    bool VoteBlockedByMonika = false;
    bool IsComenToDefence = false;
    int countOfComingToDefence = 0;
    bool MoveToDefenceByGodAbility = false;
    bool RedCarpet = false;
    bool GreenWay = false;
    bool IamTargetOfLawyer = false;
    bool IamTargetOfLawyerCitizian = false;
    bool PreviousNightIsTargetOfLawyer = false;
    int LawyerTargetNight = 0;

    // Uses left of the role's ability.
    int Heal = 0;
    int CountOfDoctorCanHealSelf = 2;
    int sniperShot = 0;
    int Veto = 0;
    int silentCount = 0;
    int detectorQuery = 0;
    int gameQuery = 0;
    int PrisonCount = 0;
    int EscortCount = 0;
    int CountOfTarget = 1;
    int ContOfUseAbbility = 1;
    int GodFatherShieldForLeonShot = 1;
    int AngelCount = 0;
    int LeonShotsCount = 0;
    int KanesFellowCitizenShotCount = 0;
    int ConstantineShotsCount = 0;
    int MineCount = 0;
    int GuideCount = 0;
    int SoliderGunsCount = 0;
    int NegotiatirCount = 0;
    int CitizianLawerAbility = 0;
    int Rifleman_FakeGunsCount = 0;
    int Rifleman_RealGunsCount = 0;
    int AdvancedNatoErorrCount = 0;
    int NatliErrorCount = 0;
    int investigatorCount = 0;

    // Shields and protections.
    bool BulletproofShield = false;
    bool GuardShield = false;
    bool IHaveArmor = false;
    bool LeonShield = false;
    bool SurrogateShield = false;
    bool HaveBlacksmithArmor = false;
    bool HaveMohafezNamaiandehArmor = false;
    bool GuardIsProtectedMe = false;
    bool IsTargetOfBodyguard = false;
    std::string bodyguardUserIdHaveTargeted;
    bool IamTargetOfHero = false;
    bool IamProtectedByHannibalHero = false;
    bool HannibalHeroShieldUsed = false;
    bool CommandoIsImmuneToNatoii = false;

    // Blocks and marks that other roles put on the player.
    bool IsOnThePrison = false;
    int NightNumberThatGoToPrison = NeverAtNight;
    bool IsEscorted = false;
    bool IsNatashaii = false;
    int NatashaiiNight = NeverAtNight;
    bool IsGetHostage = false;
    int NightGetHostage = NeverAtNight;
    bool Imposed = false;
    bool IsDizziness = false;
    int DizzinessNight = 0;
    bool IamTargetOfMagician = false;
    bool MagicianCanNotTargetMe = false;
    bool IgnoreResetTargetOfMagician = false;
    bool IamTargetOfMatador = false;
    bool MatadorCanNotTargetMe = false;
    bool IgnoreResetTargetOfMatador = false;
    bool IamTargetOfShaughter = false;
    bool IsTargetOfKanes = false;
    bool IsTargetOfSaqi = false;     // made drunk by the cup-bearer
    bool TargetOfKharabkar = false;  // his gun was tampered with by the saboteur
    bool ITargetOfHerbalist = false;
    bool RecivedAntidote = false;
    bool IamTargetOfShadow = false;
    std::string DisableAbbilityWhithAdvanceNato;  // the advanced Nato who disabled him
    bool BombOnMe = false;
    int BombPassword = NoBombPassword;
    std::vector<ShotSystem2Data> AnaBomb;  // the anarchist's bomb: goes off at `number` passes, has made `number2`
    bool HaveMaine = false;
    std::string MineOwnerUserId;
    std::string JacSparowUserId;  // the Jack Sparrow whose spell he carries
    bool IsAccumulatedByHannibal = false;
    std::string HannibalOwnerOfMe;
    bool IHaveFakeWeaponFromRifleman = false;
    bool IHaveRealWeaponFromRifleman = false;
    std::string RiflemanUserIdGivedMeGunReal;
    std::string RiflemanUserIdGivedMeGunFake;

    // The role's own choices, and what it has spent.
    std::vector<std::string> MyTarget;
    std::vector<ShotSystem2Data> NotSelectUsersForTarget;  // `number` is the day of the entry
    bool TodyUseTaget = false;                             // has acted tonight
    std::string ShakeHands;
    std::string GavePoisonTo;
    std::vector<std::string> ListLoverRevenge;
    bool LoverAbilityUsed = false;
    std::vector<std::string> MalariaTargets;
    std::vector<std::string> ResearchFellowTarget;
    bool YaghiAbilityUsed = false;
    bool VarkelIsUsedAbility = false;
    bool JonathanIsUsedAbility = false;
    bool AvengerIsUsedAbility = false;
    std::string AvengerSelectedTarget;
    bool JackSparrowLostAbility = false;
    bool HasUsedSpiderAbilitySuccessfully = false;
    bool BomberHaveBomb = false;
    std::string TerroristTarget;
    std::string OshenTrammate_1_UserId;
    std::string OshenTeammate_2_UserId;
    bool CommandoIsUsedAbility = false;
    std::string TargetForKillInJigsawPhase;
    std::string CarolineTonightTarget;
    bool GravenorQueryMostNegative = false;  // the detective's first inquiry about him comes back clean

    // The investigator's scenario.
    bool ComeToVottingWithInvestigatorShot = false;
    bool SecendDefenceInVottingWithInvestigatorShot = false;
    bool ComeToRemoveingPlayerWithInvestigator = false;
    int investigatorVotCount = 0;

    // The representatives and the trusted player ("adjective").
    bool SelectedNamaiandeh = false;
    bool SelectedAdjective = false;
    bool IAmAdjectiveTarget = false;
    std::vector<std::string> AdjectiveTargets;
    int GodfatherSelectetGunForCapoSenario = 0;

    // The architect and the triple.
    bool ArchitectCardUsed = false;
    std::string ArchitectCardOnUserId;
    std::string ArchitectVoteStartFromUserId;
    bool IHaveArchitectCard = false;
    bool ArchitectCardAnnounced = false;
    bool IsInArchitectDuel = false;
    bool TripleIsUsedAbility = false;
    bool IsInTripleTalk = false;

    // Hannibal's scenario.
    std::string HannibalGodfatherCandidate;
    bool HannibalOfferAccepted = false;
    bool HannibalOfferRejected = false;
    std::string HannibalTonightTarget;
    int HannibalLastTargetNight = -1;
    std::string ShadowTonightTarget;
    std::string HannibalHeroTonightTarget;
};

}  // namespace pelmix::mafia
