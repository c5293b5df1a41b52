// The app server: ties the transport, the pools, the login, the store and the rooms together, and starts and stops
// them.
#pragma once

#include "platform/async/random.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"
#include "server/hub/message_dispatcher.h"
#include "server/hub/store_rooms_bridge.h"
#include "server/pools/main_thread_dispatcher.h"
#include "server/pools/sticky_receive_pool.h"
#include "server/pools/sticky_send_pool.h"
#include "server/rooms/game_catalog.h"
#include "server/rooms/session_master.h"
#include "server/store/chat_admin_commands.h"
#include "server/store/postgres_manager.h"

namespace pelmix {

// One thread, its main thread, calls Start(), Run() and Stop() in that order.
class ServerCode final : public Hub {
public:
    ServerCode(ServerSettings settings, GameCatalog games, Clock& clock, Random random);
    ~ServerCode() override;

    // A feature adds its records and handlers to these before Start().
    RecordRegistry& Records() { return _records; }
    FeatureMessageHooks& Hooks() { return _hooks; }

    // Listens, then loads the store, while the first logins wait. Throws when either fails.
    void Start();
    // Does the main thread's work until RequestStop(), which any thread may call.
    void Run() { _main.Run(); }
    void RequestStop() { _main.Quit(); }
    // Ends every game and connection and saves the store. False when something could not be stored.
    bool Stop();

    Clock& GetClock() const { return _clock; }
    uint16_t Port() const { return _transport.Port(); }
    KilnMainThreadDispatcher& MainThread() { return _main; }
    PostgresManager& Db() { return _db; }
    SessionMaster& Rooms() { return _rooms; }
    const StickyReceivePool& ReceivePool() const { return _receivePool; }
    const StickySendPool& SendPool() const { return _sendPool; }
    const ThreadPool& RobotThinking() const { return _thinking; }

    void DisconnectSoon(const PeerPtr& peer) override;
    void ClearPendingCodes() override { _login.ClearPendingCodes(); }
    std::string ThroughputReport() const override { return _monitor.GetStatsAsString(); }

private:
    void Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) override;
    void DeliverRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                          std::span<const ConnectionPtr> receivers, RoomStateCache* cache) override;
    void TryDirectSend(const AnyRecord& msg, const PeerPtr& peer) override;
    void UserCleaner(const std::string& userId) override { _rooms.UserCleaner(userId); }

    LiteNetServer::Events TransportEvents();
    void OnDataClient(const AnyRecord& msg, const PeerPtr& peer);
    bool TryMoveHere(const AnyRecord& msg, const PeerPtr& peer);
    void IssueTicket(const Net_TicketRequest& request, const conection& sender);
    void LogStatistics();
    void SystemLiveAction();

    const ServerSettings _settings;
    const GameCatalog _games;
    Clock& _clock;
    Random _random;
    RecordRegistry _records;
    FeatureMessageHooks _hooks;
    const EnvelopeReader _reader;
    ServerThroughputMonitor _monitor;

    KilnMainThreadDispatcher _main;
    Scope _delayed;
    Timer _statsTimer;
    Timer _liveCheckTimer;
    ThreadPool _pool;
    // Robots think here, so that no room's queue waits for them.
    ThreadPool _thinking;
    StickySendPool _sendPool;

    StoreRoomsBridge _bridge;
    PostgresManager _db;
    SessionMaster _rooms;
    ChatAdminCommands _adminCommands;
    LoginService _login;
    MessageDispatcher _dispatcher;

    StickyReceivePool _receivePool;
    LiteNetServer _transport;
    bool _stopped = false;
};

}  // namespace pelmix
