// Turns the table's state into the plain values that its view draws.
#pragma once

#include <QStringList>
#include <QVariant>

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

// One seat as the view draws it; the roles of its list have the same names in camelCase.
struct SeatRow {
    std::string UserId;
    std::string Name;
    int Number = 0;
    bool Dead = false;
    bool HasFloor = false;
    bool Speaking = false;
    bool Next = false;  // has the floor after the one who holds it
    bool Pickable = false;
    int Votes = 0;
    QStringList Badges;
    std::string Marker;
    std::string ColorMark;  // "red", "green" or empty
    bool Shot = false;
    std::string Reaction;  // a sticker's picture or an icon's name
    int Emblem = 0;        // the role drawn in place of the picture
    int RoleTag = 0;
    bool Grantable = false;
    int Handshake = 0;  // the number of the seat that this one shook hands with
};
SeatRow DescribeSeat(const TableContext& ctx, const ProfileShower& seat);

struct DialogRow {
    std::string Name;
    std::string Text;
    std::string Icon;
    std::string Layout;    // "buttons", "pad" or "list"
    QVariantMap Player;    // userId, name, number
    QVariantList Choices;  // name, label, icon, player
};
DialogRow DescribeDialog(const TableState& table, const Dialog& dialog);
// The phase, the floor and the viewer's own controls.
QVariantMap DescribeTable(const TableContext& ctx);
QVariantList DescribeChoices(const TableState& table, const std::vector<Choice>& choices);

}  // namespace pelmix::mafia
