/*
 * Builds the objects of the hand-off, wires them together and steers them by the match records
 * that arrive. Each record leads to a start, an end, another request for the roster, a return to
 * the room, or nothing when the match already runs. Since records repeat, the decision rests on
 * whether the bridge has started, and a pending roster request is cancelled once a record settles
 * the matter. The end of the code registers this table with the client.
 */
#include "games/shooter/table/game_manager.h"

#include <fstream>
#include <sstream>

#include "client/core/client_code.h"
#include "client/core/user_lists.h"
#include "games/shooter/descriptor.h"
#include "games/shooter/table/match_page.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "protocol/room_records.h"
#include "shooter/core/game_data.h"
#include "shooter/master_qt/qt_master_http.h"
#include "shooter/net/master_client.h"
#include "shooter/net/production_network.h"

namespace pelmix {
namespace {

std::optional<shooter::zv_ProductionNetworkConfig> ReadProductionConfig(const std::filesystem::path& content) {
    std::ifstream file(content / (std::string(shooter::zv_ProductionNetworkConfig::AssetName) + ".json"));
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return shooter::zv_ProductionNetworkConfig::FromJson(text.str());
}

// The ended match's record says that everybody of the other side walked out while the user stayed: the room gives
// the match to the rest for a leave after its first minutes.
bool OthersWalkedOut(const shooterroom::ZorvGame& game, const std::string& userId) {
    // With the user and A in team 1 and B and C in team 2, the answer is true once B and C have
    // both exited; A's own exit does not count. If C is still in, or nobody is listed outside team
    // 1, it is false, and so it is when the user is missing or has exited himself.
    const auto me = std::ranges::find(game.Players, userId, [](const auto& player) { return player.UserID.Str(); });
    if (me == game.Players.end() || me->Exited) return false;
    bool others = false;
    for (const shooterroom::ZorvPlayerInfo& player : game.Players) {
        if (player.Team == me->Team) continue;
        if (!player.Exited) return false;
        others = true;
    }
    return others;
}

// The scoreboard's wait after a match: the shooter's own return delay, within 0 to 30 s; 20 s without its game data.
Duration ResultsWaitOf(const std::filesystem::path& content) {
    constexpr double MostSeconds = 30;
    std::ifstream file(content / "GameData.json");
    if (!file) return 20s;
    std::stringstream text;
    text << file.rdbuf();
    // A file that is there but cannot be parsed falls back to the same 20 s as a missing one. A
    // parsed delay of 45 becomes 30, and -5 becomes 0.
    try {
        const double seconds = shooter::zv_GameData::FromJson(JsonValue::Parse(text.str())).matchEndReturnDelay;
        return std::chrono::duration_cast<Duration>(
            std::chrono::duration<double>(std::clamp(seconds, 0.0, MostSeconds)));
    } catch (const std::exception&) {
        return 20s;
    }
}

}  // namespace

// Members are built in the order the header declares them, and the order matters: the master
// client stands on the requests and the production state, the manager on the session and on the
// page, which is the scene host when none is given, and the bridge on nearly all of them. They are
// destroyed in reverse, so the bridge goes before what it refers to.
ZorvGameManager::ZorvGameManager(ClientCode& client, ZorvHandOffParts parts)
    : _client(client),
      _production(std::make_unique<shooter::zv_ProductionNetwork>(ReadProductionConfig(parts.Content))),
      _http(parts.Http ? std::move(parts.Http) : std::make_unique<shooter::zv_QtMasterHttp>()),
      _master(std::make_unique<shooter::zv_MasterServerClient>(*_http, *_production)),
      _page(std::make_unique<ShooterMatchPage>(client, QString::fromStdString(parts.Content.string()))),
      _session(std::make_unique<ZORVBridgeSession>(_production.get())),
      _manager(std::make_unique<ZORVBridgeManager>(*_session, parts.SceneHost ? *parts.SceneHost : *_page)),
      _cover(std::make_unique<ExternalGameLoadingScreen>(client)),
      _bridge(std::make_unique<ZorvSessionBridge>(client, *_manager, *_cover, *_master, *_production, parts.Times)),
      _rosterAsks(client.GetClock(), client.GetExecutor()) {
    // The page is built before the manager and the bridge, so it gets them only now. The callbacks
    // look up the bridge when they are called.
    _page->Wire(
        *_manager,
        // Every registration with the match server, the first and each after a cut, carries a fresh ticket.
        [this](std::function<void(const std::string&)> done) { return _client.RequestTicket(std::move(done)); },
        [this] { _bridge->OnZorvMatchStarted(); },
        [this](const std::string& scene) { _bridge->OnZorvSceneLoaded(scene); });
    _client.AddOverlay(_page->Results());
    _client.AddOverlay(_page->RoomSettings());
    _client.AddOverlay(*_cover);
    _client.Install(static_cast<IShooter&>(*_bridge));
}

// Defined here because the header only declares several of the owned types, and unique_ptr needs
// the complete type to delete one.
ZorvGameManager::~ZorvGameManager() = default;

Screen& ZorvGameManager::Panel() {
    return *_page;
}

std::optional<std::string> ZorvGameManager::BuildGameMasterUrl(const RoomRecord& room) const {
    return _production->BuildMasterUrlFor(room.GameIpAddress.Str(), room.GamePort);
}

// Decides in a fixed order: an ended match first, for players and spectators alike, then a user
// who is to play, and last a spectator or a player who has exited.
void ZorvGameManager::OnGameDataReceived(const Net_RoomOrGameData& record) {
    if (_client.MyId().empty()) return;
    const std::string myId = _client.MyId();
    UserID = myId;
    const SessionUser* me = FindMember(record.RoomData, myId);
    // A user whom the room does not list yet is not taken for a spectator, so he goes on as a
    // player and reaches the roster request below.
    _isSpectator = me && me->IsSpectator;
    const shooterroom::ZorvGame* game = record.GameData.As<shooterroom::ZorvGame>();
    if (!game) return;
    RoomID = game->RoomID.Str();

    // A match that runs here is ended through the bridge, as a win by walkout or as a plain end.
    // If none has started, there is only the cover to take down before the room shows again.
    if (game->EndGame) {
        _rosterAsks.Cancel();
        if (_bridge->HasStarted()) {
            return OthersWalkedOut(*game, myId) ? _bridge->EndMatchLeftByOthers() : _bridge->ForceEndMatch();
        }
        _bridge->CancelCover();
        return _client.BackToRoomView();
    }
    const bool started = _bridge->HasStarted();
    const auto entry = std::ranges::find(game->Players, myId, [](const auto& player) { return player.UserID.Str(); });
    // Having no entry in the match counts as still to play; only an entry marked as exited, or
    // being a spectator, keeps the user out.
    if (!_isSpectator && (entry == game->Players.end() || !entry->Exited)) {
        if (started) return;
        _bridge->ShowCover();
        // The display name below is read through this pointer, so the start has to wait for a
        // record that lists the user. The cover is already up and stays up meanwhile.
        if (!me) return AskForRoster(RoomID);
        _rosterAsks.Cancel();
        // The room's record alone decides who is admin, and with it whether this device is to
        // create the match's room or join it.
        const bool isAdmin = record.RoomData.room.Modir.Str() == myId;
        const std::string name = me->Profile.Name.Str();
        Log::Info("[ZORV-Diag][Name] roster='{}' | MyProfile='{}' | userId='{}'", name, _client.MyProfile.Name.Str(),
                  myId);
        return _bridge->Begin(*game, isAdmin, myId, BuildGameMasterUrl(record.RoomData), name);
    }
    // A match still running on this device is left alone here; its end comes with a later record.
    if (started) return;
    _rosterAsks.Cancel();
    _bridge->CancelCover();
    _client.BackToRoomView();
}

// A record that came before the room listed the user leaves the cover up with nothing to start it, so the manager
// asks again until a record comes that lists him, as long as the hand-off's own tries would last.
void ZorvGameManager::AskForRoster(std::string roomId) {
    // Each record that still lacks the user lands here again. Restarting for the same room would
    // set the count back to attempt 1 each time, and the limit might never be reached.
    if (_askingFor == roomId && !_rosterAsks.IsIdle()) return;
    _rosterAsks.Cancel();
    _askingFor = roomId;
    // The manager and the room are passed as parameters because a coroutine keeps those in its own
    // frame; captures would be gone with the temporary lambda at its first wait.
    _rosterAsks.Spawn([](ZorvGameManager& manager, std::string room) -> Task<> {
        for (int attempt = 1; attempt <= ZorvSessionBridge::MaxAllocationTries; ++attempt) {
            manager._cover->SetState(ExternalGameLoadingScreen::State::PreparingServer, attempt,
                                     ZorvSessionBridge::MaxAllocationTries);
            // The wait comes before the request, since a record has only just arrived: the first
            // goes out after 3 s, the second after 6 s.
            co_await Delay(RosterRetry);
            shooterroom::Net_ZorvMove move;
            move.data.UserID = manager._client.MyId();
            move.data.RoomID = room;
            manager._client.SendDataToServer(std::move(move));
        }
        // The failure shows for two seconds before the user is sent to the intro. A record that
        // lists him in that time still cancels this task and starts the hand-off.
        manager._cover->SetState(ExternalGameLoadingScreen::State::Failed, ZorvSessionBridge::MaxAllocationTries,
                                 ZorvSessionBridge::MaxAllocationTries);
        co_await Delay(2s);
        manager._bridge->CancelCover();
        manager._client.BackToIntro();
    }(*this, std::move(roomId)));
}

}  // namespace pelmix

namespace pelmix::shooterroom {
namespace {

// The adjacent pieces are joined into one text, so each piece that breaks off mid-sentence must
// end with its own space; the doubled line breaks part the paragraphs.
constexpr char Rules[] =
    "بازیکنانِ نشسته در دو تیمِ هم‌اندازه روی سرورِ تیراندازی با هم مسابقه می‌دهند. مدیرِ اتاق پیش از ساختنِ اتاق "
    "نقشه، حالت، زمان و شرطِ برد را در «نقشه و حالت مسابقه» انتخاب می‌کند و وقتی همه آماده شدند بازی را شروع می‌کند.\n\n"
    "با W، A، S و D راه بروید، با موس نشانه بگیرید و با کلیک شلیک کنید؛ روی گوشی دکمه‌های روی صفحه همین کارها را "
    "می‌کنند. دکمهٔ بازگشت (Esc) منوی مسابقه را باز می‌کند و از آن‌جا می‌شود از مسابقه بیرون رفت.\n\n"
    "تیمی که زودتر به شرطِ برد برسد، یا وقتی زمان تمام می‌شود امتیازِ بیشتری دارد، می‌برد و سطحِ بازیکنانش بالا "
    "می‌رود. پس از مسابقه همه به اتاق برمی‌گردند.";

}  // namespace

// The cast also gives null if the table under this key is of another type.
ZorvGameManager* ShooterTableOf(const GameHandOff& games) {
    return dynamic_cast<ZorvGameManager*>(games.TableOf(GameKey));
}

GameClientEntry ClientEntry() {
    return {.Game = Descriptor(),
            .Bank = {.Summary = "دو تا ده نفره، دو تیم", .Rules = Rules},
            .RegisterRecords = &RegisterRecords,
            .MakeTable = [](ClientCode& client) -> std::unique_ptr<IGameTable> {
                // No requests object or scene host is given, so the constructor falls back to the
                // Qt one and the match page. The results wait is read from the content folder each
                // time a table is made.
                return std::make_unique<ZorvGameManager>(
                    client, ZorvHandOffParts{.Times = {.ResultsWait = ResultsWaitOf(PELMIX_SHOOTER_CONTENT)},
                                             .Content = PELMIX_SHOOTER_CONTENT});
            },
            .Landscape = true};
}

}  // namespace pelmix::shooterroom
