#include "client/shooter/lobby_page.h"

#include <fstream>
#include <sstream>

#include "client/core/client_code.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"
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

}  // namespace

ZorvLobbyPage::ZorvLobbyPage(ClientCode& client, const std::filesystem::path& content)
    : ClientScreen(client, "zorvLobby", ViewUrl("Pelmix.ShooterRoom", "ZorvLobbyView")),
      _production(ProductionConfig(content)),
      _http(std::make_unique<shooter::zv_QtMasterHttp>()),
      _master(*_http, _production) {}

ZorvLobbyPage::~ZorvLobbyPage() {
    if (_session) _session->Transport.Stop();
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
    _frames = _client.Frames().Subscribe([this](double) { _session->Update(); });
    if (!std::exchange(_started, true)) _lobby->Start();
}

void ZorvLobbyPage::OnHidden() {
    _frames = {};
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

void ZorvLobbyPage::ShowMainWindow() {
    _loading = false;
    _status.clear();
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
                        .Name = ToQt(texts.RoomNameText),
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
    const auto found = _preferences.find(key);
    return found == _preferences.end() ? std::string() : found->second;
}

void ZorvLobbyPage::SetString(const std::string& key, const std::string& value) {
    _preferences[key] = value;
}

}  // namespace pelmix
