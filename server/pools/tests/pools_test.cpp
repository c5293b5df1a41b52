/*
 * Exercises both sticky pools against fake peers, and the choice of the worker count. The receive
 * tests use real threads and wait by posting a last action behind a peer's payloads, so they need
 * no sleeps. The send tests call the pool directly and let the backlog of one fake peer grow.
 */
#include <gtest/gtest.h>
#include <sched.h>

#include <latch>
#include <map>
#include <numeric>
#include <thread>

#include "platform/async/random.h"
#include "platform/log/log_capture.h"
#include "protocol/notice_records.h"
#include "protocol/registry.h"
#include "server/pools/sticky_receive_pool.h"
#include "server/pools/sticky_send_pool.h"
#include "server/pools/workers.h"
#include "testing/hub/fake_peer.h"

namespace pelmix {
namespace {

struct ReceivePool : testing::Test {
    // The members exist before this body runs, so the reader is built on a registry that is filled
    // only here, before the pool accepts payloads.
    ReceivePool() {
        RegisterProtocolRecords(Registry);
        Pool.Start();
    }

    // Runs on up to three workers at once, hence the lock. The map's keys also keep the peers
    // alive, so a later peer cannot get the address of an earlier one and be taken for it.
    void Handle(const AnyRecord& record, const PeerPtr& peer) {
        const std::string& text = record.As<Net_ServerMessage>()->msg;
        if (text == "throw") throw std::runtime_error("the handler failed");
        std::lock_guard lock(Mutex);
        Handled[peer].push_back(text);
    }

    void Send(const PeerPtr& peer, std::string text) {
        Pool.Enqueue(peer, EncodePayload(Net_ServerMessage{.msg = std::move(text)}));
    }

    // The action goes to the worker that has the peer's payloads, so once it runs, those sent
    // before it are done. It holds its own share of the latch, which must live until count_down()
    // returns. Call this only while the pool runs: a stopped pool ignores the action and the wait
    // would not end.
    void Drain(const PeerPtr& peer) {
        const auto done = std::make_shared<std::latch>(1);
        Pool.EnqueueAction(*peer, [done] { done->count_down(); });
        done->wait();
    }

    LogCapture Logged;
    RecordRegistry Registry;
    EnvelopeReader Reader{Registry};
    std::mutex Mutex;
    std::map<PeerPtr, std::vector<std::string>> Handled;
    // Declared last, so it stops before the map and the mutex that its workers use are destroyed.
    // It has no `here` handler, so payloads go to the workers.
    StickyReceivePool Pool{std::bind_front(&ReceivePool::Handle, this), Reader, 3};
};

TEST_F(ReceivePool, KeepsEachPeersOrder) {
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) texts.push_back(std::to_string(i));
    {
        // The threads are joined at the end of this scope, after each has drained its peer, so the
        // map can be read below without the lock. Eight peers on three workers make some of them
        // share one.
        std::vector<std::jthread> senders;
        for (int i = 0; i < 8; ++i) {
            senders.emplace_back([&] {
                const PeerPtr peer = std::make_shared<FakePeer>();
                for (const std::string& text : texts) Send(peer, text);
                Drain(peer);
            });
        }
    }
    EXPECT_EQ(Handled.size(), 8);
    for (const auto& [peer, handled] : Handled) EXPECT_EQ(handled, texts);
}

// Every third record is taken where it arrives while the peer's worker is idle; the order holds all the same.
TEST(ReceivePoolHere, KeepsEachPeersOrderAcrossBothPaths) {
    RecordRegistry registry;
    RegisterProtocolRecords(registry);
    const EnvelopeReader reader(registry);
    std::mutex mutex;
    std::map<PeerPtr, std::vector<int>> handled;
    std::atomic<int> takenHere = 0;
    // Called from the workers and, through `here`, from the sending threads, so it needs the lock.
    const auto keep = [&](const AnyRecord& record, const PeerPtr& peer) {
        const std::lock_guard lock(mutex);
        handled[peer].push_back(std::stoi(record.As<Net_ServerMessage>()->msg.Str()));
    };
    const auto here = [&](const AnyRecord& record, const PeerPtr& peer) {
        // Declined records go on to the worker, and the next payload may arrive while that worker
        // is still busy. This mixes the two paths within one peer's sequence.
        if (std::stoi(record.As<Net_ServerMessage>()->msg.Str()) % 3 != 0) return false;
        keep(record, peer);
        ++takenHere;
        return true;
    };
    StickyReceivePool pool(keep, reader, 2, here);
    pool.Start();
    constexpr int Peers = 6, Each = 300;
    {
        std::vector<std::jthread> senders;
        for (int i = 0; i < Peers; ++i) {
            senders.emplace_back([&] {
                const PeerPtr peer = std::make_shared<FakePeer>();
                for (int n = 0; n < Each; ++n)
                    pool.Enqueue(peer, EncodePayload(Net_ServerMessage{.msg = std::to_string(n)}));
                std::latch done(1);
                pool.EnqueueAction(*peer, [&done] { done.count_down(); });
                done.wait();
            });
        }
    }
    // Each sender has waited for its peer's last action, so nothing is left for Stop() to drop.
    pool.Stop();
    std::vector<int> expected(Each);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(handled.size(), Peers);
    for (const auto& [peer, numbers] : handled) EXPECT_EQ(numbers, expected);
    // Up to 100 of a peer's 300 records qualify, but how many find the worker idle depends on
    // timing, so the test asks only for one.
    EXPECT_GT(takenHere, 0);
}

TEST_F(ReceivePool, AFailureCostsOnlyItsOwnMessage) {
    const PeerPtr peer = std::make_shared<FakePeer>();
    Pool.Enqueue(peer, "this is not GZip at all");
    Pool.Enqueue(peer, Comperesor::CompressString("null"));
    Send(peer, "throw");
    Send(peer, "served");
    Drain(peer);
    Pool.Stop();
    Send(peer, "too late");

    EXPECT_EQ(Handled[peer], std::vector<std::string>{"served"});
    // The bad GZip and the null record fail to decode, and "throw" decodes but fails in the
    // handler: three errors, two decoded. The late message is not even counted as received.
    EXPECT_EQ(Pool.GetStats(), "Workers:3 | Pending:0 | Recv:4 | Decoded:2 | Errors:3");
    // The null record is counted without a log entry, so two of the three errors are logged.
    EXPECT_EQ(Logged.Count("decode error"), 2);
}

struct SendPool : testing::Test {
    SendPool() { Pool.Start(3); }

    LogCapture Logged;
    ServerThroughputMonitor Monitor;
    // Fixed loads, so the statistics below can be checked exactly: 0 + 4 + 1 gives Active:5.
    StickySendPool Pool{Monitor, [] { return std::vector<size_t>{0, 4, 1}; }};
    const std::shared_ptr<FakePeer> Remote = std::make_shared<FakePeer>();
    conection Connection{Remote, {.UserId = "ali"}, {}, "1", {}, {}};
    const SharedBytes Frame = ShareBytes("frame");
};

TEST_F(SendPool, WarnsTwiceThenDropsAPeerThatDoesNotRead) {
    int overflows = 0;
    Pool.OnPeerOverflow = [&](const conection&) { ++overflows; };
    // The fake peer acknowledges nothing, so the backlog equals the number of sends. It passes the
    // marks at 1,000 and 3,000, and exactly 5,000 is still allowed.
    for (int i = 0; i < 5000; ++i) Pool.SendBytes(Connection, Frame);
    EXPECT_TRUE(Remote->IsConnected());
    EXPECT_EQ(Logged.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Logged.Contains("[StickySendPool] Peer ali backlog: 3000"));

    // The first of these is the 5,001st frame: it is sent and then drops the peer. The other nine
    // find him disconnected, so Enq reaches 5010 while Sent stays at 5001.
    for (int i = 0; i < 10; ++i) Pool.SendBytes(Connection, Frame);
    EXPECT_FALSE(Remote->IsConnected());
    EXPECT_EQ(overflows, 1);
    EXPECT_EQ(Pool.GetStats(), "Workers:3 | Active:5 | Enq:5010 | Sent:5001 | Errors:0 | SerErr:0 | Overflowed:1");
    EXPECT_EQ(Pool.GetDetailedStats(), "[Send] W0:0 W1:4 W2:1 ");

    Monitor.EndPeriod();
    // The 5,001 frames come out as 1000.2 a second, which is a period of 5 s.
    EXPECT_EQ(Monitor.GetStatsAsString(), "(Sent/sec): 1000.2\n(Recv/sec): 0.0\n(FPS): 0.0");
}

TEST_F(SendPool, TheLimitHoldsBeforeLoginToo) {
    // The bound is inclusive, so this sends 5,001 frames, one more than the limit allows.
    for (int i = 0; i <= 5000; ++i) Pool.SendDirect(*Remote, Frame);
    EXPECT_FALSE(Remote->IsConnected());
}

TEST_F(SendPool, ABigRecordIsSentAfterAWarning) {
    // A fixed seed repeats the same text on each run. Random text compresses poorly, so the
    // payload stays above 65,535 bytes even when compressed.
    Random random(1);
    std::string noise;
    while (noise.size() < 150'000) noise += random.NextGuid();
    Pool.SendBytes(Connection, Pool.SerializeAndCompress(Net_ServerMessage{.msg = noise}));

    EXPECT_TRUE(Remote->Sent().at(0)->starts_with("\xFE\xFF"));
    EXPECT_TRUE(Logged.Contains("[BIG-PAYLOAD] Type=Net_ServerMessage, JsonSize="));
    EXPECT_TRUE(Logged.Contains("OverLimit=YES"));
}

TEST(Workers, AreOneLessThanTheProcessorsWithinLimits) {
    // One less than 1 would be 0, so the lower limit of 2 applies; 16 would give 15, but the upper
    // limit is 8.
    EXPECT_EQ(WorkerCountFor(1), 2);
    EXPECT_EQ(WorkerCountFor(4), 3);
    EXPECT_EQ(WorkerCountFor(16), 8);
}

// A server pinned to a few of the machine's processors sizes its pools for those, not for the machine.
TEST(Workers, CountTheProcessorsThatTheProcessMayRunOn) {
    // On Linux the affinity set with id 0 belongs to the calling thread, so the pinning ends with
    // this thread and does not reach the other tests.
    std::thread([] {
        cpu_set_t usable;
        ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        // Looks for a processor that is allowed already, since number 0 may be outside the set
        // that this process was given.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &usable)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        EXPECT_EQ(UsableProcessors(), 1);
        EXPECT_EQ(DefaultWorkerCount(), WorkerCountFor(1));
    }).join();
    EXPECT_GE(UsableProcessors(), 1);
}

}  // namespace
}  // namespace pelmix
