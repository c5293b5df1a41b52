// A real ClientCode on a virtual clock, with the test in the server's place. For the whole app, see apps/testbed.
//
//   OfflineClient app({StubGame("foursome", "چهارنفره")});   // or, in a game's own tests, its ClientEntry()
//   Lobby lobby(app.Client);
//   app.LogIn();
//   ClientWindow ui(app.Client);      // only when the test clicks; declared last, so that it ends first
#pragma once

#include "client/core/client_code.h"
#include "platform/async/random.h"
#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "protocol/room_records.h"
#include "testing/client/fake_device.h"

namespace pelmix {

class OfflineClient {
public:
    /// The configuration's data folder is replaced by a temporary one.
    explicit OfflineClient(std::vector<GameClientEntry> games = {}, ClientConfig config = {});

    /// A profile of this type, as the server sends it.
    static Net_Profile Person(std::string id, std::string name, std::string type = "");

    void LogIn(Net_Profile me = Person("1001", "سارا"));
    /// Hands the record to the client as if the server had sent it.
    void Receive(const AnyRecord& record);

    /// Empties the outgoing queue, and gives the records of this type that have left since they were last taken.
    template <class Record>
    std::vector<Record> TakeSent() {
        std::vector<Record> records;
        for (const AnyRecord& record : TakeSent(TypeOf<Record>())) records.push_back(*record.As<Record>());
        return records;
    }

    /// The texts of the pop-ups; empty while they are hidden.
    std::string Notice() const;
    std::string Question() const;
    std::string Notification() const;
    void Answer(bool yes);

    /// Presses a running table's Back and answers yes to leaving: whether that sent one request, to leave the game.
    bool LeavesByBack(UiDriver& ui);

    VirtualLoop Loop;
    Random Chance{7};
    FakeDevice Device;
    TemporaryFolder Folder;
    ClientCode Client;

private:
    std::vector<AnyRecord> TakeSent(const ValueType& type);

    std::vector<AnyRecord> _sent;
    Subscription _listening;
};

/// Who is in a room, in order: each an id and a name.
using RoomPeople = std::vector<std::pair<std::string, std::string>>;
/// A room of `roomType` whose game is running, with these people in it, as the server sends it to a table.
RoomRecord RunningRoom(std::string roomType, std::string roomId, const RoomPeople& people);

namespace detail {
struct WindowHolder {
    PhoneWindow Window{"Pelmix"};
};
}  // namespace detail

/// A window that shows a client's screens, and the driver that clicks in it.
class ClientWindow : public detail::WindowHolder, public UiDriver {
public:
    explicit ClientWindow(ClientCode& client) : UiDriver(Window) { client.AttachTo(Window); }
};

}  // namespace pelmix
