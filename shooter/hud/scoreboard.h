// The scoreboard as the pause menu holds it: a table a team side by side, or one table in a one-team mode, each with
// the join button of its team; a row a player (by his actor number) or a bot (by its name), best score first; the
// spectators' count; and the pop-up menu that a row's click opens with the options allowed for whom it names. The
// rows come from the match code, which reads the room's players and the bots' statistics.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shooter/hud/hud_widgets.h"

namespace pelmix::shooter {

// A row's binding: a real player's or a bot's.
class zv_PlayerScoreboardUIBase {
public:
    virtual ~zv_PlayerScoreboardUIBase() = default;
    virtual void Init(const ScoreboardRow& row) = 0;
    virtual void Refresh(const ScoreboardRow& row) = 0;
    virtual void UpdateBot(const ScoreboardRow& bot) = 0;
    virtual int GetScore() const = 0;
    virtual Team GetTeam() const = 0;
};

class zv_PlayerScoreboardUI : public zv_PlayerScoreboardUIBase {
public:
    ScoreboardRow Row;
    bool isBotBinding = false;
    // The room player's actor number; 0 for a bot.
    int RealPlayer = 0;
    // The bot's name; empty for a player.
    std::string Bot;

    void Init(const ScoreboardRow& row) override;
    void Refresh(const ScoreboardRow& row) override { Row = row; }
    void UpdateBot(const ScoreboardRow& bot) override {
        if (isBotBinding) Row = bot;
    }
    int GetScore() const override { return Row.Score; }
    Team GetTeam() const override { return Row.PlayerTeam; }
};

// A team's table: its rows, best first, and its join button.
class zv_PlayerScoreboardTableBase {
public:
    virtual ~zv_PlayerScoreboardTableBase() = default;
    // A row put in the table: a room player's, or a bot's.
    virtual void Instance(const zv_PlayerScoreboardUI& player) = 0;
    virtual void InstanceBot(const zv_PlayerScoreboardUI& player) = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetActiveJoinButton(bool active) = 0;
    virtual void ResetJoinButton() = 0;
};

class zv_PlayerScoreboardTable : public zv_PlayerScoreboardTableBase {
public:
    // The team it shows and joins; All for the one-team table.
    Team TableTeam = Team::None;
    bool Active = false;
    bool JoinButtonShown = false;
    // A pressed join button waits for the room's answer; the scoreboard makes it pressable again.
    bool JoinButtonInteractable = true;
    std::vector<const zv_PlayerScoreboardUI*> Rows;

    void Instance(const zv_PlayerScoreboardUI& player) override { Rows.push_back(&player); }
    void InstanceBot(const zv_PlayerScoreboardUI& player) override { Rows.push_back(&player); }
    void SetActive(bool active) override { Active = active; }
    void SetActiveJoinButton(bool active) override { JoinButtonShown = active; }
    void ResetJoinButton() override { JoinButtonInteractable = true; }
};

// The pop-up menu of a row: the options that whom the row names allows.
class zv_ScoreboardPopUpMenuBase {
public:
    struct MenuOptions {
        std::string Title;
        bool AllowedForLocal = false;
        bool AllowedForBots = false;
        // Shown for the target at hand.
        bool OptionButton = false;
        std::function<void(const ScoreboardRow&)> OnClick;
    };
    // Who a row names.
    struct Filter {
        bool Local = false;
        bool Bot = false;
    };

    virtual ~zv_ScoreboardPopUpMenuBase() = default;
    virtual void SetActive(bool active) = 0;
    virtual void SetTargetPlayer(const ScoreboardRow& player) = 0;
    virtual void FilterMenuOptions(Filter filter) = 0;
    virtual void AddButton(const std::string& buttonName, Filter filter) = 0;
};

class zv_ScoreboardPopUpMenu : public zv_ScoreboardPopUpMenuBase {
public:
    std::vector<MenuOptions> Options;
    bool Active = false;
    std::optional<ScoreboardRow> Target;
    // Where the pointer opened it, in the view's units.
    TouchPoint At;

    // Opens only with an option to show; a menu of none stays shut.
    void SetActive(bool active) override;
    void SetTargetPlayer(const ScoreboardRow& player) override;
    void FilterMenuOptions(Filter filter) override;
    // The option's button marked shown when the filter allows it (an option of that name only).
    void AddButton(const std::string& buttonName, Filter filter) override;
    // An option pressed: it acts on the target and the menu closes.
    bool Choose(const std::string& title);
    std::vector<std::string> ShownOptions() const;
};

class zv_PlayerScoreboardBase {
public:
    virtual ~zv_PlayerScoreboardBase() = default;
    virtual void ForceUpdateAll(std::vector<ScoreboardRow> rows, bool oneTeamMode) = 0;
    virtual void SetActive(bool active, bool enableJoinButtons) = 0;
    virtual void SetActiveByTeamMode(bool enableJoinButtons) = 0;
    virtual void SetActiveByGameState(bool active) = 0;
    virtual void SetActiveJoinButtons(bool active) = 0;
    virtual void OnPlayerClicked(const ScoreboardRow& player) = 0;
    virtual void ResetJoinButtons() = 0;
    virtual void RemoveUIBinding(const zv_PlayerScoreboardUI& uiBinding) = 0;

    bool BlockScoreboards() const { return _blocked; }
    // Blocked, it hides first and then stays hidden whatever asks it to show.
    void SetBlockScoreboards(bool block) {
        if (block) SetActive(false, false);
        _blocked = block;
    }

private:
    bool _blocked = false;
};

class zv_PlayerScoreboard : public zv_PlayerScoreboardBase {
public:
    bool updateOnEnable = true;
    bool autoUpdate = true;
    bool Active = false;
    // The game state that `SetActiveByGameState` reads: a one-team mode, the local player's team chosen, the room
    // lets players choose theirs, the match finished.
    bool OneTeamMode = false;
    bool LocalInTeam = false;
    bool PlayersChooseTeam = false;
    bool MatchFinished = false;

    zv_PlayerScoreboardTable TwoTeamScoreboards[2];
    zv_PlayerScoreboardTable OneTeamScoreboard;
    zv_ScoreboardPopUpMenu popUpMenu;
    std::string SpectatorsCountText;
    // The join button's press: the team it joins.
    std::function<void(Team)> OnJoin;

    zv_PlayerScoreboard();

    // The rows anew: a binding kept per player and per bot, bound again with the latest figures; one gone from the
    // rows loses its binding; each table ordered by score.
    void ForceUpdateAll(std::vector<ScoreboardRow> rows, bool oneTeamMode) override;
    void SetActive(bool active, bool enableJoinButtons) override;
    void SetActiveByTeamMode(bool enableJoinButtons) override;
    void SetActiveByGameState(bool active) override;
    void SetActiveJoinButtons(bool active) override;
    void OnPlayerClicked(const ScoreboardRow& player) override;
    void ResetJoinButtons() override;
    void RemoveUIBinding(const zv_PlayerScoreboardUI& uiBinding) override;
    // A table's join button pressed, once until the buttons are reset.
    void JoinPressed(Team team);

    const std::map<std::string, zv_PlayerScoreboardUI>& Bindings() const { return _bindings; }

private:
    static std::string KeyOf(const ScoreboardRow& row);
    void Order();
    std::map<std::string, zv_PlayerScoreboardUI> _bindings;
};

}  // namespace pelmix::shooter
