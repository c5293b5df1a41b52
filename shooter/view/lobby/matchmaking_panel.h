// The Play panel of the shooter lobby.
#pragma once

#include <QVariantList>

#include "platform/ui/screen.h"
#include "shooter/loadout/quorlen.h"

namespace pelmix {

// The Play panel: the mode cards, the random card, and the search's window.
class ZorvMatchmakingPanel : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int window READ Window NOTIFY changed)
    Q_PROPERTY(QString state READ State NOTIFY changed)
    Q_PROPERTY(QString time READ Time NOTIFY changed)
    Q_PROPERTY(bool cancelShown READ CancelShown NOTIFY changed)
    Q_PROPERTY(QVariantList modes READ Modes CONSTANT)
    Q_PROPERTY(QString description READ Description NOTIFY changed)
    Q_PROPERTY(bool privateRoom READ PrivateRoom NOTIFY changed)

public:
    ZorvMatchmakingPanel(Clock& clock, Executor& executor, shooter::zv_Quorlen& quorlen,
                         const shooter::zv_GameData& data);

    int Window() const { return _quorlen.Window(); }
    QString State() const { return ToQt(_quorlen.StateText()); }
    QString Time() const { return ToQt(_quorlen.TimeText()); }
    bool CancelShown() const { return _quorlen.CancelShown(); }
    QVariantList Modes() const { return _modes; }
    QString Description() const { return _description; }
    bool PrivateRoom() const { return _quorlen.PrivateRooms; }

    Q_INVOKABLE void pick(int mode) { _quorlen.FindMatchForGameMode(static_cast<shooter::GameMode>(mode)); }
    Q_INVOKABLE void random() { _quorlen.PlayRandomMode(); }
    Q_INVOKABLE void cancel() { _quorlen.CancelMatchmaking(); }
    Q_INVOKABLE void preview(int mode);
    Q_INVOKABLE void setPrivateRoom(bool on);

protected:
    void OnShown() override { _quorlen.SetActive(true); }
    void OnHidden() override;

private:
    shooter::zv_Quorlen& _quorlen;
    QVariantList _modes;
    QString _description;
    Subscription _changes;
};

}  // namespace pelmix
