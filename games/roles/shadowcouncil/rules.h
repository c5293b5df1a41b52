// ShadowCouncil's state as a plain value, its fixed tables and timings, and the rules that need no clock: the deal, the
// presidency's rotation, nominations, the count, the deck, the win check and the talk queue.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/roles/shadowcouncil/records.h"
#include "platform/async/random.h"

namespace pelmix::shadowcouncil {

inline constexpr int FewestPlayers = 5;
inline constexpr int MostPlayers = 10;
// Seats 0 and 1 are the overseers', who play no part.
inline constexpr int OverseerSeats = 2;
inline constexpr int RoomSeats = OverseerSeats + MostPlayers;
inline constexpr int EmojiCount = 51;

// In seconds; the tables count down with the same values.
namespace GameSettings {
inline constexpr float TalkTime = 45;
inline constexpr float ConfirmChancellorTime = 15;
inline constexpr float VotingTime = 20;
inline constexpr float NewRoundAfterElectionFailTime = 5;
inline constexpr float NewRoundAfterRuleApprovalTime = 10;
inline constexpr float NewRoundAfterChaosTime = 10;
inline constexpr float NewRoundAfterExamineTime = 6;
inline constexpr float NewRoundAfterExecutionTime = 8;
inline constexpr float NewRoundAfterInvestigationTime = 8;
inline constexpr float NewRoundAfterPresidentSelectionTime = 8;
inline constexpr float NewRoundAfterVetoTime = 4;
inline constexpr float VetoResponseTime = 20;
inline constexpr float ElectionResultDisplayTime = 5;
inline constexpr float ActionAfterRuleApprovalTime = 4;
inline constexpr float ChancellorSelectionTime = 40;
inline constexpr float RuleDisposalTime = 25;
inline constexpr float RuleApprovalTime = 25;
inline constexpr float ExecutionTime = 25;
inline constexpr float InvestigationTime = 25;
inline constexpr float NextCandidateSelectionTime = 25;
inline constexpr float TalkPhaseIdleWait = 15;
inline constexpr float TalkPhaseMaxTimePerPlayer = 30;
inline constexpr int TalkPhaseMaxTurns = 3;
// Outside the table.
inline constexpr float StartTime = 7;
inline constexpr float WinToEndTime = 5;
inline constexpr float OverlordGoneToEndTime = 2;
inline constexpr float EmojiSpacing = 3;
}  // namespace GameSettings

enum class GameStatus {
    Starting = 0,
    ChancellorSelection = 1,
    TalkPhase = 2,
    ChancellorConfirmation = 3,
    Voting = 4,
    VotingEnded = 5,
    RuleDisposal = 6,
    RuleApproval = 7,
    WaitingForNewRound = 8,
    Execution = 9,
    Investigation = 10,
    NextCandidateSelection = 11,
    Ended = 12,
};

Party PartyOf(Role role);

// One player, in seat order.
struct Client {
    std::string id;
    Party party = Party::Liberal;
    Role role = Role::Liberal;
    std::optional<bool> vote;
    bool alive = true;
    bool ExitInGame = false;
    bool hasBeenInvestigated = false;
    bool muted = false;  // By an overseer.

    void SetRole(Role given) {
        role = given;
        party = PartyOf(given);
    }
};
PELMIX_RECORD(Client, "ShadowCouncilServer.Client", id, party, role, vote, alive, ExitInGame, hasBeenInvestigated,
              muted);

// The talk phase's queue of speaking turns, with each player's turns and seconds.
struct TalkPhaseManager {
    static constexpr int MaxTurns = GameSettings::TalkPhaseMaxTurns;
    static constexpr float MaxTotalTime = GameSettings::TalkPhaseMaxTimePerPlayer;
    static constexpr std::size_t MaxQueueSize = 10;

    std::vector<std::string> _queue;
    std::map<std::string, int> _turnsUsed;
    std::map<std::string, float> _timeLeft;
    Text _currentSpeaker;

    bool IsSpeakerActive() const { return !_currentSpeaker.empty(); }
    bool HasPendingSpeakers() const { return !_queue.empty(); }
    bool IsCurrentSpeaker(const std::string& id) const { return IsSpeakerActive() && _currentSpeaker.Str() == id; }
    void Reset(const std::vector<Client>& players);
    // Empty when taken; otherwise the reason of the refusal.
    std::string TryEnqueue(const std::string& id);
    std::optional<std::string> TryDequeue();
    float BeginSpeaker(const std::string& id);
    void EndSpeaker(const std::string& id, bool usedAll);
    void SaveRemainingTime(const std::string& id, float seconds) { _timeLeft[id] = seconds; }
    void RemoveFromQueue(const std::string& id);
    const std::vector<std::string>& GetQueueSnapshot() const { return _queue; }
    void ForceEnd();

private:
    bool MaySpeak(const std::string& id) const;
};
PELMIX_RECORD(TalkPhaseManager, "ShadowCouncilServer.TalkPhaseManager", _queue, _turnsUsed, _timeLeft, _currentSpeaker);

// The whole truth of one game.
struct Council {
    std::string roomId;
    std::vector<Client> clients;
    std::vector<std::string> overseers;
    int president = 0;
    int chancellor = -1;
    int saved_president_index = -1;
    bool skipRotationNextRound = false;
    std::vector<Power> boardActions;  // Entry n: the power of the (n+1)th Fascist policy.
    std::vector<Party> rulesToChoose;
    std::vector<Party> rulesPile;  // The first is on top.
    std::vector<Party> rejectedRules;
    std::vector<Party> approvedRules;
    std::vector<Party> voidRules;
    GameStatus gameStatus = GameStatus::Starting;
    Text lastPresident;
    Text lastChancellor;
    int electionFailCounter = 0;
    int tempElectionFailCounter = 0;
    bool vetoRequested = false;
    bool vetoUsedThisRound = false;
    bool veto = false;
    bool isReselectingChancellor = false;
    // The president has asked once this round to nominate another.
    bool nominationChanged = false;
    bool votingOpen = false;
    std::vector<GameLogEntry> gameLogs;
    int currentTurn = 0;
    TalkPhaseManager _talkPhase;
};
PELMIX_RECORD(Council, "ShadowCouncilServer", roomId, clients, overseers, president, chancellor, saved_president_index,
              skipRotationNextRound, boardActions, rulesToChoose, rulesPile, rejectedRules, approvedRules, voidRules,
              gameStatus, lastPresident, lastChancellor, electionFailCounter, tempElectionFailCounter, vetoRequested,
              vetoUsedThisRound, veto, isReselectingChancellor, nominationChanged, votingOpen, gameLogs, currentTurn,
              _talkPhase);

// The roles for this many players, unshuffled; empty for a count that has none.
std::vector<Role> RoleTable(int players, bool withCommunist);
std::vector<Power> BoardFor(int players);
// 11 Fascist policies, then 6 Liberal ones.
std::vector<Party> InitialRules();

// A new game with its roles dealt, its deck shuffled and its first president drawn; none for a wrong count.
std::optional<Council> Deal(const std::string& roomId, const std::vector<std::string>& players,
                            const std::vector<std::string>& overseers, Random& random, bool withCommunist = false);

int IndexOf(const Council& game, const std::string& id);
Client* Find(Council& game, const std::string& id);
const Client* Find(const Council& game, const std::string& id);
int AliveCount(const Council& game);
// The Fascists are told their team, and so is the Overlord of a small game.
bool KnowsFascists(const Council& game, Role role);
std::vector<std::string> IdsOf(const Council& game, Party party);
std::vector<std::string> DeadIds(const Council& game);
int CountOf(const std::vector<Party>& cards, Party party);

// One step of the presidency to the next living seat; false when nobody lives.
bool RotatePresident(Council& game);
// The president of a new round, after a special election or the usual rotation; false when nobody may preside.
bool ChooseNextPresident(Council& game);
bool MayNominate(const Council& game, int nominee);
// For a president who lets the time run out: the eligible, or failing them anybody living but him.
std::vector<int> NomineesAtTimeout(const Council& game);
bool VotesElect(const Council& game);

// The discards go under the draw pile and are shuffled in when it holds fewer than `needed`.
void EnsureDeckHas(Council& game, int needed, Random& random);
// The top card; none when both piles are empty.
std::optional<Party> DequeueRule(Council& game, Random& random);

struct Win {
    Party Winner;
    WinReason Reason;
};
std::optional<Win> FindWin(const Council& game);
// A lone survivor decides for his party; the count when the end comes.
Party SurvivorsWinner(const Council& game);

// Deals otherwise what `viewer` may not see, as another deal could have made it: for the spectators (an empty viewer)
// the draw pile, shuffled; for a player two roles that he does not know swapped as well. False at the end, where
// nothing is left to deal, and for a player whom an investigation or every role shown may rightly have told a role.
bool DealOtherwise(Council& game, const std::string& viewer, Random& chance);

// A request's number or seconds, written whole; none for anything else.
std::optional<int> NumberIn(std::string_view text);
std::optional<float> SecondsIn(std::string_view text);
// Whether the living player `sender` may make `request` now: his office, the round's status and what the request
// names. An investigation's target is judged apart (`MayInvestigate`), as its refusal is told.
bool Admits(const Council& game, const ClientData& request, const std::string& sender);
bool MayInvestigate(const Council& game, int target);
// What a player is told of the deal: his role, and the team that it knows.
ServerData InitialDataFor(const Council& game, const Client& client);

std::string JoinCards(const std::vector<Party>& cards);
// "id:Role" for each player, joined by ",".
std::string RolesText(const Council& game);
std::vector<VoteData> FascistTeam(const Council& game);
// A number of seconds as a whole number, as the messages carry it.
std::string WholeSeconds(float seconds);

}  // namespace pelmix::shadowcouncil
