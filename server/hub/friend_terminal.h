// Turns each `Net_FriendMsg` into store operations, and keeps the live connections and their clients in step.
#pragma once

#include <optional>

#include "platform/net/peer.h"
#include "protocol/profile_records.h"

namespace pelmix {

class Hub;
class PostgresManager;

// Any thread may use it.
class FriendTerminal {
public:
    // Beside the owner account, `reportAccount` may close other accounts. "setlevel" raises the level of the game at
    // `standingGame`, the one that stands for a player's level, and does nothing without one.
    FriendTerminal(Hub& hub, PostgresManager& db, std::string reportAccount, std::optional<int> standingGame)
        : _hub(hub), _db(db), _reportAccount(std::move(reportAccount)), _standingGame(standingGame) {}

    // The caller has made sure that `Sender` is the peer's user.
    void MessageTerminal(const Net_FriendMsg& msg, const PeerPtr& peer);

private:
    struct Command;

    void Note(const Command& command);
    void SetLevel(const Command& command);
    void JoinGroup(const Command& command);
    void LeaveGroup(const Command& command);
    void DropWaitingMessage(const Command& command);
    void DeleteFriend(const Command& command);
    void RequestFriendship(const Command& command);
    void AcceptRequest(const Command& command);
    void Block(const Command& command);
    void Unblock(const Command& command);
    void CloseAccount(const Command& command);
    void LeaveAccount(const Command& command);

    void Befriend(const std::string& accepter, const std::string& requester, const std::string& msgId);
    void AnnounceFriend(const std::string& userId, std::optional<Net_Profile> newFriend);
    void PartConnections(const std::string& first, const std::string& second);

    Hub& _hub;
    PostgresManager& _db;
    const std::string _reportAccount;
    const std::optional<int> _standingGame;
};

}  // namespace pelmix
