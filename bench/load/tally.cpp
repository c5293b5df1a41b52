/*
 * Merges tallies and samples into totals, and reads a player's renames and wins out of his name
 * and levels. Both += operators change only the left side, so a total can start empty and take in
 * one after another. NameAfter writes the form of name that Of reads back.
 */
#include "bench/load/tally.h"

#include "protocol/game_types.h"

namespace pelmix::bench {
namespace {

constexpr std::string_view NamePrefix = "player ";

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

void Tally::operator+=(const Tally& other) {
    // A new count must be listed here too, or totals will leave it out.
    for (const auto count : {&Tally::SignedIn, &Tally::Dropped, &Tally::Resumed, &Tally::Returning,
                             &Tally::GamesStarted, &Tally::GamesFinished, &Tally::CalledOff, &Tally::TablesStarted,
                             &Tally::TablesFinished, &Tally::TablesThrough, &Tally::Stalled, &Tally::Moves,
                             &Tally::LateMoves, &Tally::UntimedMoves, &Tally::RobotMoves}) {
        this->*count += other.*count;
    }
    // The first reason met stays, so the order of adding decides which one a total keeps.
    if (FirstDropReason.empty()) FirstDropReason = other.FirstDropReason;
    Append(Faults, other.Faults);
}

// Began is not merged: appended SlowAnswersAt still count from the start of their own sample.
void Sample::operator+=(const Sample& other) {
    Moves += other.Moves;
    UntimedMoves += other.UntimedMoves;
    RobotMoves += other.RobotMoves;
    Append(LatenciesMs, other.LatenciesMs);
    Append(WaitedMs, other.WaitedMs);
    Append(ArrivedMs, other.ArrivedMs);
    Append(SlowAnswersAt, other.SlowAnswersAt);
    Append(PayloadsIn, other.PayloadsIn);
    Append(PayloadsOut, other.PayloadsOut);
    RecordedMoves += other.RecordedMoves;
}

// "player 12" gives 12 renames, and a level of 65 gives 65 / 30 = 2 wins. A name without the
// prefix, or a game past the end of the levels, counts 0.
Standing Standing::Of(std::string userId, const std::string& name, const std::vector<int>& levels,
                      const std::string& game) {
    const int index = StaticProfileManager::GetGameIndex(game);
    return {.UserId = std::move(userId),
            .Renames = name.starts_with(NamePrefix) ? std::stoi(name.substr(NamePrefix.size())) : 0,
            .Wins = index < std::ssize(levels) ? levels[index] / LevelsForWin : 0,
            .Game = game};
}

std::string Standing::NameAfter(int renames) {
    return fmt::format("{}{}", NamePrefix, renames);
}

}  // namespace pelmix::bench
