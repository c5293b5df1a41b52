#include "platform/net/host.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "platform/log/log_capture.h"
#include "testing/net/udp_relay.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

// A host that keeps all its events, and can send every message back.
struct Endpoint {
    explicit Endpoint(NetSettings settings, bool echoes = false) : Host(std::move(settings), Handlers(echoes)) {}

    NetEvents Handlers(bool echoes) {
        return {
            .OnConnected = [this](const PeerPtr& peer) { Keep(_peers, peer); },
            .OnDisconnected = [this](const PeerPtr&, DisconnectReason reason) { Keep(_reasons, reason); },
            .OnMessage =
                [this, echoes](const PeerPtr& peer, std::string_view message, uint8_t channel) {
                    Keep(_messages, std::string(message));
                    if (echoes) peer->Send(ShareBytes(std::string(message)), Delivery::Reliable, channel);
                },
        };
    }

    auto Peers() { return Copy(_peers); }
    auto Reasons() { return Copy(_reasons); }
    auto Messages() { return Copy(_messages); }

    // Polls a host without threads meanwhile.
    bool Until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Host.Poll();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    PeerPtr ConnectTo(Endpoint& server) {
        const PeerPtr peer = Host.Connect("127.0.0.1", server.Host.Port());
        EXPECT_TRUE(Until([&] { return peer->IsConnected() && !server.Peers().empty(); }));
        return peer;
    }

private:
    void Keep(auto& list, auto value) {
        std::lock_guard lock(_mutex);
        list.push_back(std::move(value));
    }
    template <class List>
    List Copy(const List& list) {
        std::lock_guard lock(_mutex);
        return list;
    }

    std::mutex _mutex;
    std::vector<PeerPtr> _peers;
    std::vector<DisconnectReason> _reasons;
    std::vector<std::string> _messages;

public:
    NetHost Host;
};

struct Server : Endpoint {
    explicit Server(NetSettings settings = {.ConnectionKey = "key", .Threads = 2}) : Endpoint(settings, true) {
        EXPECT_TRUE(Host.Listen("127.0.0.1", 0));
    }
};

const NetSettings Polled{.ConnectionKey = "key"};

TEST(NetHost, CarriesMessagesOfAnySizeWholeAndInOrder) {
    Server server;
    Endpoint client(Polled);
    const PeerPtr peer = client.ConnectTo(server);
    const std::vector<std::string> sent = {"a", std::string(1'000'000, 'b'), "c", std::string(1400, 'd')};
    for (const std::string& message : sent) peer->Send(ShareBytes(message));

    ASSERT_TRUE(client.Until([&] { return client.Messages().size() == sent.size() && peer->Backlog() == 0; }));
    EXPECT_TRUE(client.Messages() == sent);
    EXPECT_EQ(server.Peers()[0]->Address(), "127.0.0.1");
}

// A sender finds the host's thread asleep or at work, and so sends by himself or through its mailbox.
TEST(NetHost, KeepsEachSendersOrderWhenManyThreadsSendAtOnce) {
    constexpr int Senders = 4, Each = 500;
    Server server({.ConnectionKey = "key", .Threads = 1, .GatherTime = 1ms});
    Endpoint client({.ConnectionKey = "key", .Threads = 1});
    const PeerPtr peer = client.ConnectTo(server);
    std::vector<std::jthread> senders;
    for (char name = 0; name < Senders; ++name) {
        senders.emplace_back([peer, name] {
            for (int n = 0; n < Each; ++n, std::this_thread::yield()) peer->Send(ShareBytes(name + std::to_string(n)));
        });
    }
    ASSERT_TRUE(client.Until([&] { return client.Messages().size() == Senders * Each; }));
    int next[Senders] = {};
    for (const std::string& echo : client.Messages()) ASSERT_EQ(std::stoi(echo.substr(1)), next[int{echo[0]}]++);
}

// A turn that serves many sockets sends what it has made on the way once `SendWithin` has passed, so that its first
// answers do not wait for its last; without it they all leave at the turn's end.
TEST(NetHost, ALongTurnSendsItsFirstAnswersOnTheWay) {
    constexpr int Clients = 12;
    constexpr auto Work = 10ms;
    const auto until = [](const std::function<bool()>& condition, std::chrono::milliseconds limit = 60s) {
        for (const auto deadline = std::chrono::steady_clock::now() + limit; !condition();) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    };
    for (const auto within : {0us, 1000us}) {
        SCOPED_TRACE(within.count());
        std::atomic<bool> holding = false, sent = false, answerSeen = false;
        std::atomic<int> served = 0;
        // Whether a client had its answer before the turn's last message was served: that message waits for it a
        // while.
        std::atomic<bool> answeredBeforeTheLast = false;
        // Several sockets on the port, so that the clients' messages come to the thread through several.
        NetHost server({.ConnectionKey = "key", .Threads = 1, .MaxPeers = 2048, .SendWithin = within},
                       {.OnMessage = [&](const PeerPtr& peer, std::string_view message, uint8_t) {
                           const bool hold = message == "hold";
                           if (hold) {
                               // The first message holds the thread until the others wait, so that one turn finds
                               // them.
                               holding = true;
                               EXPECT_TRUE(until([&] { return sent.load(); }));
                           } else if (within > 0us && served == Clients - 2) {
                               answeredBeforeTheLast = until([&] { return answerSeen.load(); }, 10s);
                           }
                           std::this_thread::sleep_for(Work);
                           peer->Send(ShareBytes(std::string(message)));
                           if (!hold) ++served;
                       }});
        ASSERT_TRUE(server.Listen("127.0.0.1", 0));
        std::vector<std::unique_ptr<Endpoint>> clients;
        std::vector<PeerPtr> peers;
        for (int n = 0; n < Clients; ++n) {
            clients.push_back(std::make_unique<Endpoint>(Polled));
            peers.push_back(clients.back()->Host.Connect("127.0.0.1", server.Port()));
            ASSERT_TRUE(clients.back()->Until([&] { return peers.back()->IsConnected(); }));
        }
        peers[0]->Send(ShareBytes("hold"));
        clients[0]->Host.Poll();
        ASSERT_TRUE(until([&] { return holding.load(); }));
        for (int n = 1; n < Clients; ++n) {
            peers[n]->Send(ShareBytes(std::to_string(n)));
            clients[n]->Host.Poll();
        }
        sent = true;
        // How many of the others had been served when the first answer came: a slow look only sees it later.
        std::optional<int> servedAtFirstAnswer;
        ASSERT_TRUE(until([&] {
            int answered = 0;
            for (int n = 1; n < Clients; ++n) {
                const int before = served;
                clients[n]->Host.Poll();
                if (clients[n]->Messages().empty()) continue;
                if (!servedAtFirstAnswer) servedAtFirstAnswer = before;
                answerSeen = true;
                ++answered;
            }
            return answered == Clients - 1;
        }));
        if (within == 0us) {
            EXPECT_EQ(servedAtFirstAnswer, Clients - 1) << "an answer left before the turn's last message was served";
        } else {
            EXPECT_TRUE(answeredBeforeTheLast) << "the first answers waited for the last";
        }
    }
}

// On the loopback address nothing is lost, so what one side counts as sent the other counts as received.
TEST(NetHost, CountsEachDatagramOnBothSides) {
    Server server;
    Endpoint client(Polled);
    const PeerPtr peer = client.ConnectTo(server);
    for (int n = 0; n < 10; ++n) peer->Send(ShareBytes(std::to_string(n)));
    ASSERT_TRUE(client.Until([&] { return client.Messages().size() == 10 && peer->Backlog() == 0; }));
    EXPECT_TRUE(client.Until([&] {
        const DatagramCounts ours = client.Host.Datagrams(), theirs = server.Host.Datagrams();
        return ours.Sent == theirs.Received && ours.Received == theirs.Sent;
    }));
    // The handshake, the messages and their answers, which ENet may bundle, and the acknowledgements.
    EXPECT_GE(client.Host.Datagrams().Sent, 3u);
    EXPECT_GE(client.Host.Datagrams().Received, 3u);
}

// A server that answers at once sends its acknowledgement of the message in the answer's datagram, one a message.
TEST(NetHost, AnAnswerCarriesTheAcknowledgementOfWhatItAnswers) {
    Server server({.ConnectionKey = "key", .Threads = 1, .PingInterval = 60s});
    Endpoint client(Polled);
    const PeerPtr peer = client.ConnectTo(server);
    ASSERT_TRUE(client.Until([&] { return peer->Backlog() == 0; }));
    const std::uint64_t before = server.Host.Datagrams().Sent;
    for (std::size_t n = 1; n <= 10; ++n) {
        peer->Send(ShareBytes(std::to_string(n)));
        ASSERT_TRUE(client.Until([&] { return client.Messages().size() == n && peer->Backlog() == 0; }));
    }
    // Apart they would be 20. On a loaded machine a resend or the acknowledgement of a ping may come between them.
    EXPECT_GE(server.Host.Datagrams().Sent - before, 10u);
    EXPECT_LE(server.Host.Datagrams().Sent - before, 12u);
    EXPECT_TRUE(client.Until([&] { return client.Host.Datagrams().Received == server.Host.Datagrams().Sent; }));
}

// A client that holds its acknowledgements back answers a burst of messages with one datagram: alone once the hold is
// over, or in the message that he sends meanwhile.
TEST(NetHost, AClientAcknowledgesABurstInOneDatagram) {
    Endpoint server({.ConnectionKey = "key", .Threads = 1, .PingInterval = 60s});
    ASSERT_TRUE(server.Host.Listen("127.0.0.1", 0));
    Endpoint client({.ConnectionKey = "key", .Threads = 1, .PingInterval = 60s, .AcknowledgementHold = 300ms});
    const PeerPtr peer = client.ConnectTo(server);
    const PeerPtr toClient = server.Peers().front();
    const auto settled = [&] {
        return peer->Backlog() == 0 && toClient->Backlog() == 0 &&
               client.Host.Datagrams().Sent == server.Host.Datagrams().Received;
    };
    for (const bool answers : {false, true}) {
        SCOPED_TRACE(answers ? "with an answer" : "alone");
        ASSERT_TRUE(client.Until(settled));
        const std::uint64_t before = client.Host.Datagrams().Sent;
        const std::size_t seen = client.Messages().size();
        for (int n = 0; n < 5; ++n) toClient->Send(ShareBytes("news " + std::to_string(n)));
        ASSERT_TRUE(client.Until([&] { return client.Messages().size() == seen + 5; }));
        // Sequenced, so that a loaded machine's late acknowledgement of it cannot make the client send it again.
        if (answers) peer->Send(ShareBytes("answer"), Delivery::Sequenced);
        ASSERT_TRUE(client.Until(settled));
        EXPECT_EQ(client.Host.Datagrams().Sent - before, 1u);
    }
    EXPECT_EQ(server.Messages(), std::vector<std::string>{"answer"});
}

// A polled host whose owner stops turning it (a frame that loads a level) finds its messages' acknowledgements
// waiting when it comes back: their round trips are his absence, and the link's round trip stays what it was.
TEST(NetHost, AnOwnersLongPauseIsNotTakenForTheLinksRoundTrip) {
    Server server;
    Endpoint client(Polled);
    const PeerPtr peer = client.ConnectTo(server);
    for (std::size_t n = 1; n <= 5; ++n) {
        peer->Send(ShareBytes(std::to_string(n)));
        ASSERT_TRUE(client.Until([&] { return client.Messages().size() == n && peer->Backlog() == 0; }));
    }
    ASSERT_TRUE(client.Until([&] { return peer->RoundTripMs() > 0 && peer->RoundTripMs() < 100; }));
    for (int n = 0; n < 10; ++n) {
        peer->Send(ShareBytes("during"));
        client.Host.Flush();
    }
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(client.Until([&] { return client.Messages().size() == 15 && peer->Backlog() == 0; }));
    const auto settled = std::chrono::steady_clock::now() + 300ms;
    client.Until([&] { return std::chrono::steady_clock::now() > settled; });
    EXPECT_LT(peer->RoundTripMs(), 200);
}

// A client that sends nothing while the server streams to him, as a player who stands still is sent the others'
// moves, still learns how long his line takes, and follows it as it slows.
TEST(NetHost, AClientThatOnlyListensFollowsItsLinesRoundTrip) {
    Server server({.ConnectionKey = "key", .Threads = 1, .Channels = 2});
    UdpRelay line(server.Host.Port());
    Endpoint client({.ConnectionKey = "key", .Channels = 2, .RoundTripEvery = 200ms});
    const PeerPtr peer = client.Host.Connect("127.0.0.1", line.Port());
    ASSERT_TRUE(client.Until([&] { return peer->IsConnected() && !server.Peers().empty(); }));
    const PeerPtr toClient = server.Peers().front();
    auto nextMove = std::chrono::steady_clock::now();
    const auto streaming = [&](int above) {
        return [&, above] {
            if (std::chrono::steady_clock::now() >= nextMove) {
                toClient->Send(ShareBytes("move"), Delivery::Sequenced, 1);
                nextMove += 20ms;
            }
            return peer->RoundTripMs() > above;
        };
    };
    ASSERT_TRUE(client.Until(streaming(0)));
    EXPECT_LT(peer->RoundTripMs(), 200);
    line.Slow(600ms);
    EXPECT_TRUE(client.Until(streaming(500))) << "the round trip stayed at " << peer->RoundTripMs() << " ms";
    EXPECT_GE(client.Messages().size(), 10u);
}

TEST(NetHost, CarriesSequencedMessagesOnASecondChannel) {
    Server server({.ConnectionKey = "key", .Threads = 1, .Channels = 2});
    Endpoint client({.ConnectionKey = "key", .Channels = 2});
    client.ConnectTo(server)->Send(ShareBytes("voice"), Delivery::Sequenced, 1);
    EXPECT_TRUE(client.Until([&] { return client.Messages() == std::vector<std::string>{"voice"}; }));
}

TEST(NetHost, RejectsAWrongKeyAndPeersBeyondTheLimit) {
    Server server({.ConnectionKey = "key", .Threads = 1, .MaxPeers = 1});
    const auto expectRejected = [&](const char* key) {
        Endpoint stranger({.ConnectionKey = key});
        const PeerPtr peer = stranger.Host.Connect("127.0.0.1", server.Host.Port());
        ASSERT_TRUE(stranger.Until([&] {
            peer->Send(ShareBytes("let me in"));
            return !stranger.Reasons().empty();
        }));
        EXPECT_EQ(stranger.Reasons()[0], DisconnectReason::ConnectionRejected);
    };
    expectRejected("Key");
    Endpoint client({.ConnectionKey = "key", .Threads = 1});
    client.ConnectTo(server);
    expectRejected("key");

    EXPECT_EQ(server.Peers().size(), 1);
    EXPECT_TRUE(server.Messages().empty());
    EXPECT_TRUE(server.Reasons().empty());
}

TEST(NetHost, ALastMessageArrivesBeforeTheDisconnect) {
    Server server;
    Endpoint client(Polled);
    client.ConnectTo(server);
    const PeerPtr first = server.Peers()[0];
    first->Send(ShareBytes(std::string(200'000, 'x')));
    first->Disconnect();
    EXPECT_FALSE(first->IsConnected());

    ASSERT_TRUE(client.Until([&] { return !client.Reasons().empty(); }));
    EXPECT_EQ(client.Messages().size(), 1);
    EXPECT_EQ(client.Reasons(), std::vector{DisconnectReason::RemoteConnectionClose});
    EXPECT_EQ(server.Reasons(), std::vector{DisconnectReason::DisconnectPeerCalled});
}

TEST(NetHost, AnEndedPeerNeverReachesTheNextUserOfItsSlot) {
    Server server({.ConnectionKey = "key", .Threads = 1});
    Endpoint client(Polled);
    client.ConnectTo(server)->Disconnect();
    ASSERT_TRUE(client.Until([&] { return !server.Reasons().empty(); }));
    const PeerPtr second = client.ConnectTo(server);

    server.Peers()[0]->Send(ShareBytes("stale"));
    server.Peers()[0]->Abort();
    second->Send(ShareBytes("fresh"));
    EXPECT_TRUE(client.Until([&] { return client.Messages() == std::vector<std::string>{"fresh"}; }));
}

TEST(NetHost, DropsASilentPeerAndFreesItsBacklog) {
    Server server({.ConnectionKey = "key", .Threads = 1, .DisconnectTimeout = 1s});
    Endpoint client(Polled);
    client.ConnectTo(server);
    const PeerPtr silent = server.Peers()[0];
    for (int i = 0; i < 100; ++i) silent->Send(ShareBytes("unread"));

    ASSERT_TRUE(server.Until([&] { return !server.Reasons().empty() && silent->Backlog() == 0; }));
    EXPECT_EQ(server.Reasons(), std::vector{DisconnectReason::Timeout});
}

TEST(NetHost, ReportsAnAttemptThatNobodyAnswers) {
    Server deaf(Polled);
    Endpoint client({.ConnectionKey = "key", .ConnectTimeout = 50ms});
    client.Host.Connect("127.0.0.1", deaf.Host.Port());
    EXPECT_TRUE(client.Until([&] { return client.Reasons() == std::vector{DisconnectReason::ConnectionFailed}; }));
}

TEST(NetHost, APortOfAnotherHostCountsAsTaken) {
    Server server({.Threads = 2, .MaxPeers = 1000});
    NetHost second({.MaxPeers = 1000}, {});
    EXPECT_FALSE(second.Listen("127.0.0.1", server.Host.Port()));
    EXPECT_THROW(second.Listen("no address", 0), std::runtime_error);
    EXPECT_TRUE(IsLocalAddress("127.0.0.1"));
    EXPECT_FALSE(IsLocalAddress("no address"));
}

// A handler that takes a millisecond a message keeps one thread busy, so its sockets spread over the others while every
// peer's messages keep their order, whether they are answers from the handler or come from a thread of the
// application's; once the traffic stops they all come back to the first thread. Every socket that passes is in the log.
TEST(NetHost, SocketsFollowTheLoadToOtherThreadsAndBack) {
    constexpr int Clients = 24;
    const LogCapture log;
    std::atomic<bool> burning = true;
    std::mutex mutex;
    std::vector<PeerPtr> peers;
    NetHost server({.ConnectionKey = "key", .Threads = 4, .MaxPeers = 4096, .Sharing = {.Window = 20ms}},
                   {.OnConnected =
                        [&](const PeerPtr& peer) {
                            std::lock_guard lock(mutex);
                            peers.push_back(peer);
                        },
                    .OnMessage =
                        [&](const PeerPtr& peer, std::string_view message, uint8_t) {
                            for (const auto until = std::chrono::steady_clock::now() + 1ms;
                                 burning && std::chrono::steady_clock::now() < until;) {
                            }
                            peer->Send(ShareBytes("e" + std::string(message)));
                        }});
    ASSERT_TRUE(server.Listen("127.0.0.1", 0));

    // Each client answers every echo with the next number while `playing`, and checks both sequences.
    struct Sequences {
        int Echoes = 0, Ticks = 0;
    };
    std::atomic<bool> playing = true;
    std::atomic<int> faults = 0;
    std::map<std::uint64_t, Sequences> seen;
    NetHost clients({.ConnectionKey = "key", .Threads = 2},
                    {.OnMessage = [&](const PeerPtr& peer, std::string_view message, uint8_t) {
                        const int number = std::stoi(std::string(message.substr(1)));
                        std::unique_lock lock(mutex);
                        Sequences& sequences = seen[peer->Id()];
                        int& expected = message[0] == 'e' ? sequences.Echoes : sequences.Ticks;
                        if (number != expected++) ++faults;
                        lock.unlock();
                        if (message[0] == 'e' && playing) peer->Send(ShareBytes(std::to_string(number + 1)));
                    }});
    std::vector<PeerPtr> links;
    for (int i = 0; i < Clients; ++i) links.push_back(clients.Connect("127.0.0.1", server.Port()));
    const auto until = [](const std::function<bool()>& condition) {
        for (const auto deadline = std::chrono::steady_clock::now() + 60s; !condition();) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    };
    ASSERT_TRUE(until([&] { return server.ConnectedPeersCount() == Clients; }));
    const std::vector<std::size_t> onTheFirst{16, 0, 0, 0};
    EXPECT_EQ(server.SocketsPerThread(), onTheFirst);

    std::atomic<bool> ticking = true;
    std::jthread ticker([&] {
        for (int tick = 0; ticking; ++tick, std::this_thread::sleep_for(2ms)) {
            std::lock_guard lock(mutex);
            for (const PeerPtr& peer : peers) peer->Send(ShareBytes("t" + std::to_string(tick)));
        }
    });
    for (const PeerPtr& link : links) link->Send(ShareBytes("0"));
    const auto started = std::chrono::steady_clock::now();
    std::size_t mostThreads = 0;
    ASSERT_TRUE(until([&] {
        if (std::chrono::steady_clock::now() - started < 500ms) return false;
        const std::vector<std::size_t> sockets = server.SocketsPerThread();
        mostThreads = std::max<std::size_t>(mostThreads, std::ranges::count_if(sockets, [](auto n) { return n > 0; }));
        return mostThreads >= 3 && server.HandOvers() >= 4;
    }));

    burning = false;
    playing = false;
    EXPECT_TRUE(until([&] { return server.SocketsPerThread() == onTheFirst; }));
    ticking = false;
    ticker.join();
    EXPECT_EQ(faults, 0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen.size(), Clients);
    for (const auto& [id, sequences] : seen) EXPECT_GT(sequences.Echoes, 0) << id;

    const std::regex handOver(R"(\[Net\] thread \d+ at \d+% (hands|gives back) (\d+) of its \d+ sockets)");
    std::uint64_t logged = 0;
    std::set<std::string> kinds;
    for (const LogEntry& entry : log.Entries()) {
        std::smatch match;
        if (!std::regex_search(entry.Message, match, handOver)) continue;
        kinds.insert(match[1]);
        logged += std::stoull(match[2]);
    }
    EXPECT_EQ(logged, server.HandOvers()) << log.All();
    EXPECT_EQ(kinds, (std::set<std::string>{"gives back", "hands"}));
}

TEST(NetHost, FiveThousandPeersShareOnePort) {
    constexpr size_t Count = 5000;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < Count + 200) GTEST_SKIP() << "too few file descriptors";

    Server server({.ConnectionKey = "key", .Threads = 2, .MaxPeers = Count, .DisconnectTimeout = 60s});
    Endpoint clients({.ConnectionKey = "key", .Threads = 2, .DisconnectTimeout = 60s, .ConnectTimeout = 60s});
    for (size_t i = 0; i < Count; ++i) clients.Host.Connect("127.0.0.1", server.Host.Port());
    ASSERT_TRUE(clients.Until([&] { return clients.Peers().size() == Count; }));
    for (const PeerPtr& peer : clients.Peers()) peer->Send(ShareBytes("hello"));

    EXPECT_TRUE(clients.Until([&] { return clients.Messages().size() == Count; }));
    EXPECT_EQ(server.Host.ConnectedPeersCount(), Count);
}

}  // namespace
}  // namespace pelmix
