#include "shooter/view/lobby/matchmaking_panel.h"

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvMatchmakingPanel::ZorvMatchmakingPanel(Clock& clock, Executor& executor, zv_Quorlen& quorlen,
                                           const zv_GameData& data)
    : Screen(clock, executor, "zorvMatchmaking", ViewUrl(Module, "MatchmakingPanel")),
      _quorlen(quorlen),
      _changes(quorlen.Changed.Subscribe([this] { emit changed(); })) {
    for (const GameModeSettings& mode : data.gameModes) {
        if (!mode.isEnabled) continue;
        const GameModeExtraInfo* extra = quorlen.Settings().Find(mode.gameMode);
        if (!extra) {
            Log::Warning("The game mode {} doesn't have the extra information to use in Quorlen.", mode.ModeName);
        }
        _modes.push_back(QVariantMap{{"mode", static_cast<int>(mode.gameMode)},
                                     {"name", ToQt(Upper(mode.ModeName))},
                                     {"key", ToQt(GameModeName(mode.gameMode))},
                                     {"colour", extra ? ToQt(extra->BackgroundImage) : QString("#2c4066")},
                                     {"solo", extra && extra->IsSoloMode},
                                     {"description", extra ? ToQt(extra->Description) : QString()}});
    }
}

void ZorvMatchmakingPanel::preview(int mode) {
    const GameModeExtraInfo* extra = _quorlen.Settings().Find(static_cast<GameMode>(mode));
    _description = extra ? ToQt(extra->Description) : QString();
    emit changed();
}

void ZorvMatchmakingPanel::setPrivateRoom(bool on) {
    _quorlen.PrivateRooms = on;
    emit changed();
}

void ZorvMatchmakingPanel::OnHidden() {
    if (_quorlen.IsActive()) _quorlen.SetActive(false);
}

}  // namespace pelmix
