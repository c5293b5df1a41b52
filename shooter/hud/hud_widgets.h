// The match HUD's widgets as plain state with their rules, one world service a widget, which the match code fills
// and the view draws: the equipped gun's rounds and fire type, the ammunition warning, the crosshair's size and
// fade, the damage direction, the kill camera's panel with its respawn count, the name plates' placement, the
// round-finish screen and the scoreboard's tables.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shooter/core/hud_bases.h"
#include "shooter/core/properties.h"
#include "shooter/engine/maths.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/touch.h"
#include "shooter/match/bot_roster.h"
#include "shooter/net/room_info.h"
#include "shooter/net/room_state.h"

namespace pelmix::shooter {

// A colour ramp over 0 to 1: the colour of a point between two stops is blended between theirs.
struct ColorGradient {
    struct Stop {
        float At = 0;
        std::string Color;
    };
    std::vector<Stop> Stops;
    // "#rrggbb" at that point; white without stops.
    std::string Evaluate(float at) const;
};

// The gun in hand: its rounds, its magazines and how full it is, which picks the texts' colour.
class zv_EquippedWeaponUI : public zv_EquippedWeaponUIBase {
public:
    std::string AmmoText, ClipText, FireTypeText;
    // 0 to 1: the rounds left of a magazine; white for a knife.
    float Fill = 1;
    bool White = false;
    // The texts' colour by how full the magazine is: red when empty, amber when low, white from a third up.
    ColorGradient AmmoTextColorGradient{
        {{0, "#ff5a4a"}, {0.05f, "#ff8a4a"}, {0.2f, "#ffc640"}, {0.33f, "#ffc640"}, {0.34f, "#ffffff"}}};
    std::string TextColor = "#ffffff";

    using zv_EquippedWeaponUIBase::SetAmmoOf;
    void SetAmmoOf(zv_Gun& gun) override;
    void SetAmmoOf(GunType type, int roundsLeft, int magazine, int magazinesLeft, bool infinite);
    void SetFireType(int fireType) override;
};

// The warning under the crosshair as the magazine empties.
enum class AmmoWarningColor { None, White, Warning, Alert };

struct zv_AmmoIndicatorUI {
    bool forceUpperCase = false;
    std::string m_warninColor = "#ffc640", m_alertColor = "#ff5a4a";
    bool Shown = false;
    std::string indicatorText;
    AmmoWarningColor Color = AmmoWarningColor::None;
    // The text's colour: white, the warning's or the alert's; empty while hidden.
    std::string TextColor() const;

    // On each change of the local player's rounds or gun; none without a player or a gun.
    void Refresh(std::optional<GunType> type, int magazine, int roundsLeft);
};

// One gun type's crosshair: its size at rest, just after a shot and while aiming.
struct zv_CrosshairScales {
    float NormalScaleAmount = 30;
    float OnFireScaleAmount = 50;
    float OnAimScaleAmount = 12;
};

class zv_Crosshair : public zv_CrosshairBase {
public:
    bool fadeOnAim = true;
    float ScaleLerp = 5;
    float OnFireScaleRate = 0.1f;
    float OnCrouchReduce = 8;
    // The hit mark's life.
    float Duration = 1;
    float IncreaseAmount = 25;
    bool Shown = true;
    bool AllowFading = true;
    zv_CrosshairScales Generic;
    std::map<GunType, zv_CrosshairScales> PerType;
    zv_CrosshairScales Active;
    // The extra size of movement while not aiming.
    float Extra = 0;
    float Size = 30;
    float Alpha = 1;

    // The game data's own switch: without it the crosshair never shows.
    bool Allowed = true;

    void Show(bool active) override { Shown = active && Allowed; }
    void OnAim(bool aiming) override { _aiming = aiming; }
    void AllowFade(bool allow) override { AllowFading = allow; }
    void SetupCrosshairForWeapon(GunType type) override;
    void SetupCrosshairForWeapon(zv_Gun& weapon) override;
    // One frame at `now`; the size moves toward its target, the alpha toward its own.
    void Update(double now, float unscaledDeltaTime, float deltaTime, bool crouching);
    // A shot or a hit between frames counts from the last frame's time, crouched as it was then.
    void OnFire() override { OnFire(_now, _crouching); }
    void OnHit() override { OnHit(_now); }
    // A shot: at once to the fire size, not more often than the fire rate.
    void OnFire(double now, bool crouching);
    void OnHit(double now) { _hitAt = now; }
    bool Aiming() const { return _aiming; }
    // The hit mark's strength, 1 just after a hit down to 0 at its duration's end.
    float HitMark(double now) const;

private:
    double _lastFire = -1e9, _hitAt = -1e9, _now = 0;
    bool _aiming = false, _crouching = false;
};

// The arrow toward whoever hurt the local player.
class zv_DamageIndicator : public zv_DamageIndicatorBase {
public:
    float FadeTime = 3;
    // Off by the game data: no hit turns it.
    bool Enabled = true;
    std::optional<Vec3> Source;
    float Alpha = 0;
    // Degrees clockwise from straight ahead.
    float Angle = 0;

    void SetHit(Vec3 from) override;
    void Update(float deltaTime, Vec3 cameraPosition, Vec3 cameraForward);
    void OnLocalSpawn() { Alpha = 0; }
};

// The kill camera's panel: who killed the local player, with what, his health and level, and the count to the
// respawn.
class zv_KillCamUI : public zv_KillCamUIBase {
public:
    zv_KillCamUI() = default;
    // In a match: the killer, his gun, his health and his level are looked up there.
    explicit zv_KillCamUI(World& world) : _world(&world) {}

    bool Shown = false;
    std::string KillerNameText, GunNameText, KillCamSpectatingText, KillerHealthText, respawnCountdown;
    // The killer's gun's icon, by its kind (as the kill feed draws it); empty for a gun the game does not list.
    std::string GunImage;
    std::optional<LevelInfo> Level;
    float RespawnTime = 5;

    struct Killer {
        std::string Name;
        // The killer's body's name, when the feed gave no name.
        std::string TargetName;
        std::string GunName, GunImage;
        std::optional<int> Health;
        std::optional<LevelInfo> Level;
    };
    // The kill camera's target as the match gives it: the name (the target body's when empty), the gun's id and the
    // killer's actor.
    void Show(const zv_KillCamInfo& info) override;
    void Show(const Killer& killer, float respawnTime);
    void Update(float deltaTime);
    void Hide() override { Shown = false; }

private:
    World* _world = nullptr;
    float _d = 0;
};

// The plate on one remote team-mate's body, player or bot: his name as the match gives it, drawn while active.
class zv_NamePlateDrawer : public zv_NamePlateBase {
public:
    // How far above its reference (the body's head) the plate stands.
    static constexpr float AboveReference = 0.33f;
    bool Active = false;
    // The point the plate follows, the head as the body's pose moves it; without one the plate is not drawn.
    const GameObject* positionReference = nullptr;

    void SetName(const std::string& playerName) override { PlayerName = playerName; }
    void SetActive(bool active) override { Active = active; }
};

// Where a remote player's name plate goes: its label above his head while near, a small icon when far.
struct zv_NamePlates {
    float distanceModifier = 1;
    float hideDistance = 25;
    bool ShowHealthBar = false;
    // How the plates look: the far mark's size, the health bar's thickness and colours (its backing and its fill),
    // and the label's colour.
    zv_NamePlateStyle StylePresent{.IndicatorIconSize = 10,
                                   .HealthBarThickness = 4,
                                   .HealthBackColor = "#141a20b0",
                                   .HealthBarColor = "#6ad46aff"};
    std::string TextColor = "#9cc8ff";
    bool isFinish = false;

    enum class Draw { None, Label, Icon };
    struct Placement {
        Draw What = Draw::None;
        // Pixels above the head's screen point: the label's, and the health bar's beneath it while shown.
        float Raise = 0;
        bool HealthBar = false;
        float BarRaise = 0;
    };
    // `drawable`: a camera, no pause menu, a body to follow, plates not blocked (`zv_NamePlateBase::BlockDraw`);
    // `inFront`: the head is before the camera.
    Placement Place(bool drawable, float distance, bool inFront) const;
};

// The screen between rounds: what comes next, the winner and the count.
class zv_RoundFinishScreen : public zv_RoundFinishScreenBase {
public:
    zv_RoundFinishScreen() = default;
    // In a match the room's round style picks the first line.
    explicit zv_RoundFinishScreen(World& world) : _world(&world) {}

    bool Shown = false;
    std::string FinalUIText, FinalWinnerText, FinalCountText;

    void Show(const std::string& winner) override;
    // The first line for a match of one round (back to the lobby) or of rounds (the next round).
    void Show(const std::string& winner, bool oneMatch);
    void ShowMatchWinner(const std::string& winner) override;
    void SetCountdown(int count) override { FinalCountText = std::to_string(count); }
    void SetHeaderText(const std::string& text) override {
        if (!text.empty()) FinalUIText = text;
    }
    void Hide() override { Shown = false; }

private:
    World* _world = nullptr;
};

// Notices that show for a while: the room's news, and the local kills (one at a time from a queue, or stacked).
struct zv_TimedNotices {
    struct Notice {
        std::string Text;
        double Until = 0;
    };
    std::vector<Notice> Shown;

    void Add(std::string text, double now, double seconds) { Shown.push_back({std::move(text), now + seconds}); }
    void Update(double now) {
        std::erase_if(Shown, [&](const Notice& notice) { return notice.Until <= now; });
    }
};

struct zv_LocalKillNotifier {
    enum class Mode { Queue = 0, List = 1, Custom = 2 };
    Mode mode = Mode::Queue;
    double IndividualShowTime = 3;
    // A stacked notice stays this long, then fades over a second.
    double StackedSeconds = 7;
    std::vector<std::string> Queue;
    zv_TimedNotices Stack;
    // The queue's notice showing now, empty when none.
    std::string Current;

    // A local kill's line: the name and the points, with the head shot's bonus as a second line.
    void OnLocalKill(const std::string& name, int points, const std::string& bonus, int bonusPoints, double now);
    void Update(double now);

private:
    double _currentUntil = 0;
};

// A box on the screen, in its points.
struct ScreenBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// An icon kept on the screen: at its object's screen point, clamped inside the border and clear of the HUD's boxes
// that it must not hide (the kill feed, the health and ammo panels), moved up or down its column to the nearest
// height that none of them covers; a passing one goes after its time.

// One of several icons placed together: its object's screen point (beyond the screen toward one behind the camera)
// and its size across.
struct ScreenMark {
    TouchPoint point;
    float size = 50;
};

struct zv_ClampIcon {
    bool isStatic = true;
    float size = 50;
    double timeToLive = 10;
    float clampBorder = 12;
    // The least room between two icons that `PlaceAll` sets side by side.
    static constexpr float MarkGap = 4;

    TouchPoint Place(TouchPoint screenPoint, float screenWidth, float screenHeight,
                     std::span<const ScreenBox> keepClear = {}) const;
    TouchPoint Place(TouchPoint screenPoint, float screenWidth, float screenHeight, ScreenBox keepClear) const {
        return Place(screenPoint, screenWidth, screenHeight, std::span<const ScreenBox>(&keepClear, 1));
    }
    // Several icons at once, in their order, each of its own size: each where `Place` puts it; one held at the
    // screen's edge that would lie on an icon placed before it moves along that edge to stand beside it, at the
    // nearest place inside the border that no other icon and none of the boxes covers (where there is none, it stays).
    // An icon over its object's place stays there.
    std::vector<TouchPoint> PlaceAll(std::span<const ScreenMark> marks, float screenWidth, float screenHeight,
                                     std::span<const ScreenBox> keepClear = {}) const;
    bool Alive(double since) const { return isStatic || since < timeToLive; }
};

// The banner at the local player's first spawn of a match: the map, the mode, his team, what wins the match and a
// date line; after a delay it fades in, stays, and fades out.
struct zv_MatchInformationDisplay {
    double Delay = 1.2, VisibleTime = 3.5, FadeDuration = 1;
    std::string fakeDate = "DAY 21 10:25:36";
    // `GoalText`: "FIRST TO 25 KILLS", from the room's goal and the mode's name of it.
    std::string MapName, ModeName, TeamName, DateText, GoalText;
    // What to do in the mode, in a line: "TAKE THE ENEMY FLAG TO YOUR BASE".
    std::string ObjectiveText;
    // What the mode asks of a player of that side; in Demolition the attackers (Team2) and the defenders are asked
    // apart, so that each knows whether he plants or defuses.
    static std::string_view ObjectiveOf(GameMode mode, Team team = Team::None);
    double ShownAt = -1e9;

    void DisplayInfo(std::string map, std::string mode, std::string team, double now);
    // From the match: the room's map and mode, the local player's team.
    void DisplayInfo(World& world);
    // Its alpha at that time: 0 before and after, 1 while it stays.
    float Alpha(double now) const;
};

// The player's own HUD groups, each shown by its layer of the HUD: the gun's figures and slots, the health and stance,
// the round's clock, the loadout's abilities and the rest of the match's widgets.
struct zv_PlayerUIBank {
    bool WeaponStats = true, PlayerStats = true, Time = true, Loadout = true, Misc = true;

    void UpdateUIDisplay(uint32_t layers);
};

// The scoreboard: one table a team (one for all in a one-team mode), best score first, and the spectators.
struct ScoreboardRow {
    std::string Name;
    Team PlayerTeam = Team::None;
    int Kills = 0, Deaths = 0, Score = 0;
    bool Local = false, Bot = false;
    std::optional<LevelInfo> Level;
    // The room player's actor number, 0 for a bot.
    int Actor = 0;
};

struct ScoreboardTables {
    std::vector<ScoreboardRow> Team1, Team2, All;
    std::string SpectatorsText;
};

ScoreboardTables BuildScoreboard(std::vector<ScoreboardRow> rows, bool oneTeamMode);

// The room players' rows, the server's own entry left out: each by his actor number, named as the match shows him
// (the server's prefix, then his nick), with his figures and his level (the local player's by his running score).
void AddPlayerRows(std::vector<ScoreboardRow>& rows, const std::vector<PlayerPtr>& players, int32_t localActor,
                   const zv_LevelManager& levels);

// The bots' rows from the roster the match keeps, each with the level of its score; a bot whose place a player took
// has none.
void AddBotRows(std::vector<ScoreboardRow>& rows, const std::vector<ZORVBotProperties>& bots,
                const zv_LevelManager& levels);

}  // namespace pelmix::shooter
