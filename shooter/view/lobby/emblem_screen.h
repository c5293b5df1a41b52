// The shooter lobby's emblems and calling cards.
#pragma once

#include <QVariantList>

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
    int Selected() const;
    QString ActionText() const { return ToQt(Action().Text); }
    bool ActionShown() const { return Selected() >= 0 && Action().Shown; }
    bool ActionEnabled() const { return !Busy() && Action().Interactable; }
    QVariantMap Emblem() const;
    QVariantMap Card() const;
    bool Busy() const { return _emblems.Busy || _cards.Busy; }

    Q_INVOKABLE void showKind(int kind);
    Q_INVOKABLE void select(int id);
    Q_INVOKABLE void act();
    // The selectors' cells, built once and again only with `force`: after a purchase, or when the account's level or
    // items changed while the screen was away.
    void InstanceAvatars(bool force);
    void InstanceCards(bool force);

    // What the QML draws of a renderer's images, with the catalogue's shared vignette.
    static QVariantMap EmblemLook(const shooter::zv_EmblemRender& render, const shooter::zv_EmblemsDataBase& badges);
    static QVariantMap CardLook(const shooter::zv_CallingCardRender& render);

protected:
    void OnShown() override;

private:
    shooter::BadgeAccount Badges() const;
    const shooter::BadgeAction& Action() const;
    // The player's own card, as his account has it equipped.
    void FetchLocal();

    ZorvLobbyContent& _content;
    ZorvLobbyAccount _account;
    shooter::BadgeKind _kind = shooter::BadgeKind::Emblem;
    shooter::zv_EmblemSelector _emblems;
    shooter::zv_CallingCardSelector _cards;
    shooter::zv_EmblemRender _mine;
    shooter::zv_CallingCardRender _mineCard;
    // The level and items that the cells were built for.
    std::optional<std::pair<int, std::string>> _builtFor;
};

}  // namespace pelmix
