// The shooter lobby's room form.
#pragma once

#include <QVariantList>

#include <array>
#include <functional>

#include "platform/ui/screen.h"
#include "shooter/loadout/lobby_rules.h"

namespace pelmix {

// The room creator: map, mode and the mode's options, the name and the password.
class zv_LobbyRoomCreatorUI : public Screen {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZorvRoomFormPanel)
    QML_UNCREATABLE("")
    Q_PROPERTY(QStringList maps READ Maps NOTIFY changed)
    Q_PROPERTY(QStringList modes READ Modes NOTIFY changed)
    Q_PROPERTY(QStringList players READ Players NOTIFY changed)
    Q_PROPERTY(QStringList goals READ Goals NOTIFY changed)
    Q_PROPERTY(QStringList times READ Times NOTIFY changed)
    Q_PROPERTY(QStringList pings READ Pings NOTIFY changed)
    // One match or rounds, where the mode leaves it to the room; else only the mode's own.
    Q_PROPERTY(QStringList rounds READ Rounds NOTIFY changed)
    Q_PROPERTY(QVariantList chosen READ Chosen NOTIFY changed)
    Q_PROPERTY(QString mapName READ MapName NOTIFY changed)
    // The chosen map's picture from the content, or its level, whose plan is drawn; and each map's level in the
    // map selector's order.
    Q_PROPERTY(QString mapPicture READ MapPicture NOTIFY changed)
    Q_PROPERTY(QString mapScene READ MapScene NOTIFY changed)
    Q_PROPERTY(QStringList mapScenes READ MapScenes NOTIFY changed)
    Q_PROPERTY(QString contentFolder READ ContentFolder NOTIFY changed)
    Q_PROPERTY(QString roomName READ RoomName NOTIFY changed)
    Q_PROPERTY(QString password READ Password NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ IsPrivate NOTIFY changed)
    Q_PROPERTY(bool bots READ Bots NOTIFY changed)
    // Whether the chosen mode plays bots at all.
    Q_PROPERTY(bool botsShown READ BotsShown NOTIFY changed)
    Q_PROPERTY(bool friendlyFire READ FriendlyFire NOTIFY changed)
    // The chosen mode's two teams, {name, colour}, each in its own colour; none for a one-team mode.
    Q_PROPERTY(QVariantList teams READ Teams NOTIFY changed)
    Q_PROPERTY(bool autoTeams READ AutoTeams NOTIFY changed)

public:
    enum Choice { MapChoice, ModeChoice, PlayersChoice, GoalChoice, TimeChoice, PingChoice, RoundsChoice };
    Q_ENUM(Choice)

    zv_LobbyRoomCreatorUI(Clock& clock, Executor& executor, const shooter::zv_GameData& data, std::vector<int> pings,
                          std::string prefix, Random chance, std::function<void(shooter::ZORVRoomInfo)> create);

    QStringList Maps() const;
    QStringList Modes() const;
    QStringList Players() const;
    QStringList Goals() const;
    QStringList Times() const;
    QStringList Pings() const;
    QStringList Rounds() const;
    // The room's round style: the mode's when it forces one, else the chosen one.
    shooter::RoundStyle GamePerRound() const;
    QVariantList Chosen() const;
    QString MapName() const { return ToQt(roomPreview.MapNameText); }
    QString MapPicture() const { return ToQt(roomPreview.MapPreview); }
    QString MapScene() const { return ToQt(roomPreview.MapScene); }
    QStringList MapScenes() const;
    QString ContentFolder() const { return ToQt(_contentFolder); }
    // Where the levels whose plans the form draws are read from.
    void SetContentFolder(std::string folder);
    // The room's player limit: the chosen one of the mode's player counts; 0 while the map allows no mode.
    int MaxPlayer() const;
    QString RoomName() const { return ToQt(_roomName); }
    QString Password() const { return ToQt(_password); }
    bool IsPrivate() const { return _private; }
    bool Bots() const { return _bots; }
    bool BotsShown() const;
    bool FriendlyFire() const { return _friendlyFire; }
    QVariantList Teams() const;
    bool AutoTeams() const { return _autoTeams; }

    Q_INVOKABLE void choose(int choice, int index);
    Q_INVOKABLE void setRoomName(const QString& name) { _roomName = ToStd(name); }
    Q_INVOKABLE void setPassword(const QString& password) { _password = ToStd(password); }
    Q_INVOKABLE void setPrivate(bool on);
    Q_INVOKABLE void setBots(bool on);
    Q_INVOKABLE void setFriendlyFire(bool on);
    // Whether the room puts each player into a team himself, or lets him choose one.
    Q_INVOKABLE void setAutoTeams(bool on);
    Q_INVOKABLE void create();
    // A new room's name, and the selectors for the map and mode chosen.
    void SetupSelectors();
    // The form as the lobby's room builder reads it.
    shooter::ZORVRoomInfo Room() const;

protected:
    void OnShown() override;

private:
    void Rebuild();
    const shooter::GameModeSettings* ChosenMode() const;

    const shooter::zv_GameData& _data;
    std::vector<int> _pingChoices;
    // The prefix of the name that a new room starts with: "{prefix} {number}".
    std::string defaultRoomName;
    // A name left empty is drawn when the room is made.
    mutable Random _chance;
    std::function<void(shooter::ZORVRoomInfo)> _create;
    shooter::RoomFormChoices _form;
    // The modes that the chosen map allows, in the mode selector's order.
    const std::vector<shooter::GameMode>& allModes() const { return _form.Modes; }
    shooter::zv_ZORVRoomPreview roomPreview;
    std::string _contentFolder;
    std::array<int, 7> _chosen{};
    std::string _roomName, _password;
    bool _private = false, _bots = true, _friendlyFire = false, _autoTeams = false;
    // The mode whose team selection `_autoTeams` started from.
    const shooter::GameModeSettings* _teamsOfMode = nullptr;
};

}  // namespace pelmix
