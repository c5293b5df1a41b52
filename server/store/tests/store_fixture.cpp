/*
 * Builds and drives the store for the tests: it prepares tables and rows, starts and restarts the
 * store, and plays users' requests against it. Seeded rows go to the database directly, so the
 * store meets them at its next load. Requests go in through Db with a fake peer, and answers are
 * read from Db or the fake hub.
 */
#include "server/store/tests/store_fixture.h"

#include <thread>

namespace pelmix {

StoreTest::StoreTest() {
    Tables.EnsurePgTables();
}

void StoreTest::Start() {
    // emplace destroys the running store before it builds the next, so the new one loads what the
    // old one wrote on its way out. Loop is passed as both clock and executor, which puts timers
    // and background tasks under the test's control.
    Db.emplace(Settings, Server, Rooms, Loop, Loop, Chance);
    Db->Start();
}

void StoreTest::SeedUser(Id id, Model_userinformation user) {
    // Null alone is filled in: a caller's empty string is kept, which is how a test stores a user
    // with a blank device.
    const auto fill = [](Text& field, const std::string& value) { field = field.IsNull() ? Text(value) : field; };
    user.userid = id;
    user.IsVerificaion = true;
    fill(user.Name, id);
    fill(user.deviceid, "device-" + id);
    fill(user.MobileNumber, "phone-" + id);
    Seed(Table::Userinformation, id, user);
}

void StoreTest::SeedUsers(std::initializer_list<std::string> ids) {
    for (Id id : ids) SeedUser(id);
}

std::vector<std::string> StoreTest::Sql(const std::string& statement) {
    std::vector<std::string> values;
    DbConnection(ConnectionSettings::Parse(Settings.pgConnectionString, ""))
        .Stream(statement, 120s, [&](std::string_view value) { values.emplace_back(value); });
    return values;
}

bool StoreTest::Eventually(const std::string& statement, const std::string& value) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // The whole result must be that one value, so a further row counts as a miss. The deadline
    // uses the real clock because the virtual one stands still here.
    while (Sql(statement) != std::vector{value}) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

PeerPtr StoreTest::Login(Id id, const std::string& address) {
    const PeerPtr peer = std::make_shared<FakePeer>(address);
    Db->SendProfileComplate(id, peer, false, {.AppVersion = "200"});
    return peer;
}

PeerPtr StoreTest::LoginBySms(const std::string& phone, const std::string& device) {
    const PeerPtr peer = std::make_shared<FakePeer>();
    Db->SendProfileComplate(phone, peer, true, {.deviceid = device, .MobileNumber = phone});
    return peer;
}

std::string StoreTest::Register(const std::string& name) {
    Db->setuserInformation({.deviceid = "device-" + name, .MobileNumber = "phone-" + name},
                           std::make_shared<FakePeer>());
    return UserOfDevice("device-" + name);
}

std::string StoreTest::UserOfDevice(const std::string& device) {
    return Db->getuserInformation({.deviceid = device}).value_or(Net_userinformation()).userid;
}

std::string StoreTest::LastNotice(Id id) {
    return Server.Last<Net_ServerMessage>(id).value_or(Net_ServerMessage()).msg;
}

void StoreTest::Befriend(Id a, Id b) {
    Db->FriendAdd(a, b, "");
    Db->FriendAdd(b, a, "");
}

void StoreTest::Ask(Id sender, Id receiver, Id msgId) {
    Db->setMsgWait({.msgType = "friendadd", .Reciver = receiver, .Sender = sender, .MsgId = msgId});
}

void StoreTest::ClanDo(Id sender, ClanAction action, Id clanId, Id target, const std::string& text) {
    if (!Server.VojodDarNcList(sender)) Login(sender);
    // The text goes in as both Info and Name, so one parameter serves a clan's founding and a
    // change of its description.
    Db->ClanManagerInDB({.ID = clanId,
                         .Info = text,
                         .UserIdForAddAndRemove = target,
                         .ActionType = action,
                         .Name = text,
                         .Sender = sender},
                        Server.ncShoter(sender));
}

std::string StoreTest::FoundClan(Id founder, const std::string& name) {
    ClanDo(founder, ClanAction::MakeClan, "", "", name);
    return Db->GetMyClan(founder).value().ID;
}

}  // namespace pelmix
