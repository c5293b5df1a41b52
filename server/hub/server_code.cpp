/*
 * Builds the parts of the app server, wires them together, and starts and stops them in a fixed
 * order. Payloads from the transport go to the receive pool, which hands records to TryMoveHere()
 * or OnDataClient(), and these pass them to the dispatcher. Answers return through the Hub's
 * delivery overrides, which serialize a record and give the frame to the send pool. The timers run
 * on the main thread, while the store, the login and the rooms share one task pool.
 */
#include "server/hub/server_code.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "protocol/registry.h"
#include "protocol/ticket/ticket.h"

namespace pelmix {
namespace {

constexpr Duration LiveCheckPeriod = 60s;
constexpr Duration ClosingNoticeTime = 2s;

constexpr char ErrorLogFile[] = "error_log.txt";
constexpr char LiveCheckFile[] = "SystemLive.txt";
constexpr int RobotThinkingThreads = 2;

// The store's settings with the games that a newcomer is shown as his favourites and those that a user's record holds
// until he changes them, in their places.
StoreSettings WithFavourites(StoreSettings store, const GameCatalog& games) {
    // The keys come in the order of their places, not of the catalog: a game with NewcomerPlace 1
    // precedes one with 2 even when it was added later.
    store.NewcomerFavourites = games.KeysInPlaces(&GameDescriptor::NewcomerPlace);
    store.StoredFavourites = games.KeysInPlaces(&GameDescriptor::StoredFavouritePlace);
    return store;
}

}  // namespace

// Members are made in the order of their declaration in the class. The base comes before them, so
// it reads settings.Accounts before the settings are moved away. Whatever refers to a later member
// must not use it yet: the send pool's lambda asks _transport only when it is called. The
// transport is made last, so that its events find the receive pool in place.
ServerCode::ServerCode(ServerSettings settings, GameCatalog games, Clock& clock, Random random)
    : Hub(settings.Accounts),
      _settings(std::move(settings)),
      _games(std::move(games)),
      _clock(clock),
      _random(random),
      _reader(_records, _settings.MaxInflatedBytes),
      _delayed(clock, _main),
      _statsTimer(clock, _main),
      _liveCheckTimer(clock, _main),
      _pool(_settings.Transport.Threads + 1, "tasks"),
      _thinking(RobotThinkingThreads, "robots"),
      _sendPool(_monitor, [this] { return _transport.WaitingPerThread(); }),
      _bridge(_db, _rooms),
      _db(WithFavourites(_settings.Store, _games), *this, _bridge, clock, _pool, _random),
      _rooms({.Time = clock, .Threads = _pool, .SC = *this, .Store = _bridge, .Games = _games, .Thinking = &_thinking},
             _settings.Rooms, _random.Fork()),
      _adminCommands(*this, _db, _bridge),
      _login(_settings.Login, *this, _db, clock, _pool),
      _dispatcher(_settings.Dispatch, {*this, _login, _db, _rooms, _adminCommands, _hooks, _pool}),
      _receivePool(std::bind_front(&ServerCode::OnDataClient, this), _reader, _settings.Transport.Threads,
                   std::bind_front(&ServerCode::TryMoveHere, this)),
      _transport(_settings.Transport, TransportEvents()) {
    RegisterProtocolRecords(_records);
    _games.RegisterRecords(_records);
    _hooks.RegisterServer<Net_TicketRequest>(
        [this](const auto& request, const conection& sender, const PeerPtr&) { IssueTicket(request, sender); });
    _sendPool.OnPeerOverflow = [](const conection& connection) {
        Log::Error("[ServerCode] Peer {} kicked due to backlog overflow", connection.userid);
    };
}

ServerCode::~ServerCode() {
    // Does nothing after an explicit Stop(). A failed save is not reported from here, so a caller
    // who needs to know calls Stop() himself.
    Stop();
}

LiteNetServer::Events ServerCode::TransportEvents() {
    LiteNetServer::Events events;
    events.OnDataReceived = [this](const PeerPtr& peer, std::string payload) {
        _receivePool.Enqueue(peer, std::move(payload));
    };
    // Behind the peer's last records, so that none of them can seat a user who has been cleaned up.
    events.OnClientDisconnected = [this](const PeerPtr& peer, DisconnectReason) {
        _receivePool.EnqueueAction(*peer, [this, peer] { AfterDisConnection(peer, DisconnectKind::PeerGone); });
    };
    return events;
}

void ServerCode::Start() {
    // Appending nothing makes the file when it is missing and keeps what an existing one holds.
    AppendToFile(_settings.DataFolder / ErrorLogFile, "");
    // Both pools run before the port opens, so that the first payloads find their workers.
    _receivePool.Start();
    _sendPool.Start(_settings.Transport.Threads);
    const bool listens = _settings.Bind == LiteNetServer::AnyAddress
                             ? _transport.StartServer(_settings.ServerPort)
                             : _transport.StartServer(_settings.Bind, _settings.SecondBind, _settings.ServerPort);
    if (!listens) throw Error(fmt::format("cannot listen on {}:{}", _settings.Bind, _settings.ServerPort));

    _db.Start();
    _login.Open();
    _statsTimer.Repeat(ServerThroughputMonitor::SamplePeriod, [this] { LogStatistics(); });
    _liveCheckTimer.Repeat(LiveCheckPeriod, [this] { _pool.Post([this] { SystemLiveAction(); }); });
}

// From the outside in: once nothing can change the store any more, it is saved.
bool ServerCode::Stop() {
    // Only the first call does the work and tells whether the store was saved; a later one returns
    // true at once.
    if (std::exchange(_stopped, true)) return true;
    _statsTimer.Stop();
    _liveCheckTimer.Stop();
    // With no more records coming in, the rooms can be shut down and the tasks left in the pool
    // waited for. The send pool and the transport stop after that, since those tasks may still
    // send.
    _receivePool.Stop();
    _login.Close();
    _rooms.ShutDown();
    _pool.WaitUntilIdle();
    _sendPool.Stop();
    _transport.StopAll();
    const bool saved = _db.Stop();
    _pool.Stop();
    _thinking.Stop();

    _main.ClearQueue();
    _delayed.Cancel();
    _main.RunFrame();
    return saved;
}

void ServerCode::OnDataClient(const AnyRecord& msg, const PeerPtr& peer) {
    _monitor.IncrementReceived();
    _dispatcher.OnDataClient(msg, peer);
}

// A move is queued on its room or played there at once, and so needs no worker of its own.
bool ServerCode::TryMoveHere(const AnyRecord& msg, const PeerPtr& peer) {
    std::optional<AddressedMove> move = _games.AddressMove(msg);
    if (!move) return false;
    // Counted only once the record is known to be a move: one that is turned down here is left to
    // OnDataClient(), which counts for itself.
    _monitor.IncrementReceived();
    _dispatcher.OnMove(std::move(*move), peer);
    return true;
}

void ServerCode::Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) {
    const SharedBytes frame = _sendPool.SerializeAndCompress(msg);
    for (const ConnectionPtr& receiver : receivers) _sendPool.SendBytes(*receiver, frame);
}

void ServerCode::DeliverRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                                  std::span<const ConnectionPtr> receivers, RoomStateCache* cache) {
    const SharedBytes frame = _sendPool.SerializeRoomState(type, room, gameData, cache);
    for (const ConnectionPtr& receiver : receivers) _sendPool.SendBytes(*receiver, frame);
}

void ServerCode::TryDirectSend(const AnyRecord& msg, const PeerPtr& peer) {
    _sendPool.SendDirect(*peer, _sendPool.SerializeAndCompress(msg));
}

void ServerCode::DisconnectSoon(const PeerPtr& peer) {
    // Goes through the main thread, where _delayed is used. The wait gives a last notice time to
    // reach the peer before its connection closes.
    _main.Post([this, peer] { _delayed.After(ClosingNoticeTime, [peer] { peer->Disconnect(); }); });
}

void ServerCode::IssueTicket(const Net_TicketRequest& request, const conection& sender) {
    const std::optional<Model_Clan> clan = _db.GetMyClan(sender.userid);
    // The first admin is the owner. With ali and sara in AdminList, in that order, ali's ticket
    // bears the clan's ID and sara's an empty one, as does that of a user without a clan.
    const bool ownsClan = clan && !clan->AdminList.empty() && clan->AdminList.front() == sender.userid;
    const TicketHolder holder{
        .UserId = sender.userid, .OwnedClanId = ownsClan ? clan->ID.Str() : "", .Account = sender.Account()};
    SendDatatoClient(Net_Ticket{.RequestId = request.RequestId,
                                .Ticket = TicketSigner(_clock, _settings.TicketSecret).Sign(holder),
                                .ValidSeconds = TicketLifetime / 1s},
                     sender.nc);
}

void ServerCode::LogStatistics() {
    // Added before EndPeriod(), so that the frames count in the period that is closing.
    _monitor.IncrementFrames(_main.TakeFrameCount());
    _monitor.EndPeriod();
    Log::Info("{}", _receivePool.GetStats());
    Log::Info("{}", _sendPool.GetStats());
    Log::Info("[Server] Connected: {}", _transport.ConnectedPeersCount());
    Log::Debug("{}{}{}", _receivePool.GetDetailedStats(), _sendPool.GetDetailedStats(), _transport.GetPerNicStats());
}

// A watchdog makes the file, and tells from its going that the main thread and the pool still work.
void ServerCode::SystemLiveAction() {
    std::filesystem::remove(_settings.DataFolder / LiveCheckFile);
}

}  // namespace pelmix
