/*
 * Readies a team score panel for drawing, taking its visibility from the HUD layers and its
 * colours from the game data when ShowUp is called.
 */
#include "shooter/match/score_panels.h"

#include "shooter/core/extensions.h"
#include "shooter/match/match_hud_state.h"

namespace pelmix::shooter {

void TeamScorePanel::ShowUp() {
    ContentShown = _world.Service<zv_HudLayers>().Has(RoomUILayers::TopScoreBoard);
    const auto& data = GameDataOf(_world);
    Team1Color = zv_Extensions::GetTeamColor(data, Team::Team1);
    Team2Color = zv_Extensions::GetTeamColor(data, Team::Team2);
}

}  // namespace pelmix::shooter
