// The phases of a Mafia game as clients see them, and how long the flow waits in each.
#pragma once

#include <cstdint>

namespace pelmix::mafia {

// The numbers are part of the protocol, also those of phases that the server never enters.
enum class Times : std::int32_t {
    Day = 0,
    VottingTime = 1,
    DefenseTime = 2,
    Night = 3,
    VottingForRemovePlayer = 4,
    ShakeHands = 5,
    CitizianShot = 6,
    VottingTimeForInvestigator = 7,
    VottingForRemovePlayer_Investigator = 8,
    ChallengeTime = 9,
    VottingForGameQuery = 10,
    Vasiat = 11,
    WakeUpGrogangir = 12,
    WakeUpGuard = 13,
    WakeupOshenTeammate = 14,
    SelectNamaiandeh_1 = 15,
    SelectNamaiandeh_2 = 16,
    SleepForWakeupGodfather = 17,
    Namaiandeh_1_Speak = 18,
    Namaiandeh_2_Speak = 19,
    SelectCoverOfTargetOfNamaiandeh = 20,
    SpeakSelectCoverOfTargetOfNamaiandeh = 21,
    SpeakTargetOfNamaiandeh = 22,
    WakeUpGuide = 23,
    WakeUpGuideTarget = 24,
    WakeUpFreemasonry = 25,
    RaviSpeckingBeforeInvestigator = 26,
    Welcome = 27,
    VotingForSelectAdjective = 28,
    AdjectiveSpecking = 29,
    VotingForGiveTheAntidote = 30,
    WaitingForHerbalistDecision = 31,
    MafiaSpecking = 32,
    CoverSpecking = 33,
    TargetSpecking = 34,
    SelectCover = 35,
    SelectTarget = 36,
    SelectCoverOrTarget = 37,
    CowboySpecking = 38,
    JigsawTargetsSpecking = 39,
    JigsawKillingTarget = 40,
    None = 41,
    AdjectiveFiringTime = 42,
    GodfatherSelectSortGunTime = 43,
    AdvancedSherifSpecking = 44,
    YaghiSpecking = 45,
    Hannibal_PurchaseNight = 46,
    Hannibal_OfferResponse = 47,
    Architect_DuelDefense1 = 48,
    Architect_DuelDefense2 = 49,
    Architect_DuelVoting = 50,
    Triple_SelectTarget = 51,
    Triple_Speaking = 52,
    Triple_Voting = 53,
};

// The phase lengths, in seconds, that a game starts with. The moderator may change them later.
struct ReciveTimes {
    float SpeekTime = 40;
    float ChallengeTime = 40;
    float DefenceTime = 40;
    float VottingTime = 6;
    float Vasiat = 40;  // the testament of a player who leaves
    float Night = 37;
    float Freemason = 24;
};

// Seconds the flow waits after a sound cue or an announcement, so that it can be heard to its end.
struct WaitTime {
    float StartFirstDaySoundTime = 7;
    float StartDaySoundTime = 5;
    float PlayAudio_StartVotting = 3;
    float PlayAudio_WeGoToDefenceByInvestigator = 23;
    float PlayAudio_WeGoToRemovePlayer_Investigator = 5;
    float PlayAudio_GoToListenVasiat = 3.5f;
    float PlayAudio_IsMafiaOrCitizianSide = 5;
    float PlaySound_HistoryDefenceIsEqualAndAnyPlayerNotKilled = 10;
    float PlaySound_IsDropedShieldOfGuard = 6;
    float PlaySound_IsDropedArmorOfArmored = 3;
    float PlayAudio_StartRound2_Investigator = 5;
    float InSomnia = 5;
    float PlaySound_YourChoseIsTrue = 2.5f;
    float VotCountIsNotEnough = 5;
    float OnePlayerKilledByRealGunListenPlayersVasiat = 5;
    float KilledPlayerIsMafiaCitizian = 4;
};

// The second voting system votes on everybody at once, in the time of this many single votes.
inline constexpr float SecondSystemTurns = 4;

// Phase lengths, in seconds, that nobody can change.
inline constexpr float ChangeNobatForRemovePlayerTime = 7;
inline constexpr float MaylorTime = 15;
inline constexpr float ShakeHandsTime = 60;
inline constexpr float RemoveingTimeForDefenceForInInvestigator = 7;
inline constexpr float WaitForInvestigatorDecisionToMovePlayersToRemoveVotting = 10;
inline constexpr float GetGameQueryTime = 10;
inline constexpr float generalTime = 10;
inline constexpr float WakeUpOshenTeammate = 15;
inline constexpr float SelectNamaiandehTime = 6;
inline constexpr float SleepForWakeupGodfatherAfterSelectNamaiandeh = 20;
inline constexpr float SpeechNamaiandehTime = 30;
inline constexpr float SelectCoverOfTargetOfNamaiandehTime = 10;
inline constexpr float SpeakSelectCoverOfTargetOfNamaiandehTime = 30;
inline constexpr float SpeakTargetOfNamaiandehTime = 30;

}  // namespace pelmix::mafia
