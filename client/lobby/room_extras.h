// What features add to the waiting room and the in-game bar: buttons, bars and Mafia's roles.
#pragma once

#include <QObject>
#include <functional>

#include "client/lobby/role_catalogue.h"
#include "platform/ui/list_model.h"
#include "platform/ui/screen.h"

namespace pelmix {

struct RoomButton {
    std::string Name;  ///< Its object name.
    std::string Label;
    std::string Icon;  ///< A Material Design icon's name.
    std::function<void()> Action;
    bool InGame = true;  ///< Also a row of the in-game menu.
};

class RoomExtras : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::KeyedListModel* buttons READ Buttons CONSTANT)
    Q_PROPERTY(QVariantList bars MEMBER _bars NOTIFY barsChanged)

public:
    /// A button in the waiting room's header.
    void AddButton(RoomButton button);
    /// While the screen is active, its view lies across the top of the waiting room and of the in-game menu, as tall as
    /// its `implicitHeight`.
    void AddBar(Screen& bar);
    void SetRoles(const RoleCatalogue& roles) { _roles = &roles; }

    KeyedListModel* Buttons() { return &_buttons; }
    const RoleCatalogue& Roles() const { return *_roles; }
    Q_INVOKABLE void Press(const QString& name);

signals:
    void barsChanged();

private:
    ListModel<RoomButton> _buttons{{"name", &RoomButton::Name},
                                   {"label", &RoomButton::Label},
                                   {"glyph", &RoomButton::Icon},
                                   {"inGame", &RoomButton::InGame}};
    QVariantList _bars;
    RoleCatalogue _plainRoles;
    const RoleCatalogue* _roles = &_plainRoles;
};

}  // namespace pelmix
