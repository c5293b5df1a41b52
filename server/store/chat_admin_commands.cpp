/*
 * Lets an owner account run server commands by writing them in a chat message. TryExecute checks
 * the account, then the connection, then tests for one command word after another and calls the
 * hub, the store or the rooms. Its result tells the caller whether the message was used up as a
 * command.
 */
#include "server/store/chat_admin_commands.h"

#include "platform/text/strings.h"
#include "protocol/chat_message.h"
#include "protocol/notice_records.h"
#include "server/connections/hub.h"
#include "server/store/postgres_manager.h"

namespace pelmix {
namespace {

constexpr float ShortReplySeconds = 5;
constexpr float LongReplySeconds = 30;

}  // namespace

bool ChatAdminCommands::TryExecute(const ChatMessage& message, const PeerPtr& peer) {
    if (message.Text.empty() || !_hub.IsOwnerAccount(message.FromUserId)) {
        return false;
    }
    if (!_hub.CheckValidateConnection(message.FromUserId, peer)) {
        // True although nothing ran: an owner's message whose connection fails the check counts as
        // used up.
        return true;
    }
    // A command word counts anywhere in the line, and the first one tested wins.
    const auto says = [&](std::string_view word) { return Contains(message.Text, word); };
    if (says("setforcefree")) {
        const bool forceFree = !_hub.ForceFree;
        _hub.ForceFree = forceFree;
        _hub.SendNotice(peer, forceFree ? "ForceFree is True" : "ForceFree is False", ShortReplySeconds);
    } else if (says("info")) {
        _db.SendInfoToAdmin(message.FromUserId, message.ToUserId);
    } else if (says("reloadip")) {
        _db.ReloadIpBanList();
    } else if (says("removeclan")) {
        _db.RemoveInactiveClans();
        _hub.SendNotice(peer, "removeclan is ok", LongReplySeconds);
    } else if (says("loadfileip")) {
        _rooms.ReloadIpsFromFile();
        _hub.SendNotice(peer, "ReloadIpsFromFile is ok", LongReplySeconds);
    } else if (says("dbreload")) {
        _db.ReloadFlaggedUsersFromDB();
    } else {
        // Tested last, so a line that also contains "info", for example, is not broadcast. Unlike
        // the commands above, a broadcast still ends in false, and the message is not used up.
        if (says("toall")) {
            SendToAll(ReplaceAll(message.Text, "toall", ""));
        }
        return false;
    }
    return true;
}

void ChatAdminCommands::SendToAll(std::string text) {
    std::vector<std::string> userIds;
    for (const ConnectionPtr& connection : _hub.AllConnections()) {
        userIds.push_back(connection->userid);
    }
    _hub.SendDatatoClienListString(Net_ServerMessage{.Timer = LongReplySeconds, .msg = std::move(text)}, userIds);
}

}  // namespace pelmix
