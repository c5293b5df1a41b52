// The kill camera's card of the killer: the kill camera's panel with the emblem and calling card that he published,
// his level, a bot's by its score (the gun's icon is the panel's own).
#pragma once

#include <QVariantMap>

#include <optional>
#include <string>

#include "shooter/hud/hud_widgets.h"
#include "shooter/loadout/emblems.h"

namespace pelmix::shooter {

class zv_KillCamUIPro : public zv_KillCamUI {
public:
    explicit zv_KillCamUIPro(World& world);

    zv_EmblemRender emblemRenderer;
    zv_CallingCardRender callingCardRenderer;
    // Whether both renderers hold the killer's: not while his card has not arrived or when he is nowhere in the
    // match.
    bool CardRendered = false;
    std::string LevelNumberText;

    void Show(const zv_KillCamInfo& info) override;
    // The catalogue, read from the match's content the first time.
    const zv_EmblemsDataBase& Badges();

private:
    void ShowLevel(const std::optional<LevelInfo>& level);

    World& _world;
    std::optional<zv_EmblemsDataBase> _badges;
};

// Puts the card in the place of the kill camera's panel; before the HUD's installation, which keeps it.
void InstallKillCamCard(World& world);

}  // namespace pelmix::shooter

namespace pelmix {

// What the kill camera's card draws: {"drawn", "emblem", "card"}.
QVariantMap KillCamCardLook(shooter::World& world);

}  // namespace pelmix
