// What travels between the ShadowCouncil server and its tables, and the names that its messages carry as text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::shadowcouncil {

inline constexpr char GameKey[] = "shadowcouncil";
inline constexpr int GameIndex = 18;

// Travel as their names.
enum class Role { Liberal = 0, Fascist = 1, Overlord = 2, Communist = 3, SocialistDeputy = 4 };
PELMIX_ENUM(Role, "ShadowCouncil.Role", Liberal, Fascist, Overlord, Communist, SocialistDeputy);

// A policy card is a party too; only Liberal and Fascist cards exist.
enum class Party { Liberal = 0, Fascist = 1, Communist = 2, Socialist = 3 };
PELMIX_ENUM(Party, "ShadowCouncil.Party", Liberal, Fascist, Communist, Socialist);

enum class WinReason {
    CommunistKilledOverlord = 0,
    LiberalEnacted5Rules = 1,
    FascistsEnacted6Rules = 2,
    OverlordElectedAsChancellor = 3,
    OverlordExecuted = 4,
    OverlordLeft = 5,
    NotEnoughLiberals = 6,
    NotEnoughPlayers = 7,
};
PELMIX_ENUM(WinReason, "ShadowCouncil.WinReason", CommunistKilledOverlord, LiberalEnacted5Rules, FascistsEnacted6Rules,
            OverlordElectedAsChancellor, OverlordExecuted, OverlordLeft, NotEnoughLiberals, NotEnoughPlayers);

// The board's power for an enacted Fascist policy.
enum class Power { Examine = 0, Investigate = 1, SelectNextPresident = 2, Execute = 3, ExecuteAndVeto = 4, None = 5 };
PELMIX_ENUM(Power, "ShadowCouncilServer.Action", Examine, Investigate, SelectNextPresident, Execute, ExecuteAndVeto,
            None);

enum class TalkPhaseEvent {
    Started = 0,
    SpeakerStarted = 1,
    SpeakerEnded = 2,
    QueueUpdated = 3,
    Ended = 4,
    RequestDenied = 5
};
PELMIX_ENUM(TalkPhaseEvent, "ShadowCouncilServer.TalkPhaseEvent", Started, SpeakerStarted, SpeakerEnded, QueueUpdated,
            Ended, RequestDenied);

// Travel as numbers.
enum class ServerAction {
    TalkPhaseStarted = 0,
    InitialData = 1,
    PresidentSelected = 2,
    ChancellorSelected = 3,
    AskConfirmChancellor = 4,
    ReselectChancellor = 5,  // Never sent.
    VotingStarted = 6,
    ElectionResult = 7,
    PresidentRules = 8,
    PresidentDisposed = 9,
    ChancellorRules = 10,
    Chaos = 11,
    RuleApproved = 12,
    BoardActionExamine = 13,
    BoardActionExecute = 14,
    Execution = 15,
    VetoEnabled = 16,
    BoardActionInvestigate = 17,
    InvestigationResult = 18,
    Investigation = 19,
    BoardActionSelectNextPresident = 20,
    BoardAction = 21,
    NextPresidentSelection = 22,
    VetoRequested = 23,
    VetoResponded = 24,
    GameEnded = 25,
    ClientDisconnected = 26,
    GameData = 27,
    Emojie = 28,
    ModShowRoles = 29,
    ModEnable = 30,
    GameLogUpdate = 31,
};

enum class ClientAction {
    EndTalkTurn = 0,
    CancelTalkTurn = 1,
    RequestTalkTurn = 2,
    ModeratorAction = 3,
    SelectChancellor = 4,
    ConfirmChancellor = 5,
    Vote = 6,
    DisposeRule = 7,
    ApproveRule = 8,
    Execute = 9,
    Investigate = 10,
    SelectPresident = 11,
    VetoRequest = 12,
    VetoResponse = 13,
    GameDataRequest = 14,
    Emojie = 15,
    ConvertRole = 16,  // Taken by no server: a player's role is never his to choose.
};

// In `ElectionResult` a player's vote; in `GameEnded` and `GameData` whether he is the Overlord.
struct VoteData {
    std::string id;
    bool vote = false;
};
PELMIX_RECORD(VoteData, "ShadowCouncil.ServerData.VoteData", id, vote);

struct ClientInfoData {
    std::string id;
    std::string name;  // The user id too: the tables find the names themselves.
    bool isAlive = false;
    int seatIndex = -1;  // In the room; -1 for one who is no longer among its users.
};
PELMIX_RECORD(ClientInfoData, "ShadowCouncil.ServerData.ClientInfoData", id, name, isAlive, seatIndex);

struct GameLogEntry {
    int turn = 0;
    std::string action_type;
    Text actor_id;
    Text target_id;
    std::string details;
};
PELMIX_RECORD(GameLogEntry, "ShadowCouncil.ServerData.GameLogEntry", turn, action_type, actor_id, target_id, details);

// One message to one recipient; what the fields mean depends on `action`.
struct ServerData {
    std::string roomId;
    std::string clientId;
    bool isAlive = false;
    ServerAction action = ServerAction::TalkPhaseStarted;
    Text stringData;
    Text stringData2;
    Text stringData3;
    bool boolData = false;
    std::optional<std::vector<std::string>> stringArray;
    int deckCount = 0;
    int discardCount = 0;
    int voidCount = 0;  // No step removes cards from the game.
    std::vector<std::string> allClients;
    std::optional<std::vector<VoteData>> voteData;
    std::vector<ClientInfoData> clientInfos;
    std::vector<GameLogEntry> gameLogs;
};
PELMIX_RECORD(ServerData, "ShadowCouncil.ServerData", roomId, clientId, isAlive, action, stringData, stringData2,
              stringData3, boolData, stringArray, deckCount, discardCount, voidCount, allClients, voteData, clientInfos,
              gameLogs);

// One request of a client.
struct ClientData {
    Text roomId;
    Text clientId;
    ClientAction action = ClientAction::EndTalkTurn;
    Text stringData;
    Text stringData2;
    Text stringData3;
    bool boolData = false;
};
PELMIX_RECORD(ClientData, "ShadowCouncil.ClientData", roomId, clientId, action, stringData, stringData2, stringData3,
              boolData);

// The carrier in both directions: the server sets `serverData`, a client `clientData`.
struct Net_ShadowCouncil {
    std::optional<ServerData> serverData;
    std::optional<ClientData> clientData;
};
PELMIX_RECORD(Net_ShadowCouncil, "Net_ShadowCouncil", serverData, clientData);

// Makes the records above readable by their type names.
void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::shadowcouncil
