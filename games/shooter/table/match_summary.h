// The summary at the end of a match that this phone played, over a handed-over match's board or over an offline
// match: the local player's counts as the match kept them, its scoreboard, and the level bar's sounds.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "games/shooter/table/match_results.h"
#include "platform/audio/audio_source.h"
#include "shooter/net/session.h"
#include "shooter/view/lobby/lobby_screens.h"

namespace pelmix {

struct MatchSummaryCredit {
    // A match played offline reports nothing to the account, and its summary shows no gain.
    bool Credited = true;
    // The account's score before the match; the match's level manager's by default.
    std::optional<int> SavedTotalScore;
};

// The seconds before the summary's own return to the lobby: the game data's return delay, at most 30 s.
int SummaryReturnSeconds(const shooter::zv_GameData& data);

// Gives the summary the figures of the match that ended in that world, while its room still holds them, for its show
// after the final countdown: its sums are the match report's, from the local player's counts as the match server kept
// them. Nothing without a local player.
// Installs the match world's collector of the player's events for a match of this session: his nick, the match clock,
// and the total score that `totalScore` gives (the match's running score when none); `fetch` and `show` are the
// summary's. The collector stands while the returned handle does.
std::shared_ptr<void> InstallMatchCollector(shooter::World& world, shooter::zv_ShooterSession& session,
                                            std::function<void()> fetch, std::function<void()> show,
                                            std::function<int()> totalScore = {});

void FetchMatchSummary(zv_TessivarUI& summary, const ZorvLobbyContent& content, const FinishedMatch& match,
                       shooter::World& world, const shooter::zv_ShooterSession& session,
                       MatchSummaryCredit credit = {});

// The level bar's sounds through the match's own mixer, at the shooter's volume.
class ZorvSummarySounds {
public:
    // `world` gives the match's world, or none once it is gone.
    void Wire(zv_TessivarUI& summary, std::function<shooter::World*()> world);
    // The match's mixer and volume, kept while its world is there: the summary's bar fills after the world is gone.
    void Keep(shooter::World& world);
    void Reset();

private:
    std::unique_ptr<AudioSource> _bar, _level;
    Mixer* _mixer = nullptr;
    float _volume = 1;
};

}  // namespace pelmix
