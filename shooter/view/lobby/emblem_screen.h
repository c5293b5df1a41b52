// The shooter lobby's emblems and calling cards.
#pragma once

#include <QVariantList>

#include <array>
#include <optional>

#include "platform/ui/screen.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix {

// Emblems and calling cards: the selector's cells, the action button and the checkout of a locked item.
class ZorvEmblemScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int kind READ Kind NOTIFY changed)
    Q_PROPERTY(QVariantList cells READ Cells NOTIFY changed)
    Q_PROPERTY(int selected READ Selected NOTIFY changed)
    Q_PROPERTY(QString actionText READ ActionText NOTIFY changed)
    Q_PROPERTY(bool actionShown READ ActionShown NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ ActionEnabled NOTIFY changed)
    Q_PROPERTY(QVariantMap emblem READ Emblem NOTIFY changed)
    Q_PROPERTY(QVariantMap card READ Card NOTIFY changed)
    Q_PROPERTY(bool busy READ Busy NOTIFY changed)

public:
    ZorvEmblemScreen(Clock& clock, Executor& executor, ZorvLobbyContent& content, ZorvLobbyAccount account);

    int Kind() const { return static_cast<int>(_kind); }
    QVariantList Cells() const;
    int Selected() const { return _selected; }
    QString ActionText() const { return ToQt(Action().Text); }
    bool ActionShown() const { return _selected >= 0 && Action().Shown; }
    bool ActionEnabled() const { return !_busy && Action().Interactable; }
    QVariantMap Emblem() const;
    QVariantMap Card() const;
    bool Busy() const { return _busy; }

    Q_INVOKABLE void showKind(int kind);
    Q_INVOKABLE void select(int id);
    Q_INVOKABLE void act();
    // The selector's cells, built once and again only with `force`: after a purchase, or when the account's level or
    // items changed while the screen was away.
    void InstanceAvatars(bool force);
    void InstanceCards(bool force);

    static QVariantMap EmblemLook(const shooter::EmblemData& emblem);
    static QVariantMap CardLook(const shooter::CallingCardData& card);

protected:
    void OnShown() override;

private:
    shooter::BadgeAction Action() const;
    int Equipped(shooter::BadgeKind kind) const;
    void Instance(shooter::BadgeKind kind, bool force);
    std::vector<shooter::BadgeCell>& CellsOf(shooter::BadgeKind kind) { return _cells[static_cast<size_t>(kind)]; }

    ZorvLobbyContent& _content;
    ZorvLobbyAccount _account;
    shooter::BadgeKind _kind = shooter::BadgeKind::Emblem;
    int _selected = -1;
    bool _busy = false;
    std::array<std::vector<shooter::BadgeCell>, 2> _cells;
    // The level and items that the cells were built for.
    std::optional<std::pair<int, std::string>> _builtFor;
};

}  // namespace pelmix
