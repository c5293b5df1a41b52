// The app server and its tools as an operator runs them: real processes, signals and exit statuses.
#include <gmock/gmock.h>

#include <csignal>

#include "games/server_games.h"
#include "protocol/clan_records.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/server/scripted_client.h"
#include "testing/server/server_process.h"
#include "testing/server/sms_inbox.h"

namespace pelmix {
namespace {

// The records of the protocol and of the games that the program hosts.
const RecordRegistry& Records() {
    static const RecordRegistry records = ScriptedClient::RecordsWith(ServerGames());
    return records;
}

using testing::AllOf;
using testing::Field;
using testing::HasSubstr;

void Rename(ScriptedClient& client, const char* name) {
    client.Send(Net_ProfileUpdate{.Type = "profile", .UserID = client.UserId(), .Name = name});
    client.Sync();
}

TEST(AppRole, AUserSignsUpThroughTheSmsRoleAndTheOperatorFindsHim) {
    const ChildProcess::Environment account = {{"SMS_API_USERNAME", "user"}, {"SMS_API_PASSWORD", "p&ss word"}};
    ChildProcess sms({"pelmix-server", "sms", "--port", "0"}, account);
    ServerProcess app(PostgresCluster::Shared().UnusedDatabase(), {"--sms-gateway", sms.WaitForLine("listening on ")},
                      account);

    ScriptedClient client(app.Port, Records());
    Net_userinformation request{.deviceid = "device", .MobileNumber = "+989121234567", .type = "sendmobile"};
    client.Send(request);
    request.Code = sms.WaitForLine("SMS to 09121234567: ").substr(0, 4);
    request.type = "sendcode";
    client.Send(request);
    client.ExpectLogin();

    app.Process.WriteLine("find 09121234567");
    app.Process.WaitForLine(client.UserId());
    EXPECT_EQ(app.Process.Stop(SIGINT), 0);
    client.WaitUntilDisconnected();
}

TEST(AppRole, EverythingIsThereAfterSigtermAndARestart) {
    const std::string database = PostgresCluster::Shared().FreshDatabase();
    std::string clanId;
    {
        ServerProcess app(database);
        ScriptedClient ali(app.Port, Records()), sara(app.Port, Records());
        ali.LogIn("ali");
        sara.LogIn("sara");
        Rename(sara, "سارا");
        sara.Send(
            Net_FriendMsg{.msgType = "friendadd", .Reciver = ali.UserId(), .Sender = sara.UserId(), .MsgId = "1"});
        sara.Sync();
        ali.Send(Net_FriendMsg{.msgType = "friendaddok", .Reciver = sara.UserId(), .Sender = ali.UserId()});
        ali.Send(Net_Clan{.ActionType = ClanAction::MakeClan, .Name = "شیرها", .Sender = ali.UserId()});
        clanId = ali.Expect<Net_Clan>().ClanTarget->ID;
        EXPECT_EQ(app.Process.Stop(), 0) << app.Process.Output();
    }
    const ServerProcess app(database);
    ScriptedClient ali(app.Port, Records());
    EXPECT_THAT(ali.LogIn("ali").Profile,
                testing::Contains(AllOf(Field(&Net_Profile::Type, "friend"), Field(&Net_Profile::Name, "سارا"))));
    EXPECT_EQ(ali.Profile().ClanID, clanId);
}

TEST(AppRole, ServesThroughADatabaseOutageAndLosesNothing) {
    PostgresCluster& cluster = PostgresCluster::Shared();
    const std::string database = cluster.FreshDatabase();
    {
        ServerProcess app(database);
        cluster.Stop();
        ScriptedClient client(app.Port, Records());
        client.LogIn("device");
        Rename(client, "بی‌قطعی");
        app.Process.WriteLine("save");
        app.Process.WaitForLine("Not everything could be saved");
        cluster.Start();
        EXPECT_EQ(app.Process.Stop(), 0) << app.Process.Output();
    }
    const ServerProcess app(database);
    ScriptedClient client(app.Port, Records());
    client.LogIn("device");
    EXPECT_EQ(client.Profile().Name, "بی‌قطعی");
}

TEST(AppRole, AFailedStartEndsWithItsReasonAndAFailureStatus) {
    const std::string database = PostgresCluster::Shared().FreshDatabase();
    const ServerProcess running(database);
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--port", std::to_string(running.Port), "--database", database}, "CRITICAL: No listener started!"},
        {{"--port", "0", "--database", "Host=127.0.0.1;Port=1"}, "pelmix-server app: "},
        {{"--port", "0", "--workers", "0"}, "--workers must be at least 1"},
    };
    for (auto [command, reason] : cases) {
        command.insert(command.begin(),
                       {"pelmix-server", "app", "--bind", "127.0.0.1", "--data-dir", running.DataFolder.Path()});
        ChildProcess app(command);
        EXPECT_EQ(app.Wait(), 1);
        EXPECT_THAT(app.Output(), HasSubstr(reason));
    }
}

TEST(PhoneNumbersRole, SendsToEachNumberAndReportsWhatFailed) {
    const TemporaryFolder folder;
    WriteFileAtomically(folder / "numbers.txt", "\n  09120000001 \r\n \n0912&bodyId=1");
    const SmsInbox inbox;
    const SmsSender sender = inbox.Sender();
    const auto run = [&](const std::string& file, const std::string& password, int status) {
        ChildProcess tool(
            {"pelmix-server", "phone-numbers", "--file", folder / file, "--sms-gateway", sender.GatewayUrl},
            {{"SMS_API_USERNAME", sender.Username}, {"SMS_API_PASSWORD", password}});
        EXPECT_EQ(tool.Wait(), status);
        return tool.Output();
    };

    EXPECT_THAT(run("numbers.txt", sender.Password, 0), HasSubstr("Ok Send 09120000001"));
    EXPECT_THAT(run("numbers.txt", "wrong", 1), HasSubstr("Erorr Send 09120000001"));
    EXPECT_THAT(run("missing.txt", sender.Password, 1), HasSubstr("missing.txt"));
    const auto messageTo = [](const char* number) { return testing::FieldsAre(number, "0", "336743"); };
    EXPECT_THAT(inbox.Messages(), testing::UnorderedElementsAre(messageTo("09120000001"), messageTo("0912&bodyId=1")));
}

}  // namespace
}  // namespace pelmix
