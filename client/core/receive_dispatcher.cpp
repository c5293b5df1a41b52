/*
 * Decodes payloads from the server and calls the handler registered for the record's exact type.
 * The constructor registers the protocol's records and then fills the table in three groups:
 * login, people and rooms. OnDataBroadcast decodes and passes the record to OnDataServer, which
 * looks up its type, checks the login state and runs the handler. After login, a type without a
 * row goes to the client's hooks. The handlers hold little logic and pass the record on to the
 * parts of ClientCode.
 */
#include "client/core/receive_dispatcher.h"

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/core/invitations.h"
#include "client/core/login_handlers.h"
#include "client/core/profile_book.h"
#include "client/core/profile_image_manager.h"
#include "client/core/seat_registry.h"
#include "client/core/server_link.h"
#include "client/core/ticket_desk.h"
#include "platform/log/log_helper.h"
#include "protocol/clan_records.h"
#include "protocol/registry.h"
#include "protocol/reserved_records.h"
#include "protocol/voice_records.h"

namespace pelmix {
namespace {

constexpr bool BeforeLogin = true;
// For the notes inside a Net_FriendMsg; a Net_ServerMessage brings its own Timer.
constexpr float ServerNoteSeconds = 3;

}  // namespace

template <class Record>
void ReceiveDispatcher::Add(auto handler, bool beforeLogin) {
    // The key is the address of the type's description, so lookup is by identity. The row is found
    // by that same type, which is why As can be dereferenced untested. A second Add for one type
    // replaces the first.
    _table[&TypeOf<Record>()] = {[handler](const AnyRecord& record) { handler(*record.As<Record>()); }, beforeLogin};
}

ReceiveDispatcher::ReceiveDispatcher(ClientCode& client) : _client(client) {
    // The reader decodes with this registry, so the types go in before a payload can arrive.
    RegisterProtocolRecords(_records);
    AddLoginRows();
    AddPeopleRows();
    AddRoomRows();
}

void ReceiveDispatcher::AddLoginRows() {
    const auto showMessage = [this](const Net_ServerMessage& message) {
        _client.TimerWindowseOpen(message.msg, message.Timer);
        _client.Events.ServerMessageShown();
    };
    // The four rows marked BeforeLogin are the ones that work while the login is still incomplete.
    Add<Net_ServerMessage>(showMessage, BeforeLogin);
    Add<Net_loginManager>([this](const auto& result) { _client.Login().LoginManager(result); }, BeforeLogin);
    Add<Net_DataConnection>([this](const auto& data) { _client.Login().ConectComplate(data); }, BeforeLogin);
    Add<Net_AppUpdate>([this](const auto& update) { _client.Login().AppUpdater(update); }, BeforeLogin);
    // Makes the same call that OnDataServer makes for a record that comes too early.
    Add<Net_Kisti>([this](const auto&) { _client.Link().setuserinformation(); });
    Add<Net_ChangeIP>([this](const auto& change) { _client.Login().IpAdressManager(change.ipManagerClassesList); });
    Add<Net_Ticket>([this](const auto& answer) { _client.Tickets().Answer(answer.RequestId, answer.Ticket); });
}

void ReceiveDispatcher::AddPeopleRows() {
    Add<Net_Profile>([this](const auto& profile) { _client.Social().ProfileManager(profile); });
    Add<Net_Status>([this](const auto& status) { _client.Social().StatusManager(status); });
    Add<Net_AddToDavatList>([this](const auto& result) { _client.Social().InviteManagerInClint(result); });
    Add<Net_Invite>([this](const auto& invite) { _client.Invites().AskClanInvitation(invite); });
    Add<Net_ProfileUpdate>([this](const auto& update) {
        // Other update types are ignored. For an avatar the cached copy is out of date, so it is
        // dropped and fetched again.
        if (update.Type == "avatar") _client.Avatars().ForceRedownload(update.UserID);
    });
    Add<Net_FriendMsg>([this](const auto& message) {
        // The account was banned, or has signed in somewhere else.
        if (message.msgType == "gozareshabadi") _client.Quit();
        // A separate test from the one above; a message of another msgType does nothing here.
        if (message.msgType == "servermsg") _client.TimerWindowseOpen(message.Msg, ServerNoteSeconds);
    });
}

// None of these rows is marked BeforeLogin, so a room record that comes too early does not reach
// its handler.
void ReceiveDispatcher::AddRoomRows() {
    Add<Net_RoomOrGameData>([this](const auto& data) { _client.Games().SessionManagerInClaint(data); });
    Add<Net_UpdateRoom>([this](const auto& action) { _client.Games().OnRoomAction(action); });
    Add<Net_BackToRoomList>([this](const auto&) { _client.BackToRoomList(); });
    Add<Net_Speack>([this](const auto& notice) { _client.Seats().SpeackManager(notice); });
    Add<Net_Davat>([this](const auto& davat) { _client.Invites().AskRoomInvitation(davat); });
    Add<Net_Follow>([this](const auto& follow) { _client.Invites().FollowStart(follow); });
    Add<Net_Roomnotification>([this](const auto& notice) { _client.Invites().NotificationManagerMethod(notice); });
}

// The try covers both decoding and the handler. A std::exception from either ends with this
// record, and the next payload is handled as usual.
void ReceiveDispatcher::OnDataBroadcast(std::string_view payload) {
    try {
        OnDataServer(_reader.Decode(payload));
    } catch (const std::exception&) {
        LogHelper::LogException("[ClientCode] A record from the server was dropped", std::current_exception());
    }
}

void ReceiveDispatcher::OnDataServer(const AnyRecord& record) {
    if (!record) return;
    const auto row = _table.find(record.Type());
    const bool known = row != _table.end();
    // All three must hold; a connection without a known user id still counts as not logged in.
    const bool loggedIn = _client.connectedtoserver && _client.ConecctetComplet && !_client.MyId().empty();
    // Before login a Net_Profile or an unlisted type is not kept for later: it only triggers
    // setuserinformation. A Net_ServerMessage goes on to its handler.
    if (!loggedIn && !(known && row->second.BeforeLogin)) {
        _client.Link().setuserinformation();
    } else if (known) {
        row->second.Handle(record);
    } else {
        _client.Hooks.TryClient(record);
    }
}

}  // namespace pelmix
