// The lobby's operators screen driven by clicks: each team's kept operator, a locked operator refused, an owned one
// kept, the favourite team's star, and the keys in the lobby's store that the match reads.
#include "shooter/view/operators/operators_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/async/virtual_loop.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix {
namespace {

using namespace shooter;

// Keeps the lobby's values in memory, with the map public so that the test can look at raw keys. A
// key never set reads as an empty string, just like one set to empty.
struct Store : ILobbyPreferences {
    std::map<std::string, std::string> Values;
    std::string GetString(const std::string& key) const override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::string() : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
};

const JsonValue* Template(const std::string& name) {
    // Each template is parsed once and kept for the whole process. A std::map leaves its entries
    // in place as others are added, so a pointer already handed to the screen stays valid.
    static std::map<std::string, JsonValue> read;
    if (!read.contains(name)) {
        std::ifstream file(std::string(PELMIX_SHOOTER_CONTENT) + "/templates/" + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        read[name] = JsonValue::Parse(text.str());
    }
    return &read[name];
}

TEST(OperatorsScreen, ALockedOperatorIsRefusedAnOwnedOneKeptAndTheFavouriteMarked) {
    VirtualLoop loop;
    Store lobbyStore;
    LobbyOperatorPreferences store(lobbyStore);
    std::string owned;
    // The access callback holds `owned` by reference, so a later change reaches the screen the
    // next time it asks. `owned` and both stores are declared earlier and therefore outlive the
    // screen.
    zv_PlayerSelectorLobby screen(
        loop, loop, *zv_PlayerSelectorData::Load(PELMIX_SHOOTER_CONTENT), store,
        [&] { return OperatorAccess{.Level = 1, .OwnedItems = owned}; }, {"Shir", "Palang"}, Template);
    PhoneWindow window("Operators");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    screen.Show();
    ui.WaitFor("team1");
    ASSERT_EQ(screen.Teams().size(), 2);
    EXPECT_EQ(screen.Teams()[1].toMap().value("torso").toString(), "#8a4a3e") << "Team2's default is its own";
    ui.SavePicture("shooter-operators-teams");

    ui.Click("team1");
    ui.WaitFor("operator2");
    EXPECT_EQ(ToStd(screen.Count()), "1/2");
    EXPECT_TRUE(screen.Cards()[1].toMap().value("isBlocked").toBool()) << "the paid one";
    // Each card carries its operator's bars, filled from his template.
    const QVariantMap stats = screen.Cards()[0].toMap().value("stats").toMap();
    EXPECT_NEAR(stats.value("health").toDouble(), 0.8, 1e-6);
    EXPECT_EQ(stats.size(), 4);
    ui.WaitFor("stealthBar");
    ui.Click("operator2");
    // Asked of the store and not of the screen: the refused click must leave the kept operator at
    // 0.
    EXPECT_EQ(zv_PlayerSelectorData::GetTeamOperatorID(store, Team::Team1), 0) << "nobody owns the paid one";
    ui.SavePicture("shooter-operators-team1");

    // The team's list is opened again after this change, so its count goes from 1/2 to 2/2 before
    // the same card is pressed once more.
    owned = "2,2-";
    ui.Click("back");
    ui.Click("team1");
    EXPECT_EQ(ToStd(screen.Count()), "2/2");
    ui.Click("operator2");
    EXPECT_EQ(zv_PlayerSelectorData::GetTeamOperatorID(store, Team::Team1), 2);
    // The literal key matters because the match reads it. A key renamed for writing and reading
    // alike would pass the check above and fail here.
    EXPECT_EQ(lobbyStore.Values.at("zorv.operatorsTeam1"), "2");
    ui.Click("back");

    // Nobody has chosen a favourite yet, so Team1 is the default.
    EXPECT_TRUE(screen.Teams()[0].toMap().value("favourite").toBool());
    ui.Click("favourite2");
    EXPECT_EQ(zv_PlayerSelectorData::GetFavoriteTeam(store), Team::Team2);
    EXPECT_TRUE(screen.Teams()[1].toMap().value("favourite").toBool());
}

}  // namespace
}  // namespace pelmix
