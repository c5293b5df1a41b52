// Measures the data store on a throw-away PostgreSQL cluster: start-up time, memory, and logins during a flush.
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/async/random.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/program/allocator.h"
#include "platform/program/command_line.h"
#include "protocol/game_types.h"
#include "server/store/documents.h"
#include "server/store/memory/group_chat.h"
#include "server/store/postgres_manager.h"
#include "server/store/storage/document_json.h"
#include "testing/hub/fake_hub.h"
#include "testing/hub/fake_store_rooms.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix {
namespace {

constexpr double StartUpGoal = 2;  // Times PostgreSQL's own COPY.
constexpr double BytesPerUserGoal = 2048;
constexpr double LoginDelayGoalMs = 50;

struct Population {
    int Users = 200'000;
    int Friends = 30;

    std::string UserId(int number) const { return std::to_string(111'111'111 + (number + Users) % Users); }

    /// A player of every game, whose friends are his neighbours by number.
    Model_userinformation User(int number, Random& random, DateTime now) const {
        Model_userinformation user{.IsVerificaion = true,
                                   .Mojodi = 100,
                                   .DeviceModel = "A phone maker's model 12",
                                   .LastIp = fmt::format("10.20.{}.{}", random.Next(256), random.Next(256)),
                                   .MobileNumber = fmt::format("09{:09}", number),
                                   .userid = UserId(number),
                                   .Name = fmt::format("بازیکن {}", number),
                                   .MyInviteCode = UserId(number),
                                   .InviterUsserid = NoInviter,
                                   .deviceid = random.NextGuid(),
                                   .Lastjoin = now,
                                   .AccountCreateTime = now};
        std::generate_n(std::back_inserter(user.Sath), GameIndexCount, [&] { return random.Next(1000); });
        for (int distance = 1; distance <= Friends / 2; ++distance) {
            user.FriendList.Add(UserId(number - distance));
            user.FriendList.Add(UserId(number + distance));
        }
        return user;
    }

    void StoreIn(const std::string& settings, Random& random, DateTime now) const {
        store::DocumentDatabase database(settings);
        database.EnsurePgTables();
        Model_GroupChatData everybody{.RoomId = store::PublicGroupId};
        // Few rows at a time: memory freed here would flatter the measurement that follows.
        constexpr std::size_t RowsAtATime = 500;
        std::vector<store::Row> rows;
        for (int number = 0; number < Users; ++number) {
            rows.push_back(store::ToRow(everybody.Users.emplace_back(UserId(number)), User(number, random, now)));
            if (rows.size() == RowsAtATime || number == Users - 1) {
                database.Upsert(store::Table::Userinformation, std::exchange(rows, {}));
            }
        }
        database.Upsert(store::Table::GroupChatData, std::vector{store::ToRow(store::PublicGroupId, everybody)});
    }
};

double ResidentBytes() {
    double size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * static_cast<double>(getpagesize());
}

double SecondsOf(Clock& clock, auto work) {
    const Duration start = clock.Now();
    work();
    return ToSeconds(clock.Now() - start);
}

/// The second of two runs, when the table is as warm as it will be for the store.
double CopySeconds(Clock& clock, const std::string& settings) {
    DbConnection connection(ConnectionSettings::Parse(settings, ""));
    const auto copy = [&] { connection.Execute("COPY Userinformation TO '/dev/null'"); };
    copy();
    return SecondsOf(clock, copy);
}

bool Report(std::string_view what, double measured, double goal) {
    fmt::print("{:<44}{:>9.2f}   goal {:g}: {}\n", what, measured, goal, measured <= goal ? "met" : "MISSED");
    return measured <= goal;
}

/// Changes every user, then logs users in, one after the other, for as long as the flush takes.
double SlowestLoginDuringFlush(const Population& population, PostgresManager& db, FakeHub& hub, Clock& clock,
                               Random& random) {
    for (int number = 0; number < population.Users; ++number) db.ExitGameUpdater(population.UserId(number));
    // A newcomer changes the public group, by far the largest document.
    db.setuserInformation({.deviceid = "newcomer", .MobileNumber = "0"}, std::make_shared<FakePeer>());
    std::atomic<bool> flushing = true;
    const std::jthread flush([&] {
        fmt::print("Flush of every user: {:.2f} s\n", SecondsOf(clock, [&] { db.SaveAllDirtyToDB(); }));
        flushing = false;
    });
    double slowest = 0;
    for (; flushing; std::this_thread::sleep_for(1ms)) {
        const std::string userId = population.UserId(random.Next(population.Users));
        const PeerPtr peer = std::make_shared<FakePeer>();
        slowest = std::max(slowest, SecondsOf(clock, [&] { db.SendProfileComplate(userId, peer, false, {}); }));
        hub.Disconnect(userId);
        hub.ClearSent();
    }
    return slowest;
}

bool Measure(const Population& population) {
    SystemClock clock;
    ThreadPool pool(2);
    Random random(1);
    FakeHub hub;
    FakeStoreRooms rooms;
    PostgresCluster cluster;
    const std::string settings = cluster.FreshDatabase();
    population.StoreIn(settings, random, clock.UtcNow());
    const double copy = CopySeconds(clock, settings);

    const double residentBefore = ResidentBytes();
    PostgresManager db({.pgConnectionString = settings}, hub, rooms, clock, pool, random);
    const double startUp = SecondsOf(clock, [&] { db.Start(); });
    const double bytesPerUser = (ResidentBytes() - residentBefore) / population.Users;
    fmt::print("{} users with {} friends each\nCOPY: {:.2f} s\nStart-up: {:.2f} s\n", population.Users,
               population.Friends, copy, startUp);
    const double slowestLogin = SlowestLoginDuringFlush(population, db, hub, clock, random);

    return std::ranges::min({Report("Start-up, as a multiple of COPY", startUp / copy, StartUpGoal),
                             Report("Resident bytes a user", bytesPerUser, BytesPerUserGoal),
                             Report("Slowest login during the flush, in ms", slowestLogin * 1000, LoginDelayGoalMs)});
}

}  // namespace
}  // namespace pelmix

int main(int argc, char** argv) {
    using namespace pelmix;
    GrowHeapsInLargeSteps();
    Population population;
    CommandLine commandLine("pelmix-store-bench", "Measures the data store; exits with 1 when a goal is missed.");
    commandLine.Add("--users", population.Users, "Stored users");
    commandLine.Add("--friends", population.Friends, "Friends of each");
    if (const std::optional<int> status = commandLine.Parse(argc, argv)) return *status;
    population.Users = std::max(population.Users, 1);
    Log::SetLevel(LogLevel::Warning);
    return Measure(population) ? 0 : 1;
}
