/*
 * Drives a real client from a test. Records pushed in go through the client's own dispatcher and
 * the loop then runs until idle, so their effects can be checked at once. Records going out are
 * collected by a subscription and handed over by type.
 */
#include "testing/client/offline_client.h"

#include "client/core/outgoing_queue.h"
#include "client/core/popups/popups.h"
#include "client/core/receive_dispatcher.h"
#include "client/core/server_link.h"

namespace pelmix {
namespace {

ClientConfig In(const TemporaryFolder& folder, ClientConfig config) {
    config.DataPath = folder.Path();
    return config;
}

}  // namespace

// The folder, loop, random source and device are declared before the client because it is built
// from them; the subscription comes last and so ends first.
OfflineClient::OfflineClient(std::vector<GameClientEntry> games, ClientConfig config)
    : Client(In(Folder, std::move(config)), {Loop, Loop, Chance, Device}, std::move(games)),
      _listening(Client.Link().RecordSent.Subscribe([this](const AnyRecord& record) { _sent.push_back(record); })) {}

Net_Profile OfflineClient::Person(std::string id, std::string name, std::string type) {
    return {.Type = std::move(type), .Name = std::move(name), .UserId = std::move(id)};
}

void OfflineClient::LogIn(Net_Profile me) {
    // Overrides any type the caller gave.
    me.Type = "my";
    Receive(Net_DataConnection{.Profile = {std::move(me)}});
}

void OfflineClient::Receive(const AnyRecord& record) {
    Client.Dispatcher().OnDataServer(record);
    Loop.RunUntilIdle();
}

std::vector<AnyRecord> OfflineClient::TakeSent(const ValueType& type) {
    // Records still waiting in the queue reach the list only once it is flushed.
    Client.Outgoing().Flush();
    // The partition is stable, so both halves keep the order of sending: taking A from A1 B1 A2
    // gives A1 A2 and leaves B1.
    const auto taken =
        std::ranges::stable_partition(_sent, [&](const AnyRecord& record) { return record.Type() != &type; });
    std::vector<AnyRecord> records(taken.begin(), taken.end());
    _sent.erase(taken.begin(), taken.end());
    return records;
}

std::string OfflineClient::Notice() const {
    return Client.Pop().TimerWindowse.ShownText();
}
std::string OfflineClient::Question() const {
    return ToStd(Client.Pop().Dialog.Vorodi());
}
std::string OfflineClient::Notification() const {
    return Client.Pop().Notification.ShownText();
}

void OfflineClient::Answer(bool yes) {
    yes ? Client.Pop().Dialog.Ejra() : Client.Pop().Dialog.Cancel();
}

bool OfflineClient::LeavesByBack(UiDriver& ui) {
    ui.Click("tableBack");
    ui.Click("yes");
    // Room updates sent earlier and not yet taken count here too, so a test takes them before it
    // calls this.
    const std::vector<Net_UpdateRoom> left = TakeSent<Net_UpdateRoom>();
    return left.size() == 1 && left[0].ActionType == RoomActionType::ExitGame;
}

RoomRecord RunningRoom(std::string roomType, std::string roomId, const RoomPeople& people) {
    RoomRecord room;
    room.room.Roomid = std::move(roomId);
    room.room.roomType = std::move(roomType);
    room.roomStatus = RoomStatus::InGame;
    for (const auto& [id, name] : people) {
        SessionUser& user = room.users.emplace_back();
        user.Profile.UserId = id;
        user.Profile.Name = name;
    }
    return room;
}

}  // namespace pelmix
