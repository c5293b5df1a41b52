// The room's playlist with the user's own library under it, the way to add a track, and his own volume.
#pragma once

#include "client/core/client_screen.h"
#include "platform/ui/list_model.h"
#include "voice-music/music/client/track_adder.h"

namespace pelmix {

class RoomMusicPlaylistPopup : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::KeyedListModel* tracks READ Tracks CONSTANT)
    Q_PROPERTY(bool canCommand READ CanCommand NOTIFY changed)
    Q_PROPERTY(float volume READ Volume NOTIFY changed)
    Q_PROPERTY(QString status MEMBER _status NOTIFY changed)
    Q_PROPERTY(bool blocked READ IsBlocked NOTIFY changed)
    Q_PROPERTY(QVariantMap upload READ Upload NOTIFY changed)

public:
    RoomMusicPlaylistPopup(ClientCode& client, RoomMusicManager& music, TrackAdder& adder);

    KeyedListModel* Tracks() { return &_rows; }
    bool CanCommand() const { return _music.IsDj(); }
    float Volume() const { return _music.UserVolume(); }
    bool IsBlocked() const { return !BlockReason().empty(); }
    // The upload card's facts: shown, active, indeterminate, done, failed, canRetry, name, caption and progress.
    QVariantMap Upload() const;

    Q_INVOKABLE void OnRowTapped(const QString& trackId);
    Q_INVOKABLE void OnRowRemoved(const QString& trackId);
    Q_INVOKABLE void OnAddTapped();
    Q_INVOKABLE void OnVolumeChanged(float volume);
    Q_INVOKABLE void ToggleMute();
    Q_INVOKABLE void CancelUpload() { _adder.CancelUpload(); }
    Q_INVOKABLE void RetryLastUpload() { _adder.RetryLastUpload(); }
    Q_INVOKABLE void DismissUpload() { _adder.DismissUpload(); }

signals:
    void flashStatus();

private:
    struct Row {
        std::string TrackId, Title, Artist;
        bool Current = false, LibraryOnly = false;
    };

    void OnShown() override { OnUploadStateChanged(); }
    void OnUploadStateChanged();
    void Rebuild();
    // Why nothing can be added now; empty when it can.
    std::string BlockReason() const;
    // True, with the reason flashed, when there is one.
    bool RefuseAdding();

    RoomMusicManager& _music;
    TrackAdder& _adder;
    ListModel<Row> _rows{{"trackId", &Row::TrackId},
                         {"title", &Row::Title},
                         {"artist", &Row::Artist},
                         {"current", &Row::Current},
                         {"libraryOnly", &Row::LibraryOnly}};
    QString _status;
    float _lastAudibleVolume = 1;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
