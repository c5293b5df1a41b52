/*
 * Drives one SessionMaster from several threads at once with random room traffic, and checks the
 * state that is left. Storm starts one thread for each sender, and each thread draws its steps
 * from its own Random and sends them for its own users, while the rooms and the clock are shared
 * by all. What the rooms send comes back through the hub's OnSend, where Note only counts game
 * states. One test lets the storm finish and compares the room members with the registry's index;
 * the other shuts the master down while the senders are still running.
 */
#include <thread>

#include "games/kit/testing/stub_game.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

// Four senders with four users each make 16 users and 24,000 steps in all.
constexpr int Senders = 4;
constexpr int UsersPerSender = 4;
constexpr int StepsPerSender = 6000;
// So few rooms for 16 users make the senders meet in the same ones.
const UserIds RoomIds = {"r0", "r1", "r2"};

// Real threads and real games, of the stub game. Its worth is in the sanitizer builds.
struct RoomsOnThreads : testing::Test {
    // Keeps nothing of what is sent.
    RoomsOnThreads() {
        Hub.OnSend = [this](const std::string&, const AnyRecord& record) { Note(record); };
    }

    // May be called from several threads at once, which is why `GameStates` is atomic. Records
    // without game data are not counted.
    void Note(const AnyRecord& record) {
        const auto* update = record.As<Net_RoomOrGameData>();
        if (update && update->GameData) ++GameStates;
    }

    // The user belongs to the calling sender, but the room is drawn from those that all senders
    // use. `random` must be the caller's own, as nothing here locks it.
    void Step(const std::string& user, Random& random) {
        const std::string room = random.Pick(RoomIds);
        const auto send = [&](const AnyRecord& record) { DispatchToRooms(Master, user, record); };
        const auto act = [&](RoomActionType action) {
            send(Net_UpdateRoom{action, {.UserId = user}, {}, room, {}, random.Next(4)});
        };
        const int mode =
            random.Pick(std::array{RoomMode::Create, RoomMode::Edit, RoomMode::ChangeType, RoomMode::QuickStart});
        // The lambdas capture locals by reference, which holds because one of them is run before
        // Step returns.
        const std::function<void()> steps[] = {
            [&] {
                send(Net_primaryRoom{
                    .roomType = stub::GameKey, .Mode = mode, .Modir = user, .Roomid = room, .PlayerGameCapacity = 4});
            },
            [&] { act(AddToRoom), act(SetSeat), act(SetReady); },
            [&] { act(RemoveFromRoom), act(ExitGame); },
            [&] { act(static_cast<RoomActionType>(random.Next(26))); },
            [&] { send(Net_Follow{.RoomID = room, .SenderUserID = user}); },
            [&] { send(Net_Follow{.FollowTarget = UserName(random.Next(Senders), 0), .SenderUserID = user}); },
            [&] { send(Net_getroomtoserver{.userId = user, .roomtype = stub::GameKey}); },
            [&] { send(Net_AutoPlayData{.Type = random.Chance(0.3) ? "start" : "remove", .UserID = user}); },
            [&] { Hub.Disconnect(user), Hub.Connect(user), Master.ProcessUserConnection(user); },
            [&] { Time.Skip(1s), Master.GetActiveGamesStats(); },
            [&] {
                // The room may not exist at this moment, and then the step does nothing.
                const RoomPtr doomed = Master.Context().Registry.GetRoom(room);
                if (doomed && random.Chance(0.1)) doomed->Run([&session = *doomed] { session.RemoveSession(); });
            },
        };
        random.Pick(steps)();
    }

    // OnUserGone is set before the first thread starts, so no sender can disconnect a user without
    // it. The jthreads join when the vector is destroyed, so Storm returns only after every sender
    // has taken all its steps.
    void Storm() {
        Hub.OnUserGone = [this](const std::string& user) { Master.UserCleaner(user); };
        std::vector<std::jthread> senders;
        for (int sender = 0; sender < Senders; ++sender) {
            senders.emplace_back([this, sender] {
                // Seeded by the sender's number, so each thread draws the same steps in every run;
                // only the way the threads interleave differs.
                Random random(sender);
                for (int user = 0; user < UsersPerSender; ++user) Hub.Connect(UserName(sender, user));
                for (int step = 0; step < StepsPerSender; ++step) {
                    Step(UserName(sender, random.Next(UsersPerSender)), random);
                    // Lets the rooms keep up, so that most steps meet the state they were meant for.
                    if (step % 8 == 0) Threads.WaitUntilIdle();
                }
            });
        }
    }

    static std::string UserName(int sender, int user) { return fmt::format("user{}-{}", sender, user); }

    LogCapture Logged;
    std::atomic<int> GameStates = 0;
    SystemClock Time;
    ThreadPool Threads{4};
    RoomBed::ObservedHub Hub;
    FakeRoomStore Store;
    const GameCatalog Games{{stub::ServerEntry()}};
    const TemporaryFolder BugFolder;
    // Declared last because it is built from the members above: it is constructed after them and
    // destroyed before them.
    SessionMaster Master{{Time, Threads, Hub, Store, Games}, {.BugFolder = BugFolder.Path()}, Random(1)};
};

TEST_F(RoomsOnThreads, LeaveEverybodyInOneRoomAtMost) {
    Storm();
    // Takes every connected user out of auto-play before the wait, and the summaries are read only
    // once the pool is idle.
    for (const ConnectionPtr& user : Hub.AllConnections()) {
        Master.AutoPlay({.Type = "remove", .UserID = user->userid}, user->userid);
    }
    Threads.WaitUntilIdle();

    for (const RoomPtr& room : Master.Context().Registry.AllSessions()) {
        const RoomSummaryPtr summary = room->Summary();
        for (const RoomSummary::Member& member : summary->Members) {
            // Skips members whose id was not made by UserName, and those who are still listed but
            // have left the game.
            if (!member.UserId.starts_with("user") || member.HasExitedGame) continue;
            // The index gives one room for a user, so membership in two shows up here: if user0-1
            // were listed in both r0 and r1, at least one of the comparisons would fail.
            EXPECT_EQ(Master.Context().Registry.IndexedRoomId(member.UserId), summary->Roomid) << member.UserId;
        }
    }
    // Makes sure that real games were played, as a storm whose steps were all refused would pass
    // the loop above.
    EXPECT_GT(GameStates, 100);
    EXPECT_EQ(Logged.Count(LogLevel::Error), 0) << Logged.All();
}

TEST_F(RoomsOnThreads, MayBeShutDownInTheMiddle) {
    // Joined at the end of the test, after the check, so the senders may go on sending during and
    // after the shutdown.
    const std::jthread clients([this] { Storm(); });
    while (GameStates < 50) std::this_thread::yield();
    Master.ShutDown();
    // Holds even if a sender asks for a new room after ShutDown has returned.
    EXPECT_EQ(Master.Context().Registry.SessionCount(), 0u);
}

}  // namespace
}  // namespace pelmix
