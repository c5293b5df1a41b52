// The operators: the lock rule that the client's spawn and the server's check share, the countdown's spawn gate, the
// in-match list with its automatic choice, and, against the real `pelmix-server shooter` with two whole clients, a
// spawn parked in the countdown and an operator that the account has not opened.
#include <gtest/gtest.h>

#include <thread>

#include <fmt/format.h>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/operators.h"
#include "shooter/match/bot_manager.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/keys.h"
#include "testing/process/child_process.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

// The lines of a step of the selector or of the spawn's gate whose details start so, whatever the states between.
int Said(const LogCapture& log, std::string_view step, std::string_view details) {
    // The bars around the step and the space before the details anchor the match: "team=Team1"
    // must stand right after a space and behind the step's own name. An entry counts once however
    // often the details occur in it.
    const std::string head = fmt::format("| {} | ", step);
    const std::string tail = fmt::format(" {}", details);
    int count = 0;
    for (const LogEntry& entry : log.Entries()) {
        const std::string& line = entry.Message;
        const size_t at = line.find(head);
        // The second search starts behind the head, so words that come before the step's name in
        // the line can't satisfy it.
        if (at != std::string::npos && line.find(tail, at + head.size()) != std::string::npos) ++count;
    }
    return count;
}

using namespace std::chrono_literals;

// Loaded at the first call and then shared by all the tests, hence const. A test that needs other
// settings takes a copy with `auto data = Content()` and edits that, so no change leaks into the
// next test.
const zv_PlayerSelectorData& Content() {
    static const zv_PlayerSelectorData data = *zv_PlayerSelectorData::Load(PELMIX_SHOOTER_CONTENT);
    return data;
}

// An operator's id is his index in AllPlayers, and the team lists hold such ids. The cases below
// rest on this layout: 0 is Team1's plain soldier, 1 is Team2's, and 2 is the paid operator who
// stands on both lists. A change to the shipped catalogue therefore changes the expected numbers
// of most tests here.
TEST(Operators, TheContentsCatalogueAndItsShopEntry) {
    const auto& data = Content();
    ASSERT_EQ(data.AllPlayers.size(), 3u);
    EXPECT_EQ(data.Team1Players, (std::vector<int>{0, 2}));
    EXPECT_EQ(data.Team2Players, (std::vector<int>{1, 2}));
    EXPECT_EQ(data.FFAPlayers, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data.AllPlayers[2].Unlockability.UnlockMethod, UnlockMethod::PurchasedOnly);
    // The shop sells it by the same rule, as a player skin at its place.
    const zv_EconomyCatalogue catalogue = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    // The shop finds the skin by the operator's own id, so the two catalogues must keep the same
    // numbering; the equal names below prove that both entries mean the same operator.
    const CatalogueItem* item = catalogue.Find(ShopItemType::PlayerSkin, 2);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Unlockability.Price, 300);
    EXPECT_EQ(item->Name, data.AllPlayers[2].Name);

    // The plain soldiers keep the game's arms; an operator with arms of his own or another body takes his.
    EXPECT_FALSE(zv_PlayerSelector::ShouldUseOperatorBodyTexture(&data.AllPlayers[1]));
    EXPECT_FALSE(zv_PlayerSelector::ShouldUseOperatorBodyTexture(&data.AllPlayers[2])) << "arms of his own";
    EXPECT_FALSE(zv_PlayerSelector::ShouldUseOperatorBodyTexture(nullptr));
    // Only the prefab is set, so this operator differs from the plain soldiers by his body and
    // brings no arms. That is the one combination here that answers true; no operator at all
    // answers false.
    zv_PlayerSelectorInfo other{.Prefab = "Raider"};
    EXPECT_TRUE(zv_PlayerSelector::ShouldUseOperatorBodyTexture(&other));

    // The capture must exist before the lookup, whose message it has to catch. Index 7 of a list
    // of three falls back on entry 0, and comparing addresses shows that the catalogue's own entry
    // comes back and not a copy.
    LogCapture log;
    EXPECT_EQ(&data.GetPlayerByIndex(7), &data.AllPlayers[0]);
    EXPECT_TRUE(log.Contains("Player ID 7 is not listed in the All Players List of PlayerSelector."));
    EXPECT_EQ(data.GetPlayerID(data.AllPlayers[1].Name), 1);
    // A lookup by name has no such fallback: an unknown name gives -1, which the caller has to
    // tell apart from operator 0.
    EXPECT_EQ(data.GetPlayerID("nobody"), -1);
}

TEST(Operators, ACardsBarsComeFromTheTemplatesPlayerBody) {
    // The shipped soldier: 100 health of 125, 4.5 m/s of 5, 3 regeneration of 5 and a stealth speed of 1.
    const JsonValue soldier =
        JsonValue::Parse(R"({"components": [{"type": "CharacterCapsule"}, {"type": "zv_PlayerParts"}]})");
    // The template names its components without any figures, so the bars come from the components'
    // defaults, each divided by its top value: 100 / 125 = 0.8, 4.5 / 5 = 0.9 and 3 / 5 = 0.6.
    const auto bars = OperatorStatistics::FromTemplate(&soldier);
    ASSERT_TRUE(bars);
    EXPECT_FLOAT_EQ(bars->Health, 0.8f);
    EXPECT_FLOAT_EQ(bars->Speed, 0.9f);
    EXPECT_FLOAT_EQ(bars->Regeneration, 0.6f);
    // Stealth is an optional within the bars, so it is asserted before it is read.
    ASSERT_TRUE(bars->Stealth);
    EXPECT_FLOAT_EQ(*bars->Stealth, 0.8f);
    // A template that is no player body, or none at all, shows no bars.
    const JsonValue crate = JsonValue::Parse(R"({"components": [{"type": "CharacterCapsule"}]})");
    // The capsule alone is not enough: without zv_PlayerParts the result is empty, not a set of
    // zero bars.
    EXPECT_FALSE(OperatorStatistics::FromTemplate(&crate));
    EXPECT_FALSE(OperatorStatistics::FromTemplate(nullptr));
}

TEST(Operators, ABotIsItsTeamsTemplateAndARandomListFallsBackOnItsEmptyEntries) {
    // The shipped catalogue: a bot template a team, which a server's bots take.
    VirtualLoop loop;
    World server{{&loop, 1, Role::Server, PELMIX_SHOOTER_CONTENT}};
    InstallBotTemplates(server);
    const auto& templates = server.Service<zv_BotTemplatePort>();
    EXPECT_EQ(templates.ForTeam(Team::Team1), "BotTeam1");
    EXPECT_EQ(templates.ForTeam(Team::Team2), "BotTeam2");
    // A bot without a side of its own still gets a body, that of Team1.
    EXPECT_EQ(templates.ForTeam(Team::All), "BotTeam1");

    // Draws holds what the fake random source returns, in order. With {"", "Raider", ""} and draws
    // 0, 1 the first lands on an empty entry, so another is drawn and gives "Raider". With three
    // empty entries the draws 0, 1, 2 all fail and the team's default is shown, so a list of
    // blanks can't loop forever.
    struct Case {
        bool Randomize;
        std::vector<std::string> Team2Bots;
        std::vector<int> Draws;
        std::string Shown;
    } cases[] = {
        {false, {"Raider"}, {}, "Default2"},
        {true, {}, {}, "Default2"},
        {true, {"", "Raider", ""}, {0, 1}, "Raider"},
        {true, {"", "", ""}, {0, 1, 2}, "Default2"},
    };
    for (const Case& c : cases) {
        auto data = Content();
        data.RandomizeBots = c.Randomize;
        data.Team2Bots = c.Team2Bots;
        size_t next = 0;
        // The callback gets the length of the list and answers with an index into it. Checking the
        // length guards against a draw from Team1's list, and `next` shows afterwards that every
        // prepared draw was used.
        const std::string shown = data.GetBotForTeam(Team::Team2, "Default1", "Default2", [&](int count) {
            EXPECT_EQ(count, static_cast<int>(c.Team2Bots.size()));
            return next < c.Draws.size() ? c.Draws[next++] : 0;
        });
        EXPECT_EQ(shown, c.Shown) << c.Randomize << " " << c.Team2Bots.size();
        EXPECT_EQ(next, c.Draws.size());
    }
}

TEST(Operators, ASpawnShowsTheTeamsFirstOpenOperatorForALockedUnknownOrOtherTeamsId) {
    // Owned is a run of entries that each end in "-", with two numbers apiece. Both numbers must
    // match: "2,2-" opens operator 2, while "0,2-" and "2,1-" leave him locked. In "0,3-2,2-" the
    // second entry opens him, so the whole run is searched.
    struct Case {
        int Wanted;
        Team Side;
        std::string Owned;
        int Shown;
    } cases[] = {
        {2, Team::Team1, "", 0},         {2, Team::Team2, "", 1},     {2, Team::Team1, "2,2-", 2},
        {2, Team::Team2, "0,3-2,2-", 2}, {2, Team::Team1, "0,2-", 0}, {2, Team::Team1, "2,1-", 0},
        {1, Team::Team1, "", 0},         {0, Team::Team2, "", 1},     {7, Team::Team1, "", 0},
        {-1, Team::Team2, "", 1},        {1, Team::All, "", 1},       {2, Team::All, "", 0},
        {2, Team::All, "2,2-", 2},       {0, Team::Team1, "", 0},
    };
    // The wanted id is kept if it is on the side's list and open; otherwise the first open id of
    // that list is shown. Id 1 for Team1 gives 0, because the list is {0, 2}, but id 1 for
    // Team::All stays 1. Level 10 is the same in all cases and doesn't open the paid operator, who
    // can only be bought.
    for (const Case& c : cases) {
        EXPECT_EQ(Content().CheckedOperator(c.Wanted, c.Side, {.Level = 10, .OwnedItems = c.Owned}), c.Shown)
            << c.Wanted << " " << TeamName(c.Side) << " owning '" << c.Owned << "'";
    }
}

// The cases fix the order of the rules as well as their answers, since the first rule that applies
// also supplies the reason in the log. Moving a rule can leave Blocked right and still change the
// reason.
TEST(Operators, TheCountdownGateDecidesByItsFirstRule) {
    const auto room = [](std::initializer_list<std::pair<const char*, int32_t>> keys) {
        PropertyTable table;
        for (const auto& [key, value] : keys) table.Set(key, value);
        return table;
    };
    // The tables use the raw property keys: rCd is the countdown's remaining seconds, and rTs is
    // the time state, where 2 reads as Countdown. `started` has the state past the countdown and
    // no seconds left, so nothing in it blocks.
    const PropertyTable countdown = room({{"rCd", 3}});
    const PropertyTable counting = room({{"rTs", 2}});
    const PropertyTable started = room({{"rTs", 1}, {"rCd", 0}});
    const PropertyTable empty;
    // Several cases set facts that disagree. A manager that is Playing frees the spawn even though
    // the clock has not started; an unstarted clock blocks even though the room says started; and
    // the room's keys are read only where neither clock nor manager has decided. A null Room or an
    // empty table blocks nothing.
    struct Case {
        SpawnGateFacts Facts;
        bool Blocked;
        std::string Reason;
    } cases[] = {
        {{.NetworkRunning = false, .HasClock = true}, false, "not-litenet"},
        {{.NetworkRunning = true, .HasClock = true, .TimeStarted = true}, false, "not-blocked(timeStarted)"},
        {{.NetworkRunning = true, .HasClock = true, .HasManager = true, .ManagerState = MatchState::Playing},
         false,
         "not-blocked(playing)"},
        {{.NetworkRunning = true, .HasClock = true, .Room = &started}, true, "time-not-started"},
        {{.NetworkRunning = true, .HasManager = true}, true, "match-starting"},
        {{.NetworkRunning = true, .Room = &countdown}, true, "countdownRemaining=3"},
        {{.NetworkRunning = true, .Room = &counting}, true, "roomTimeState=Countdown"},
        {{.NetworkRunning = true, .Room = &started}, false, "not-blocked"},
        {{.NetworkRunning = true, .Room = &empty}, false, "not-blocked"},
        {{.NetworkRunning = true}, false, "not-blocked"},
    };
    for (const Case& c : cases) {
        const SpawnGate gate = LiteNetCountdownBlocksSpawn(c.Facts);
        EXPECT_EQ(gate.Blocked, c.Blocked) << c.Reason;
        EXPECT_EQ(gate.Reason, c.Reason);
    }
}

// The selector of a lone client world, with its two outward calls replaced: the account's access
// comes from `access`, and a spawn only notes its team in `spawned`. No body is ever made by a
// choice, so the tests can count spawns exactly.
class OperatorsListTest : public ::testing::Test {
protected:
    // The members are declared below but are already built when this body runs. The access is read
    // through `this` at each call, so a test may change `access.OwnedItems` midway and the next
    // question sees it.
    OperatorsListTest() {
        selector.LocalAccess = [this] { return access; };
        selector.Spawn = [this](Team team) { spawned.push_back(team); };
        world.Frame();
    }
    // The whole span passes in one step of the clock, followed by a single frame and a single
    // update. Nothing runs in between, so a timer is seen only at the end of the span.
    void Advance(double seconds) {
        loop.Advance(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
        world.Frame();
        selector.Update();
    }

    // The order of declaration matters: the world runs on the loop and the selector lives in the
    // world, so each must be built after the one it needs and destroyed before it.
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    zv_PlayerSelector& selector = world.Service<zv_PlayerSelector>();
    OperatorAccess access;
    std::vector<Team> spawned;
};

TEST_F(OperatorsListTest, ALockedCardIsRefusedAndTenSecondsChooseTheSavedOpenOperator) {
    zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(world), 2, Team::Team1);
    // The lock is kept in two places, the input and the gate over it, and both are set as they
    // would be in play. The checks below then show that opening the list and choosing from it
    // change both.
    world.Service<Input>().SetCursorLocked(true);
    world.Service<InputGate>().isCursorLocked = true;
    selector.OpenSelection(Team::Team1);
    // The list lets the pointer go, so that aiming and firing stop while the cards are pressed.
    EXPECT_FALSE(world.Service<Input>().CursorLocked());
    EXPECT_TRUE(world.Service<InputGate>().Blocked());
    ASSERT_EQ(selector.Cards().size(), 2u);
    EXPECT_FALSE(selector.Cards()[0].LockedUI);
    EXPECT_TRUE(selector.Cards()[1].LockedUI) << "nobody owns the paid one";
    // The saved operator is marked as equipped even while he is locked; the mark doesn't make him
    // selectable, as the refusal below shows.
    EXPECT_TRUE(selector.Cards()[1].isEquipedOne);
    EXPECT_FALSE(selector.SelectPlayer(2));
    EXPECT_FALSE(selector.SelectPlayer(1)) << "Team2's default is not on Team1's list";
    // The two steps lie on either side of the limit: 9.9 s leaves 0.1 s and no spawn, and 0.2 s
    // more makes 10.1 s and triggers the choice.
    Advance(9.9);
    EXPECT_TRUE(spawned.empty());
    ASSERT_TRUE(selector.AutoSelectLeft());
    EXPECT_NEAR(*selector.AutoSelectLeft(), 0.1, 0.02);
    Advance(0.2);
    // The saved one is locked: the first open card is chosen, saved and spawned once.
    EXPECT_EQ(spawned, std::vector<Team>{Team::Team1});
    EXPECT_FALSE(selector.IsOpen());
    EXPECT_TRUE(world.Service<Input>().CursorLocked()) << "the choice takes the pointer back for aiming";
    EXPECT_FALSE(world.Service<InputGate>().Blocked());
    EXPECT_EQ(selector.SpawnOperator(Team::Team1)->first, 0);
    EXPECT_EQ(zv_PlayerSelectorData::GetTeamOperatorID(PreferencesOf(world), Team::Team1), 0);
    // Two more full periods pass to prove that the timer ended with the choice and doesn't fire
    // again.
    Advance(20);
    EXPECT_EQ(spawned.size(), 1u);

    // Chosen, the list opens again only when he asks to change. Owned, a card is chosen at once and spawns with
    // its template.
    access.OwnedItems = "2,2-";
    selector.OpenSelection(Team::Team2);
    EXPECT_FALSE(selector.IsOpen());
    // This flag is what lets a list open over a choice already made; the same call without it,
    // just above, did nothing.
    selector.isChangeOfTeam = true;
    selector.OpenSelection(Team::Team2);
    EXPECT_TRUE(selector.SelectPlayer(2));
    EXPECT_EQ(spawned.back(), Team::Team2);
    // The answer pairs the operator's id with the template to spawn. It can be empty, so it is
    // compared as a whole here.
    EXPECT_EQ(selector.SpawnOperator(Team::Team2), (std::pair<int, std::string>{2, "MPlayerSorena"}));
    Advance(20);
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(OperatorsListTest, TheEveryoneListSkipsIdsOutsideTheCatalogueAndAParkedSpawnIsReplayedOnce) {
    auto data = Content();
    // The list's own order is kept, not that of the ids: 9 is dropped because the catalogue has
    // three entries, and 2 stays ahead of 0. The locked operator still gets a card.
    data.FFAPlayers = {2, 9, 0};
    selector.SetData(data);
    selector.OpenSelection(Team::All);
    ASSERT_EQ(selector.Cards().size(), 2u);
    EXPECT_EQ(selector.Cards()[0].Info.ID, 2);
    EXPECT_EQ(selector.Cards()[1].Info.ID, 0);

    LogCapture log;
    std::vector<Team> replayed;
    const auto spawn = [&](Team team) { replayed.push_back(team); };
    // There is one slot for a parked spawn, not a queue, so the second call overwrites the first.
    selector.SetPendingLiteNetSpawnTeam(Team::Team1);
    selector.SetPendingLiteNetSpawnTeam(Team::Team2);
    // Replaying empties the slot. That is why the second try answers false and leaves its "no
    // pending spawn" line, and why a caller may try on every frame without spawning twice.
    EXPECT_TRUE(selector.TrySpawnPendingLiteNetPlayer(spawn));
    EXPECT_FALSE(selector.TrySpawnPendingLiteNetPlayer(spawn));
    EXPECT_EQ(replayed, std::vector<Team>{Team::Team2}) << "a second park replaces the team only";
    EXPECT_EQ(Said(log, "TrySpawnPendingLiteNetPlayer", "no pending spawn"), 1);
}

TEST_F(OperatorsListTest, TheFlowsAnswersAndTheInMatchListsSpawnRoads) {
    LogCapture log;
    EXPECT_TRUE(selector.IsTrueOfflineSession());
    EXPECT_FALSE(selector.UsesInMatchSpawnFlow()) << "the content chooses in the lobby";
    // Both are static questions, answered without a selector, so they can't depend on the mode set
    // in its data.
    EXPECT_FALSE(zv_PlayerSelector::NeedsOperatorSelection());
    EXPECT_TRUE(zv_PlayerSelector::HasConfirmedOperatorSelection());
    // True and false take different roads: the first returns before it reaches the in-match list
    // and leaves no line of that step, the second goes on to it and logs why it was skipped.
    EXPECT_FALSE(selector.TryOpenPreJoinSelection(true));
    EXPECT_FALSE(log.Contains("TryOpenInMatchSelection"));
    // A true answer doesn't mean that the list is open: the in-match step was skipped, and IsOpen
    // stays false below.
    EXPECT_TRUE(selector.TryOpenPreJoinSelection(false));
    EXPECT_TRUE(Said(log, "TryOpenInMatchSelection",
                     "skipped needsSelection=false localPlayer=false onMap=false confirmed=true") > 0);
    EXPECT_FALSE(selector.IsOpen());
    // Offline and chosen in the lobby: the spawn goes at once, and the list does not open ahead of the match.
    EXPECT_TRUE(selector.TrySpawnSelectedPlayer(Team::Team1));
    EXPECT_TRUE(Said(log, "TrySpawnSelectedPlayer", "spawn default offline team=Team1") > 0);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_FALSE(selector.TryOpenPreMatchSelection(Team::Team1));
    EXPECT_TRUE(Said(log, "TryOpenPreMatchSelection", "blocked inMatchFlow=false team=Team1") > 0);

    // Chosen in the match: the list opens and the spawn waits for the choice.
    auto data = Content();
    // The rest of this test depends on the mode alone being changed; the same calls that spawned
    // at once or were blocked above now go through the list.
    data.PlayerSelectorMode = PSType::InMatch;
    selector.SetData(data);
    EXPECT_TRUE(selector.UsesInMatchSpawnFlow());
    // False means that the spawn is waiting for a choice. SelectPlayer then makes the spawn
    // itself, which brings the count from 1 to 2 without another call from here.
    EXPECT_FALSE(selector.TrySpawnSelectedPlayer(Team::Team1));
    EXPECT_TRUE(selector.IsOpen());
    EXPECT_TRUE(selector.SelectPlayer(0));
    EXPECT_EQ(spawned.size(), 2u);
    // Chosen and without a body, the choice spawns; a live body is not spawned again.
    EXPECT_TRUE(selector.TrySpawnSelectedPlayer(Team::Team1));
    EXPECT_TRUE(Said(log, "TrySpawnSelectedPlayer", "spawn selected team=Team1") > 0);
    EXPECT_EQ(spawned.size(), 3u);
    auto& manager = world.Service<zv_GameManager>();
    // A bare object is enough, because the selector only asks whether the manager has a local
    // player.
    manager.LocalPlayer = &world.CreateObject("Body");
    EXPECT_TRUE(selector.TrySpawnSelectedPlayer(Team::Team1));
    EXPECT_TRUE(Said(log, "TrySpawnSelectedPlayer", "already spawned team=Team1") > 0);
    EXPECT_EQ(spawned.size(), 3u);
    // The operator is already chosen at this point, yet the refusal names Team::All, so the team
    // is checked before the earlier choice.
    EXPECT_FALSE(selector.TryOpenPreMatchSelection(Team::All));
    EXPECT_TRUE(Said(log, "TryOpenPreMatchSelection", "blocked Team.All without one-team mode team=All") > 0);
    EXPECT_FALSE(selector.TryOpenPreMatchSelection(Team::Team1));
    EXPECT_TRUE(Said(log, "TryOpenPreMatchSelection", "already selected team=Team1") > 0);
    // After the start this takes over the body that already exists and marks the player as
    // playing; it adds no spawn.
    selector.FinalizeLocalPlayerAfterMatchStart();
    EXPECT_TRUE(log.Contains("FinalizeLocalPlayerAfterMatchStart | player=Body"));
    EXPECT_TRUE(manager.IsLocalPlaying);
    // Asked to change his operator, the list opens again.
    selector.isChangeOfTeam = true;
    EXPECT_TRUE(selector.TryOpenPreMatchSelection(Team::Team1));
    EXPECT_TRUE(Said(log, "TryOpenPreMatchSelection", "opened team=Team1") > 0);
    // Opening uses up the wish to change. If the flag stayed set, the list would open again at the
    // next spawn.
    EXPECT_FALSE(selector.isChangeOfTeam);
    manager.LocalPlayer = nullptr;
}

TEST_F(OperatorsListTest, TheDefaultChoiceNeverTakesAnUnopenedOperatorAndAChoiceBeforeTheMatchGoesToTheTeam) {
    Preferences& store = PreferencesOf(world);
    // Saved ids that may not be used come in three kinds: locked (2 without "2,2-"), on the other
    // team's list (0 for Team2) and unknown (7). Each ends at the side's first open operator, just
    // as in CheckedOperator.
    struct Case {
        Team Side;
        int Saved;
        std::string Owned;
        int Chosen;
    } cases[] = {
        {Team::Team1, 2, "", 0}, {Team::Team2, 2, "", 1}, {Team::Team1, 2, "2,2-", 2},
        {Team::Team2, 0, "", 1}, {Team::Team1, 7, "", 0},
    };
    for (const Case& c : cases) {
        // Without this reset the second case would find a choice already made and spawn that again
        // instead of reading the newly saved id.
        selector.ResetSelectionState();
        access.OwnedItems = c.Owned;
        zv_PlayerSelectorData::SetTeamOperator(store, c.Saved, c.Side);
        selector.AutoSelectDefaultAndSpawn(c.Side);
        EXPECT_TRUE(selector.IsSelected());
        EXPECT_EQ(selector.SpawnOperator(c.Side)->first, c.Chosen) << TeamName(c.Side) << " saved " << c.Saved;
        EXPECT_EQ(spawned.back(), c.Side);
    }
    // Once chosen, the default road spawns the choice again.
    const size_t before = spawned.size();
    selector.AutoSelectDefaultAndSpawn(Team::Team1);
    EXPECT_EQ(spawned.size(), before + 1);
    // Still 0, from the last case, where the saved id 7 fell back on Team1's first operator.
    EXPECT_EQ(selector.SpawnOperator(Team::Team1)->first, 0);

    selector.ResetSelectionState();
    // The id chosen before a side is known. -1 stands for none, as the reset at the end shows.
    selector.pendingPreJoinOperatorId = 2;
    zv_PlayerSelectorData::SetTeamOperator(store, 0, Team::Team2);
    // With no side yet there is nowhere to save the choice, so it is kept and not dropped: the
    // next call, with Team2, still finds 2 and stores it.
    selector.ApplyPendingOperatorToTeam(Team::None);
    EXPECT_EQ(zv_PlayerSelectorData::GetTeamOperatorID(store, Team::Team2), 0);
    selector.ApplyPendingOperatorToTeam(Team::Team2);
    EXPECT_EQ(zv_PlayerSelectorData::GetTeamOperatorID(store, Team::Team2), 2);
    // A choice in the list wins over the one made before.
    selector.OpenSelection(Team::Team2);
    ASSERT_TRUE(selector.SelectPlayer(1));
    // The pending id is set again after the choice in the list, so the saved 1 below survives
    // because a choice exists and not because nothing was pending.
    selector.pendingPreJoinOperatorId = 2;
    selector.ApplyPendingOperatorToTeam(Team::Team2);
    EXPECT_EQ(zv_PlayerSelectorData::GetTeamOperatorID(store, Team::Team2), 1);
    // Parked only so that the reset has something to clear: it must forget the parked spawn
    // together with the choice and the pending id, or an old spawn could be replayed later.
    selector.SetPendingLiteNetSpawnTeam(Team::Team2);
    selector.ResetSelectionState();
    EXPECT_EQ(selector.pendingPreJoinOperatorId, -1);
    EXPECT_FALSE(selector.HasPendingSpawn());
    EXPECT_FALSE(selector.IsSelected());
}

TEST_F(OperatorsListTest, APressedCardFliesToTheCentreAndIsChosenWhenItLands) {
    using Point = std::pair<float, float>;
    // Progress is held between 0 and 1, so a late frame can't carry the card past the centre. At
    // 0.5 the x is simply 50, while the y aims at 50 + 275 = 325 and is half way there, 162.5; at
    // 1 the raise is gone and y is 50.
    EXPECT_EQ(CardFlight::Place({0, 0}, {100, 50}, 0), (Point{0, 0}));
    EXPECT_EQ(CardFlight::Place({0, 0}, {100, 50}, 1), (Point{100, 50}));
    EXPECT_EQ(CardFlight::Place({0, 0}, {100, 50}, 3), (Point{100, 50})) << "clamped";
    // Half way, half way to a centre raised by the curve's top.
    EXPECT_EQ(CardFlight::Place({0, 0}, {100, 50}, 0.5f), (Point{50, (50 + 275) * 0.5f}));

    selector.OpenSelection(Team::Team1);
    EXPECT_FALSE(selector.SelectCard(2)) << "locked";
    // Unlike SelectPlayer, which chooses at once, this starts the flight: the other cards go, the
    // timer stops, and the list stays open until the card lands.
    EXPECT_TRUE(selector.SelectCard(0));
    ASSERT_EQ(selector.Cards().size(), 1u);
    EXPECT_EQ(selector.Cards()[0].Info.ID, 0);
    EXPECT_FALSE(selector.SelectCard(0)) << "already on its way";
    EXPECT_FALSE(selector.AutoSelectLeft()) << "the automatic choice stops";
    // Progress follows the world's real time. The tolerance of 0.05 leaves room for the frame on
    // which the flight began.
    Advance(0.5);
    ASSERT_TRUE(selector.Flight());
    EXPECT_NEAR(selector.Flight()->Progress(world.Time().RealTime), 0.5, 0.05);
    EXPECT_TRUE(selector.IsOpen());
    EXPECT_TRUE(spawned.empty());
    // Now 1.55 s after the press, well past the landing. The same update closes the list, clears
    // the flight and spawns.
    Advance(1.05);
    EXPECT_FALSE(selector.IsOpen());
    EXPECT_FALSE(selector.Flight());
    EXPECT_EQ(spawned, std::vector<Team>{Team::Team1});
    EXPECT_EQ(selector.SpawnOperator(Team::Team1)->first, 0);
    // Longer than the ten seconds of the automatic choice, to show that it doesn't add a second
    // spawn.
    Advance(12);
    EXPECT_EQ(spawned.size(), 1u);
}

// A whole client on the match's own server and virtual clock: where the catalogue asks for the choice inside the
// match, his first spawn opens the list and waits for it; ours chooses in the lobby and spawns at once.
class OperatorsInMatchTest : public MatchTest {
protected:
    // The players are held by pointer, so the reference that is returned and that the handler
    // captures stays valid when the list grows. The mode is set before the connection, ahead of
    // any match that could ask for a spawn.
    MatchPlayer& AddWholePlayer(const std::string& nick, PSType mode) {
        players.push_back(std::make_unique<MatchPlayer>(loop, nick, players.size() + 2, NetData, true, true));
        MatchPlayer& player = *players.back();
        auto data = Content();
        data.PlayerSelectorMode = mode;
        player.world.Service<zv_PlayerSelector>().SetData(data);
        // The event can come more than once for one body, so a body is added only if it is new;
        // the tests read the length of `bodies` as the number of spawns.
        player.world.Service<zv_EventHandler>().onLocalPlayerSpawn.Add([this, &player] {
            if (player.Manager().LocalPlayer && std::ranges::find(bodies, player.Manager().LocalPlayer) == bodies.end())
                bodies.push_back(player.Manager().LocalPlayer);
        });
        player.session->Transport.Connect("127.0.0.1", server->Transport.Port());
        // An EXPECT, since gtest's ASSERT returns without a value and can't be used in a function
        // that returns one.
        EXPECT_TRUE(Until([&] { return player.session->Transport.IsClientRegistered(); })) << nick;
        return player;
    }
    std::vector<GameObject*> bodies;
};

TEST_F(OperatorsInMatchTest, TheInMatchModeOpensTheListAtTheFirstSpawnAndTenSecondsChooseTheSavedOperator) {
    MatchPlayer& dara = AddWholePlayer("Dara", PSType::InMatch);
    // The side isn't known until the match gives it, so the paid operator is saved for both.
    for (Team side : {Team::Team1, Team::Team2}) {
        zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(dara.world), 2, side);
    }
    dara.world.Service<zv_PlayerSelector>().OwnedItems = "2,2-";
    OpenRoom(SangarRoom());
    StartMatch();
    auto& selector = dara.world.Service<zv_PlayerSelector>();
    ASSERT_TRUE(Until([&] { return selector.IsOpen(); }, 15)) << "the list never opened";
    EXPECT_FALSE(dara.Manager().LocalPlayer);
    const Team team = zv_Extensions::GetPlayerTeam(*dara.session->Network.LocalPlayer());
    EXPECT_EQ(selector.SelectTeam(), team);
    ASSERT_EQ(selector.Cards().size(), 2u);
    // The wait is bracketed: at 9.5 s after the list opened there is no body, and within one more
    // second there must be one, which places the choice at about ten seconds.
    RunFor(9.5);
    EXPECT_TRUE(bodies.empty()) << "the spawn waits for the choice";
    ASSERT_TRUE(Until([&] { return !bodies.empty(); }, 1));
    EXPECT_FALSE(selector.IsOpen());
    EXPECT_EQ(selector.SpawnedOperator(), 2) << "the saved operator, which his account owns";
    // The view's resource is the template the body was really spawned from, so this checks the
    // spawn itself and not only the selector's memory of it.
    EXPECT_EQ(dara.runtime->FindPlayerViewByOwner(dara.Actor())->ResourceName, "MPlayerSorena");
}

TEST_F(OperatorsInMatchTest, TheListOpensInTheCountdownAndAChoiceThereSpawnsOnceAtTheStart) {
    LogCapture log;
    MatchPlayer& dara = AddWholePlayer("Dara", PSType::InMatch);
    OpenRoom(SangarRoom());
    StartMatch();
    auto& selector = dara.world.Service<zv_PlayerSelector>();
    ASSERT_TRUE(Until([&] { return selector.IsOpen(); }, 15)) << "the list never opened";
    EXPECT_NE(dara.Clock().TimeState, RoomTimeState::Started) << "it opens while the match counts down";
    EXPECT_TRUE(Said(log, "TryOpenPreMatchSelection", "opened team=") > 0);
    // The first card is asked for by its id because the side, and with it the list, differs from
    // match to match.
    ASSERT_TRUE(selector.SelectPlayer(selector.Cards().front().Info.ID));
    EXPECT_TRUE(log.Contains("SpawnPlayerModel DEFERRED"));
    EXPECT_TRUE(bodies.empty());
    ASSERT_TRUE(Until([&] { return !bodies.empty(); }, 15));
    EXPECT_EQ(dara.Clock().TimeState, RoomTimeState::Started);
    // Longer than the automatic choice takes, so a second spawn from the timer or from another
    // replay of the parked one would show in the counts below.
    RunFor(12);
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_EQ(Said(log, "TrySpawnPendingLiteNetPlayer", "team="), 1);
    EXPECT_TRUE(log.Contains("FinalizeLocalPlayerAfterMatchStart | player="));
    EXPECT_FALSE(selector.IsOpen());
    // A new round forgets the choice and readiness; a round mode's respawn takes the saved operator without the list.
    const auto& flow = dara.world.Service<zv_ParkedSpawnPort>();
    flow.NewRound();
    EXPECT_FALSE(selector.IsSelected());
    EXPECT_FALSE(selector.ConfirmedThisMatch());
    // It sets both the choice and the readiness again without opening the list, although the mode
    // is still InMatch.
    flow.RoundRespawn(zv_Extensions::GetPlayerTeam(*dara.session->Network.LocalPlayer()));
    EXPECT_TRUE(selector.IsSelected());
    EXPECT_TRUE(selector.ConfirmedThisMatch());
    EXPECT_FALSE(selector.IsOpen());
}

TEST_F(OperatorsInMatchTest, TheContentsLobbyModeSpawnsAtOnceWithoutTheList) {
    // Pins the shipped mode first: if the content changed to InMatch, this line would fail and
    // explain why no body appears below.
    EXPECT_EQ(Content().PlayerSelectorMode, PSType::InLobby);
    MatchPlayer& dara = AddWholePlayer("Dara", Content().PlayerSelectorMode);
    OpenRoom(SangarRoom());
    StartMatch();
    ASSERT_TRUE(Until([&] { return !bodies.empty(); }, 15));
    EXPECT_FALSE(dara.world.Service<zv_PlayerSelector>().IsOpen());
}

// The real server and two whole clients over loopback, each frame waiting for the time it stands for.
class OperatorsProgramTest : public ProgramMatchTest {
protected:
    OperatorsProgramTest() : ProgramMatchTest(GameMode::TDM, {"--log-level", "info"}, {}, true) {}

    MatchPlayer& AddPlayer(const std::string& nick) {
        MatchPlayer& player = ProgramMatchTest::AddPlayer(nick);
        // The hub tells of a spawn more than once; a body is one spawn.
        player.world.Service<zv_EventHandler>().onLocalPlayerSpawn.Add([this, &player] {
            GameObject* body = player.Manager().LocalPlayer;
            if (!body || std::ranges::any_of(spawns, [&](const Spawn& spawn) { return spawn.Body == body; })) return;
            // The clock's state is noted at the moment of the spawn; read at the end of the test
            // it would be Started for everyone and prove nothing.
            spawns.push_back({&player, body, player.Clock().TimeState == RoomTimeState::Started});
        });
        return player;
    }
    // The template of that player's body as `where` has it.
    static std::string BodyOf(MatchPlayer& where, const MatchPlayer& whose) {
        // Each client keeps its own view of every player, and the views may name different
        // templates. A missing view gives an empty string, so a comparison fails with a readable
        // message instead of stopping the program.
        const zv_LiteNetView* view = where.runtime->FindPlayerViewByOwner(whose.Actor());
        return view ? view->ResourceName : std::string();
    }

    struct Spawn {
        MatchPlayer* Who;
        GameObject* Body;
        bool AfterTheCountdown;
    };
    std::vector<Spawn> spawns;
};

TEST_F(OperatorsProgramTest, ASpawnInTheCountdownIsParkedAndAnUnopenedOperatorIsTheTeamsDefaultOnEveryPeer) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    // Both saved the paid operator; neither account has opened it, but Bahar's client claims it has.
    for (MatchPlayer* player : {&dara, &bahar}) {
        // Saved for both sides, so that the result doesn't depend on which team each player gets.
        for (Team side : {Team::Team1, Team::Team2}) {
            zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(player->world), 2, side);
        }
    }
    // Set only in her own client's selector; nothing is bought on the server, which is what the
    // last checks turn on.
    bahar.world.Service<zv_PlayerSelector>().OwnedItems = "2,2-";
    // A fatal failure inside a helper only leaves that helper. The macro ends the test too, so
    // that the lines below don't run on a room or teams that were never set up.
    ASSERT_NO_FATAL_FAILURE(JoinRoom(dara, bahar, SangarRoom(5)));
    ASSERT_NO_FATAL_FAILURE(OnTeams(dara, bahar));
    LogCapture log;
    dara.session->Lobby.RequestStartMatch();
    // Three seconds before the start, Dara asks to spawn: the countdown parks it.
    ASSERT_TRUE(Until(
        [&] { return dara.match.Host().InMatch() && dara.RoomInt(PropertiesKeys::CountdownRemainingKey) == 3; }, 15));
    const Team daraTeam = zv_Extensions::GetPlayerTeam(*dara.session->Network.LocalPlayer());
    // Called straight on the manager, without the list, so that the gate of the countdown alone
    // decides. No body appears, and the log line names the team that was parked.
    dara.Manager().SpawnPlayer(daraTeam);
    EXPECT_FALSE(dara.Manager().LocalPlayer);
    EXPECT_TRUE(log.Contains("SpawnPlayerModel DEFERRED team=" + std::string(TeamName(daraTeam))));
    ASSERT_TRUE(Until([&] { return dara.Manager().LocalPlayer && bahar.Manager().LocalPlayer; }, 10));
    // The condition is never true: this just runs both clients for two more seconds, so that a
    // late second spawn is counted too.
    Until([&] { return false; }, 2);

    // One spawn each, both after the countdown.
    ASSERT_EQ(spawns.size(), 2u);
    for (const Spawn& spawn : spawns) EXPECT_TRUE(spawn.AfterTheCountdown);
    // Two spawns could also be one player twice, so the owners must differ.
    EXPECT_NE(spawns[0].Who, spawns[1].Who);
    EXPECT_EQ(Said(log, "TrySpawnPendingLiteNetPlayer", "team=" + std::string(TeamName(daraTeam))), 1);

    // Each confirmed his operator by his spawn, and the others hear it.
    EXPECT_TRUE(Until(
        [&] {
            // The other client may not have this player or his property yet, so a missing player
            // counts as "not yet" and the wait goes on.
            const PlayerPtr seen = bahar.session->RoomState.GetPlayer(dara.Actor());
            return seen && seen->CustomProperties->ReadTrue(PropertiesKeys::OperatorReadyKey);
        },
        2));

    const auto defaultOf = [](MatchPlayer& player) {
        // The plain templates by side, the ones that a locked operator falls back on.
        return zv_Extensions::GetPlayerTeam(*player.session->Network.LocalPlayer()) == Team::Team2 ? "MPlayer2"
                                                                                                   : "MPlayer";
    };
    // Dara's own client knows she has not opened it; the server writes Bahar's claim over for everybody else.
    EXPECT_EQ(BodyOf(dara, dara), defaultOf(dara));
    EXPECT_EQ(BodyOf(bahar, dara), defaultOf(dara));
    EXPECT_EQ(BodyOf(bahar, bahar), "MPlayerSorena") << "her own client believes her";
    // The same body under two names: Bahar's client shows the paid operator, Dara's shows the
    // default. The server's correction reaches the others and not the owner.
    EXPECT_EQ(BodyOf(dara, bahar), defaultOf(bahar));
    // Her arms in first person are her operator's colour; Dara's stay the plain soldier's, in her side's camo.
    const auto sleeve = [](MatchPlayer& player) {
        // A missing arm or visual gives a pair of empty strings, which fails the colour checks
        // below without touching a null pointer.
        GameObject* arm = player.Manager().LocalPlayer->Find("ArmLeft", true);
        auto* visual = arm ? arm->GetComponent<Visual>() : nullptr;
        return visual ? std::pair{visual->Color, visual->Texture} : std::pair<std::string, std::string>{};
    };
    // Her arms have a colour and no texture, while Dara's are white under a camo texture, so both
    // halves of the pair are needed to tell them apart.
    EXPECT_EQ(sleeve(bahar), (std::pair<std::string, std::string>{"#2f3a2c", ""}));
    EXPECT_EQ(sleeve(dara).first, "#ffffff");
    EXPECT_TRUE(sleeve(dara).second.starts_with("textures/arms_team")) << sleeve(dara).second;
    EXPECT_TRUE(Until(
        [&] {
            // The server is a process of its own, so its line can arrive after the clients have
            // already shown the result; hence the wait of up to two seconds. The 2 in brackets is
            // the operator's id.
            return server.Output().find("spawned with an operator that his account has not opened (2)") !=
                   std::string::npos;
        },
        2))
        << server.Output();
}

}  // namespace
}  // namespace pelmix::shooter::testing
