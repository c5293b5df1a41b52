/*
 * Checks that confirmed progress lasts, first in the database and then as returning players see
 * it. Both checks rest on one comparison of standings, used as a lower bound and, for the
 * returning players, as an upper one too.
 */
#include "bench/load/audit.h"

#include <algorithm>

#include "bench/load/require.h"
#include "server/store/documents.h"
#include "server/store/storage/document_json.h"

namespace pelmix::bench {
namespace {

constexpr Duration DatabaseProbePeriod = 200ms;

// Both counts must reach their bound: 5 wins do not make up for a missing rename. The game is not
// compared.
bool Covers(const Standing& more, const Standing& less) {
    return more.UserId == less.UserId && more.Renames >= less.Renames && more.Wins >= less.Wins;
}

std::string Describe(const Standing& standing) {
    return fmt::format("user {} with {} renames and {} wins at {}", standing.UserId, standing.Renames, standing.Wins,
                       standing.Game);
}

}  // namespace

void WaitUntilStored(const std::string& database, const Standings& least) {
    store::DocumentDatabase documents(database);
    Await("the database to hold what was confirmed", [&] {
        std::this_thread::sleep_for(DatabaseProbePeriod);
        // Built anew at each probe, so every confirmed standing is judged against the same fresh
        // reading.
        std::map<std::string, Model_userinformation> stored;
        store::ForEachDocument<Model_userinformation>(documents, store::Table::Userinformation,
                                                      [&](const auto& user) { stored[user.userid] = user; });
        return std::ranges::all_of(least, [&](const Standing& told) {
            // A user not found gets a default record here and is compared like the others.
            const Model_userinformation& user = stored[told.UserId];
            return Covers(Standing::Of(user.userid, user.Name, user.Sath, told.Game), told);
        });
    });
}

void RequireRemembered(const Crowd& crowd, uint16_t port, const Standings& least) {
    Crowd returned(crowd.Name(), crowd.Tables(), 0);
    returned.Connect(port);
    returned.WaitUntilSignedIn();
    const Standings shown = returned.Shown();
    // The upper bound comes from the original crowd, which did the playing.
    const Standings most = crowd.Possible();
    for (size_t player = 0; player < shown.size(); ++player) {
        // The three lists are matched by position, so they must share one order of players. With
        // at least 2 wins and at most 4, 3 passes, while 1 means a lost win and 5 one too many.
        Require(Covers(shown[player], least[player]) && Covers(most[player], shown[player]),
                fmt::format("expected at least {} and at most {}, but found {}", Describe(least[player]),
                            Describe(most[player]), Describe(shown[player])));
    }
}

}  // namespace pelmix::bench
