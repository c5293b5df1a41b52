/*
 * Runs a shooter server and its test clients on one thread, so the fixture moves them on only
 * while Until polls. The helpers build on each other, from a connecting probe to a registered one
 * to one in the room, and wait through Until. A failed wait is recorded by EXPECT_TRUE without
 * ending the test, so the reference comes back even then.
 */
#include "testing/shooter/session_fixture.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {

using namespace std::chrono_literals;

ShooterSessionTest::ShooterSessionTest(ShooterGameData data)
    : Server(Clock, Random(7), ServerWorld,
             {.GameData = std::move(data), .DedicatedServer = true, .ListenAddress = "127.0.0.1"}) {
    EXPECT_TRUE(Bootstrap.StartDedicatedServer(Server));
}

ShooterSessionTest::~ShooterSessionTest() {
    Probes.clear();
    Raws.clear();
    Server.Transport.Stop();
}

ShooterProbe& ShooterSessionTest::AddProbe(const std::string& nick) {
    // The size is read before the new probe is added, so the seeds run 1, 2, 3. The vector holds
    // pointers, so references given out earlier stay valid when it grows.
    Probes.push_back(std::make_unique<ShooterProbe>(Clock, nick, Probes.size() + 1));
    Probes.back()->Connect("127.0.0.1", Server.Transport.Port());
    return *Probes.back();
}

RawClient& ShooterSessionTest::AddRaw() {
    Raws.push_back(std::make_unique<RawClient>(Server.Transport.Port()));
    RawClient& raw = *Raws.back();
    EXPECT_TRUE(Until([&] { return raw.Connected(); }));
    return raw;
}

bool ShooterSessionTest::Until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return UntilInRealTime(condition, limit, [this] {
        Server.Update();
        for (auto& probe : Probes) probe->Update();
        for (auto& raw : Raws) raw->Poll();
    });
}

void ShooterSessionTest::Settle(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    // The extra second lets the condition, and not the limit, end the wait.
    Until([&] { return std::chrono::steady_clock::now() > end; }, time + 1s);
}

ShooterProbe& ShooterSessionTest::Registered(const std::string& nick) {
    ShooterProbe& probe = AddProbe(nick);
    EXPECT_TRUE(Until([&] { return probe.Registered(); })) << nick << " did not register";
    return probe;
}

ShooterProbe& ShooterSessionTest::Creator(const ZORVRoomInfo& info) {
    ShooterProbe& probe = Registered("Host");
    probe.CreateRoom(info);
    EXPECT_TRUE(Until([&] { return probe.Joined(); })) << "the room was not created";
    return probe;
}

ShooterProbe& ShooterSessionTest::Joiner(const std::string& nick, const std::string& password) {
    ShooterProbe& probe = Registered(nick);
    probe.JoinRoom(password);
    EXPECT_TRUE(Until([&] { return probe.Joined(); })) << nick << " did not join";
    return probe;
}

}  // namespace pelmix::shooter
