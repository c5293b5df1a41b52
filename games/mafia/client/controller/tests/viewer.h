// One viewer's Mafia controller on an offline client, with the test in the server's place and role panels that only
// note what they are asked. The players are "p1", "p2" and so on, numbered in that order, and the moderator is "god".
#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "games/mafia/client/controller/mafia_game_manager.h"
#include "platform/text/strings.h"
#include "testing/client/noted_voice.h"
#include "testing/client/offline_client.h"

namespace pelmix::mafia {

using Code = AdditionalAction;

// Requests that open a panel become short strings in Asked, in the order in which they came, so a
// test can compare a whole series at once. The night menu is kept as a flag instead, because a
// menu opening at night would otherwise turn up in every list of pickers.
struct NotedPanels : IRolePanels {
    void ActiveSelectTarget(Code code, bool dead, bool each, int count) override {
        // The code is written as its number, so a living target picked with code 122 reads "pick
        // 122 living each 1".
        Note("pick {} {} {} {}", static_cast<int>(code), dead ? "dead" : "living", each ? "each" : "once", count);
    }
    void ActiveJigsawSelectTarget(int count) override { Note("jigsaw {}", count); }
    void ActiveAnarchistSelectTarget() override { Note("anarchist"); }
    void ShowGameQueryWindow(int left) override { Note("gameQuery {}", left); }
    void ShowRiflemanPanel() override { Note("rifleman"); }
    void InitializeNatoPanel(bool forSherlock) override { Note("guess {}", forSherlock ? "sherlock" : "nato"); }
    void InitializeAdvancedPsychologistPanel() override { Note("psychologist"); }
    void InitializeNatliPanel() override { Note("natli"); }
    void InitializeMonikaPanel() override { Note("monika"); }
    void ShowBomberPanel() override { Note("bomber"); }
    void ShowCapoPanelForGodfather() override { Note("gunOrder"); }
    void InitializeSodagaryUIForBazporsSenario() override { Note("trade"); }
    void ShowGeneralUI() override { Note("general"); }
    void ShowSelectCardPanel(const std::vector<int>&) override { Note("cards"); }
    void SelectPlayerForFinalCart_Godfather(int card) override { Note("finalCard {}", card); }
    void ShowKilledRollPanel() override { Note("killedRoles"); }
    // Only the number of players is noted, not their names or roles; an empty winner line leaves
    // two spaces in the note.
    void ShowAllPlayersAndRollsInEndGame(const std::string& winnerLine,
                                         const std::vector<RollAndPlayerNameData>& players) override {
        Note("end {} {}", winnerLine, players.size());
    }
    void ShowWinUI(const std::string& text) override { Note("win {}", text); }
    void ShowRollAbilityPanel(Rolls role) override { Note("help {}", GetRollName(role)); }
    void OpenNightMenu() override { MenuIsOpen = true; }
    void HideNightMenu() override { MenuIsOpen = false; }

    // Asked of the panels, but of no concern to these tests.
    Screen* Overlay() override { return nullptr; }
    std::vector<Choice> Buttons() override { return {}; }
    void Reset() override {}
    void HideAllPanels() override {}
    bool CloseTopPanel() override { return false; }
    void AdjectiveSelectTargetTarget() override {}
    void AdjectiveFiringSelectTarget(const UserIds&) override {}
    void ShowRosvagharUI() override {}
    void ShowSelectTargetOfNamaiandehUI() override {}
    void SelectCover_Namaiandeh() override {}
    void ActiveGodfatherVotInNamaiandeh(const UserIds&) override {}
    void ShowAllPlayerForGuidTarget() override {}
    void ShowSoliderTargetUI() override {}
    void ShowSelectMafiaForKill() override {}
    void InitializeRealShotCitizianShot() override {}
    void InitializeFakeShotCitizianShot() override {}
    void ShowSecendInvestigatorPanel() override {}
    void ShowQuellResult(const std::vector<std::string>&, bool) override {}
    void ShowSuperChallengeSelectionPanel(const std::string&) override {}
    void ResetKilledRollsPanel() override {}
    void ShowJokerPanel() override {}
    void ShowZudiakWinPanel() override {}

    // The format is checked against the arguments at compile time, so a placeholder without an
    // argument does not build.
    template <class... Arguments>
    void Note(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        Asked.push_back(fmt::format(format, std::forward<Arguments>(arguments)...));
    }
    // Empties the list.
    std::vector<std::string> Take() { return std::exchange(Asked, {}); }

    std::vector<std::string> Asked;
    bool MenuIsOpen = false;
};

// The test edits View as the server's copy of the game, and Enter() or Hear() delivers it or an
// action to Manager. The effects are then read back from State, Panels, Heard and Sent(). View
// lives on between calls, so a field set once is in every later state too.
class Viewer {
public:
    // He is "p3" with this role, or the moderator for `God`, or a spectator for `None`.
    explicit Viewer(Rolls role, int players = 8)
        : Me(role == Rolls::God    ? "god"
             : role == Rolls::None ? "guest"
                                   : "p3") {
        // Voice is declared before App and so is destroyed after it, which keeps the installed
        // connection valid for as long as the client exists.
        App.Client.Install(Voice);
        App.LogIn(OfflineClient::Person(Me, "من"));
        // The room, the state, the list entries and the actions from Hear() all carry the same
        // room id, so they belong to one table.
        App.Client.MyRoom.room.Roomid = View.RoomID = "7";
        // A playing viewer is p3, so at least 3 players are needed for Own() to find him.
        for (int number = 1; number <= players; ++number) {
            const std::string id = "p" + std::to_string(number);
            AddUser(id);
            View.MiniMafiaGameList.push_back({.RoomId = "7", .UserId = id, .PlayerIndex = number});
        }
        AddUser("god");
        View.MiniMafiaGameList.push_back({.RoomId = "7", .UserId = "god", .MyRoll = Rolls::God, .IsGod = true});
        // The spectator becomes a user of the room but gets no entry in the game list.
        if (role == Rolls::None) AddUser(Me).IsSpectator = true;
        // This has to follow the loop above, since Own() looks the entry up in the list filled
        // there.
        if (role != Rolls::None) Own().MyRoll = role;
        View.MyRoll = role;
        // The subscription comes before OnShown(), so sounds requested while the table is being
        // shown are noted as well.
        _listening = State.SoundRequested.Subscribe([this](AudioType type) { Heard.push_back(type); });
        Manager.OnShown();
    }

    // The id must be in the list, as the result of the search is dereferenced unchecked. The
    // reference points into View, so a change made through it reaches the table with the next
    // Enter().
    MiniMafiaGame& Entry(const std::string& userId) {
        return *std::ranges::find(View.MiniMafiaGameList, userId, &MiniMafiaGame::UserId);
    }
    // Not for a spectator, who has no entry.
    MiniMafiaGame& Own() { return Entry(Me); }

    // Phase and floor are both overwritten each time, so a speaker from an earlier phase is not
    // carried over when no floor is given.
    void Enter(Times phase, const std::string& floor = "") {
        View.GameTime = phase;
        View.Nobat = floor;
        Manager.OnGameDataReceived({.MafiaGameData = View}, State.IsSee || Me == "guest");
    }
    void Hear(MiniMafiaAction action) {
        action.RoomId = "7";
        Manager.OnGameDataReceived({.Type = Net_MafiaGame::ActionType, .MiniMafiaAction = std::move(action)},
                                   Me == "guest");
    }
    // The sender is passed on as it is and need not be a user id; the end-game list, for example,
    // is delivered through it.
    void Hear(Code code, const std::string& sender, std::vector<std::string> targets = {}) {
        MiniMafiaAction action(code, "7", sender);
        action.Target = std::move(targets);
        Hear(std::move(action));
    }

    // Each action sent since the last call, as "code:target,target".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const Net_MafiaMove& move : App.TakeSent<Net_MafiaMove>()) {
            const MiniMafiaAction& action = *move.MiniMafiaAction;
            // A vote for p1 with code 4 reads "4:p1", and an action without targets ends at the
            // colon.
            sent.push_back(fmt::format("{}:{}", static_cast<int>(action.AdditionalAction), Join(action.Target, ",")));
        }
        return sent;
    }
    // The texts of the banners, which are then taken away.
    std::vector<std::string> Banners() {
        std::vector<std::string> texts;
        // The exchange leaves State.Banners empty, so the next call returns only what was added in
        // between.
        for (const TableFacts::Banner& banner : std::exchange(State.Banners, {})) texts.push_back(banner.Text);
        return texts;
    }
    // Unlike Banners(), this leaves the dialogs in place, so a test can still answer them.
    std::vector<std::string> DialogNames() const {
        std::vector<std::string> names;
        for (const Dialog& dialog : State.Dialogs) names.push_back(dialog.Name);
        return names;
    }
    // The seats that a tap would act on, sorted.
    std::vector<std::string> Pickable() const {
        std::vector<std::string> ids;
        for (const ProfileShower& seat : State.activedProfiles) {
            if (seat.Tap) ids.push_back(seat.userId);
        }
        // The order is that of text, not of numbers: p10 would come before p2.
        std::ranges::sort(ids);
        return ids;
    }
    void Tap(const std::string& userId) {
        ProfileShower* seat = State.GetProfile(userId);
        // A failed check ends this method only and the test goes on, but the id is printed with
        // the failure.
        ASSERT_TRUE(seat && seat->Tap) << userId;
        // The handler is copied first, because running it may replace or clear the seat's own Tap.
        const auto tap = seat->Tap;
        tap(*seat);
    }

    // The order of the members matters: State is built on App.Client, and Manager on State, Panels
    // and Shown, so each must be declared after what it refers to.
    std::string Me;
    NotedVoice Voice;
    OfflineClient App;
    TableState State{App.Client};
    NotedPanels Panels;
    Scope Shown{App.Loop, App.Loop};
    MafiaGameManager Manager{State, Panels, Shown};
    MafiaGameDataForClinet View;
    std::vector<AudioType> Heard;

private:
    // The reference is meant for immediate use, as in setting IsSpectator, before another user is
    // added.
    SessionUser& AddUser(const std::string& id) {
        SessionUser& user = App.Client.MyRoom.users.emplace_back();
        user.Profile.UserId = id;
        user.Profile.Name = id;
        return user;
    }

    // Declared last and so destroyed first, before Heard, into which its callback writes.
    Subscription _listening;
};

}  // namespace pelmix::mafia
