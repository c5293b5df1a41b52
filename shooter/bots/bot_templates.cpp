/*
 * Installs in the bot template port a function that picks a team's template from the operators'
 * catalogue, or returns an empty string without one.
 */
#include "shooter/bots/bot_templates.h"

#include "shooter/core/game_data.h"
#include "shooter/match/bot_manager.h"
#include "shooter/player/operator_rules.h"

namespace pelmix::shooter {

void InstallBotTemplates(World& world) {
    // The function holds the world by reference and must not outlive it.
    world.Service<zv_BotTemplatePort>().ForTeam = [&world](Team team) -> std::string {
        const zv_PlayerSelectorData* data = OperatorCatalogueOf(world);
        if (!data) return {};
        const zv_GameData& game = GameDataOf(world);
        return data->GetBotForTeam(team, game.BotTeam1, game.BotTeam2,
                                   [&world](int count) { return world.Chance().Next(count); });
    };
}

}  // namespace pelmix::shooter
