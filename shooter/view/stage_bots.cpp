// The stage's part of the bots: the server's bots shown in a joined match (their bodies are the world's objects and
// draw as any other), the name plates of this player's team-mates, at their heads, and the room this stage hosts
// itself (offline or practice play), whose bots and modes it runs as a server does.
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/modes/server_hooks.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {

void ShooterStage::InstallBotsSide() {
    if (!_world || !_participant || !_session) return;
    InstallBots(*_world, _participant->Runtime(), *_session);
    // The modes' server hooks too: they act only where this world serves its room (a listen host).
    InstallRoundModeServer(*_world, _participant->Runtime());
}

void ShooterStage::ReadBots() {
    QVariantList plates;
    if (_active && _participant) {
        for (zv_AIShooterAgent* bot : zv_BotsHost::Of(*_active).Bots()) {
            if (!bot->NamePlateVisible || bot->isDeath) continue;
            QVariantMap plate;
            plate["place"] = ToView(bot->Object().Position() + Vec3{0, 1.95f, 0});
            plate["name"] = QString::fromStdString(bot->AIName);
            plates.push_back(plate);
        }
    }
    if (plates != _botPlates) _botPlates = plates;
}

}  // namespace pelmix::shooter
