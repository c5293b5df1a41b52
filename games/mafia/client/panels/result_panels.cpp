/*
 * Keeps the set of open information panels and fills what they show: a role's help, a single
 * winner, the killed roles and the final standings. Each method that shows a panel first sets its
 * fields or lists and then calls `Open`, which marks the panel, signals the change and brings up
 * the screen. Several panels can be open together; `Shown` picks the one in front, and closing it
 * uncovers the next. The lists are filled from the table's state at the time of the call and do
 * not follow it afterwards.
 */
#include "games/mafia/client/panels/result_panels.h"

#include "client/core/client_code.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/client/state/table_state.h"

namespace pelmix::mafia {
namespace {

// The side that has won, as the state tells it; `None` while nobody has.
Group WinningSide(const MafiaGameDataForClinet& state) {
    // The tests run in order and the first flag that is set decides.
    if (state.IsCitizenWin) return Group::Citizen;
    if (state.IsMafiaWin) return Group::Mafia;
    if (state.isGorgineWin) return Group::Gorgine;
    // These five wins share one group, so the side alone does not tell which independent won;
    // `FaceOf` takes that from the list of winners.
    const bool loneWin =
        state.isGroup3Win || state.IsKillerWin || state.isSherlockWin || state.isJacSparowWin || state.isZudiakWin;
    return loneWin ? Group::Group3 : Group::None;
}

// As the server rates them: the whole winning side, but of the independents only those who are still alive.
bool HasWon(const ProfileShower& seat, Rolls roll, Group side) {
    // Without the first test, a role whose group is `None` would count as a winner while nobody
    // has won.
    return side != Group::None && GetRollGroup(roll) == side && (side != Group::Group3 || !seat.isDie);
}

// A role that stands for the winners: the side's own face, or the first winning independent.
Rolls FaceOf(Group side, const std::vector<Rolls>& winners) {
    if (side == Group::Citizen) return Rolls::OrdinaryCitizen;
    if (side == Group::Mafia) return Rolls::Godfather;
    if (side == Group::Gorgine) return Rolls::Gorgnama;
    // The roles arrive in order of score, so the front one belongs to the best placed winner.
    return winners.empty() ? Rolls::None : winners.front();
}

}  // namespace

ResultPanels::RowList::RowList()
    : ListModel<Row>{{"place", &Row::Place},   {"label", &Row::Label},           {"roll", &Row::Roll},
                     {"userId", &Row::UserId}, {"seatNumber", &Row::SeatNumber}, {"score", &Row::Score},
                     {"winner", &Row::Winner}} {}

ResultPanels::ResultPanels(TableState& table)
    : ClientScreen(table.Client, "rolePanels", ViewUrl("Pelmix.MafiaPanels", "ResultPanelsView")), _table(table) {}

ResultPanels::Panel ResultPanels::Shown() const {
    // Runs from the front panel to the back one, the reverse of the enum. A panel missing from
    // this list could be open and yet never shown.
    for (const Panel panel : {Help, EndGame, Win, KilledRolls}) {
        if (_open[panel]) return panel;
    }
    return Nothing;
}

// The bit is set before the signal, so that whoever reads `Shown` in answer gets the new panel.
// The same signal covers the help role and the texts, so callers must set those before they call
// this.
void ResultPanels::Open(Panel panel) {
    _open.set(panel);
    emit changed();
    Show();
}

void ResultPanels::Close(Panel panel) {
    _open.reset(panel);
    emit changed();
    // The screen stays active while another panel is still open behind the closed one.
    SetActive(_open.any());
}

void ResultPanels::CloseAll() {
    // Each pass closes one panel; the last finds none, returns false and ends the loop.
    while (CloseTopPanel()) {
    }
    _winnerLine.clear();
}

bool ResultPanels::CloseTopPanel() {
    const Panel top = Shown();
    // With nothing open this resets the unused bit of `Nothing`, which does no more than signal a
    // change.
    Close(top);
    return top != Nothing;
}

void ResultPanels::ShowRollAbilityPanel(Rolls roll) {
    _helpRoll = roll;
    Open(Help);
}

void ResultPanels::ShowWinUI(const std::string& text, Rolls winner) {
    _winText = ToQt(text);
    _winRoll = winner;
    Open(Win);
}

// Whatever is not on the citizens' side goes to `others`, the independents included. Both lists
// keep the order of `rows`, and each row keeps its place in the whole.
void ResultPanels::SplitBySide(const std::vector<Row>& rows, RowList& citizens, RowList& others) {
    std::vector<Row> city;
    std::vector<Row> rest;
    for (const Row& row : rows) (GetRollGroup(row.Roll) == Group::Citizen ? city : rest).push_back(row);
    citizens.Assign(std::move(city));
    others.Assign(std::move(rest));
}

void ResultPanels::ShowKilledRollPanel() {
    const std::vector<KilledRollSaver>& killed = _table.killedRolls;
    // When the game tells sides only, the Mafia and the citizens appear as counts and the rest by
    // role. Two dead of the Mafia, one citizen and one independent give a row with 2 at place 0, a
    // row with 1 at place 1 and the independent's role at place 2.
    const bool onlyCounts = _table.gameData.OnlyShowGroupOfRollWhenGetGameQuery;
    std::vector<Row> rows;
    const auto add = [&](std::string label, Rolls roll) {
        rows.push_back({static_cast<int>(rows.size()), std::move(label), roll});
    };
    const auto sideOf = [](const KilledRollSaver& dead) { return GetRollGroup(dead.Roll); };
    // With nobody killed the panel stays empty instead of showing two zeros.
    if (onlyCounts && !killed.empty()) {
        for (const Rolls plain : {Rolls::OrdinaryMafia, Rolls::OrdinaryCitizen})
            add(std::to_string(std::ranges::count(killed, GetRollGroup(plain), sideOf)) + " نفر ", plain);
    }
    for (const KilledRollSaver& dead : killed) {
        const bool isCounted = onlyCounts && (sideOf(dead) == Group::Mafia || sideOf(dead) == Group::Citizen);
        if (!isCounted) add(GetPersianRollName(dead.Roll), dead.Roll);
    }
    SplitBySide(rows, _killedCitizens, _killedOthers);
    Open(KilledRolls);
}

void ResultPanels::ResetKilledRollsPanel() {
    // The day's first state follows a query's answer at once, and must not wipe it before anybody has read it.
    if (!_open[KilledRolls]) SplitBySide({}, _killedCitizens, _killedOthers);
}

void ResultPanels::ShowAllPlayersAndRollsInEndGame(const std::string& winnerLine,
                                                   std::vector<RollAndPlayerNameData> players) {
    std::ranges::stable_sort(players, {}, &RollAndPlayerNameData::Score);
    // Sorting upwards and then reversing puts the highest score first, but also turns ties around:
    // A with 5, B with 5 and C with 9 end as C, B, A.
    std::ranges::reverse(players);
    const Group side = WinningSide(_table.gameData);
    std::vector<Row> rows;
    std::vector<Row> winners;
    std::vector<Rolls> winningRoles;
    for (int place = 0; place < std::ssize(players); ++place) {
        const RollAndPlayerNameData& player = players[place];
        const ProfileShower* seat = _table.GetProfile(player.Id);
        // One who left before the end has given up his seat: he is not listed, yet still holds his place in the order.
        if (!seat || seat->Has(Mark::Exited)) continue;
        const bool hasWon = HasWon(*seat, player.Roll, side);
        rows.push_back({place, _client.GetProfile(player.Id).Name.Str(), player.Roll, player.Id, seat->MyIndex,
                        player.Score, hasWon});
        if (!hasWon) continue;
        winners.push_back(rows.back());
        winningRoles.push_back(player.Roll);
    }
    SplitBySide(rows, _citizens, _others);
    _winners.Assign(std::move(winners));
    // An empty line keeps the one from an earlier call, which stays until `CloseAll`.
    if (!winnerLine.empty()) _winnerLine = ToQt(winnerLine);
    _winnerRoll = FaceOf(side, winningRoles);
    // The other panels are dropped first, or an open help panel would stay in front of the result.
    _open.reset();
    Open(EndGame);
}

}  // namespace pelmix::mafia
