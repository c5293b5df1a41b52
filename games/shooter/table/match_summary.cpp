/*
 * Turns a match that has ended into the summary the player sees, and feeds that summary's sounds.
 * InstallMatchCollector comes first, while the match runs, and hands the world the callbacks that
 * gather events and later ask for the fetch and the show. FetchMatchSummary then reads the local
 * player's properties, the room, the collector and the scoreboard out of the live world and passes
 * them to the summary in one call, so it has to run before that world goes. The sounds work from a
 * mixer and volume remembered by Keep, which lets the level bar play on without a world.
 */
#include "games/shooter/table/match_summary.h"

#include <algorithm>

#include "games/shooter/table/lobby_page.h"
#include "platform/text/strings.h"
#include "platform/ui/qt_text.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/sound.h"
#include "shooter/hud/levels.h"
#include "shooter/loadout/tessivar_hooks.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/modes/gun_race.h"
#include "shooter/net/keys.h"

namespace pelmix {
namespace {

// The summary's tables from the board as the match's end left it: one for all in a one-team match, else a team each in
// its colour, best score first. A player still in the room shows his level, one without an account (a bot) the level
// of his score.
std::vector<shooter::SummaryScoreboardTable> SummaryTables(const FinishedMatch& match, shooter::World& world,
                                                           const shooter::zv_ShooterSession& session) {
    const auto& levels = world.Service<shooter::zv_LevelManager>();
    // The order of the cases decides the level: the local player takes the running score even
    // though he is also found in the room, and the score of the entry itself counts just for a
    // name with no user id. A player with an account who has left the room matches no case and
    // gets 0.
    const auto levelOf = [&](const MatchResultEntry& entry) {
        std::optional<shooter::LevelInfo> level;
        const auto players = session.RoomState.PlayerList();
        const auto here =
            std::ranges::find(players, entry.Name, [](const shooter::PlayerPtr& p) { return p->NickName; });
        if (entry.IsLocal) {
            level = levels.GetLevel(levels.GetRuntimeLocalScore());
        } else if (here != players.end()) {
            level = levels.GetPlayerLevelInfo((*here)->CustomProperties.get());
        } else if (entry.UserId.empty()) {
            level = levels.GetLevel(entry.Score);
        }
        return level ? level->LevelID : 0;
    };
    // Rows are picked by the entry's team number, so an entry whose number is neither 1 nor 2
    // appears in no table of a two-team match. A one-team match asks for side 0, with no name and
    // no colour.
    const auto table = [&](int side, std::string team, std::string colour) {
        shooter::SummaryScoreboardTable summary{.Team = ToUpper(team), .Color = std::move(colour)};
        for (const MatchResultEntry& entry : match.Entries) {
            if (entry.Team != side) continue;
            summary.Rows.push_back({.Name = entry.Name,
                                    .Kills = entry.Kills,
                                    .Deaths = entry.Deaths,
                                    .Score = entry.Score,
                                    .Local = entry.IsLocal,
                                    .Level = levelOf(entry)});
        }
        // Stable, so players with equal scores keep the order of the match's entries: scores 5, 9,
        // 9 become 9, 9, 5 with the two nines as they stood.
        std::ranges::stable_sort(summary.Rows, std::greater{}, &shooter::SummaryScoreboardRow::Score);
        return summary;
    };
    if (match.OneTeam) return {table(0, "", "")};
    return {table(1, match.Team1Name, match.Team1Color), table(2, match.Team2Name, match.Team2Color)};
}

}  // namespace

// The fraction is cut off after the clamp: 7.9 gives 7, 45 gives 30 and a negative delay gives 0.
int SummaryReturnSeconds(const shooter::zv_GameData& data) {
    return static_cast<int>(std::clamp(data.matchEndReturnDelay, 0.f, 30.f));
}

std::shared_ptr<void> InstallMatchCollector(shooter::World& world, shooter::zv_ShooterSession& session,
                                            std::function<void()> fetch, std::function<void()> show,
                                            std::function<int()> totalScore) {
    // The default reads the score when it is called, not now, so it follows the score as the match
    // goes on.
    if (!totalScore) {
        totalScore = [&world] { return world.Service<shooter::zv_LevelManager>().GetRuntimeLocalScore(); };
    }
    // The callbacks hold the world and the session by reference, so both must outlive the
    // collector, and the caller has to drop the returned handle before either goes.
    return shooter::InstallTessivar(world, {.LocalNick = [&session] { return session.Network.NickName(); },
                                            .MatchSeconds = [&world] { return static_cast<int>(world.Time().Time); },
                                            .TotalScore = std::move(totalScore),
                                            .Fetch = std::move(fetch),
                                            .Show = std::move(show)});
}

void FetchMatchSummary(zv_TessivarUI& summary, const ZorvLobbyContent& content, const FinishedMatch& match,
                       shooter::World& world, const shooter::zv_ShooterSession& session, MatchSummaryCredit credit) {
    // Without a local player the summary is left untouched, with whatever it held before.
    const shooter::PlayerPtr me = session.RoomState.LocalPlayer();
    if (!me) return;
    const shooter::PropertyTable& counts = *me->CustomProperties;
    // Missing counts read as 0, but missing play seconds read as -1, which keeps "not recorded"
    // apart from a true zero. The saved score comes from the level manager unless the caller gave
    // one.
    const shooter::SummaryInput input{
        .Kills = counts.ReadInt32(shooter::Keys::KillsKey, 0),
        .BotKills = counts.ReadInt32(shooter::Keys::BotKillsKey, 0),
        .Deaths = counts.ReadInt32(shooter::Keys::DeathsKey, 0),
        .Score = counts.ReadInt32(shooter::Keys::ScoreKey, 0),
        .Won = ResolveOutcome(match) == MatchOutcome::Win,
        .SavedTotalScore = credit.SavedTotalScore.value_or(world.Service<shooter::zv_LevelManager>().SavedScore),
        .CreditedSeconds = counts.ReadInt32(shooter::Keys::PlaySecondsKey, -1),
        .Credited = credit.Credited};
    // The room may be gone already: the mode is then looked up from null properties and the room's
    // name stays empty.
    const auto& room = session.RoomState.CurrentRoom();
    // The mode as the game data names it ("Team Death Match"), else its short name.
    const shooter::GameMode played = shooter::RoomGameMode(room ? room->CustomProperties.get() : nullptr);
    const auto& modes = content.Data.gameModes;
    const auto named = std::ranges::find(modes, played, &shooter::GameModeSettings::gameMode);
    const std::string mode =
        named != modes.end() && !named->ModeName.empty() ? named->ModeName : shooter::GameModeName(played);
    std::string matchInfo = mode + " | " + (room ? ToStd(ZorvShownRoomName(room->Name)) : std::string());
    // The return delay is set on a copy, which then moves into the summary, so the figures no
    // longer hang on the world's service.
    shooter::zv_Tessivar collector = world.Service<shooter::zv_Tessivar>();
    collector.returnToLobbyIn = SummaryReturnSeconds(content.Data);
    shooter::SummaryBoard board{.Tables = SummaryTables(match, world, session)};
    // After a gun race, its star.
    if (auto* race = dynamic_cast<shooter::zv_GunRace*>(world.Service<shooter::zv_GameManager>().GameModeLogic)) {
        board.GunRace.ShowUp(world.Service<shooter::zv_HudLayers>().Has(shooter::RoomUILayers::TopScoreBoard));
        // The race's winner, else its leader when he has a kill; nobody's without one.
        const auto [leader, kills] = race->GetGunRaceLeader();
        const std::string star = !race->WinnerName.empty() ? race->WinnerName
                                 : kills > 0               ? leader
                                                           : std::string(shooter::zv_GameTexts::NoOneWonName);
        board.GunRace.SetScores(star);
    }
    summary.Fetch(std::move(collector), input, std::move(matchInfo), std::move(board));
}

void ZorvSummarySounds::Wire(zv_TessivarUI& summary, std::function<shooter::World*()> world) {
    // The callbacks hold this object, so it must stand as long as the summary can call them.
    summary.levelBar.PlaySound = [this, world](std::string_view name, float pitch) {
        // While the world stands, each sound refreshes the mixer and volume; afterwards the last
        // ones kept serve, and with none ever kept the call is silent.
        if (shooter::World* match = world ? world() : nullptr) Keep(*match);
        if (!_mixer) return;
        // Two slots let the bar and another sound play at once, while a new sound in a slot
        // replaces the one there. A name other than "bar" goes to the level slot.
        auto& source = name == "bar" ? _bar : _level;
        source = std::make_unique<AudioSource>(*_mixer);
        source->SetClip(shooter::SynthesiseSound(name));
        source->SetPitch(pitch);
        source->SetVolume(_volume);
        source->Play();
    };
    summary.levelBar.StopSound = [this] {
        // Stops the bar alone; a level sound already started plays to its end.
        if (_bar) _bar->Stop();
    };
}

void ZorvSummarySounds::Keep(shooter::World& world) {
    // The mixer is borrowed, not owned, and the volume is a snapshot: a later change reaches the
    // sounds at the next Keep.
    auto& sounds = world.Service<shooter::SoundSystem>();
    _mixer = sounds.Output();
    _volume = sounds.Volume;
}

// Drops the sources but keeps the mixer and volume, so a later sound can still play.
void ZorvSummarySounds::Reset() {
    _bar.reset();
    _level.reset();
}

}  // namespace pelmix
