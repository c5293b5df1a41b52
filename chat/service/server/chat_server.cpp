/*
 * Builds the server's parts, joins them and takes them down in a fixed order. The transport's
 * events are posted to one main thread, where the network layer, the core and the store do their
 * work, while database writes and media have threads of their own. The start fills the store
 * before it listens. The stop closes the port, ends the bot and the media threads, saves, and only
 * then ends the writer and main threads.
 */
#include "chat/service/server/chat_server.h"

#include <future>

#include "chat/service/server/chat_database.h"
#include "chat/service/server/chat_server_core.h"
#include "chat/service/server/stall_watch.h"
#include "chat/service/wire/packet_serializer.h"
#include "platform/async/thread_pool.h"
#include "platform/log/log_helper.h"
#include "platform/net/host.h"

namespace pelmix::chat {
namespace {

constexpr int MediaThreads = 4;
constexpr int NetworkThreads = 2;

NetSettings TransportOf(const ChatServerSettings& settings) {
    return {.ConnectionKey = settings.ConnectionKey,
            .Threads = NetworkThreads,
            .MaxPeers = settings.MaxPeers,
            .MaxMessageBytes = PacketSerializer::CountBytes + PacketSerializer::MaxPacketBytes};
}

// Hands the transport's news from its threads to the main executor.
NetEvents ForwardTo(ChatNetworkServer& net, Executor& main) {
    // The handlers keep references to `net` and `main`, so both must outlive the host that calls
    // them.
    return {
        .OnConnected = [&](const PeerPtr& peer) { main.Post([&net, peer] { net.OnConnected(peer); }); },
        .OnDisconnected = [&](const PeerPtr& peer,
                              DisconnectReason) { main.Post([&net, peer] { net.OnDisconnected(peer); }); },
        .OnMessage =
            [&](const PeerPtr& peer, std::string_view message, std::uint8_t) {
                // The message is only a view and the posted work runs later, so it takes its own
                // copy.
                main.Post([&net, peer, frame = std::string(message)] { net.OnReceived(peer, frame); });
            },
    };
}

// Waits for the work, and throws what it throws.
void RunAndWait(Executor& executor, std::function<void()> work) {
    // The future is taken before the task is moved away. Calling this from the only thread of
    // `executor` would wait forever, as the work could never start.
    std::packaged_task<void()> task(std::move(work));
    std::future<void> finished = task.get_future();
    executor.Post(std::move(task));
    finished.get();
}

}  // namespace

// Members are built in the order of their declaration and destroyed in reverse. The thread pools
// come first and `Host` last, so that no connection can reach a part that is not yet built.
struct ChatServer::Running {
    Running(const ChatServerSettings& settings, Clock& clock, Random random)
        : Chance(random),
          Main(clock, MainThread),
          Db(ConnectionSettings::Parse(settings.ConnectionString, ChatDatabaseName), clock, Main, Writer),
          Blobs(settings.DataFolder, &Db, Main, MediaPool),
          Core(Net, Db, Blobs, clock, Main, Chance, TicketSigner(clock, settings.TicketSecret), settings.Limits,
               settings.LobbyChannelNames),
          StallReport(Main.Stalled.Subscribe([this](Duration taken) { Core.ReportStall(taken); })),
          Host(TransportOf(settings), ForwardTo(Net, Main)) {}

    // The threads end before anything that they use.
    ~Running() {
        // After `ChatServer::Stop` this is a second run, which finds the bot already gone. When
        // the server's constructor throws, it is the only one.
        StopTakingWork();
        Writer.Stop();
        MainThread.Stop();
    }

    void StopTakingWork() {
        Host.Stop();
        // The bot was made on the main thread and uses objects that belong to it, so it ends there
        // too.
        RunAndWait(MainThread, [this] { Bot.reset(); });
        MediaPool.Stop();
    }

    ThreadPool MainThread{1, "chat"};
    ThreadPool Writer{1, "chat-writer"};
    ThreadPool MediaPool{MediaThreads, "chat-media"};
    Random Chance;
    StallWatch Main;
    ChatDatabase Db;
    MediaBlobStore Blobs;
    ChatNetworkServer Net;
    ChatServerCore Core;
    std::optional<ChatTestBot> Bot;
    Subscription StallReport;
    NetHost Host;
};

ChatServer::ChatServer(const ChatServerSettings& settings, Clock& clock, Random random)
    : _running(std::make_unique<Running>(settings, clock, random)) {
    Running& server = *_running;
    // What the work throws comes out here through the future, so after a failed load the port is
    // never opened.
    RunAndWait(server.MainThread, [&] {
        server.Db.Open();
        server.Blobs.WarmUp();
        if (settings.Bot)
            server.Bot.emplace(*settings.Bot, server.Net, server.Db, server.Core, clock, server.Main,
                               server.Chance.Fork());
    });
    if (!server.Host.Listen(settings.Bind, settings.Port))
        throw Error(fmt::format("[ChatServer] Failed to start on port {}", settings.Port));
    Log::Info("[ChatServer] Listening on port {}", Port());
}

ChatServer::~ChatServer() {
    Stop();
}

std::uint16_t ChatServer::Port() const {
    return _running->Host.Port();
}

bool ChatServer::Stop() {
    if (!_running) return true;
    _running->StopTakingWork();
    std::promise<bool> outcome;
    _running->MainThread.Post([&] { _running->Db.Shutdown([&](bool saved) { outcome.set_value(saved); }); });
    // Both threads must still run while the store saves, so `_running` may go only after this
    // wait.
    const bool saved = outcome.get_future().get();
    _running.reset();
    return saved;
}

}  // namespace pelmix::chat
