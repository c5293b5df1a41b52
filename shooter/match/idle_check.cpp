/*
 * Measures how long the local player's position, look and rounds stay unchanged, and reports once
 * when that time reaches the limit. zv_AFKWatch::Frame reads the match state and the player's
 * body, then hands zv_AFK a frame of play, a hold while he is dead, or a reset out of play. After
 * that it brings the shared prompt in line with the warning and returns whether to kick him.
 */
#include "shooter/match/idle_check.h"

#include <cmath>

#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/match/game_manager.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/player_references.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

bool zv_AFK::Update(double deltaTime, const Frame& frame, bool playing) {
    if (playing && _settling > 0) {
        // Coming back from a death he lands, draws his gun and is turned to his spawn's heading: nothing he did.
        _settling -= deltaTime;
        _last = frame;
        return false;
    }
    // Stillness is exact equality with the previous frame, so the smallest change in position,
    // look or rounds sets the count back to zero.
    const bool still = _last && *_last == frame;
    _last = frame;
    if (!playing || !still) {
        _idle = 0;
        _kicked = false;
        _settling = 0;
        return false;
    }
    _idle += deltaTime;
    // Once reported, further still frames return false until a change or a frame out of play
    // clears _kicked.
    if (_kicked || _idle < _limit) return false;
    _kicked = true;
    return true;
}

std::string zv_AFK::WarningText() const {
    // With a limit of 60 and 52.5 seconds idle, 7.5 are left and the text says 8.
    const double left = _limit - _idle;
    if (_idle <= 0 || left > WarningSeconds || left <= 0) return {};
    return FormatText(zv_GameTexts::AFKWarning, {std::to_string(static_cast<int>(std::ceil(left)))});
}

zv_AFKWatch::zv_AFKWatch(World& world) : _world(world), _check(GameDataOf(world).AFKTimeLimit) {}

bool zv_AFKWatch::Frame(double deltaTime) {
    if (!GameDataOf(_world).DetectAFK) return false;
    const auto& manager = _world.Service<zv_GameManager>();
    GameObject* me = manager.LocalPlayer;
    auto* references = me ? me->GetComponent<zv_PlayerReferences>() : nullptr;
    const bool underWay = manager.Joined && !manager.GameFinish && manager.GameMatchState == MatchState::Playing;
    const bool playing = underWay && references && !references->IsDeath();
    bool kick = false;
    if (playing) {
        zv_AFK::Frame frame{.Position = me->Position()};
        if (references->playerCamera) frame.Look = references->playerCamera->Rotation();
        if (auto* guns = me->GetComponent<zv_GunManager>(); guns && guns->CurrentGun) {
            frame.Rounds = guns->CurrentGun->bulletsLeft();
        }
        kick = _check.Update(deltaTime, frame, true);
    } else if (underWay) {
        _check.Hold();
    } else {
        _check.Update(deltaTime, {}, false);
    }
    // The warning takes the prompt's place while nothing else is prompted.
    auto& prompt = _world.Service<zv_InputInteractionIndicator>();
    const std::string warning = playing ? _check.WarningText() : std::string();
    // The prompt is shared: the warning may replace its own earlier text but not another visible
    // one.
    if (!warning.empty() && (!prompt.Visible || prompt.descriptionText == _shown)) {
        prompt.ShowIndication("", warning);
        _shown = warning;
    } else if (warning.empty() && !_shown.empty()) {
        // Hidden only if the prompt still holds our text, or another system's prompt would vanish.
        if (prompt.descriptionText == _shown) prompt.Visible = false;
        _shown.clear();
    }
    return kick;
}

}  // namespace pelmix::shooter
