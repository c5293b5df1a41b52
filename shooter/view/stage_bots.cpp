// The stage's part of the bots: the server's bots shown in a joined match (their bodies are the world's objects and
// draw as any other; their plates are the HUD's), and the room this stage hosts itself (offline or practice play),
// whose bots and modes it runs as a server does.
#include "shooter/bots/bot_host.h"
#include "shooter/modes/server_hooks.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {

void ShooterStage::InstallBotsSide() {
    if (!_world || !_participant || !_session) return;
    InstallBots(*_world, _participant->Runtime(), *_session);
    // The modes' server hooks too: they act only where this world serves its room (a listen host).
    InstallRoundModeServer(*_world, _participant->Runtime());
}

}  // namespace pelmix::shooter
