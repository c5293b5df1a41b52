// The page that lists the waiting rooms of one game. While it is shown the server keeps it up to date.
#pragma once

#include "client/core/client_screen.h"
#include "platform/ui/list_model.h"
#include "protocol/room_records.h"

namespace pelmix {

/// One row of the list.
struct objroominfo {
    RoomRecord Session;
    bool IsMafia = false;  ///< Picks the layout, which a row keeps for as long as it lives.
    std::string Crator;    ///< The line that names the moderator.
    std::string PanelInfo;
    /// The room left the list while it was shown: its row stays where it was, greyed, so that the rows below keep
    /// their places under the player's finger, until the list is opened again or refreshed.
    bool Gone = false;
};

class getroomtoserver : public ClientScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(RoomList)
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString icon READ Icon NOTIFY changed)
    Q_PROPERTY(QString search MEMBER _search NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER _loading NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* rooms READ Rooms CONSTANT)
    Q_PROPERTY(int openRooms READ OpenRooms NOTIFY changed)

public:
    explicit getroomtoserver(ClientCode& client);

    /// The game whose rooms the page lists when it is shown next.
    std::string roomType;

    /// Subscribes to another game's rooms at once and keeps the rows.
    void SetRoomType(std::string type);
    void ReciveRoomsList(const Net_getroomtoserver& rooms);

    QString Title() const;
    QString Icon() const;
    KeyedListModel* Rooms() { return &_shownRows; }
    /// The shown rows whose rooms are still open.
    int OpenRooms() const;

    Q_INVOKABLE void OnEditSearchInputField(const QString& text);
    /// Asks the server for the rooms afresh, as opening the page does; the rows of rooms that left go.
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void OpenRoomView(const QString& roomId);
    Q_INVOKABLE void OpenClanViewer(const QString& roomId);
    Q_INVOKABLE void CreateRoom();
    Q_INVOKABLE void Back();

signals:
    void roomChosen(const pelmix::RoomRecord& room);

private:
    void OnShown() override;
    void OnHidden() override;
    void Subscribe(const std::string& type);
    void ShowRoom(const RoomRecord& session);
    void Sort();
    void ApplySearch();
    bool IsListed(const Text& roomId) const;
    /// The notice that keeps the player out of the room; empty when he may enter.
    std::string Refusal(const objroominfo* row) const;

    std::string _userid;
    std::vector<objroominfo> _listRoom;
    ListModel<objroominfo> _shownRows;
    QString _search;
    bool _loading = false;
};

}  // namespace pelmix
