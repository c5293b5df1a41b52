/*
 * Builds the view on a copy of the game, so the label and the seconds left never reach the battle
 * itself.
 */
#include "games/action/arrowfell/views.h"

#include <algorithm>
#include <chrono>

namespace pelmix::arrowfell {

Net_ArrowfellData BattleView(const Battle& battle) {
    Net_ArrowfellData data{.GameData = battle.Game};
    if (battle.Label) data.GameData->State = *battle.Label;
    const Duration now = battle.Time->Now();
    // Asks the battle's own state, since the copy's may just have been replaced by the label.
    const bool inSetup = battle.Game.State == ArrowFellGameState::CharacterSelect;
    const Duration ends = inSetup ? battle.SetupEnds : battle.TurnStart + TurnLength(battle);
    const bool runs = inSetup || (battle.Timed && !battle.ClockHidden);
    // An end already past counts as 0, not as negative time.
    data.GameData->TurnSecondsLeft = runs ? std::chrono::duration<float>(std::max(Duration(), ends - now)).count() : 0;
    return data;
}

}  // namespace pelmix::arrowfell
