// The whole state of one running Mafia game, and the lookups on its seats.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "games/mafia/model/roll.h"
#include "games/mafia/model/view.h"
#include "protocol/room_settings.h"

namespace pelmix::mafia {

using UserIds = std::vector<std::string>;

inline constexpr int NoFinalCart = -1;
// The `number` of a defender's pick who is to speak against him, not for him.
inline constexpr int PickedAsTarget = 1;
inline constexpr int SherlocksFirstMortalDay = 3;

inline bool IsExist(const UserIds& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

// How many votes are enough among this many living players.
int GetMinVotCount(int alivePlayers);

struct SniperShoot {
    std::string SniperTargetUserId;
    std::string SenderSniperShotUserId;
};

// Two players tied together: when one dies, so does the other.
struct SpiderTargets {
    std::string Target_1;
    std::string Target_2;
    std::string SpiderUserId;
};

struct DetectiveTargetInfo {
    std::string Sender;
    std::string Target;
};

// A candidate of the second voting system, and who votes for him.
struct VotSystem_2 {
    std::string UserId;
    UserIds Targets;
};

// A shot that earns a line in the morning.
struct SuccessfulShot {
    enum class Kind { SniperKilledMafia = 1, CommandoKilledMafia = 3, CommandoMetGodfather = 4 };

    std::string UserId;
    Kind Result = Kind::SniperKilledMafia;
};

// The advanced psychologist asks one player whether he will kill another.
struct PsychologistMission {
    std::string ExecutorId;
    std::string VictimId;
};

// A question that is open: `UserId` was woken or made an offer, and may answer with `Code`.
struct Prompt {
    AdditionalAction Code = AdditionalAction::None;
    std::string UserId;
    std::string SubjectId;  // when set, the only player that the answer may name
};

struct MafiaGame {
    MafiaGame() = default;
    MafiaGame(std::string roomId, const ReciveTimes& times);

    // The seat of a user, or the first seat with a role, living or dead; null when there is none.
    Roll* GetRoll(std::string_view userId);
    const Roll* GetRoll(std::string_view userId) const;
    Roll* GetRoll(Rolls name);
    const Roll* GetRoll(Rolls name) const;
    Roll* GetAliveRoll(Rolls name);
    // As `GetRoll`, but a moderator's seat does not count.
    Roll* GetPlayer(std::string_view userId);
    const Roll* GetPlayer(std::string_view userId) const;

    bool IsExistRoll(Rolls name, bool onlyAlive = false) const;
    int GetCountOfRoll(Rolls name) const;
    int GetCount(Group group) const;
    int AlivePlayersCount() const;
    int AlivePlayersCount(Group group) const;
    std::vector<Roll*> GetAlivePlayers();
    std::string GetUserIdByRollName(Rolls name) const;
    bool CheckRobotExist() const;
    int GetMinVotCount() const { return mafia::GetMinVotCount(AlivePlayersCount()); }

    // The user ids, in seat order, of the seats that pass a test: a function or a flag of `Roll`.
    template <class Test>
    UserIds UserIdsWhere(Test test) const {
        UserIds ids;
        for (const Roll& seat : RollList) {
            if (std::invoke(test, seat)) ids.push_back(seat.UserID);
        }
        return ids;
    }
    UserIds UserIdsOf(Rolls name) const;
    // The seats that share the highest score, provided that it reaches `atLeast`.
    UserIds UserIdsWithMost(const std::function<int(const Roll&)>& score, int atLeast) const;

    // Gives one field the same value on every seat.
    template <class Value>
    void SetForAll(Value Roll::* field, const std::type_identity_t<Value>& value) {
        for (Roll& seat : RollList) seat.*field = value;
    }

    static bool IsPlayerValidForTurn(const Roll* seat);
    bool IsTalkTime() const { return GameTime == Times::Day || GameTime == Times::ChallengeTime; }
    bool IsNightWithoutShot() const {
        return IsNattoiiNight || IsNegotiatirNight || IsSodagaryNight || isYakuzai || IsMardeGhaviShot;
    }

    // Counts the coming night, once however often it is entered before the next day.
    void BeginNight();
    // Puts the source's role and state on the target player, or swaps the two.
    void ChangePlayerRole(Roll& source, Roll& target, bool isSwap);
    // Kills both ends of every web that holds the player; true when there was one. `marksSpider` spends the web.
    bool PullSpiderWebs(const std::string& userId, bool marksSpider = true);
    // Wipes every count of votes, and who has voted.
    void ResetVotes();
    void ResetVotSystem_2();

    // Open questions. All of them lapse when a new phase starts.
    void OpenPrompt(AdditionalAction code, std::string userId, std::string subjectId = {});
    const Prompt* FindPrompt(AdditionalAction code, std::string_view userId) const;
    void ClosePrompt(AdditionalAction code, std::string_view userId);
    void ClosePrompts(AdditionalAction code);

    // The room and its settings.
    std::string RoomId;
    std::string ClanID = NoClanId;
    DateTime StartGameTime;
    Senario GameSenario = Senario::None;
    UserIds GodsUserId;
    std::vector<Rolls> AllRollsInRoom;
    std::string IpAddress;
    std::uint16_t Port = DefaultVoicePort;
    bool duelMode = false;
    bool OnlyShowGroupOfRollWhenGetGameQuery = false;
    bool UseDefenceHistoryToRemovePlayerAfterDefence = true;
    bool VotSystem_2 = false;
    bool IsColorInquiryEnabled = false;
    bool ActiveCoverTarget = false;
    bool IsPlayedCapoVotting = false;  // the vote for the trusted player is still to come
    int SoundSystemIndex = 0;

    // What the moderator has switched.
    bool FreeExit = false;
    bool StickersLocked = false;
    bool SuperChallengeMode = false;
    bool Pause = false;
    std::string GodUserIDStopGameRequest;

    // Seats, phase and speaker. No seat is added or removed after the deal, so pointers to them stay good.
    std::vector<Roll> RollList;  // the players, then the moderators
    Times GameTime = Times::Welcome;
    std::string Nobat;  // who has the floor, or a marker
    int CurrentDay = 0;
    int CurrentNight = 0;
    bool IsNightCounted = false;
    bool IsFirstDay = true;
    bool IsFirstNight = true;
    bool IsFinishedGame = false;
    std::string ActiveChallengeUserId;
    std::string PendingChallengeUserId;
    bool IsChallenge = false;
    bool IsPlayedStartDaySound = false;
    bool IsPlayedStartVottingSound = false;
    std::vector<Prompt> Prompts;

    // Phase lengths in seconds.
    float SpeekTime = 0;
    float ChallengeTime = 0;
    float DefenceTime = 0;
    float VottingTime = 0;
    float VasiatTime = 0;
    float NightTime = 0;
    float FreemasonTime = 0;
    WaitTime RoomWaitTime;

    // The night's choices, waiting for its resolution.
    std::vector<MiniMafiaAction> TargetHolders;  // as they arrived; at most one for each sender and code
    UserIds UseridForKillInNight;
    std::vector<ShotSystem2Data> ShotSystem2Datas;  // the Mafia's shots
    std::vector<ShotSystem2Data> NegotiatirShotData;
    std::vector<ShotSystem2Data> GorgineTargets;
    std::vector<ShotSystem2Data> CommandoShots;
    std::vector<ShotSystem2Data> ReporterTargetHolder;
    std::vector<ShotSystem2Data> Guides_ActionList;
    std::vector<ShotSystem2Data> Soliders_ActionList;
    std::vector<PsychologistMission> AdvancedPsychologist_ActionList;
    std::vector<SniperShoot> SniperShootList;
    std::vector<SniperShoot> AdvanceSniperShootList;
    std::vector<SniperShoot> ProfessionalLeonShot;
    std::vector<SniperShoot> KanesFellowCitizen;
    std::vector<SniperShoot> ConstantineShot;
    std::vector<mafia::SpiderTargets> SpiderTargets;
    std::vector<SuccessfulShot> SuccessShot;
    std::vector<DetectiveTargetInfo> DetectiveNightAction;
    UserIds CommanderQuery;
    UserIds PriestTargets;
    UserIds JigsawTargets;
    UserIds AdvancedPsychologistRebackList;
    std::string SaveCommandoId = NoSinglePlayer;
    bool IsCommandoii = false;
    std::string SelectedForKill;  // the Mafia's victim, should a mine go off
    int RemainingMineDefuses = 0;
    bool IsWakedupwakeupGuard = false;
    bool IsWakedupGrogangir = false;

    // What the Mafia does tonight in place of its shot.
    bool IsNattoiiNight = false;     // guesses a role
    bool IsNegotiatirNight = false;  // negotiates
    bool IsSodagaryNight = false;    // trades a member for a citizen
    bool isYakuzai = false;
    bool IsMardeGhaviShot = false;  // the strong man shoots
    bool IsLoverRevenge = false;
    bool SpeckingMafia = false;  // the team gets a talk at the end of the night
    int SodagaryCount = 1;
    std::string MafiaUserIdForSodagary;
    std::string CitizianUserIdForSodagary;
    int NumberOfNegotiatirDone = 0;

    // Votes, defence and removal.
    UserIds UsersComeToVotting;
    UserIds PlayersComeToDefence;
    UserIds UsersComedToRemoveVotting;
    std::vector<ShotSystem2Data> CoverTargetUserIds;
    std::vector<mafia::VotSystem_2> VotSystem_2_Targets;
    bool VotingHasBeenDone = false;
    bool CanceledVotting = false;
    bool DontKillThisPlayerWithVot = false;
    bool IsMayorDecisionTime = false;
    std::string TargetOfMaylor;
    bool MaylorUsedAbility_DirectinalGoToNight = false;

    // The testament and its final cards ("carts").
    UserIds JokerScoreSet;
    std::string SacrificeTarget;
    bool SacrificeUseAbility = false;
    bool KeepPlayerAliveInVasiat = false;
    std::vector<int> CartList;  // the cards that the room allows; empty for all
    std::vector<int> UsedFinalCarts;
    int FinalCartSelected_Godfather = NoFinalCart;
    bool InSomnia = false;
    std::string IsSilentedByFinalCart;
    std::string IsHostangeByFinalCart;
    std::string IsShieldedByFinalCart;  // is kept out of tomorrow's vote

    // The game query.
    int AllGameQueryCount = 0;
    bool BulletproofWantToGetGameQuery = false;

    // The rifleman's guns.
    std::vector<RiflemanTargetsData> riflemanGivedGuns;     // not yet fired: from `UserID` to `Target`
    std::vector<RiflemanTargetsData> RiflemanTargetsDatas;  // what the views show

    // The investigator's scenario.
    UserIds PlayersComeToInvestorDefence;
    bool MoveGameToRemoveVottingInInvestigator = true;

    // The representatives' scenario.
    bool IsPlayedNamaiandehVotting = false;
    std::string Namaiandeh_1_Userid;
    std::string Namaiandeh_2_UserId;
    std::string IncreaseVotNamaiandeh;
    std::string DecreaseVotNamaiandeh;
    std::string TargetOfNamaiandeh_1;
    std::string TargetOfNamaiandeh_2;
    std::string CoverOfTargetOfNamaiandeh_1;
    std::string CoverOfTargetOfNamaiandeh_2;
    UserIds usersWantToCover_Namaiandeh;
    UserIds IncreaseVoteUsersList;
    UserIds DecreaseVoteUsersList;

    // Hannibal's scenario.
    bool IsHannibalPurchaseDone = false;
    bool HannibalWasAFKInPurchase = false;
    UserIds HannibalAccumulatedKillList;

    // The architect's duel.
    bool IsInArchitectDuelPhase = false;
    std::string ArchitectDuelPlayer1Id;
    std::string ArchitectDuelPlayer2Id;
    int ArchitectDuel_Player1VotCount = 0;
    int ArchitectDuel_Player2VotCount = 0;

    // The triple's mission.
    bool IsInTriplePhase = false;
    std::string TripleMissionHolderId;
    std::string TripleSecondId;
    std::string TripleThirdId;

    // Other roles.
    UserIds FreemasonryList;
    int KeyUsCount = 0;  // restarts of the handshake finale
    bool IsJigsawPhasePlayedToday = false;
};

}  // namespace pelmix::mafia
