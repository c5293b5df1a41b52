// The role catalogue as QML and the lobby ask for it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QUrl>

#include "client/lobby/role_catalogue.h"

namespace pelmix::mafia {

// A role is the number of its `Rolls` value.
class RolesForQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Roles)
    QML_SINGLETON

public:
    Q_INVOKABLE QString nameOf(int roll) const;
    Q_INVOKABLE QUrl iconOf(int roll) const;
    Q_INVOKABLE QString abilityOf(int roll) const;
    // The colour of its side.
    Q_INVOKABLE QColor colorOf(int roll) const;
};

class LobbyRoles final : public RoleCatalogue {
public:
    std::string GetPersianRollName(std::string_view role) const override;
    std::string GetRollIcon(std::string_view role) const override;
    std::string GetRollAbility(std::string_view role) const override;
};

}  // namespace pelmix::mafia
