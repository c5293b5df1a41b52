// The shooter's menu inside the app: the lobby's controller over the master of this deployment, reached through Qt's
// network classes, showing the rooms that the master's match servers hold.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "client/core/client_screen.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/master_client.h"
#include "shooter/net/production_network.h"
#include "shooter/net/session.h"

namespace pelmix {

class ZorvLobbyPage : public ClientScreen, shooter::ILobbyScreens, shooter::ILobbyPreferences {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::KeyedListModel* rooms READ Rooms CONSTANT)
    Q_PROPERTY(QString status READ Status NOTIFY changed)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)

public:
    ZorvLobbyPage(ClientCode& client, const std::filesystem::path& content);
    ~ZorvLobbyPage() override;

    KeyedListModel* Rooms() { return &_rows; }
    QString Status() const { return _status; }
    bool Loading() const { return _loading; }
    // The master to ask, in place of the production settings' own.
    void SetMasterUrl(std::string url) { _production.RuntimeMasterUrlOverride = std::move(url); }

private:
    void OnShown() override;
    void OnHidden() override;

    // The lobby's screens.
    void ShowLoading(std::string_view text) override;
    void HideLoading(double afterSeconds) override;
    void ShowMainWindow() override;
    void ShowConnectionPopup(const std::string& text, std::function<void()> retry) override;
    void RoomListChanged() override;
    // Where the lobby keeps the player's name.
    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;

    struct Row {
        QString Key;
        QString Name, Map, Players, Mode;
        bool Full = false, Private = false;
    };

    shooter::zv_ProductionNetwork _production;
    std::unique_ptr<shooter::IMasterHttp> _http;
    shooter::zv_MasterServerClient _master;
    shooter::IShooterWorld _world;
    std::unique_ptr<shooter::zv_ShooterSession> _session;
    std::unique_ptr<shooter::zv_Lobby> _lobby;
    std::map<std::string, std::string> _preferences;
    Subscription _frames;
    QString _status;
    bool _loading = true;
    bool _started = false;
    ListModel<Row> _rows{{"key", &Row::Key},         {"name", &Row::Name}, {"map", &Row::Map},
                         {"players", &Row::Players}, {"mode", &Row::Mode}, {"full", &Row::Full},
                         {"private", &Row::Private}};
};

}  // namespace pelmix
