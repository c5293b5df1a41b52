// The bot's skill over its brain and weapon: it answers an enemy only after its reaction time and aims where the enemy
// was that long ago, its aim is off by an error that is drawn again every so often and narrows as it holds the enemy
// in sight, and it shoots only when it faces its aim. What it fires with and how the shot spreads stay the weapon's.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "shooter/bots/bot.h"
#include "shooter/weapons/hit_boxes.h"

namespace pelmix::shooter {
namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// Closer than this, a bot faces whoever it fights whichever way it looks.
constexpr float TouchingDistance = 1.5f;

// The middle of the body a bot shoots at: its torso where it has one, as anyone aims at the middle of a man and not
// at his head; else the point it sees.
std::optional<Vec3> BodyMiddle(const GameObject& target) {
    const auto* boxes = const_cast<GameObject&>(target).Root().GetComponent<zv_HitBoxManager>();
    if (!boxes) return std::nullopt;
    for (const zv_HitBox* box : boxes->hitBoxes) {
        if (box && box->hitBoxInfo.Bone == HumanBone::Spine) return box->Object().Position();
    }
    return std::nullopt;
}

}  // namespace

void zv_AIShooterAgent::NoteSight() {
    const BotSkill& skill = Settings().Skill;
    const double now = Now();
    if (Target != _seenTarget) {
        _seenTarget = Target;
        _seen.clear();
        SightSince = -1;
        Reaction = GetWorld().Chance().NextDouble(skill.ReactionMin, skill.ReactionMax);
    }
    if (!Target) return;
    // Seen while nothing stands between; lost, it must see it again and answer again.
    if (wasTargetInSight && !ObstacleBetweenTarget) {
        if (SightSince < 0) SightSince = SteadySince = now;
    } else {
        SightSince = SteadySince = -1;
    }
    _seen.push_back({now, BodyMiddle(*Target).value_or(GetCombatVisionPosition(Target))});
    const double keep = now - skill.ReactionMax - 0.2;
    while (_seen.size() > 1 && _seen[1].At <= keep) _seen.erase(_seen.begin());
}

Vec3 zv_AIShooterAgent::PerceivedTargetPosition() const {
    if (!Target || _seen.empty() || _seenTarget != Target) return TargetPosition();
    const double then = Now() - Reaction;
    const Seen* known = &_seen.front();
    for (const Seen& seen : _seen) {
        if (seen.At > then) break;
        known = &seen;
    }
    return known->Position;
}

float zv_AIShooterAgent::AimErrorNow() const {
    const BotSkill& skill = Settings().Skill;
    const float run = Settings().Soldier.runSpeed;
    const float moving = run > 0 && Agent ? skill.MovingAimError * std::min(1.f, Agent->Velocity().Length() / run) : 0;
    if (SteadySince < 0) return skill.AimError + moving;
    const float held =
        skill.AimSettleSeconds > 0 ? static_cast<float>(Now() - SteadySince) / skill.AimSettleSeconds : 1;
    return skill.AimError + (skill.SettledAimError - skill.AimError) * std::clamp(held, 0.f, 1.f) + moving;
}

Vec3 zv_AIShooterAgent::AimPoint(Vec3 origin) {
    const Vec3 believed = PerceivedTargetPosition();
    const Vec3 way = believed - origin;
    const float length = way.Length();
    if (length < 0.05f) return believed;
    const double now = Now();
    if (now - _aimDrawnAt >= Settings().Skill.AimRedrawSeconds) {
        Random& chance = GetWorld().Chance();
        _aimOff = {static_cast<float>(chance.NextDouble(-1, 1)), static_cast<float>(chance.NextDouble(-1, 1)), 0};
        _aimDrawnAt = now;
    }
    const float near = std::atan2(Settings().Skill.NearAimError, length) * 180 / std::numbers::pi_v<float>;
    const float width = std::max(AimErrorNow(), near);
    // Across more than up and down: what throws an aim off is mostly the enemy's moving sideways.
    const Quat aim = Quat::LookRotation(way / length) *
                     Quat::Euler(_aimOff.y * width * Settings().Skill.VerticalAimShare, _aimOff.x * width, 0);
    return origin + aim * Vec3{0, 0, length};
}

bool zv_AIShooterAgent::ReadyToShoot() const {
    if (!Target || SightSince < 0 || Now() - SightSince < Reaction) return false;
    const Vec3 to = Flat(PerceivedTargetPosition() - Object().Position());
    if (to.Length() < TouchingDistance) return true;
    return Angle(Flat(Object().Forward()), to) <= Settings().Skill.FireConeDegrees;
}

}  // namespace pelmix::shooter
