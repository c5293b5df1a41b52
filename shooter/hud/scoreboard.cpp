/*
 * Keeps one binding per listed player or bot and shows them in two team tables or a single one.
 * `ForceUpdateAll` takes a fresh list of rows, carries over the bindings whose keys are still
 * there and drops the rest, then `Order` deals them out to the tables and sorts them. The tables
 * hold pointers into `_bindings`, so `Order` has to follow every change of that map. Visibility is
 * separate: `SetActive` picks the tables by the mode that the last update left.
 */
#include "shooter/hud/scoreboard.h"

#include <algorithm>

namespace pelmix::shooter {

// A row.

void zv_PlayerScoreboardUI::Init(const ScoreboardRow& row) {
    Row = row;
    isBotBinding = row.Bot;
    RealPlayer = row.Bot ? 0 : row.Actor;
    Bot = row.Bot ? row.Name : std::string();
}

// The pop-up menu.

void zv_ScoreboardPopUpMenu::SetActive(bool active) {
    // Opens only if the last filter left some option to show, so the target has to be set first.
    // Whenever the menu ends up closed, its target is dropped.
    Active = active && std::ranges::any_of(Options, &MenuOptions::OptionButton);
    if (!Active) Target.reset();
}

void zv_ScoreboardPopUpMenu::SetTargetPlayer(const ScoreboardRow& player) {
    Target = player;
    FilterMenuOptions({.Local = player.Local, .Bot = player.Bot});
}

void zv_ScoreboardPopUpMenu::FilterMenuOptions(Filter filter) {
    for (MenuOptions& option : Options) AddButton(option.Title, filter);
}

void zv_ScoreboardPopUpMenu::AddButton(const std::string& buttonName, Filter filter) {
    for (MenuOptions& option : Options) {
        if (option.Title != buttonName) continue;
        // A row that is neither the player's own nor a bot's passes whatever the flags say. An
        // option with `AllowedForLocal` false and `AllowedForBots` true shows on a bot's row but
        // not on the player's own.
        option.OptionButton = (!filter.Local || option.AllowedForLocal) && (!filter.Bot || option.AllowedForBots);
    }
}

bool zv_ScoreboardPopUpMenu::Choose(const std::string& title) {
    if (!Active || !Target) return false;
    const auto option = std::ranges::find(Options, title, &MenuOptions::Title);
    if (option == Options.end() || !option->OptionButton) return false;
    // Copied because `SetActive(false)` resets `Target`. Closing first also lets the click's
    // handler open the menu again.
    const ScoreboardRow target = *Target;
    SetActive(false);
    if (option->OnClick) option->OnClick(target);
    return true;
}

std::vector<std::string> zv_ScoreboardPopUpMenu::ShownOptions() const {
    std::vector<std::string> shown;
    if (!Active) return shown;
    for (const MenuOptions& option : Options) {
        if (option.OptionButton) shown.push_back(option.Title);
    }
    return shown;
}

// The scoreboard.

zv_PlayerScoreboard::zv_PlayerScoreboard() {
    TwoTeamScoreboards[0].TableTeam = Team::Team1;
    TwoTeamScoreboards[1].TableTeam = Team::Team2;
    OneTeamScoreboard.TableTeam = Team::All;
}

std::string zv_PlayerScoreboard::KeyOf(const ScoreboardRow& row) {
    // The prefix keeps a bot named "7" apart from the player whose actor is 7. Bots are known by
    // name alone, so their names have to differ within a list.
    return row.Bot ? "bot:" + row.Name : "player:" + std::to_string(row.Actor);
}

void zv_PlayerScoreboard::ForceUpdateAll(std::vector<ScoreboardRow> rows, bool oneTeamMode) {
    OneTeamMode = oneTeamMode;
    const ScoreboardTables tables = BuildScoreboard(rows, oneTeamMode);
    SpectatorsCountText = tables.SpectatorsText;
    std::map<std::string, zv_PlayerScoreboardUI> kept;
    for (const auto* table : {&tables.Team1, &tables.Team2, &tables.All}) {
        for (const ScoreboardRow& row : *table) {
            const std::string key = KeyOf(row);
            auto old = _bindings.find(key);
            zv_PlayerScoreboardUI binding;
            if (old != _bindings.end()) {
                binding = std::move(old->second);
                if (binding.isBotBinding) {
                    binding.UpdateBot(row);
                } else {
                    binding.Refresh(row);
                }
            } else {
                binding.Init(row);
            }
            kept.emplace(key, std::move(binding));
        }
    }
    _bindings = std::move(kept);
    Order();
}

void zv_PlayerScoreboard::Order() {
    for (auto* table : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) table->Rows.clear();
    for (const auto& [key, binding] : _bindings) {
        const Team team = binding.GetTeam();
        // In two-team mode a row of neither team still gets a place in the single table, which
        // that mode keeps hidden.
        auto& table = OneTeamMode || (team != Team::Team1 && team != Team::Team2)
                          ? OneTeamScoreboard
                          : TwoTeamScoreboards[team == Team::Team2 ? 1 : 0];
        if (binding.isBotBinding) {
            table.InstanceBot(binding);
        } else {
            table.Instance(binding);
        }
    }
    for (auto* table : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) {
        // Higher score first, then more kills: 300 points with 2 kills stand above 250 with 9. The
        // stable sort leaves full ties in the order the rows came in, and the map's sorted keys
        // keep that order from changing between updates.
        std::ranges::stable_sort(table->Rows, [](const zv_PlayerScoreboardUI* a, const zv_PlayerScoreboardUI* b) {
            return a->GetScore() != b->GetScore() ? a->GetScore() > b->GetScore() : a->Row.Kills > b->Row.Kills;
        });
    }
}

void zv_PlayerScoreboard::SetActive(bool active, bool enableJoinButtons) {
    // The block refuses only an opening; a close goes through at any time.
    if (active && BlockScoreboards()) return;
    Active = active;
    if (active) {
        SetActiveByTeamMode(enableJoinButtons);
        return;
    }
    for (auto* table : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) {
        table->SetActive(false);
        table->SetActiveJoinButton(false);
    }
    popUpMenu.SetActive(false);
}

void zv_PlayerScoreboard::SetActiveByTeamMode(bool enableJoinButtons) {
    TwoTeamScoreboards[0].SetActive(!OneTeamMode);
    TwoTeamScoreboards[1].SetActive(!OneTeamMode);
    OneTeamScoreboard.SetActive(OneTeamMode);
    SetActiveJoinButtons(enableJoinButtons);
}

void zv_PlayerScoreboard::SetActiveByGameState(bool active) {
    // The join buttons while the player may still choose a team of this match.
    SetActive(active, PlayersChooseTeam && !LocalInTeam && !MatchFinished);
}

void zv_PlayerScoreboard::SetActiveJoinButtons(bool active) {
    for (auto* table : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) {
        // Reads each table's `Active`, so the tables must be shown or hidden before this runs.
        table->SetActiveJoinButton(active && table->Active);
    }
}

void zv_PlayerScoreboard::OnPlayerClicked(const ScoreboardRow& player) {
    popUpMenu.SetTargetPlayer(player);
    popUpMenu.SetActive(true);
}

void zv_PlayerScoreboard::ResetJoinButtons() {
    for (auto* table : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) table->ResetJoinButton();
}

void zv_PlayerScoreboard::RemoveUIBinding(const zv_PlayerScoreboardUI& uiBinding) {
    // Matched by address: the argument must be the map's own element, since a copy removes
    // nothing. The caller's reference dangles once the element is erased.
    std::erase_if(_bindings, [&](const auto& entry) { return &entry.second == &uiBinding; });
    Order();
}

void zv_PlayerScoreboard::JoinPressed(Team team) {
    for (auto* table : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) {
        if (table->TableTeam != team) continue;
        if (!table->JoinButtonShown || !table->JoinButtonInteractable) return;
        // Every join button waits for the answer, so that a second press joins nothing twice.
        for (auto* each : {&TwoTeamScoreboards[0], &TwoTeamScoreboards[1], &OneTeamScoreboard}) {
            each->JoinButtonInteractable = false;
        }
        if (OnJoin) OnJoin(team);
        return;
    }
}

}  // namespace pelmix::shooter
