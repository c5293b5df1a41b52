// The state of a Mafia game as one viewer may see it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/mafia/model/markers.h"
#include "games/mafia/model/scenarios.h"
#include "games/mafia/model/times.h"
#include "platform/async/date_time.h"
#include "platform/json/record.h"

namespace pelmix::mafia {

inline constexpr std::uint16_t DefaultVoicePort = 4466;

// A rifleman's gun. In a view `UserID` is its holder and `Target` whom he shot, or `NoPlayer` so far.
struct RiflemanTargetsData {
    std::string UserID;
    std::string Target;
    bool IsFakeWeapon = false;
    int Day = 0;
};
PELMIX_RECORD(RiflemanTargetsData, "RiflemanTargetsData", UserID, Target, IsFakeWeapon, Day);

// One seat.
struct MiniMafiaGame {
    bool AdjectiveTarget = false;  // a suspect of the trusted player
    std::string RoomId;
    std::string UserId;
    bool IsMainPlayer = false;  // the viewer's own seat
    bool GoToDefance = false;   // will go to defence whatever the vote
    bool AnaBomb = false;       // holds the anarchist's bomb
    bool InDefance = false;
    bool NoLaywerTarget = false;
    Rolls MyRoll = Rolls::None;  // `None` where the viewer may not know it
    bool IsKilled = false;
    bool IsInTheVotting = false;  // has enough votes to go to defence
    bool IsaNatashaii = false;
    bool Disconnect = false;
    bool SetDisconnectTime = false;
    DateTime DisconnectTime;
    bool ExitGame = false;
    bool HaveFakeRiflemanShot = false;
    bool HaveRealRiflemanShot = false;
    bool ComeToVottingWithInvestigatorVot = false;
    bool IsSilented = false;
    int RiflemanFakeShotCount = 0;
    int RiflemanRealShotCount = 0;
    bool SendedToPrison = false;
    bool IsEscorted = false;
    bool IsHostageTaker = false;  // is held hostage
    bool IsSilentedByPsychiatrist = false;
    int votCount = 0;                                // in the vote that is running
    bool ComeToVottingWithInvestigatorShot = false;  // stands in an investigation, a duel or the triple's talk
    bool IsGod = false;
    bool IamTargetOfLawyer = false;
    bool IamTargetOfLawyerCitizian = false;
    int PlayerIndex = 0;  // from 1
    bool IamTargetOfMagician = false;
    bool MagicianCanTargetMe = false;
    bool BombOnMe = false;
    bool ShaughterTarget = false;
    bool IamTargetOfMatador = false;
    bool IsTargetOfKane = false;
    bool IsTargetOfHerbalist = false;
    bool SelectedAdjective = false;   // has voted in this round for the trusted player
    bool SelectedNamaiandeh = false;  // has voted in this round for a representative
    bool IHaveArchitectCard = false;
};
PELMIX_RECORD(MiniMafiaGame, "MiniMafiaGame", AdjectiveTarget, RoomId, UserId, IsMainPlayer, GoToDefance, AnaBomb,
              InDefance, NoLaywerTarget, MyRoll, IsKilled, IsInTheVotting, IsaNatashaii, Disconnect, SetDisconnectTime,
              DisconnectTime, ExitGame, HaveFakeRiflemanShot, HaveRealRiflemanShot, ComeToVottingWithInvestigatorVot,
              IsSilented, RiflemanFakeShotCount, RiflemanRealShotCount, SendedToPrison, IsEscorted, IsHostageTaker,
              IsSilentedByPsychiatrist, votCount, ComeToVottingWithInvestigatorShot, IsGod, IamTargetOfLawyer,
              IamTargetOfLawyerCitizian, PlayerIndex, IamTargetOfMagician, MagicianCanTargetMe, BombOnMe,
              ShaughterTarget, IamTargetOfMatador, IsTargetOfKane, IsTargetOfHerbalist, SelectedAdjective,
              SelectedNamaiandeh, IHaveArchitectCard);

struct MafiaGameDataForClinet {
    bool SuperChallengeMode = false;
    bool IsSpectator = false;
    std::string IpAddress;  // of the room's voice server
    std::uint16_t Port = DefaultVoicePort;
    std::vector<std::string> NotSelectUsersForTarget;  // whom the viewer may not pick tonight
    std::vector<std::string> PlayersComeToInvestorDefence;
    std::vector<std::string> PlayersComeJigsawRoom;
    std::vector<std::string> FreemasonryList;
    std::vector<std::string> AdjectiveTargetList;
    bool ActiveLoverShot = false;
    bool ActiveYaghi = false;
    int CountOfTarget = 1;
    std::string UserId;
    Text IpAddresForVoice;
    std::vector<MiniMafiaGame> MiniMafiaGameList;
    std::vector<RiflemanTargetsData> RiflemanTargetsDatas;
    Rolls MyRoll = Rolls::None;
    Rolls RollsDozd = Rolls::None;
    std::vector<Rolls> AllRollsInRoom;  // sorted, so that it tells nothing of the seats
    Times GameTime = Times::Day;
    int CurrentNight = 0;
    int SeeCount = 0;
    int TimerFilling = 0;  // the seconds that this step lasts
    int SoundSystemIndex = 0;
    std::string Nobat;  // who has the floor
    std::string RoomID;
    bool IsFirstNight = false;
    bool ActiveSodagari = false;
    bool ActiveNatoii = false;
    bool ActiveYakuzai = false;
    bool ActiveMardeGhaviShot = false;
    bool ActiveNegotiatir = false;
    bool IsFirstDay = false;
    bool isChallenge = false;
    bool IsGettedChallengeToday = false;
    int DayCount = 0;
    std::string DataForShowRollsAfterEndGame;  // "role|user id|score;" for every seat of a finished game
    bool IsMafiaWin = false;
    bool isGroup3Win = false;
    bool IsCitizenWin = false;
    bool IsKillerWin = false;
    bool isZudiakWin = false;
    bool isGorgineWin = false;
    bool isSherlockWin = false;
    bool isJacSparowWin = false;
    bool IsOk = false;
    bool DuelMode = false;
    bool IsNatoNight = false;
    bool DefenseOfInvestigator = false;
    bool CanUseAbility = false;
    std::string NextPlayerId;
    bool OnlyShowGroupOfRollWhenGetGameQuery = false;
    bool IsGod = false;  // every role is shown
    bool VotSystem_2 = false;
    Text UOMUId;      // the Mafia's acting member
    Text additional;  // the bulletproof's remaining queries
    Senario senario = Senario::None;
};
PELMIX_RECORD(MafiaGameDataForClinet, "MafiaGameDataForClinet", SuperChallengeMode, IsSpectator, IpAddress, Port,
              NotSelectUsersForTarget, PlayersComeToInvestorDefence, PlayersComeJigsawRoom, FreemasonryList,
              AdjectiveTargetList, ActiveLoverShot, ActiveYaghi, CountOfTarget, UserId, IpAddresForVoice,
              MiniMafiaGameList, RiflemanTargetsDatas, MyRoll, RollsDozd, AllRollsInRoom, GameTime, CurrentNight,
              SeeCount, TimerFilling, SoundSystemIndex, Nobat, RoomID, IsFirstNight, ActiveSodagari, ActiveNatoii,
              ActiveYakuzai, ActiveMardeGhaviShot, ActiveNegotiatir, IsFirstDay, isChallenge, IsGettedChallengeToday,
              DayCount, DataForShowRollsAfterEndGame, IsMafiaWin, isGroup3Win, IsCitizenWin, IsKillerWin, isZudiakWin,
              isGorgineWin, isSherlockWin, isJacSparowWin, IsOk, DuelMode, IsNatoNight, DefenseOfInvestigator,
              CanUseAbility, NextPlayerId, OnlyShowGroupOfRollWhenGetGameQuery, IsGod, VotSystem_2, UOMUId, additional,
              senario);

}  // namespace pelmix::mafia
