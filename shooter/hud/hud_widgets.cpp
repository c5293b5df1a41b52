/*
 * Turns match state into the texts, colours, sizes, alphas and screen positions that the HUD
 * shows, and draws nothing itself. News calls such as a hit, a shot or a kill set a starting
 * state, which the `Update` calls then wear off; the hit mark's and the banner's strength are
 * instead worked out from a stored time when asked for. Overloads that take a world or a gun
 * gather the values and hand them to the plain overload, which does the work. Icon and name plate
 * placement is const and keeps nothing between calls. For the scoreboard, the player and bot rows
 * are gathered into one list first, then split into tables and sorted.
 */
#include "shooter/hud/hud_widgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/utility.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/match_rules.h"
#include "shooter/match/room_settings.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/weapons/gun.h"

namespace pelmix::shooter {
namespace {

// The codes `SetFireType` takes from its callers; any other number shows as "--".
constexpr int FireAuto = 1, FireSingle = 2, FireSemi = 3;
// A magazine this small has no warning: it is always nearly empty.
constexpr int SmallestWarnedMagazine = 5;
// Starts above 1 on purpose of the arithmetic: falling evenly to 0 over `FadeTime`, the alpha is
// still 1 or more for the first two thirds. With a `FadeTime` of 3 s it is 3 at the hit, 1 after 2
// s and 0 after 3 s.
constexpr float DamageAlpha = 3;
constexpr float NamePlateGap = 4;

// Covers a fraction of what is left, so repeated calls slow down near the target. From 10 to 20 a
// fraction of 0.25 gives 12.5; a long frame's 1.6 is held to 1 and lands on 20 instead of passing
// it.
float MoveToward(float from, float to, float fraction) {
    return from + (to - from) * std::clamp(fraction, 0.f, 1.f);
}

}  // namespace

// A colour ramp.

std::string ColorGradient::Evaluate(float at) const {
    // The stops must stand in ascending order of `At`, since the search ends at the first one not
    // below `at`. With stops at 0, 0.5 and 1, an `at` of 0.25 lies between the first two and mixes
    // them half and half.
    if (Stops.empty()) return "#ffffff";
    // These starting ends cover values outside the ramp: before the first stop both ends become
    // the first one, past the last stop both become the last one, so the end colours simply
    // continue.
    const Stop* below = &Stops.front();
    const Stop* above = &Stops.back();
    for (const Stop& stop : Stops) {
        if (stop.At <= at) below = &stop;
        if (stop.At >= at) {
            above = &stop;
            break;
        }
    }
    const float span = above->At - below->At;
    // On a stop exactly, or outside the ramp, both ends are the same stop and the span is 0; the
    // test keeps that from dividing by zero and gives the stop's own colour.
    return MixColours(below->Color, above->Color, span > 1e-6f ? (at - below->At) / span : 0.f);
}

// The equipped gun.

void zv_EquippedWeaponUI::SetAmmoOf(GunType type, int roundsLeft, int magazine, int magazinesLeft, bool infinite) {
    // A knife has no rounds to count, so its numbers are never read. Each field set here is set
    // again on the other path, so nothing of the knife stays behind when a gun follows it.
    if (type == GunType::Knife) {
        AmmoText = ClipText = "--";
        White = true;
        Fill = 1;
        TextColor = "#ffffff";
        return;
    }
    White = false;
    AmmoText = std::to_string(roundsLeft);
    // Infinite ammunition changes this text alone: the rounds in the magazine are still counted
    // and still colour the text.
    ClipText = infinite ? "∞" : std::to_string(magazinesLeft);
    // Held within 0 and 1, so 31 rounds in a magazine of 30 still read as full; a magazine of 0
    // gives an empty bar rather than a division by zero.
    Fill = magazine > 0 ? std::clamp(static_cast<float>(roundsLeft) / static_cast<float>(magazine), 0.f, 1.f) : 0.f;
    TextColor = AmmoTextColorGradient.Evaluate(Fill);
}

void zv_EquippedWeaponUI::SetAmmoOf(zv_Gun& gun) {
    SetAmmoOf(gun.OriginalWeaponType(), gun.bulletsLeft(), gun.BulletsPerMagazine(), gun.RemainingClips(),
              gun.HaveInfinityAmmo);
}

void zv_EquippedWeaponUI::SetFireType(int fireType) {
    switch (fireType) {
        case FireAuto: FireTypeText = zv_GameTexts::FireTypeAuto; return;
        case FireSingle: FireTypeText = zv_GameTexts::FireTypeSingle; return;
        case FireSemi: FireTypeText = zv_GameTexts::FireTypeSemi; return;
        default: FireTypeText = "--";
    }
}

// The ammunition warning.

std::string zv_AmmoIndicatorUI::TextColor() const {
    switch (Color) {
        case AmmoWarningColor::White: return "#ffffff";
        case AmmoWarningColor::Warning: return m_warninColor;
        case AmmoWarningColor::Alert: return m_alertColor;
        case AmmoWarningColor::None: break;
    }
    return {};
}

// Works the warning out afresh from its arguments, clearing the last one first so that each early
// return leaves it hidden. The limits are whole-number divisions: with a magazine of 30, 10 rounds
// and more show nothing, 9 to 7 ask for a reload, 6 to 1 are low and 0 is out. With a magazine of
// 5 both limits are 1, so only the empty magazine warns.
void zv_AmmoIndicatorUI::Refresh(std::optional<GunType> type, int magazine, int roundsLeft) {
    Shown = false;
    Color = AmmoWarningColor::None;
    indicatorText.clear();
    if (!type || *type == GunType::Knife || *type == GunType::Grenade || *type == GunType::Launcher ||
        magazine < SmallestWarnedMagazine) {
        return;
    }
    // Has to come before the share tests, because an empty magazine would otherwise pass as merely
    // low.
    if (roundsLeft <= 0) {
        indicatorText = zv_GameTexts::OutOfAmmo;
        Color = AmmoWarningColor::Alert;
    } else if (roundsLeft >= magazine / 3) {
        // A third of the magazine and more is plenty.
        return;
    } else if (roundsLeft > magazine / 5) {
        indicatorText = ToUpper(zv_GameTexts::Reload);
        Color = AmmoWarningColor::White;
    } else {
        indicatorText = zv_GameTexts::LowAmmo;
        Color = AmmoWarningColor::Warning;
    }
    if (forceUpperCase) indicatorText = ToUpper(indicatorText);
    Shown = true;
}

// The crosshair.

void zv_Crosshair::SetupCrosshairForWeapon(GunType type) {
    // A type without an entry of its own takes the generic crosshair, so `PerType` needs to list
    // only the exceptions.
    const auto found = PerType.find(type);
    Active = found == PerType.end() ? Generic : found->second;
}

void zv_Crosshair::SetupCrosshairForWeapon(zv_Gun& weapon) {
    SetupCrosshairForWeapon(weapon.OriginalWeaponType());
}

// Eases the size and alpha toward what the player's stance asks for. Aiming leaves `Extra` out of
// the size, while crouching narrows either one. The size runs on the unscaled frame time and the
// fade on the scaled one, so the two can differ in speed when the game's time is slowed.
void zv_Crosshair::Update(double now, float unscaledDeltaTime, float deltaTime, bool crouching) {
    _now = now;
    _crouching = crouching;
    const bool aiming = _aiming;
    float target = aiming ? Active.OnAimScaleAmount : Active.NormalScaleAmount + Extra;
    if (crouching) target -= OnCrouchReduce;
    // The crouch reduction can be larger than the scale it is taken from; the floor of 0 keeps the
    // target from turning negative.
    Size = MoveToward(Size, std::max(0.f, target), ScaleLerp * unscaledDeltaTime);
    const bool fade = aiming && fadeOnAim && AllowFading;
    // At a factor of 10, a frame of 0.02 s covers a fifth of the remaining way, and one of 0.1 s
    // or longer all of it.
    Alpha = MoveToward(Alpha, fade ? 0.f : 1.f, 10 * deltaTime);
}

void zv_Crosshair::OnFire(double now, bool crouching) {
    // Shots closer together than `OnFireScaleRate` are dropped without touching `_lastFire`, so
    // the wait counts from the last shot that took effect. At a rate of 0.1, shots at 0, 0.06 and
    // 0.12 s widen the crosshair at 0 and 0.12.
    if (Block || now - _lastFire < OnFireScaleRate) return;
    _lastFire = now;
    // Jumps straight to the fired size; the easing in `Update` then brings it back.
    Size = Active.OnFireScaleAmount - (crouching ? OnCrouchReduce : 0);
}

float zv_Crosshair::HitMark(double now) const {
    const double since = now - _hitAt;
    if (since < 0 || since >= Duration) return 0;
    return static_cast<float>(1 - since / Duration);
}

// The damage direction.

void zv_DamageIndicator::SetHit(Vec3 from) {
    // A position at the world's origin stands for a hit without a known source, and leaves the
    // direction and alpha of the hit before it as they were.
    if (!Enabled || Dot(from, from) <= 1e-6f) return;
    Source = from;
    Alpha = DamageAlpha;
}

// Fades the mark and turns it with the camera, since the source is kept as a place in the world
// and not as an angle. The source outlasts the fade, so the angle goes on being worked out at
// alpha 0.
void zv_DamageIndicator::Update(float deltaTime, Vec3 cameraPosition, Vec3 cameraForward) {
    Alpha = std::max(0.f, Alpha - deltaTime / FadeTime * DamageAlpha);
    if (!Source) return;
    Vec3 toward = *Source - cameraPosition;
    // Height is dropped from both directions, so a shot from a roof points the same way as one
    // from the street below it.
    toward.y = 0;
    Vec3 ahead(cameraForward.x, 0, cameraForward.z);
    // A source right overhead, or a camera looking straight up or down, leaves no level direction
    // to normalize; the last angle stays.
    if (toward.Length() <= 0.00001f || ahead.Length() <= 0.00001f) return;
    toward = toward.Normalized();
    ahead = ahead.Normalized();
    // Clockwise seen from above: right of straight ahead is positive.
    Angle = std::atan2(ahead.z * toward.x - ahead.x * toward.z, Dot(ahead, toward)) * 57.2957795f;
}

// The kill camera's panel.

namespace {
// What the panel names when no player or bot killed him.
std::string_view KilledBy(DamageCause cause) {
    switch (cause) {
        case DamageCause::Explosion: return "Explosion";
        case DamageCause::Vehicle: return "Vehicle";
        case DamageCause::Fire: return "Fire";
        case DamageCause::FallDamage: return "Fall";
        case DamageCause::Map: return "Battlefield";
        default: return "Unknown";
    }
}
}  // namespace

// Gathers what is known of the killer and passes it to the plain overload. Each part is optional:
// without a world, a body or a valid gun id the matching field keeps its default, and the respawn
// time stays the one held already.
void zv_KillCamUI::Show(const zv_KillCamInfo& info) {
    Killer killer{.Name = info.TargetName};
    if (killer.Name.empty()) killer.Name = std::string(KilledBy(info.Cause));
    float respawnTime = RespawnTime;
    if (_world) {
        World& world = *_world;
        const auto& data = GameDataOf(world);
        respawnTime = data.PlayerRespawnTime;
        // The id indexes the weapon list directly, so negative ids, as for a death without a gun,
        // and ids past the end must be stopped here.
        if (info.GunID >= 0 && info.GunID < static_cast<int>(data.AllWeapons.size())) {
            killer.GunName = data.AllWeapons[info.GunID].Name;
            killer.GunImage = std::string(WeaponIconName(data.AllWeapons[info.GunID].Type));
        }
        // The killer's health as his body here shows it.
        GameObject* body = info.TargetName.empty() ? nullptr : world.Find(info.TargetName);
        auto* references = body ? body->GetComponent<zv_PlayerReferences>() : nullptr;
        if (references && references->playerHealthManager) {
            killer.Health = references->playerHealthManager->GetHealth();
        }
        // A room player's level by what the server wrote on him.
        auto& context = MatchContextOf(world);
        if (context.HasNetwork() && context.Session && info.KillerActor >= 2) {
            if (const PlayerPtr player = context.Session->RoomState.GetPlayer(info.KillerActor)) {
                killer.Level = world.Service<zv_LevelManager>().GetPlayerLevelInfo(player->CustomProperties.get());
            }
        }
    }
    Show(killer, respawnTime);
}

void zv_KillCamUI::Show(const Killer& killer, float respawnTime) {
    std::string name = killer.Name.empty() ? killer.TargetName : killer.Name;
    // Takes out each "(die)" in the name, searching again from the start after an erase, then the
    // spaces left at the end: "Bot 3 (die)" becomes "Bot 3".
    for (size_t at = name.find("(die)"); at != std::string::npos; at = name.find("(die)")) name.erase(at, 5);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    Shown = true;
    GunNameText = ToUpper(killer.GunName);
    GunImage = killer.GunImage;
    KillerNameText = name;
    KillCamSpectatingText = fmt::format("<size=8>{}:</size>\n{}", ToUpper(zv_GameTexts::Spectating), name);
    KillerHealthText = killer.Health ? fmt::format("HEALTH: {}", *killer.Health) : std::string();
    Level = killer.Level;
    RespawnTime = respawnTime;
    // The countdown starts over with each showing. The update with no time passed fills its text
    // at once, so the panel never opens with the last death's number; `Shown` and `RespawnTime`
    // must be set before it.
    _d = 0;
    Update(0);
}

// Counts `_d` from 0 to 1 over the respawn time and shows the whole seconds left, rounded down.
// With 5 s, half way gives 2.5 and reads 2. It changes the panel's text only and does not hide it.
void zv_KillCamUI::Update(float deltaTime) {
    if (!Shown) return;
    if (_world && !_world->Service<zv_GameManager>().RespawnsAfterDeath()) {
        // Nobody comes back before the next round: there is no respawn to count down to.
        respawnCountdown.clear();
        return;
    }
    // A respawn time of 0 is left out of the division; the text then reads 0 from the start.
    if (_d < 1 && RespawnTime > 0) _d = std::min(1.f, _d + deltaTime / RespawnTime);
    const int left = std::max(0, static_cast<int>(std::floor(RespawnTime * (1 - _d))));
    respawnCountdown = FormatText(zv_GameTexts::RespawnIn, {std::to_string(left)});
}

// The name plates.

zv_NamePlates::Placement zv_NamePlates::Place(bool drawable, float distance, bool inFront) const {
    // An empty placement draws nothing: for a body that can't be drawn, one behind the camera, or
    // once `isFinish` is set.
    if (!drawable || isFinish || !inFront) return {};
    if (distance >= hideDistance) return {Draw::Icon, 0};
    // The raise grows with distance between two stops: up to 1.1 away it is one
    // `distanceModifier`, at 5 away it is 4.9 of them, and from 12.1 on it stays at 12.
    const float raise = distanceModifier * std::clamp(distance - 0.1f, 1.f, 12.f);
    // The bar sits at the raise itself and the label above it, so the label needs the bar's
    // thickness on top of the gap.
    const float gap = ShowHealthBar ? StylePresent.HealthBarThickness + NamePlateGap : NamePlateGap;
    return {.What = Draw::Label, .Raise = raise + gap, .HealthBar = ShowHealthBar, .BarRaise = raise};
}

// The round-finish screen.

namespace {
// A match that is over names its winner, not a round's.
constexpr std::string_view MatchWinnerLine = "won the match!";
}  // namespace

void zv_RoundFinishScreen::Show(const std::string& winner) {
    // Without a world there are no room settings to read, and the finish is worded as a round's.
    const bool oneMatch =
        _world && _world->Service<zv_RoomSettings>().CurrentRoomInfo.roundStyle == RoundStyle::OneMacht;
    Show(winner, oneMatch);
}

void zv_RoundFinishScreen::Show(const std::string& winner, bool oneMatch) {
    Shown = true;
    FinalUIText = oneMatch ? zv_GameTexts::FinalOneMatch : zv_GameTexts::FinalRounds;
    FinalWinnerText = ToUpper(fmt::format("{} {}", winner, zv_GameTexts::FinalWinner));
}

void zv_RoundFinishScreen::ShowMatchWinner(const std::string& winner) {
    Show(winner, true);
    // Replaces the line that `Show` has just written, so it must come after that call.
    FinalWinnerText = ToUpper(fmt::format("{} {}", winner, MatchWinnerLine));
}

// The local kills.

void zv_LocalKillNotifier::OnLocalKill(const std::string& name, int points, const std::string& bonus, int bonusPoints,
                                       double now) {
    // Builds one line for both modes; the bonus gets a second line only when it has a name. 100
    // points with a "Headshot" bonus of 50 read "+100" beside the name and "Headshot +50" below
    // it.
    std::string line = fmt::format("{} <b>+{}</b>", name, points);
    if (!bonus.empty()) line += fmt::format("\n{} +{}", bonus, bonusPoints);
    // `ShownLocalKills` fades a stacked line over its last second; the second added here lets it
    // stand in full for `StackedSeconds` first.
    if (mode == Mode::List) Stack.Add(std::move(line), now, StackedSeconds + 1);
    if (mode == Mode::Queue) Queue.push_back(std::move(line));
    // Shows a queued kill at once when no other is on screen, without waiting for the next frame.
    Update(now);
}

void zv_LocalKillNotifier::Update(double now) {
    Stack.Update(now);
    // The current notice keeps its full time however many kills wait behind it. Once its time is
    // up it is cleared even when the queue is empty, which is what takes the last one off the
    // screen.
    if (!Current.empty() && now < _currentUntil) return;
    Current.clear();
    if (Queue.empty()) return;
    // One kill at a time, the next when it is done.
    Current = Queue.front();
    Queue.erase(Queue.begin());
    _currentUntil = now + IndividualShowTime;
}

// The clamped icon.

TouchPoint zv_ClampIcon::Place(TouchPoint screenPoint, float screenWidth, float screenHeight,
                               std::span<const ScreenBox> keepClear) const {
    // The nearest the icon's middle may come to an edge: size 40 with a border of 10 gives 30.
    const float half = size / 2 + clampBorder;
    // On a screen smaller than the icon's room the upper bound would fall below the lower one,
    // which `std::clamp` does not allow; the `max` makes them equal instead.
    const float low = half, high = std::max(half, screenHeight - half);
    TouchPoint placed{std::clamp(screenPoint.x, half, std::max(half, screenWidth - half)),
                      std::clamp(screenPoint.y, low, high)};
    const float reach = size / 2;
    const auto covers = [&](const ScreenBox& box, float y) {
        // Boxes without width or height cover nothing. The comparisons are strict, so an icon that
        // only touches a box's side is not on it.
        return box.width > 0 && box.height > 0 && placed.x + reach > box.x && placed.x - reach < box.x + box.width &&
               y + reach > box.y && y - reach < box.y + box.height;
    };
    const auto clear = [&](float y) {
        return std::ranges::none_of(keepClear, [&](const ScreenBox& box) { return covers(box, y); });
    };
    const auto first = std::ranges::find_if(keepClear, [&](const ScreenBox& box) { return covers(box, placed.y); });
    if (first == keepClear.end()) return placed;
    // Off every box on its column, at the nearest height that the screen holds, the higher one of two as near: just
    // above or below one of them. Boxes stacked closer than the icon's room, such as the kill streaks' slots over the
    // gun's panel, take it past them all.
    std::optional<float> best;
    for (const ScreenBox& box : keepClear) {
        // Two candidates for each box, a full `half` away from it. For a box at y 100 and 50 high
        // with a `half` of 30 they are 70 and 180; an icon meant for 110 goes to 70, which is 40
        // away against 70.
        for (const float y : {box.y - half, box.y + box.height + half}) {
            if (y < low || y > high || !clear(y)) continue;
            const float distance = std::abs(y - placed.y), bestDistance = best ? std::abs(*best - placed.y) : 0;
            if (!best || distance < bestDistance || (distance == bestDistance && y < *best)) best = y;
        }
    }
    // No room on the column: as far below as the screen goes.
    placed.y = best ? *best : std::min(first->y + first->height + half, high);
    return placed;
}

// Places the marks in the order given, and each one gives way only to those before it, so the
// earlier marks keep their places. The result has one point per mark, in the same order.
std::vector<TouchPoint> zv_ClampIcon::PlaceAll(std::span<const ScreenMark> marks, float screenWidth, float screenHeight,
                                               std::span<const ScreenBox> keepClear) const {
    std::vector<TouchPoint> placed;
    std::vector<float> sizes;
    for (const ScreenMark& mark : marks) {
        // Works on a copy with the mark's own size, so the widget's `size` is left alone and
        // `Place` stays the one rule for edges and boxes.
        zv_ClampIcon icon = *this;
        icon.size = mark.size;
        TouchPoint at = icon.Place(mark.point, screenWidth, screenHeight, keepClear);
        const float half = mark.size / 2 + clampBorder;
        const float lowX = half, highX = std::max(half, screenWidth - half);
        const float lowY = half, highY = std::max(half, screenHeight - half);
        const auto onAnother = [&](TouchPoint point) {
            for (size_t i = 0; i < placed.size(); ++i) {
                // Two icons clash only when nearer than this on both axes. Sizes 40 and 20 with a
                // gap of 4 need 34 between their middles, across or up and down.
                const float apart = (mark.size + sizes[i]) / 2 + MarkGap;
                if (std::abs(point.x - placed[i].x) < apart && std::abs(point.y - placed[i].y) < apart) return true;
            }
            return false;
        };
        const auto onBox = [&](TouchPoint point) {
            const float reach = mark.size / 2;
            return std::ranges::any_of(keepClear, [&](const ScreenBox& box) {
                return box.width > 0 && box.height > 0 && point.x + reach > box.x &&
                       point.x - reach < box.x + box.width && point.y + reach > box.y &&
                       point.y - reach < box.y + box.height;
            });
        };
        // The edge that holds it: the one past which its object's point lies farther. Over its place, it stays.
        const float pastX = std::max({lowX - mark.point.x, mark.point.x - highX, 0.f});
        const float pastY = std::max({lowY - mark.point.y, mark.point.y - highY, 0.f});
        // Only a mark whose object lies past an edge is moved aside. One over its object stays
        // there even when it overlaps another, as shifting it would point at the wrong place.
        if ((pastX > 0 || pastY > 0) && onAnother(at)) {
            // Along a side edge it moves up or down, along the top or the bottom across.
            const bool upDown = pastX >= pastY;
            float& along = upDown ? at.y : at.x;
            const float from = along, low = upDown ? lowY : lowX, high = upDown ? highY : highX;
            // Beside each icon placed before it, or beside one of the boxes, whichever is nearest and free.
            std::vector<float> beside;
            for (size_t i = 0; i < placed.size(); ++i) {
                const float apart = (mark.size + sizes[i]) / 2 + MarkGap, middle = upDown ? placed[i].y : placed[i].x;
                beside.insert(beside.end(), {middle - apart, middle + apart});
            }
            for (const ScreenBox& box : keepClear) {
                const float start = upDown ? box.y : box.x, length = upDown ? box.height : box.width;
                beside.insert(beside.end(), {start - half, start + length + half});
            }
            std::optional<float> best;
            for (const float each : beside) {
                if (each < low || each > high) continue;
                TouchPoint tried = at;
                (upDown ? tried.y : tried.x) = each;
                // A spot beside one icon can still lie on the next one or on a box, so each
                // candidate is tested against all of them.
                if (onAnother(tried) || onBox(tried)) continue;
                const float distance = std::abs(each - from);
                if (!best || distance < std::abs(*best - from) || (distance == std::abs(*best - from) && each < *best))
                    best = each;
            }
            // With no free spot along the edge the icon keeps its first place and overlaps.
            if (best) along = *best;
        }
        placed.push_back(at);
        sizes.push_back(mark.size);
    }
    return placed;
}

// The match's banner.

void zv_MatchInformationDisplay::DisplayInfo(std::string map, std::string mode, std::string team, double now) {
    MapName = ToUpper(map);
    ModeName = ToUpper(mode);
    TeamName = ToUpper(team);
    DateText = fakeDate;
    ShownAt = now;
}

void zv_MatchInformationDisplay::DisplayInfo(World& world) {
    const ZORVRoomInfo& room = world.Service<zv_RoomSettings>().CurrentRoomInfo;
    const zv_GameData& data = GameDataOf(world);
    std::string mode;
    const GameModeSettings* settings = nullptr;
    // Runs through the whole list, so of two entries for the same mode the later one counts. A
    // mode with no entry leaves `settings` null: the mode name is then empty and the goal is
    // counted in "Kills".
    for (const GameModeSettings& each : data.gameModes) {
        if (each.gameMode == room.gameMode) settings = &each;
    }
    if (settings) mode = settings->ModeName;
    const Team team = world.Service<zv_GameManager>().LocalTeam();
    // Sets the names and starts the banner's clock; the goal and the objective are not among its
    // arguments and are filled in after it.
    DisplayInfo(room.mapName, mode, zv_Extensions::GetTeamName(data, team), world.Time().Time);
    const int32_t goal = ResolveMatchGoal(MatchContextOf(world).RoomProperties(), settings);
    GoalText = ToUpper(fmt::format("First to {} {}", goal, settings ? settings->GoalName : std::string("Kills")));
    ObjectiveText = std::string(ObjectiveOf(room.gameMode, team));
}

std::string_view zv_MatchInformationDisplay::ObjectiveOf(GameMode mode, Team team) {
    // In this mode the two teams have different tasks, so they are told apart before the switch; a
    // player of neither team falls through to the line that tells both.
    if (mode == GameMode::DM && team == Team::Team2) return "YOU ATTACK: TAKE THE BOMB AND PLANT IT IN A SITE";
    if (mode == GameMode::DM && team == Team::Team1) return "YOU DEFEND: GUARD THE SITES AND DEFUSE A PLANTED BOMB";
    switch (mode) {
        case GameMode::TDM: return "KILL THE PLAYERS OF THE OTHER TEAM";
        case GameMode::FFA: return "KILL EVERY OTHER PLAYER";
        case GameMode::CTF: return "TAKE THE ENEMY FLAG TO YOUR OWN BASE";
        case GameMode::GR: return "EACH KILL GIVES YOU THE NEXT GUN";
        case GameMode::ELIM: return "NO RESPAWN: THE LAST TEAM STANDING WINS THE ROUND";
        case GameMode::DM: return "ATTACKERS PLANT THE BOMB IN A SITE, DEFENDERS DEFUSE IT";
        default: return {};
    }
}

// Works out the banner's strength from the time it was shown: a wait, a fade in, a full stretch
// and a fade out. With a `Delay` of 1, a `FadeDuration` of 0.5 and a `VisibleTime` of 4, it starts
// to appear at 1 s, is full from 1.5 to 5.5 and gone at 6.
float zv_MatchInformationDisplay::Alpha(double now) const {
    const double since = now - ShownAt - Delay;
    if (since < 0) return 0;
    if (since < FadeDuration) return static_cast<float>(since / FadeDuration);
    if (since < FadeDuration + VisibleTime) return 1;
    const double out = since - FadeDuration - VisibleTime;
    return out < FadeDuration ? static_cast<float>(1 - out / FadeDuration) : 0.f;
}

// The player's HUD groups.

void zv_PlayerUIBank::UpdateUIDisplay(uint32_t layers) {
    // Each group follows its own bit, and the call sets them all: a layer missing from the mask is
    // switched off, not left as it was.
    const auto has = [layers](RoomUILayers layer) { return (layers & static_cast<uint32_t>(layer)) != 0; };
    WeaponStats = has(RoomUILayers::WeaponData);
    PlayerStats = has(RoomUILayers::PlayerStats);
    Time = has(RoomUILayers::Time);
    Loadout = has(RoomUILayers::Loadout);
    Misc = has(RoomUILayers::Misc);
}

// The scoreboard.

ScoreboardTables BuildScoreboard(std::vector<ScoreboardRow> rows, bool oneTeamMode) {
    ScoreboardTables tables;
    int spectators = 0;
    for (ScoreboardRow& row : rows) {
        // A player without a team is only counted as a spectator, while a bot without one still
        // gets its row, in the common table.
        if (row.PlayerTeam == Team::None && !row.Bot) {
            ++spectators;
            continue;
        }
        auto& table = oneTeamMode                     ? tables.All
                      : row.PlayerTeam == Team::Team2 ? tables.Team2
                      : row.PlayerTeam == Team::Team1 ? tables.Team1
                                                      : tables.All;
        table.push_back(std::move(row));
    }
    for (auto* table : {&tables.Team1, &tables.Team2, &tables.All}) {
        // The sort is stable, so rows with equal scores keep the order they were gathered in and
        // don't swap places from one build to the next.
        std::ranges::stable_sort(*table,
                                 [](const ScoreboardRow& a, const ScoreboardRow& b) { return a.Score > b.Score; });
    }
    tables.SpectatorsText = FormatText(zv_GameTexts::Spectators, {std::to_string(spectators)});
    return tables;
}

void AddPlayerRows(std::vector<ScoreboardRow>& rows, const std::vector<PlayerPtr>& players, int32_t localActor,
                   const zv_LevelManager& levels) {
    for (const PlayerPtr& each : players) {
        // Below 2 is the serving actor, who plays only as a listen host's (and offline) own player.
        if (each->ActorNumber < 2 && each->ActorNumber != localActor) continue;
        // The local player's level comes from his running score, the others' from the properties
        // they carry in the room.
        const bool local = each->ActorNumber == localActor;
        const std::string prefix = each->CustomProperties->ReadString(std::string(Keys::NamePrefixKey));
        rows.push_back({.Name = prefix.empty() ? each->NickName : prefix + " " + each->NickName,
                        .PlayerTeam = zv_Extensions::GetPlayerTeam(*each),
                        .Kills = zv_Extensions::GetKills(*each),
                        .Deaths = zv_Extensions::GetDeaths(*each),
                        .Score = zv_Extensions::GetPlayerScore(*each),
                        .Local = local,
                        .Level = local ? levels.GetLevel(levels.GetRuntimeLocalScore())
                                       : levels.GetPlayerLevelInfo(each->CustomProperties.get()),
                        .Actor = each->ActorNumber});
    }
}

void AddBotRows(std::vector<ScoreboardRow>& rows, const std::vector<ZORVBotProperties>& bots,
                const zv_LevelManager& levels) {
    for (const ZORVBotProperties& bot : bots) {
        // A replaced bot keeps its entry in the list, but its row would stand beside those still
        // playing, so it is passed over.
        if (bot.GameState == BotGameState::Replaced) continue;
        rows.push_back({.Name = bot.Name,
                        .PlayerTeam = bot.BotTeam,
                        .Kills = bot.Kills,
                        .Deaths = bot.Deaths,
                        .Score = bot.Score,
                        .Bot = true,
                        .Level = levels.GetLevel(bot.Score)});
    }
}

}  // namespace pelmix::shooter
