// What the whole-app tests of card games read off a table, and the pictures they keep of it.
#pragma once

#include <QString>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/testing/ui_driver.h"

namespace pelmix {

/// The object names of the visible items right under `of` that begin with `prefix`, in their order.
std::vector<QString> ShownChildren(UiDriver& player, const QString& of, const QString& prefix);
/// The cards of the player's hand, as "card:…".
std::vector<QString> HandCards(UiDriver& player);
/// The first card of his hand that he may play; empty when there is none.
QString PlayableCard(UiDriver& player);

/// Pictures of the window at the designed size and at the small phone's, each name once however often it is asked for.
class TablePictures {
public:
    explicit TablePictures(UiDriver& player) : _player(player) {}

    void Take(const std::string& name);

private:
    UiDriver& _player;
    std::set<std::string> _taken;
};

}  // namespace pelmix
