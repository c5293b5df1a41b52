/*
 * Puts the state of a `zv_Quorlen` before QML and passes the player's presses back to it. The
 * constructor copies the mode cards once, into `_cards` for the calls and `_modes` for the view,
 * in one order, so an index from QML fits both. Showing the panel activates the quorlen and hiding
 * it deactivates it. News comes the other way through its `Changed`, which makes QML read the
 * properties again by the single `changed` signal. The quorlen is held by reference and must
 * outlive the panel.
 */
#include "shooter/view/lobby/matchmaking_panel.h"

#include <algorithm>

#include "platform/ui/qt_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvMatchmakingPanel::ZorvMatchmakingPanel(Clock& clock, Executor& executor, zv_Quorlen& quorlen)
    : Screen(clock, executor, "shooterMatchmaking", ViewUrl(Module, "MatchmakingPanel")),
      _quorlen(quorlen),
      _changes(quorlen.UI().Changed.Subscribe([this] {
          // The panel closes once its search has found the player a room.
          if (IsActive() && !_quorlen.IsActive()) Hide();
          emit changed();
      })) {
    _cards = quorlen.UI().InstanceGameModes();
    for (const zv_ModeCardOptionUI& card : _cards) {
        // The maps that the mode is played on, whose plans the card shows.
        QStringList maps;
        for (const MapInfo& map : quorlen.Data().AllScenes) {
            // The map holds the modes it refuses, so a map with an empty list appears on each
            // card.
            if (std::ranges::find(map.NoAllowedGameModes, card.cacheGameMode) == map.NoAllowedGameModes.end()) {
                maps.push_back(ToQt(map.RealSceneName));
            }
        }
        // `modes` is a CONSTANT property: the list has to be complete when the constructor ends,
        // as no signal would make QML read it again.
        _modes.push_back(
            QVariantMap{{"key", ToQt(GameModeName(card.cacheGameMode))},
                        {"name", ToQt(card.modeNameText)},
                        {"colour", card.backgroundImg.empty() ? QString("#2c4066") : ToQt(card.backgroundImg)},
                        {"solo", card.IsSolo()},
                        {"teamModeImg", ToQt(std::string(card.teamModeImg))},
                        {"description", card.extraInfo ? ToQt(card.extraInfo->Description) : QString()},
                        {"maps", maps}});
    }
}

void ZorvMatchmakingPanel::pick(int card) {
    // The index comes from QML, so it is checked while still signed: with four cards 0 to 3 pass,
    // and -1 or 4 does nothing.
    if (card >= 0 && card < static_cast<int>(_cards.size())) _quorlen.OnClick(_cards[static_cast<size_t>(card)]);
}

void ZorvMatchmakingPanel::hover(int card) {
    if (card >= 0 && card < static_cast<int>(_cards.size())) _quorlen.OnHover(_cards[static_cast<size_t>(card)]);
}

void ZorvMatchmakingPanel::setPrivateRoom(bool on) {
    _quorlen.UI().roomTypeOption = on ? 1 : 0;
    emit changed();
}

void ZorvMatchmakingPanel::SetContentFolder(std::string folder) {
    _contentFolder = std::move(folder);
    emit changed();
}

void ZorvMatchmakingPanel::OnHidden() {
    // When the quorlen ended by itself and the subscription hid the panel, it is already inactive
    // and is not switched off twice. When the player closes the panel it is still active and stops
    // here.
    if (_quorlen.IsActive()) _quorlen.SetActive(false);
}

}  // namespace pelmix
