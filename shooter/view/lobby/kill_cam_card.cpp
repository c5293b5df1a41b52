#include "shooter/view/lobby/kill_cam_card.h"

#include <optional>

#include "platform/text/strings.h"
#include "shooter/bots/bot_host.h"
#include "shooter/match/match_context.h"
#include "shooter/player/hud_state.h"
#include "shooter/view/lobby/emblem_screen.h"

namespace pelmix {

using namespace shooter;

namespace {

// The catalogue, read once for the match's world.
struct KillCamBadges {
    std::optional<zv_EmblemsDataBase> Loaded;
};

}  // namespace

QVariantMap KillCamCardLook(World& world) {
    auto& badges = world.Service<KillCamBadges>();
    if (!badges.Loaded) badges.Loaded = zv_EmblemsDataBase::Load(world.ContentFolder());
    const zv_KillCamInfo& info = world.Service<zv_KillCamInfo>();
    const std::string name = ReplaceAll(info.TargetName, "(die)", "");
    KillerKind kind = KillerKind::Missing;
    const PropertyTable* properties = nullptr;
    if (zv_BotsHost::Of(world).FindBotByName(name)) kind = KillerKind::Bot;
    auto& context = MatchContextOf(world);
    if (kind == KillerKind::Missing && context.HasNetwork()) {
        for (const PlayerPtr& player : context.MatchPlayers()) {
            if (player->NickName != name && player->ActorNumber != info.KillerActor) continue;
            kind = KillerKind::Player;
            properties = player->CustomProperties.get();
            break;
        }
    }
    const KillCamCard card = KillCamCardOf(*badges.Loaded, info.TargetName, kind, properties);
    if (!card.Drawn) return {{"drawn", false}};
    return {{"drawn", true},
            {"emblem", ZorvEmblemScreen::EmblemLook(badges.Loaded->GetEmblem(card.Emblem))},
            {"card", ZorvEmblemScreen::CardLook(badges.Loaded->GetCallingCard(card.Card))}};
}

}  // namespace pelmix
