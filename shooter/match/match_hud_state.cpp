/*
 * Gathers what a HUD draws into one MatchHudState, read anew from the match's services at each
 * call of ReadMatchHud. The score comes from the panel of the running mode or from the room's
 * properties, and the clock, the join buttons, the scoreboard and the chat from their own owners.
 * Each kill feed line is given in two forms: FeedText makes one string with colour tags, and
 * FeedParts splits it into names, icon and text. Sources that may be absent, such as the menu, the
 * chat and the flags, are tested first, and their fields then keep their defaults.
 */
#include "shooter/match/match_hud_state.h"

#include <algorithm>

#include <fmt/format.h>

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/match/room_settings.h"
#include "shooter/match/score_panels.h"
#include "shooter/match/team_deathmatch.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_info.h"
#include "shooter/player/match_ui.h"

namespace pelmix::shooter {
namespace {

// What kills with the weapon ids from 300 on, as the vehicles and the kill streaks number them: the kill feed finds
// their own icons by these names.
constexpr int SpecialWeaponIds = 300;
// The order is the mapping: id 300 is the first name, 303 is Helicopter and 305 is Cruise Missile.
// A new name goes at the end, and each must equal the name of a custom icon.
constexpr std::string_view SpecialWeaponNames[] = {"Car",        "ArmouredCar", "Tank",
                                                   "Helicopter", "Sentry Gun",  "Cruise Missile"};

// The colour is cut to its first seven characters, a hash and six digits as in #70ABFF, so that
// anything after them stays out of the tag.
std::string FeedText(const zv_GameData& data, const KillFeedLine& line) {
    const std::string colour = zv_Extensions::GetTeamColor(data, line.Team);
    switch (line.Type) {
        case KillFeedLine::Kind::Message: return line.Message;
        case KillFeedLine::Kind::TeamHighlight:
            return fmt::format("<color={}><b>{}</b></color> {}", colour.substr(0, 7), line.Left, line.Message);
        case KillFeedLine::Kind::Kill: break;
    }
    std::string weapon = line.Center;
    // The centre text wins over the weapon's name. Ids below 0 are not looked up, since they stand
    // for custom icons and not for weapons.
    if (weapon.empty() && line.GunId >= 0) weapon = data.GetWeapon(line.GunId).Name;
    return fmt::format("<color={}><b>{}</b></color> [{}]{} {}", colour.substr(0, 7), line.Left, weapon,
                       line.HeadShot ? " <color=#70ABFF>HeadShot!</color>" : "", line.Right);
}

// A line that is no kill gets only its colour and the text of FeedText. For a kill the cause is
// the first match of: custom icon, centre text, listed weapon, skull.
MatchHudState::FeedRow FeedParts(const zv_GameData& data, const zv_KillFeed& feed, const KillFeedLine& line) {
    MatchHudState::FeedRow row{.Color = zv_Extensions::GetTeamColor(data, line.Team).substr(0, 7)};
    if (line.Type != KillFeedLine::Kind::Kill) {
        row.Text = FeedText(data, line);
        return row;
    }
    row.Kill = true;
    row.Left = line.Left;
    row.Right = line.Right;
    row.HeadShot = line.HeadShot;
    // A cause other than a weapon names its custom icon by the line's centre text or by a gun id below 0.
    const CustomIcons* custom = feed.GetCustomIconByIndex(line.IconIndex);
    // Ids below 0 count the custom icons from -1, as 0 is already a weapon: -1 gives index 0 and
    // -3 gives index 2.
    if (!custom && line.Center.empty() && line.GunId < 0) custom = feed.GetCustomIconByIndex(-line.GunId - 1);
    // The vehicles' and the kill streaks' kills carry 300 and on: the custom icon of that name.
    const int special = line.GunId - SpecialWeaponIds;
    // Id 302 gives 2, the Tank, while 306 gives 6, which is past the six names and is left alone.
    // The cast keeps the comparison signed.
    if (!custom && special >= 0 && special < static_cast<int>(std::size(SpecialWeaponNames))) {
        // If the feed has no icon of that name, `custom` stays null and the choices below go on.
        custom = feed.GetCustomIcon(std::string(SpecialWeaponNames[special]));
    }
    if (custom) {
        row.Icon = custom->Icon;
    } else if (!line.Center.empty()) {
        // Reached only when no custom icon was found, so a centre text is shown as words.
        row.Text = line.Center;
    } else if (line.GunId >= 0 && line.GunId < static_cast<int>(data.AllWeapons.size())) {
        // The id has been checked against the list's size above, so GetWeapon gets a valid index
        // here. The game data decides between the weapon's name and the icon of its type.
        if (data.killFeedWeaponShowMode == KillFeedWeaponShowMode::WeaponName) {
            row.Text = data.GetWeapon(line.GunId).Name;
        } else {
            row.Icon = std::string(WeaponIconName(data.GetWeapon(line.GunId).Type));
        }
    } else {
        // Vehicles, the map and whatever else has no weapon of the list.
        row.Icon = "skull";
    }
    return row;
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a new GunType.
// Until it has a case here, it shows the skull.
std::string_view WeaponIconName(GunType type) {
    switch (type) {
        case GunType::Shotgun: return "shotgun";
        case GunType::Machinegun: return "rifle";
        case GunType::Sniper: return "sniper";
        case GunType::Pistol: return "pistol";
        case GunType::Burst: return "burst";
        case GunType::Grenade: return "grenade";
        case GunType::Knife: return "knife";
        case GunType::Launcher: return "launcher";
        case GunType::None: break;
    }
    return "skull";
}

MatchHudState::FeedRow ReadFeedRow(World& world, const KillFeedLine& line) {
    return FeedParts(GameDataOf(world), world.Service<zv_KillFeed>(), line);
}

// Only reads the services, so it can be called as often as the HUD is drawn.
MatchHudState ReadMatchHud(World& world) {
    MatchHudState state;
    const zv_GameData& data = GameDataOf(world);
    state.Team1Name = data.Team1Name;
    state.Team2Name = data.Team2Name;
    state.Team1Color = data.Team1Color.substr(0, 7);
    state.Team2Color = data.Team2Color.substr(0, 7);
    auto& manager = world.Service<zv_GameManager>();
    // The mode is told by the real type of GameModeLogic. With no mode set both casts give null,
    // the third branch is refused too, and the score fields keep their defaults.
    if (dynamic_cast<zv_TeamDeathMatch*>(manager.GameModeLogic)) {
        const auto& panel = world.Service<zv_TeamDeathMatchUI>();
        state.Mode = "TDM";
        state.ScorePanelShown = panel.ContentShown;
        state.Team1Score = panel.Team1Score;
        state.Team2Score = panel.Team2Score;
    } else if (auto* ctf = dynamic_cast<zv_CaptureOfFlag*>(manager.GameModeLogic)) {
        const auto& panel = world.Service<zv_CaptureOfFlagUI>();
        state.Mode = "CTF";
        state.ScorePanelShown = panel.ContentShown;
        state.Team1Score = panel.Team1Score;
        state.Team2Score = panel.Team2Score;
        // A flag that is not there yet leaves its state at the default.
        if (ctf->Flags[0]) state.Flag1State = static_cast<int>(ctf->Flags[0]->State);
        if (ctf->Flags[1]) state.Flag2State = static_cast<int>(ctf->Flags[1]->State);
    } else if (const PropertyTable* room = MatchContextOf(world).RoomProperties(); room && manager.GameModeLogic) {
        // The round modes' score is the rounds that each side took, as the server writes them in the room.
        const GameMode mode = RoomGameMode(room);
        // Any other mode leaves the panel hidden. A score that the room does not have yet reads as
        // 0.
        if (mode == GameMode::ELIM || mode == GameMode::DM) {
            state.Mode = GameModeName(mode);
            state.ScorePanelShown = true;
            state.Team1Score = room->ReadInt32(Keys::Team1Score, 0);
            state.Team2Score = room->ReadInt32(Keys::Team2Score, 0);
        }
    }
    auto& clock = world.Service<zv_MatchTimeManager>();
    state.Countdown = clock.Screens.Countdown;
    state.WaitingText = manager.WaitingPlayersText;
    const Team team = manager.LocalTeam();
    // The room's first choice, or a change of team from the pause menu.
    const auto* ui = zv_UIReferences::Instance(world);
    // True only for a player who is in none of the three teams while the room offers the choice.
    const bool choosing = world.Service<zv_RoomSettings>().ShowJoinButtons && team != Team::Team1 &&
                          team != Team::Team2 && team != Team::All;
    state.Spectating = world.Service<zv_SpectatorMode>().isActive();
    // Either reason to choose a team is overruled by a living body, by time being up or by
    // spectating, so `state.Spectating` has to be set before this line.
    state.JoinButtons =
        (choosing || (ui && ui->joinPanelVisible)) && !manager.LocalPlayer && !clock.IsTimeUp() && !state.Spectating;
    auto& context = MatchContextOf(world);
    // Out of a room (a world that only walks its level) the room's settings say the mode.
    const bool inRoom = context.HasNetwork() && context.Network().CurrentRoom() != nullptr;
    // The one-team question goes to the network only when there is a current room, which `inRoom`
    // has just made sure of.
    state.OneTeam = inRoom ? zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())
                           : IsOneTeamGameMode(world.Service<zv_RoomSettings>().CurrentGameMode());
    state.FinishShown = clock.Screens.RoundFinishShown;
    state.FinishHeader = clock.Screens.RoundFinishHeader;
    state.FinishWinner = clock.Screens.RoundFinishWinner;
    state.FinishCount = clock.Screens.RoundFinishCount;
    state.MatchFinished = clock.Screens.MatchFinishShown;
    if (clock.IsInitialized) {
        // The fraction is cut off, not rounded: 125.9 becomes 125 and shows as 02:05. From 100
        // minutes on the first field grows wider. Before the clock is initialized the text is left
        // unset.
        const int seconds = static_cast<int>(clock.CurrentTime);
        state.Clock = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    }
    const auto& feed = world.Service<zv_KillFeed>();
    // Both lists are filled from the same line, so an index means the same kill in Feed and in
    // FeedRows.
    for (const KillFeedLine& line : feed.Lines) {
        state.Feed.push_back(FeedText(data, line));
        state.FeedRows.push_back(FeedParts(data, feed, line));
    }
    if (const auto* menu = world.FindComponent<zv_RoomMenu>()) state.ScoreboardShown = menu->ScoreboardShown;
    // The rows are gathered only while the board is open, which spares the work on other calls; a
    // closed board has an empty list.
    if (state.ScoreboardShown && context.HasNetwork()) {
        for (const PlayerPtr& player : context.MatchPlayers()) {
            if (!context.IsMatchPlayer(player->ActorNumber)) continue;
            state.Scoreboard.push_back({.Name = player->NickName,
                                        .Team = static_cast<int>(zv_Extensions::GetPlayerTeam(*player)),
                                        .Kills = zv_Extensions::GetKills(*player),
                                        .Deaths = zv_Extensions::GetDeaths(*player),
                                        .Score = zv_Extensions::GetPlayerScore(*player),
                                        .Local = player->ActorNumber == context.LocalActor()});
        }
        // Higher score first, then more kills: 10 points with 3 kills, 10 with 5 and 12 with 1
        // come out as 12, 10 with 5, 10 with 3. The sort is stable, so players equal in both keep
        // their order and rows do not swap places by the sort alone.
        std::ranges::stable_sort(state.Scoreboard, [](const MatchHudState::Row& a, const MatchHudState::Row& b) {
            return a.Score != b.Score ? a.Score > b.Score : a.Kills > b.Kills;
        });
    }
    if (const auto* chat = world.FindComponent<zv_RoomChat>()) {
        state.Chat = chat->messages;
        state.ChatAlpha = chat->PanelAlpha();
        state.ChatOpen = chat->IsEditorOpen();
        // Any target other than the team is shown as ALL.
        state.ChatTarget = chat->messageTarget == MessageTarget::Team ? "TEAM" : "ALL";
        // While he types, the player reads the lines.
        if (state.ChatOpen) state.ChatAlpha = 1;
    }
    return state;
}

}  // namespace pelmix::shooter
