// What a player can do in the waiting room. The server has the last word; this only spares it what it would refuse.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "protocol/room_records.h"

namespace pelmix {

class ClientCode;
class RoomExtras;

class RoomActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    /// `room` is the waiting room's cache.
    RoomActions(ClientCode& client, const RoomRecord& room, const RoomExtras& extras)
        : _client(client), _room(room), _extras(extras) {}

    void SendRoomAction(RoomActionType type);
    bool CanAddRobot() const;
    /// What a robot does in this room's game, where a player would expect more of it; empty elsewhere.
    Q_INVOKABLE QString RobotNote() const;

    /// A tap on a free seat: asks for it, or offers a seated player a robot for it.
    Q_INVOKABLE void SetJa(int seat);
    /// Gets ready, or takes that back.
    Q_INVOKABLE void SetOk();
    /// Stands up.
    Q_INVOKABLE void barkhastan();
    Q_INVOKABLE void StartGameM();
    /// Lists the roles of a Mafia room's scenario.
    Q_INVOKABLE void RoomInfoAndHelp();
    Q_INVOKABLE void ShowOnlineList();

private:
    void SendSeatRequest(int seat);
    void AddRobot(int seat);

    ClientCode& _client;
    const RoomRecord& _room;
    const RoomExtras& _extras;
};

}  // namespace pelmix
