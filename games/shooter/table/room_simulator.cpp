/*
 * Drives a bridged match by hand from editable text fields. One step asks the master for a server
 * and fills in host and port; the other checks that address, opens the match page and enters
 * through the bridge manager as admin or as player. The address can also be typed, so allocating
 * first is optional. When the manager reports the match finished or cancelled, the match is closed
 * after a short pause.
 */
#include "games/shooter/table/room_simulator.h"

#include "client/core/client_code.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/match_page.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

// The reports are subscribed once for the screen's whole life, not for each match. `_master` is
// built on `_production`, so `_production` has to stay declared before it in the class.
ZORVRoomSimulator::ZORVRoomSimulator(ClientCode& client, ZorvGameManager& game, shooter::IMasterHttp& http)
    : ClientScreen(client, "shooterSimulator", ViewUrl("Pelmix.ShooterRoom", "ZorvRoomSimulatorView")),
      _game(game),
      _production(shooter::zv_ProductionNetworkConfig{.useProductionMaster = true}),
      _master(http, _production),
      _requests(client.GetClock(), client.GetExecutor()) {
    ZORVBridgeManager& manager = _game.Manager();
    // A match without an app room ends here: its scenes go and the app comes back.
    _reports +=
        manager.GameFinishedReport.Subscribe([this](const std::string&, const std::vector<std::string>& winners,
                                                    const std::vector<std::string>& losers, const std::string&) {
            SetStatus(QString("Finished: %1 winners, %2 losers.").arg(winners.size()).arg(losers.size()));
            CloseMatchSoon();
        });
    _reports += manager.GameCancelledReport.Subscribe([this](const std::string&) {
        SetStatus("Cancelled.");
        CloseMatchSoon();
    });
}

ZORVRoomSimulator::~ZORVRoomSimulator() = default;

// Order and duplicates are kept: "a, ,b,a" gives a, b, a.
std::vector<std::string> ZORVRoomSimulator::Csv(const QString& text) {
    std::vector<std::string> ids;
    for (const QString& piece : text.split(',')) {
        if (const QString id = piece.trimmed(); !id.isEmpty()) ids.push_back(ToStd(id));
    }
    return ids;
}

QString ZORVRoomSimulator::SpawningText(int retryAfterMs) {
    // The division drops the fraction: 4700 ms reads 4s, while 1500 ms is first raised to 3000 and
    // reads 3s.
    return QString("Server is spawning — wait %1s and click Allocate again.").arg(std::max(retryAfterMs, 3000) / 1000);
}

// `changed` is the notify signal of every property here, so callers set `_busy`, `_host` and
// `_port` first and this one signal refreshes them all.
void ZORVRoomSimulator::SetStatus(QString status) {
    _status = std::move(status);
    emit changed();
}

void ZORVRoomSimulator::Allocate(const QString& mode) {
    // One request at a time: further calls are dropped until the routine has its answer and clears
    // the flag.
    if (_busy) return;
    _busy = true;
    SetStatus("Allocating (" + mode + ") from " + _masterUrl + " ...");
    _requests.Spawn(AllocateRoutine(ToStd(mode)));
}

// The mode is taken by value because the routine goes on after its caller's string is gone.
Task<> ZORVRoomSimulator::AllocateRoutine(std::string mode) {
    _production.EnsureRuntime(ToStd(_masterUrl), {}, ToStd(_region), {});
    // Only "join" names the room; with another mode the room id goes out empty.
    const shooter::MasterAllocateResult result =
        co_await _master.Allocate(mode, mode == "join" ? ToStd(_roomId) : std::string(), {});
    _busy = false;
    const auto& answer = result.Record;
    if (!result.Failed && answer && !answer->host.empty() && answer->port >= 1) {
        _host = ToQt(answer->host);
        _port = QString::number(answer->port);
        co_return SetStatus(QString("OK (%1) → %2:%3  serverId=%4\nCopy this host:port to the player clones.")
                                .arg(ToQt(mode), _host, _port, ToQt(answer->serverId)));
    }
    // A request that succeeded without a usable host and port ends here, so the lines below deal
    // with failed ones only. There the record's own error text goes before the request's.
    if (!result.Failed) co_return SetStatus("Allocate: no server in response.");
    if (answer && answer->code == "SPAWNING") co_return SetStatus(SpawningText(answer->retryAfterMs));
    const std::string error = answer && !answer->error.empty() ? answer->error : result.Error;
    SetStatus("Allocate failed: " + ToQt(error));
}

bool ZORVRoomSimulator::ValidTarget() {
    bool number = false;
    const int port = _port.toInt(&number);
    if (!_host.trimmed().isEmpty() && number && port > 0) return true;
    SetStatus("Set a valid host:port first (use Allocate, or type it).");
    return false;
}

// Both entries call this before they hand the bridge the new match, so what is cleared belongs to
// the last one.
void ZORVRoomSimulator::OpenMatch() {
    // The match page is a game's page: shown over the app's pages, it turns the window to landscape.
    _game.Manager().Session.Clear();
    _game.Page().Bootstrap()->ResetForNewMatch();
    _game.Page().Show();
    _client.InExternalGame = true;
}

// The news comes from within the match's own frame, which the world must finish before it goes.
void ZORVRoomSimulator::CloseMatchSoon() {
    // The simulator is passed as a parameter, not captured: the lambda is a temporary that dies at
    // once, while a coroutine's frame keeps its parameters across the wait.
    _requests.Spawn([](ZORVRoomSimulator& simulator) -> Task<> {
        co_await Delay(ZorvSessionBridge::ReturnPause);
        simulator.CloseMatch();
    }(*this));
}

void ZORVRoomSimulator::CloseMatch() {
    ZORVBridgeManager& manager = _game.Manager();
    // Without an active session nothing is touched, neither the page nor the client's flag.
    if (!manager.Session.IsActive) return;
    manager.UnloadAll();
    manager.Session.Clear();
    manager.ShowHub();
    _game.Page().Hide();
    _client.InExternalGame = false;
}

void ZORVRoomSimulator::StartAsAdmin() {
    if (!ValidTarget()) return;
    OpenMatch();
    ZORVBridgeManager& manager = _game.Manager();
    const std::string admin = ToStd(_adminUserId);
    manager.SetLocalUser(admin, admin);
    manager.StartGame(ToStd(_host), ToStd(_port), ToStd(_roomId), admin, Csv(_team1Csv), Csv(_team2Csv));
    SetStatus("StartGame(admin) → " + _host + ":" + _port + " room=" + _roomId);
}

// The player's own id and the admin's both start as "user_admin", so a joining copy needs its own
// id typed in first to play as somebody else.
void ZORVRoomSimulator::JoinAsPlayer() {
    if (!ValidTarget()) return;
    OpenMatch();
    ZORVBridgeManager& manager = _game.Manager();
    const std::string me = ToStd(_myUserId);
    manager.SetLocalUser(me, me);
    manager.EnterMatchAsPlayer(ToStd(_host), ToStd(_port), ToStd(_roomId), me, Csv(_team1Csv), Csv(_team2Csv), {}, {},
                               ToStd(_adminUserId));
    SetStatus("EnterMatchAsPlayer → " + _host + ":" + _port + " room=" + _roomId + " user=" + _myUserId);
}

}  // namespace pelmix
