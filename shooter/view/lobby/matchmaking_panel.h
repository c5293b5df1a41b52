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
    // Where the levels whose plans the cards show are read from.
    Q_PROPERTY(QString contentFolder READ ContentFolder NOTIFY changed)

public:
    ZorvMatchmakingPanel(Clock& clock, Executor& executor, shooter::zv_Quorlen& quorlen);

    int Window() const { return _quorlen.UI().windows(); }
    QString State() const { return ToQt(_quorlen.UI().stateText()); }
    QString Time() const { return ToQt(_quorlen.UI().timeLapseText()); }
    bool CancelShown() const { return _quorlen.UI().cancelMatchmakingBtn(); }
    QVariantList Modes() const { return _modes; }
    QString Description() const { return ToQt(_quorlen.UI().descriptionText()); }
    bool PrivateRoom() const { return !_quorlen.UI().IsRoomOptionPublic(); }
    QString ContentFolder() const { return ToQt(_contentFolder); }
    void SetContentFolder(std::string folder);

    // A card by its place among the cards.
    Q_INVOKABLE void pick(int card);
    Q_INVOKABLE void random() { _quorlen.OnClickRandom(); }
    Q_INVOKABLE void cancel() { _quorlen.CancelMatchmaking(); }
    // A card under the finger: its mode's description, with the hover sound.
    Q_INVOKABLE void hover(int card);
    Q_INVOKABLE void setPrivateRoom(bool on);

protected:
    void OnShown() override { _quorlen.SetActive(true); }
    void OnHidden() override;

private:
    shooter::zv_Quorlen& _quorlen;
    std::vector<shooter::zv_ModeCardOptionUI> _cards;
    QVariantList _modes;
    std::string _contentFolder;
    Subscription _changes;
};

}  // namespace pelmix
