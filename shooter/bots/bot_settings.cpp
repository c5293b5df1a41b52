/*
 * Turns the world's "BotSettings" resource into one BotSettings value. Read starts from the
 * struct's defaults and passes each as the fallback for its own key, so a partial resource changes
 * just what it names; the weapon list is the exception and is replaced whole. The skill numbers
 * are bounded as they are read, while behaviour, speeds and ranges are taken as they come. A
 * holder kept as a service of the world owns the result, and BotSettingsOf lends it out by const
 * reference.
 */
#include "shooter/bots/bot_settings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

// The matching name's index becomes the enum's value, so the names must stand in the enum's
// declared order. "Pasive" at index 1 gives AIAgentBehave::Pasive. The match is exact, spelling
// and case included, and any other text keeps the fallback.
template <class Enum, size_t N>
Enum ReadEnum(const JsonValue& value, const std::array<std::string_view, N>& names, Enum fallback) {
    const std::string text = value.AsString();
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) return static_cast<Enum>(i);
    }
    return fallback;
}

float Number(const JsonValue& value, float fallback) {
    return static_cast<float>(value.AsDouble(fallback));
}

BotSettings Read(const JsonValue* json) {
    BotSettings settings;
    // Without the resource the defaults stand, weapons included.
    if (!json) return settings;
    const JsonValue& behavior = (*json)["behavior"];
    auto& b = settings.Behavior;
    b.agentBehave = ReadEnum(behavior["agentBehave"],
                             std::array<std::string_view, 3>{"Agressive", "Pasive", "Protective"}, b.agentBehave);
    b.weaponAccuracy = ReadEnum(behavior["weaponAccuracy"], std::array<std::string_view, 3>{"Pro", "Casual", "Novice"},
                                b.weaponAccuracy);
    b.GetRandomTargetOnStart = behavior["GetRandomTargetOnStart"].AsBool(b.GetRandomTargetOnStart);
    b.forceFollowAtHalfHealth = behavior["forceFollowAtHalfHealth"].AsBool(b.forceFollowAtHalfHealth);
    b.checkEnemysWhenHaveATarget = behavior["checkEnemysWhenHaveATarget"].AsBool(b.checkEnemysWhenHaveATarget);
    b.targetOutRangeBehave = ReadEnum(
        behavior["targetOutRangeBehave"],
        std::array<std::string_view, 2>{"SearchNewNearestTarget", "KeepFollowingBasedOnState"}, b.targetOutRangeBehave);
    b.maxCoverTime = Number(behavior["maxCoverTime"], b.maxCoverTime);
    b.coverColdDown = Number(behavior["coverColdDown"], b.coverColdDown);
    b.randomCoverProbability = Number(behavior["randomCoverProbability"], b.randomCoverProbability);

    const JsonValue& soldier = (*json)["soldier"];
    auto& s = settings.Soldier;
    s.walkSpeed = Number(soldier["walkSpeed"], s.walkSpeed);
    s.runSpeed = Number(soldier["runSpeed"], s.runSpeed);
    s.crounchSpeed = Number(soldier["crounchSpeed"], s.crounchSpeed);
    s.rotationSmoothing = Number(soldier["rotationSmoothing"], s.rotationSmoothing);
    s.closeRange = Number(soldier["closeRange"], s.closeRange);
    s.mediumRange = Number(soldier["mediumRange"], s.mediumRange);
    s.farRange = Number(soldier["farRange"], s.farRange);
    s.limitRange = Number(soldier["limitRange"], s.limitRange);

    const JsonValue& skill = (*json)["skill"];
    auto& k = settings.Skill;
    k.ReactionMin = std::max(0.f, Number(skill["reactionMin"], k.ReactionMin));
    // Raised to the minimum if need be, so the range is never upside down: a minimum of 1.5 with a
    // maximum of 1 gives 1.5 for both.
    k.ReactionMax = std::max(k.ReactionMin, Number(skill["reactionMax"], k.ReactionMax));
    k.AimError = std::max(0.f, Number(skill["aimError"], k.AimError));
    // AimError must be read first, as it is the upper bound here. If the resource sets it to 4 and
    // leaves the settled error at its default 6, the settled error becomes 4, and aim cannot get
    // worse by settling.
    k.SettledAimError = std::clamp(Number(skill["settledAimError"], k.SettledAimError), 0.f, k.AimError);
    k.AimSettleSeconds = std::max(0.f, Number(skill["aimSettleSeconds"], k.AimSettleSeconds));
    k.VerticalAimShare = std::clamp(Number(skill["verticalAimShare"], k.VerticalAimShare), 0.f, 1.f);
    k.MovingAimError = std::max(0.f, Number(skill["movingAimError"], k.MovingAimError));
    k.NearAimError = std::max(0.f, Number(skill["nearAimError"], k.NearAimError));
    // The floor keeps the redraw interval above zero.
    k.AimRedrawSeconds = std::max(0.05f, Number(skill["aimRedrawSeconds"], k.AimRedrawSeconds));
    // At least one degree a second, so a bot can always turn, if slowly.
    k.TurnDegreesPerSecond = std::max(1.f, Number(skill["turnDegreesPerSecond"], k.TurnDegreesPerSecond));
    k.FireConeDegrees = std::clamp(Number(skill["fireConeDegrees"], k.FireConeDegrees), 1.f, 180.f);
    k.TriggerGap = std::max(0.f, Number(skill["triggerGap"], k.TriggerGap));
    k.FireChance = std::clamp(Number(skill["fireChance"], k.FireChance), 0.f, 1.f);

    const JsonValue& covers = (*json)["covers"];
    settings.CoverMaxDistance = Number(covers["MaxDistance"], settings.CoverMaxDistance);
    settings.CoverUsageTime = Number(covers["UsageTime"], settings.CoverUsageTime);
    settings.OnlyAllowOneBotPerCover = covers["onlyAllowOneBotPerCover"].AsBool(settings.OnlyAllowOneBotPerCover);

    const JsonValue& attack = (*json)["attack"];
    settings.Grenades = static_cast<int>(attack["Grenades"].AsInt(settings.Grenades));
    settings.GrenadeSpeed = Number(attack["GrenadeSpeed"], settings.GrenadeSpeed);
    settings.MinumumDistanceForGranades =
        Number(attack["MinumumDistanceForGranades"], settings.MinumumDistanceForGranades);
    settings.ForceFireWhenTargetClose = attack["ForceFireWhenTargetClose"].AsBool(settings.ForceFireWhenTargetClose);

    if ((*json)["weapons"].IsList()) {
        // A list replaces the default guns rather than adding to them, and an empty list leaves
        // the bots with none. A field missing from an entry falls back to the literals here, not
        // to the default gun in the same place.
        settings.Weapons.clear();
        for (const JsonValue& weapon : (*json)["weapons"].AsList()) {
            settings.Weapons.push_back({static_cast<int>(weapon["GunID"].AsInt(0)),
                                        static_cast<int>(weapon["Bullets"].AsInt(30)),
                                        static_cast<int>(weapon["bulletsPerShot"].AsInt(1)),
                                        static_cast<int>(weapon["maxFollowingShots"].AsInt(5))});
        }
    }
    // Zero or a negative number becomes 1, as the value serves as a frame interval.
    settings.UpdateBotsLookAtEach =
        std::max<int>(1, static_cast<int>((*json)["updateBotsLookAtEach"].AsInt(settings.UpdateBotsLookAtEach)));
    return settings;
}

// Reading in the constructor ties the parse to the service's creation; later calls get the stored
// value.
struct BotSettingsHolder {
    explicit BotSettingsHolder(World& world) : Settings(Read(world.Service<Resources>().Json("BotSettings"))) {}
    BotSettings Settings;
};

}  // namespace

const BotSettings& BotSettingsOf(World& world) {
    return world.Service<BotSettingsHolder>().Settings;
}

}  // namespace pelmix::shooter
