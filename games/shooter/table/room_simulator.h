// A developer's stand-in for the app's room: it gets a match server from the master and starts the shooter as the
// match's admin or joins as a player, through the same bridge entries as the hand-off, so that several copies of the
// app play a bridged match without an app room. Only `--developer` offers it.
#pragma once

#include <string>
#include <vector>

#include "client/core/client_screen.h"
#include "platform/async/event.h"
#include "shooter/net/master_client.h"
#include "shooter/net/production_network.h"

namespace pelmix {

class ZorvGameManager;

class ZORVRoomSimulator : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString masterUrl MEMBER _masterUrl NOTIFY changed)
    Q_PROPERTY(QString region MEMBER _region NOTIFY changed)
    Q_PROPERTY(QString host MEMBER _host NOTIFY changed)
    Q_PROPERTY(QString port MEMBER _port NOTIFY changed)
    Q_PROPERTY(QString roomId MEMBER _roomId NOTIFY changed)
    Q_PROPERTY(QString myUserId MEMBER _myUserId NOTIFY changed)
    Q_PROPERTY(QString adminUserId MEMBER _adminUserId NOTIFY changed)
    Q_PROPERTY(QString team1Csv MEMBER _team1Csv NOTIFY changed)
    Q_PROPERTY(QString team2Csv MEMBER _team2Csv NOTIFY changed)
    Q_PROPERTY(QString status READ Status NOTIFY changed)
    Q_PROPERTY(bool busy READ Busy NOTIFY changed)

public:
    static constexpr char DefaultMasterUrl[] = "http://127.0.0.1:3100";
    static constexpr char DefaultHost[] = "127.0.0.1";

    ZORVRoomSimulator(ClientCode& client, ZorvGameManager& game, shooter::IMasterHttp& http);
    ~ZORVRoomSimulator() override;

    Q_INVOKABLE void Allocate(const QString& mode);
    Q_INVOKABLE void StartAsAdmin();
    Q_INVOKABLE void JoinAsPlayer();

    QString Status() const { return _status; }
    bool Busy() const { return _busy; }

    // Comma-separated ids, trimmed, without empty pieces.
    static std::vector<std::string> Csv(const QString& text);
    // What the status says of the master's "wait" answer: the larger of its delay and 3 s, in whole seconds.
    static QString SpawningText(int retryAfterMs);

private:
    Task<> AllocateRoutine(std::string mode);
    bool ValidTarget();
    void OpenMatch();
    void CloseMatch();
    void CloseMatchSoon();
    void SetStatus(QString status);

    ZorvGameManager& _game;
    shooter::zv_ProductionNetwork _production;
    shooter::zv_MasterServerClient _master;
    QString _masterUrl = DefaultMasterUrl, _region = "default", _host = DefaultHost, _port = "9051";
    QString _roomId = "TestRoom1", _myUserId = "user_admin", _adminUserId = "user_admin";
    QString _team1Csv = "user_admin,user_2", _team2Csv = "user_3,user_4";
    QString _status = "Ready.";
    bool _busy = false;
    Subscriptions _reports;
    Scope _requests;
};

}  // namespace pelmix
