/*
 * Adapts the catalogue's free functions to two kinds of caller. QML passes a role as a number,
 * which is cast unchecked, and gets Qt types; the lobby passes a role's name, which becomes `None`
 * when unknown, and gets standard strings.
 */
#include "games/mafia/client/roles/roles_for_views.h"

#include "games/mafia/client/roles/catalogue.h"
#include "platform/ui/qt_text.h"

namespace pelmix::mafia {
namespace {

// A stored game may name a role that this client does not know.
Rolls RollOrNone(std::string_view name) {
    return GetRollFromName(name).value_or(Rolls::None);
}

}  // namespace

QString RolesForQml::nameOf(int roll) const {
    return ToQt(GetPersianRollName(Rolls{roll})).trimmed();
}

QUrl RolesForQml::iconOf(int roll) const {
    return ToQt(GetRollIcon(Rolls{roll}));
}

QString RolesForQml::abilityOf(int roll) const {
    return ToQt(GetRollAbility(Rolls{roll}));
}

QColor RolesForQml::colorOf(int roll) const {
    return ToQt(GetGroupColor(Rolls{roll} == Rolls::None ? Group::None : GetRollGroup(Rolls{roll})));
}

std::string LobbyRoles::GetPersianRollName(std::string_view role) const {
    // The `mafia::` is needed: inside the class the bare name finds this member, which takes a
    // name and not a `Rolls`.
    return mafia::GetPersianRollName(RollOrNone(role));
}

std::string LobbyRoles::GetRollIcon(std::string_view role) const {
    return mafia::GetRollIcon(RollOrNone(role));
}

std::string LobbyRoles::GetRollAbility(std::string_view role) const {
    return mafia::GetRollAbility(RollOrNone(role));
}

}  // namespace pelmix::mafia
