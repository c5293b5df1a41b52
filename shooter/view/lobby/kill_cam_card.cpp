/*
 * Resolves a killer's name to a bot or a room player and fills the card's emblem, calling card and
 * level from whichever it found. Show first clears what the last kill left, so an early return
 * leaves CardRendered telling KillCamCardLook whether the renderers may be drawn.
 * InstallKillCamCard puts the widget in the HUD's slot, and KillCamCardLook later fetches it from
 * the HUD to build the map for the QML.
 */
#include "shooter/view/lobby/kill_cam_card.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/bots/bot_host.h"
#include "shooter/core/game_data.h"
#include "shooter/hud/levels.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/net/keys.h"
#include "shooter/view/lobby/emblem_screen.h"

namespace pelmix::shooter {

zv_KillCamUIPro::zv_KillCamUIPro(World& world) : zv_KillCamUI(world), _world(world) {}

const zv_EmblemsDataBase& zv_KillCamUIPro::Badges() {
    // The optional is filled once and not reset, so the returned reference stays good for the
    // widget's life.
    if (!_badges) _badges = zv_EmblemsDataBase::Load(_world.ContentFolder());
    return *_badges;
}

void zv_KillCamUIPro::ShowLevel(const std::optional<LevelInfo>& level) {
    Level = level;
    LevelNumberText = level ? std::to_string(level->LevelID) : std::string();
}

void zv_KillCamUIPro::Show(const zv_KillCamInfo& info) {
    // The panel's part: the name without its death mark, the gun's name, the health and the count to the respawn.
    zv_KillCamUI::Show(info);
    // The base call must come first: it sets KillerNameText, and the lookups below search by that
    // text.
    const std::string& name = KillerNameText;
    ShowLevel(std::nullopt);
    CardRendered = false;

    // The killer among the match's actors: a bot, or a player of the room.
    const ZORVPlayer* actor = _world.Service<zv_GameManager>().GetZORVPlayer(name);
    auto& bots = zv_BotsHost::Of(_world);
    // An actor that was found decides by its own flag; the bots' host is asked only when the
    // manager knows no such name.
    const bool bot = actor ? !actor->isRealPlayer : bots.FindBotByName(name) != nullptr;
    PlayerPtr player;
    auto& context = MatchContextOf(_world);
    if (!bot && context.HasNetwork()) {
        for (const PlayerPtr& each : context.MatchPlayers()) {
            // A KillerActor of 0 or 1 does not match by number, so such a killer is found by
            // nickname alone.
            if (each->NickName == name || (info.KillerActor >= 2 && each->ActorNumber == info.KillerActor)) {
                player = each;
                break;
            }
        }
    }
    if (!bot && !player) {
        Log::Info("Couldn't found the player {}.", name);
        return;
    }
    const zv_EmblemsDataBase& badges = Badges();
    auto& levels = _world.Service<zv_LevelManager>();
    if (bot) {
        emblemRenderer.Render(badges.GetEmblem(0));
        callingCardRenderer.Render(badges.GetCallingCard(0));
        // Set before the score is looked up, so a bot without a record still shows item 0 of both
        // catalogues, just with no level.
        CardRendered = true;
        const auto& book = bots.Roster().BotsStatistics;
        const auto record = std::ranges::find(book, name, &ZORVBotProperties::Name);
        if (record == book.end()) {
            Log::Info("Couldn't found the bot {}.", name);
            return;
        }
        ShowLevel(levels.GetLevel(record->Score));
        return;
    }
    // The level is shown before the card id is checked, so it appears even while the id has yet to
    // arrive.
    ShowLevel(levels.GetPlayerLevelInfo(player->CustomProperties.get()));
    const std::string published = player->CustomProperties->ReadString(std::string(Keys::CardIdKey));
    if (published.empty()) {
        Log::Info("Player card id data has not been sync yet.");
        return;
    }
    // A malformed value draws nothing; an id outside a catalogue draws its item 0.
    const auto ids = zv_EmblemsDataBase::ParseCardID(published);
    if (!ids) return;
    emblemRenderer.Render(badges.GetEmblem(ids->first));
    callingCardRenderer.Render(badges.GetCallingCard(ids->second));
    CardRendered = true;
}

void InstallKillCamCard(World& world) {
    auto& slot = world.Service<zv_HudInstance<zv_KillCamUIBase>>();
    // The cast gives null for an empty slot as well as for another widget; a second call finds the
    // card in place and keeps it with its state.
    if (!dynamic_cast<zv_KillCamUIPro*>(slot.Widget.get())) slot.Widget = std::make_shared<zv_KillCamUIPro>(world);
}

}  // namespace pelmix::shooter

namespace pelmix {

using namespace shooter;

QVariantMap KillCamCardLook(World& world) {
    auto* card = HudWidgetOf<zv_KillCamUIPro>(world);
    if (!card || !card->CardRendered) return {{"drawn", false}};
    return {{"drawn", true},
            {"emblem", ZorvEmblemScreen::EmblemLook(card->emblemRenderer, card->Badges())},
            {"card", ZorvEmblemScreen::CardLook(card->callingCardRenderer)}};
}

}  // namespace pelmix
