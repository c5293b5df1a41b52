/*
 * Turns a finished match into the board's title and rows. ShowMatch first settles the outcome
 * through ResolveOutcome, which reads only the match it is given, then builds the title, sorts a
 * copy of the entries and fills the row model. The outcome comes from kills or side scores, while
 * the rows are ordered by Score, so the top row need not be the winner's.
 */
#include "games/shooter/table/match_results.h"

#include <algorithm>

#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

// The board speaks Persian: the content's teams, named in Latin letters for the match's own screens, by their
// Persian names; a team the board does not know keeps the content's name.
QString TeamLabel(const std::string& name) {
    static const std::pair<std::string_view, const char*> Names[] = {{"Shir", "شیر"}, {"Oghab", "عقاب"}};
    for (const auto& [latin, persian] : Names) {
        if (name == latin) return persian;
    }
    return ToQt(name);
}

}  // namespace

MatchOutcome ResolveOutcome(const FinishedMatch& match) {
    if (match.OthersLeft) return MatchOutcome::Win;
    if (match.OneTeam) {
        int best = 0, count = 0;
        bool bestIsLocal = false;
        // One pass keeps the highest kill count and how many entries share it. Kills of 7, 4 and 7
        // end with best 7 and count 2, a draw; a later 9 would reset count to 1. bestIsLocal
        // belongs to the first entry at that count, so it is read only once count is known to be
        // 1.
        for (const MatchResultEntry& entry : match.Entries) {
            if (entry.UserId.empty()) continue;  // bots never count
            if (entry.Kills > best) {
                best = entry.Kills;
                count = 1;
                bestIsLocal = entry.IsLocal;
            } else if (entry.Kills == best && best > 0) {
                ++count;
            }
        }
        if (best < 1 || count != 1) return MatchOutcome::Draw;
        return bestIsLocal ? MatchOutcome::Win : MatchOutcome::Lose;
    }
    if (!match.HasRoom || match.Team1Score == match.Team2Score) return MatchOutcome::Draw;
    const int leader = match.Team1Score > match.Team2Score ? 1 : 2;
    return match.LocalTeam == leader ? MatchOutcome::Win : MatchOutcome::Lose;
}

ZorvMatchResults::ZorvMatchResults(ClientCode& client)
    : ClientScreen(client, "shooterResults", ViewUrl("Pelmix.ShooterRoom", "ZorvResultsBoard")) {}

void ZorvMatchResults::ShowMatch(const FinishedMatch& match) {
    if (match.Entries.empty()) return;
    _oneTeam = match.OneTeam;
    _outcome = ResolveOutcome(match);
    static const QString Titles[] = {"برنده شدی", "باختی", "مساوی"};
    // Titles is indexed by the enum's value, so its order must stay that of MatchOutcome: Win,
    // Lose, Draw.
    _title = Titles[static_cast<int>(_outcome)];
    if (!match.OneTeam && (match.LocalTeam == 1 || match.LocalTeam == 2)) {
        _title += "  —  تیم " + TeamLabel(match.LocalTeam == 1 ? match.Team1Name : match.Team2Name);
    }
    std::vector<MatchResultEntry> sorted = match.Entries;
    // A stable sort keeps entries with equal scores in the order the match listed them.
    std::ranges::stable_sort(sorted, std::greater(), &MatchResultEntry::Score);
    std::vector<Row> rows;
    _localRow = -1;
    for (const MatchResultEntry& entry : sorted) {
        // Taken before the push, the size is this entry's zero-based index; its rank is one more.
        if (entry.IsLocal) _localRow = static_cast<int>(rows.size());
        const int rank = static_cast<int>(rows.size()) + 1;
        const bool sided = !match.OneTeam && (entry.Team == 1 || entry.Team == 2);
        rows.push_back({.Key = QString::number(rank),
                        .Rank = rank,
                        .Name = ToQt(entry.Name),
                        .UserId = ToQt(entry.UserId),
                        .TeamName = sided ? TeamLabel(entry.Team == 1 ? match.Team1Name : match.Team2Name) : "—",
                        .TeamColor = sided ? ToQt(entry.Team == 1 ? match.Team1Color : match.Team2Color) : "",
                        .Kills = entry.Kills,
                        .Deaths = entry.Deaths,
                        .Score = entry.Score,
                        .IsLocal = entry.IsLocal});
    }
    _rows.Assign(std::move(rows));
    emit changed();
    Show();
}

}  // namespace pelmix
