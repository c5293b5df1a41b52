#include "client/shooter/lobby_page.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "client/core/client_code.h"
#include "platform/json/json_value.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/preferences.h"
#include "platform/ui/qt_text.h"
#include "shooter/core/game_data.h"
#include "shooter/master_qt/qt_master_http.h"
#include "shooter/net/ping_tracker.h"

namespace pelmix {
namespace {

// The deployment's production settings beside the shooter's content; production is on wherever they say so.
std::optional<shooter::zv_ProductionNetworkConfig> ProductionConfig(const std::filesystem::path& content) {
    std::ifstream file(content / (std::string(shooter::zv_ProductionNetworkConfig::AssetName) + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return shooter::zv_ProductionNetworkConfig::FromJson(text.str());
}

// The game data's switch of the lobby's chat; on when the content does not say.
bool UsesLobbyChat(const std::filesystem::path& content) {
    std::ifstream file(content / "GameData.json");
    if (!file) return true;
    std::stringstream text;
    text << file.rdbuf();
    try {
        return shooter::zv_GameData::FromJson(JsonValue::Parse(text.str())).UseLobbyChat;
    } catch (const std::exception&) {
        return true;
    }
}

// A room that an app room handed over is named on the wire by its match id, 32 hexadecimal digits: the list shows it
// as an app room's match, told apart from others by the id's first four digits.
QString ShownRoomName(const std::string& name) {
    const bool matchId = name.size() == 32 && std::ranges::all_of(name, [](char c) {
                             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                         });
    if (!matchId) return ToQt(name);
    return QString::fromUtf8("مسابقه‌ی اتاق پلمیکس · ") + ToQt(name.substr(0, 4)).toUpper();
}

// The lobby's keys among the device's other settings.
std::string LobbyKey(const std::string& key) {
    return "zorv." + key;
}

}  // namespace

ZorvLobbyPage::ZorvLobbyPage(ClientCode& client, const std::filesystem::path& content)
    : ClientScreen(client, "zorvLobby", ViewUrl("Pelmix.ShooterRoom", "ZorvLobbyView")),
      _production(ProductionConfig(content)),
      _http(std::make_unique<shooter::zv_QtMasterHttp>()),
      _master(*_http, _production),
      _useLobbyChat(UsesLobbyChat(content)),
      _regions(std::make_unique<shooter::zv_RegionSelector>(_master, static_cast<ILobbyPreferences&>(*this),
                                                            client.GetClock(), client.GetExecutor())),
      _regionsPanel(std::make_unique<ZorvRegionSelector>(client.GetClock(), client.GetExecutor(), *_regions)) {}

ZorvLobbyPage::~ZorvLobbyPage() {
    if (_session) _session->Transport.Stop();
}

void ZorvLobbyPage::AttachChat(chat::ChatClient* client) {
    if (_chat) _chat->Disconnect();
    // The view lets go of the panel before it goes.
    auto panel = std::move(_chatPanel);
    emit changed();
    if (panel) panel.release()->deleteLater();
    _chat.reset();
    if (!client || !_useLobbyChat) return;
    _chat = std::make_unique<chat::zv_LobbyChat>(*client, std::vector<std::string>{"zorv", "zorv-help"});
    _chatPanel = std::make_unique<ZorvLobbyChatPanel>(_client.GetClock(), _client.GetExecutor(), *_chat);
    if (IsActive()) _chatPanel->Show();
    emit changed();
}

void ZorvLobbyPage::toggleRegions() {
    _regionsOpen = !_regionsOpen;
    _regionsOpen ? _regionsPanel->Show() : _regionsPanel->Hide();
    emit changed();
}

void ZorvLobbyPage::OnShown() {
    if (!_session) {
        _session = std::make_unique<shooter::zv_ShooterSession>(
            _client.GetClock(), Random(std::hash<std::string>()(_client.MyId())), _world,
            shooter::ShooterSessionSettings{.NickName = _client.MyProfile.Name.Str()});
        _lobby = std::make_unique<shooter::zv_Lobby>(*_session, _production, _master, _client.GetClock(),
                                                     _client.GetExecutor(), static_cast<ILobbyScreens&>(*this),
                                                     static_cast<ILobbyPreferences&>(*this), shooter::LobbySettings{});
    }
    // The master counts this phone among the lobby's players while its widget asks.
    if (!_statistics) {
        _statistics = std::make_unique<shooter::zv_RealtimeStatistics>(
            _master, _client.GetClock(), _client.GetExecutor(), Random(std::hash<std::string>()(_client.MyId()) + 1),
            _client.MyId());
        _statisticsPanel =
            std::make_unique<ZorvLobbyStatistics>(_client.GetClock(), _client.GetExecutor(), *_statistics);
        emit changed();
    }
    _statisticsPanel->Show();
    if (_chatPanel) _chatPanel->Show();
    _frames = _client.Frames().Subscribe([this](double) { _session->Update(); });
    if (!std::exchange(_started, true)) return _lobby->Start();
    if (_chat && _lobbyReady) _chat->Connect();
}

// The lobby's chat leaves its channels with the lobby, as before a match.
void ZorvLobbyPage::OnHidden() {
    _frames = {};
    if (_statisticsPanel) _statisticsPanel->Hide();
    if (_regionsOpen) toggleRegions();
    if (_chatPanel) _chatPanel->Hide();
    if (_chat) _chat->Disconnect();
}

void ZorvLobbyPage::ShowLoading(std::string_view) {
    _loading = true;
    _status = QString::fromUtf8("در حال اتصال به سرور بازی…");
    emit changed();
}

void ZorvLobbyPage::HideLoading(double) {
    _loading = false;
    emit changed();
}

// The lobby is connected: its chat comes with it.
void ZorvLobbyPage::ShowMainWindow() {
    _loading = false;
    _status.clear();
    _lobbyReady = true;
    if (_chat && IsActive()) _chat->Connect();
    emit changed();
}

void ZorvLobbyPage::ShowConnectionPopup(const std::string&, std::function<void()>) {
    _loading = false;
    _status = QString::fromUtf8("سرور بازی در دسترس نیست");
    emit changed();
}

void ZorvLobbyPage::RoomListChanged() {
    std::vector<Row> rows;
    for (const shooter::RoomListEntry& room : _lobby->ShownRooms()) {
        const auto texts = shooter::zv_RoomListItemUI::SetInfo(room);
        rows.push_back({.Key = ToQt(room.Name),
                        .Name = ShownRoomName(texts.RoomNameText),
                        .Map = ToQt(texts.MapNameText),
                        .Players = ToPersianDigits(ToQt(texts.PlayersText)),
                        .Mode = ToQt(texts.GameModeText),
                        .Full = texts.ShowFullText,
                        .Private = texts.ShowPrivate});
    }
    _rows.Assign(std::move(rows));
    _loading = false;
    emit changed();
}

std::string ZorvLobbyPage::GetString(const std::string& key) const {
    return _client.Prefs().GetString(LobbyKey(key));
}

void ZorvLobbyPage::SetString(const std::string& key, const std::string& value) {
    _client.Prefs().SetString(LobbyKey(key), value);
}

}  // namespace pelmix
