/*
 * Reads a card table through its tree of items: names come from the visible children of one item,
 * and a card's state is asked for under a path built from its name. Pictures are saved in pairs,
 * one before and one after the window shrinks.
 */
#include "apps/testbed/table_views.h"

#include <QQuickItem>

namespace pelmix {
namespace {

constexpr int DesignedWidth = 405, DesignedHeight = 810, SmallWidth = 360, SmallHeight = 640;

}  // namespace

std::vector<QString> ShownChildren(UiDriver& player, const QString& of, const QString& prefix) {
    std::vector<QString> names;
    for (const QQuickItem* item : player.WaitFor(of).childItems())
        if (item->objectName().startsWith(prefix) && item->isVisible()) names.push_back(item->objectName());
    return names;
}

std::vector<QString> HandCards(UiDriver& player) {
    return ShownChildren(player, "hand", "card:");
}

QString PlayableCard(UiDriver& player) {
    for (const QString& card : HandCards(player))
        if (player.Property("hand/" + card, "playable").toBool()) return card;
    return {};
}

void TablePictures::Take(const std::string& name) {
    // The name is noted before anything is saved, so a repeated request leaves the window's size
    // alone.
    if (!_taken.insert(name).second) return;
    _player.SavePicture(QString::fromStdString(name));
    _player.Resize(SmallWidth, SmallHeight);
    _player.SavePicture(QString::fromStdString(name + "-small"));
    // The next picture is saved without resizing first, so it relies on this return to the
    // designed size.
    _player.Resize(DesignedWidth, DesignedHeight);
}

}  // namespace pelmix
