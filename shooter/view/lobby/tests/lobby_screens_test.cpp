// The lobby's screens driven by clicks, their rules on a virtual clock.
#include "shooter/view/lobby/lobby_screens.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>

#include <map>
#include <optional>
#include <variant>

#include "platform/async/virtual_loop.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix {
namespace {

using namespace shooter;

// An in-memory preference store. A missing key reads as an empty string, as if nothing had been
// saved, while the tests look into Values directly, where a key that was not written can be told
// from one written empty.
struct Store : ILobbyPreferences {
    std::map<std::string, std::string> Values;
    std::string GetString(const std::string& key) const override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::string() : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
};

// A lobby with no open room to offer: FindOpenRoom completes at once with nullopt, so a search can
// end only in CreateRoom, which keeps the room for the test to read. The nickname matters too, as
// its first letters appear in the public room's name.
struct Lobby : IQuorlenLobby {
    std::vector<ZORVRoomInfo> Created;
    std::string NickName() const override { return "Ali"; }
    Task<std::optional<std::string>> FindOpenRoom(GameMode) override { co_return std::nullopt; }
    void JoinToRoom(const std::string&) override {}
    void CreateRoom(ZORVRoomInfo room) override { Created.push_back(std::move(room)); }
};

// The shared fixture: one virtual loop as clock and executor, the real shooter content, and an
// account made of plain fields that a test changes while a screen is open.
class LobbyScreensTest : public ::testing::Test {
protected:
    // Moves the virtual clock in 20 ms steps and lets Qt handle its events after each, so that
    // timers of the loop and the QML that follows them advance together. One large step would give
    // the interface no chance to react in between. A time that is not a multiple of 20 ms is
    // rounded up: 50 ms runs as 60.
    void Pump(Duration time) {
        for (const Duration end = loop.Now() + time; loop.Now() < end;) {
            loop.Advance(20ms);
            QCoreApplication::processEvents();
        }
    }
    // The screen on a phone held sideways, large and small.
    void SaveSideways(UiDriver& ui, const QString& name) {
        // The window keeps the last size, 640 by 360, when this returns, so whatever a test clicks
        // or saves afterwards happens on the small sideways frame.
        for (const auto& [width, height] : {std::pair{960, 540}, std::pair{640, 360}}) {
            ui.Resize(width, height);
            Pump(300ms);
            ui.SavePicture(QString("%1-%2x%3").arg(name).arg(width).arg(height));
        }
    }
    // The account's callbacks capture the fixture and read its fields at each call, so a test can
    // change owned, score or signedIn after the screen was built. Saving and buying report success
    // before they return, which lets a test check the result on the next line.
    ZorvLobbyAccount Account() {
        return {.Owner = [this] { return owner; },
                .Meta = [this] { return signedIn ? &meta : nullptr; },
                .Score = [this] { return score; },
                .OwnedItems = [this] { return owned; },
                .SaveMeta =
                    [this](std::function<void(bool)> done) {
                        ++metaSaves;
                        done(true);
                    },
                .Buy =
                    [this](ShopItemType type, int id, std::function<void(bool)> done) {
                        // A purchase is added in the line format that the tests also write by
                        // hand, type, comma, id, dash: emblem 2 becomes "4,2-", the sniper is
                        // "0,3-" and the first camo "1,1-".
                        owned += std::to_string(static_cast<int>(type)) + "," + std::to_string(id) + "-";
                        done(true);
                    }};
    }

    // A barracks' screen over the fixture's account and store, shown in a window of its own, and its driver.
    template <class BarracksScreen>
    struct Opened {
        // Both are references into the fixture's own members, so they are valid until the next
        // Open replaces what they point to or the fixture ends.
        BarracksScreen& screen;
        UiDriver& ui;
    };
    // Builds the screen in the fixture's variant, loads its view in a new window, attaches the
    // driver and only then shows it. What a test puts into the store, the account or the content
    // before this call is therefore there at the screen's first showing. The extra arguments go to
    // the screen's constructor after the common ones, as the customiser's Random does.
    template <class BarracksScreen, class... Extra>
    Opened<BarracksScreen> Open(const char* title, Extra&&... extra) {
        auto& screen = barracks.emplace<BarracksScreen>(loop, loop, *content, store, Account(), "Zorv",
                                                        std::forward<Extra>(extra)...);
        barracksWindow.emplace(title);
        barracksWindow->Load(screen.View(), &screen);
        barracksUi.emplace(*barracksWindow);
        screen.Show();
        return {screen, *barracksUi};
    }

    VirtualLoop loop;
    std::unique_ptr<ZorvLobbyContent> content = ZorvLobbyContent::Load(PELMIX_SHOOTER_CONTENT);
    Store store;
    zv_UserMetaData meta;
    std::string owner = "17", owned;
    int score = 0, metaSaves = 0;
    bool signedIn = true;
    // These three come last on purpose of lifetime: members are destroyed in reverse order, so the
    // driver goes before its window, the window before the screen it shows, and the screen before
    // the content, store and loop that it was given.
    std::variant<std::monostate, ShooterLoadoutScreen, ShooterCustomizerScreen> barracks;
    std::optional<PhoneWindow> barracksWindow;
    std::optional<UiDriver> barracksUi;
};

// With no room open, the card's search has to end in one room created by the player himself,
// public and of the card's mode.
TEST_F(LobbyScreensTest, ThePlayPanelsTdmCardCreatesAPublicRoom) {
    Lobby lobby;
    zv_Quorlen quorlen(lobby, content->Data, content->Quorlen, loop, loop, Random(2));
    ZorvMatchmakingPanel panel(loop, loop, quorlen);
    panel.SetContentFolder(PELMIX_SHOOTER_CONTENT);
    // Each card shows the plans of the maps that its mode is played on: the yard has no flags.
    const auto mapsOf = [&](const QString& key) {
        for (const QVariant& mode : panel.Modes()) {
            if (mode.toMap().value("key") == key) return mode.toMap().value("maps").toStringList();
        }
        return QStringList();
    };
    EXPECT_EQ(mapsOf("TDM"), (QStringList{"Sangar", "VehicleYard"}));
    EXPECT_EQ(mapsOf("CTF"), (QStringList{"Sangar"}));
    PhoneWindow window("Play");
    window.Load(panel.View(), &panel);
    UiDriver ui(window);
    panel.Show();
    ui.WaitFor("mode:TDM");
    ui.SavePicture("shooter-lobby-matchmaking");
    ui.Click("mode:TDM");
    // Far enough for the state to be drawn, and still before the search gives up and makes its
    // room.
    Pump(300ms);
    EXPECT_EQ(ui.TextOf("state"), "SEARCHING GAME");
    ui.SavePicture("shooter-lobby-matchmaking-search");
    Pump(3s);
    // Exactly one: a search that went on after creating its room would leave more here.
    ASSERT_EQ(lobby.Created.size(), 1u);
    // The check stops after the nickname's first two letters, since what follows them in the name
    // is not fixed by this test.
    EXPECT_TRUE(lobby.Created[0].roomName.starts_with("[PUBLIC] Al"));
    EXPECT_EQ(lobby.Created[0].gameMode, GameMode::TDM);
}

// A level's plan: its boxes lighter than the ground, its spawns in the teams' colours, drawn once and kept; a level
// that cannot be read has none.
TEST_F(LobbyScreensTest, EveryMapHasAPlanOfItsLevelDrawnOnce) {
    // The plan's background, against which the boxes are told apart. Its HSL lightness is (80 +
    // 58) / 2 = 69, so with the margin of 30 below a pixel counts as lighter from 100 up.
    const QColor ground(0x3a, 0x44, 0x50);
    for (const MapInfo& map : content->Data.AllScenes) {
        const QImage plan = ShooterLevelPlans::Picture(PELMIX_SHOOTER_CONTENT, map.RealSceneName);
        ASSERT_FALSE(plan.isNull()) << map.RealSceneName;
        // The pictures go to a "screens" folder beside the test binary's own folder; mkpath(".")
        // creates it when it is not there yet, since saving an image does not make folders.
        const QDir folder(QCoreApplication::applicationDirPath() + "/../screens");
        folder.mkpath(".");
        plan.save(folder.filePath(ToQt("shooter-level-plan-" + map.RealSceneName + ".png")));
        EXPECT_EQ(std::max(plan.width(), plan.height()), ShooterLevelPlans::LongSide);
        int lighter = 0, blue = 0;
        // Every second pixel in both directions is enough and reads a quarter of the picture,
        // which is why the bound below divides the area by 4.
        for (int y = 0; y < plan.height(); y += 2) {
            for (int x = 0; x < plan.width(); x += 2) {
                const QColor pixel = plan.pixelColor(x, y);
                lighter += pixel.lightness() > ground.lightness() + 30;
                // The first team's colour, #3f7fe0, has blue 224 and red 63, well inside these
                // bounds, so small differences in shade do not matter.
                blue += pixel.blue() > 180 && pixel.red() < 120;
            }
        }
        // At least a fiftieth of the samples must be box: a plan of 200 by 100 gives 5000 samples
        // and needs more than 100 lighter ones. A plan with nothing but ground fails here.
        EXPECT_GT(lighter, plan.width() * plan.height() / 4 / 50) << map.RealSceneName << ": its solid boxes";
        EXPECT_GT(blue, 0) << map.RealSceneName << ": the first team's spawns";
        // Copies of a QImage that share their pixels have the same cache key, and a picture drawn
        // again gets a new one, even if it looks the same. Equal keys thus show that the second
        // call returned the kept plan.
        EXPECT_EQ(ShooterLevelPlans::Picture(PELMIX_SHOOTER_CONTENT, map.RealSceneName).cacheKey(), plan.cacheKey())
            << "drawn once";
    }
    EXPECT_TRUE(ShooterLevelPlans::Picture(PELMIX_SHOOTER_CONTENT, "NoSuchLevel").isNull());
}

// The preview must follow the click: its scene, its display name, its picture and the modes on
// offer all belong to the second map afterwards.
TEST_F(LobbyScreensTest, TheRoomFormShowsEachMapsPlanAndTheChosenOnesPreview) {
    zv_LobbyRoomCreatorUI form(loop, loop, content->Data, {100, 200, 500, 1000}, "Room", Random(3),
                               [](ZORVRoomInfo) {});
    form.SetContentFolder(PELMIX_SHOOTER_CONTENT);
    PhoneWindow window("Room");
    window.Load(form.View(), &form);
    UiDriver ui(window);
    form.Show();
    ui.WaitFor("map1");
    EXPECT_EQ(ToStd(form.MapScene()), "Sangar");
    // The plan's item reports by this property that it has a picture; checking it before and after
    // the click covers both maps.
    EXPECT_TRUE(ui.Find("mapPlan")->property("ready").toBool());
    ui.Click("map1");
    EXPECT_EQ(ToStd(form.MapScene()), "VehicleYard");
    EXPECT_EQ(ToStd(form.MapName()), "VEHICLE YARD");
    EXPECT_TRUE(ui.Find("mapPlan")->property("ready").toBool());
    // The yard allows neither the flag nor deathmatch.
    EXPECT_FALSE(form.Modes().contains("Capture The Flag"));
    ui.SavePicture("shooter-lobby-room-form-yard");
}

// Walks through one room from the form's defaults to the room handed to the callback, so that each
// value seen on the form can be compared with the one created.
TEST_F(LobbyScreensTest, TheRoomFormFollowsTheMapAndModeAndClearsAPublicPassword) {
    std::optional<ZORVRoomInfo> created;
    zv_LobbyRoomCreatorUI form(loop, loop, content->Data, {100, 200, 500, 1000}, "Room", Random(3),
                               [&](ZORVRoomInfo room) { created = std::move(room); });
    form.SetContentFolder(PELMIX_SHOOTER_CONTENT);
    PhoneWindow window("Room");
    window.Load(form.View(), &form);
    UiDriver ui(window);
    form.Show();
    ui.WaitFor("mode/next");
    // A team mode shows its two teams, each named in its colour.
    EXPECT_EQ(ui.TextOf("team1/name"), "SHIR");
    EXPECT_EQ(ui.TextOf("team2/name"), "OGHAB");
    EXPECT_EQ(form.Teams().value(0).toMap().value("colour").toString(), "#3f7fe0");
    // Index 4 is the gun race, where each plays for himself, so the form has no teams to name.
    form.choose(zv_LobbyRoomCreatorUI::ModeChoice, 4);
    EXPECT_EQ(ToStd(form.Modes().value(4)), "Gun Race");
    EXPECT_TRUE(form.Teams().isEmpty());
    // Back to the first mode, so that the single step of "mode/next" lands on the second, Capture
    // The Flag.
    form.choose(zv_LobbyRoomCreatorUI::ModeChoice, 0);
    ui.Click("mode/next");
    EXPECT_EQ(ui.TextOf("mode/value"), "Capture The Flag");
    // The switch starts on; the click turns it off, and the created room has to carry that.
    EXPECT_TRUE(form.AutoTeams());
    ui.Click("autoTeams");
    EXPECT_EQ(ui.TextOf("goal/value"), "3 Captures");
    EXPECT_EQ(ui.TextOf("time/value"), "10 minutes");
    EXPECT_EQ(ToStd(form.MapName()), "SANGAR DEPOT");
    // The mode leaves its rounds to the room.
    EXPECT_EQ(ui.TextOf("rounds/value"), "یک مسابقه");
    // The shown text goes from a single match to several rounds, which the room below reports as
    // RoundStyle::Rounds.
    ui.Click("rounds/next");
    EXPECT_EQ(ui.TextOf("rounds/value"), "چند دور");
    ui.Click("private");
    ui.Type("password", "secret");
    ui.SavePicture("shooter-lobby-room-form");
    // The password typed while the room was private must not survive the switch back to public, or
    // a public room would be created with a password that nobody was told.
    form.setPrivate(false);
    EXPECT_TRUE(form.Room().password.empty());
    ui.Click("createRoom");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->gameMode, GameMode::CTF);
    EXPECT_EQ(created->goal, 3);
    // Not chosen by the test: it is the form's own preselection, the third of the four limits
    // given to its constructor.
    EXPECT_EQ(created->maxPing, 500);
    // The player limit is one of the mode's own counts.
    const auto& ctfPlayers = content->Data.gameModes[1].maxPlayers;
    EXPECT_EQ(created->maxPlayers, form.MaxPlayer());
    // Being equal to the form's value is not enough; the count must also be in the mode's list,
    // since each mode has its own.
    EXPECT_NE(std::ranges::find(ctfPlayers, created->maxPlayers), ctfPlayers.end());
    EXPECT_FALSE(created->autoTeamSelection);
    EXPECT_EQ(created->roundStyle, RoundStyle::Rounds);
    EXPECT_TRUE(created->roomName.starts_with("Room "));

    // A mode that forces its round style offers no other.
    content->Data.gameModes[0].RoundModeAllowed = RoundModeAllowed::SingleRoundOnly;
    // Choosing the mode again makes the form read its rules anew, so the change just made to the
    // shared game data takes effect without a new form.
    form.choose(zv_LobbyRoomCreatorUI::ModeChoice, 0);
    EXPECT_EQ(form.Rounds().size(), 1);
    EXPECT_EQ(form.GamePerRound(), RoundStyle::OneMacht);
    // With a single style left there is nothing to choose, so the whole row disappears.
    EXPECT_FALSE(ui.IsShown("rounds"));
}

// Each switch the form shows does something in the chosen mode: Demolition plays people alone, and a gun race has no
// team-mates; a switch left on before the mode changed makes no such room.
TEST_F(LobbyScreensTest, TheRoomFormShowsOnlyTheSwitchesThatTheModePlays) {
    std::optional<ZORVRoomInfo> created;
    zv_LobbyRoomCreatorUI form(loop, loop, content->Data, {100, 200, 500, 1000}, "Room", Random(3),
                               [&](ZORVRoomInfo room) { created = std::move(room); });
    PhoneWindow window("Room");
    window.Load(form.View(), &form);
    UiDriver ui(window);
    form.Show();
    ui.WaitFor("mode/next");
    ASSERT_EQ(ToStd(form.Modes().value(0)), "Team Death Match");
    EXPECT_TRUE(ui.IsShown("bots"));
    EXPECT_TRUE(ui.IsShown("friendlyFire"));
    // Friendly fire starts off and is switched on here; bots are on from the start, as the next
    // checks confirm.
    ui.Click("friendlyFire");
    ASSERT_TRUE(form.Bots());
    ASSERT_TRUE(form.FriendlyFire());

    // What each mode should show and, with both switches left on, what its room should contain:
    // the same two values serve for both checks.
    struct Case {
        const char* mode;
        bool bots, friendlyFire;
    };
    for (const Case& c :
         {Case{"Demolition", false, true}, Case{"Gun Race", true, false}, Case{"Team Death Match", true, true}}) {
        SCOPED_TRACE(c.mode);
        form.choose(zv_LobbyRoomCreatorUI::ModeChoice, static_cast<int>(form.Modes().indexOf(c.mode)));
        Pump(100ms);
        ASSERT_EQ(ui.TextOf("mode/value"), c.mode);
        EXPECT_EQ(ui.IsShown("bots"), c.bots);
        EXPECT_EQ(ui.IsShown("friendlyFire"), c.friendlyFire);
        // Cleared for each case, so that the room of the case before cannot pass for this one's.
        created.reset();
        ui.Click("createRoom");
        ASSERT_TRUE(created);
        EXPECT_EQ(created->withBots, c.bots);
        EXPECT_EQ(created->friendlyFire, c.friendlyFire);
        // The form is shown again for the next case, and the switches must keep their values
        // through that as well.
        form.Show();
        ui.WaitFor("mode/next");
    }
}

// First the refusal, then the same choice with the gun owned, then the save: the loadout must
// reach both the account's meta and the local store.
TEST_F(LobbyScreensTest, TheLockedSniperCannotBeChosenAndASavedLoadoutReachesTheMeta) {
    auto [screen, ui] = Open<ShooterLoadoutScreen>("Loadouts");
    ui.WaitFor("classes");
    screen.changeClass(static_cast<int>(PlayerClass::Recon));
    EXPECT_EQ(ToStd(screen.Title()), "RECON CLASS");
    ui.Click("slot0");
    ui.WaitFor("weaponSelector");
    EXPECT_EQ(ui.TextOf("selectorTitle"), "PRIMARY WEAPON SELECT");
    ui.Click("category1");
    ui.WaitFor("weapon:SNIPER");
    EXPECT_EQ(ui.TextOf("weapon:SNIPER/lock"), "3000");
    ui.SavePicture("shooter-lobby-loadout-selector");
    // Gun 3 is the sniper. Nothing is owned yet, so the choice is refused and the class keeps gun
    // 0 as its primary.
    screen.choose(3);
    EXPECT_EQ(content->Classes.GetLoadoutClass(PlayerClass::Recon).Primary, 0);

    // Type 0 is a weapon and 3 its id. The selector is then opened again, and the same choice is
    // accepted.
    owned = "0,3-";
    screen.openSlot(0);
    screen.showCategory(1);
    screen.choose(3);
    EXPECT_EQ(content->Classes.GetLoadoutClass(PlayerClass::Recon).Primary, 3);
    ui.Click("saveLoadout");
    EXPECT_EQ(metaSaves, 1);
    // Commas part the classes, and each class lists primary, secondary, knife and grenade. Recon's
    // loadout is the third in this line, while its store key below ends in 1, so the line's order
    // is not that of the keys and neither may be indexed by the other.
    EXPECT_EQ(meta.rawData.WeaponsLoadouts, "0&1&5&4,0&1&5&4,3&1&5&4,0&1&5&4");
    EXPECT_EQ(store.Values.at("zorv.loadout.1"), "3&1&5&4");
    Pump(100ms);
    ui.SavePicture("shooter-lobby-loadouts");
}

// Choosing the class already shown writes nothing; a slot chosen brings the loadout window back, and with the return
// set the save brings the player back to the lobby's home.
TEST_F(LobbyScreensTest, TheSaveReturnsToTheLobbyWhenSetAndTheSameClassWritesNothing) {
    auto [screen, ui] = Open<ShooterLoadoutScreen>("Loadouts");
    ui.WaitFor("classes");
    // Assault is the class at the start, so nothing has changed and neither of the two keys may
    // appear in the store.
    screen.Customize().ChangeClass(PlayerClass::Assault);
    EXPECT_FALSE(store.Values.contains("ClassID"));
    EXPECT_FALSE(store.Values.contains("Zorv.playerclass"));
    ui.Click("classes/class2");
    EXPECT_EQ(store.Values.at("ClassID"), "2");
    ui.Click("slot0");
    EXPECT_EQ(screen.Window(), "weapon-selector");
    // Shotgun and sniper are both owned here, so the refusal that follows is due to the class and
    // not to a lock.
    owned = "0,2-0,3-";
    screen.choose(3);
    EXPECT_EQ(screen.Window(), "weapon-selector") << "support carries no sniper";
    screen.choose(2);
    EXPECT_EQ(screen.Window(), "loadout");
    EXPECT_EQ(ToStd(screen.PreviewGun()), "Shotgun");
    // The flag is read at the save, so setting it after the screen was opened is enough.
    content->Classes.returnToMenuAfterSave = true;
    ui.Click("saveLoadout");
    EXPECT_EQ(store.Values.at("zorv.loadout.2"), "2&1&5&4");
    EXPECT_FALSE(screen.IsActive());
}

// The kit is the supply kit that the player throws: its own key and meta field, apart from the class.
TEST_F(LobbyScreensTest, TheKitChosenOffersTheSaveAndIsKeptApartFromTheClass) {
    auto [screen, ui] = Open<ShooterLoadoutScreen>("Loadouts");
    ui.WaitFor("kit1");
    // Nothing has been changed yet, so there is nothing to save; the kit's click alone has to
    // bring the button.
    EXPECT_FALSE(screen.SaveShown());
    ui.Click("kit1");
    EXPECT_TRUE(screen.SaveShown());
    EXPECT_EQ(screen.Kit(), 1);
    // An id that names no kit changes nothing.
    screen.changeKit(7);
    EXPECT_EQ(screen.Kit(), 1);
    screen.changeClass(static_cast<int>(PlayerClass::Support));
    ui.Click("saveLoadout");
    EXPECT_EQ(store.Values.at("class.kit.id"), "1");
    EXPECT_EQ(meta.rawData.ClassKit, 1);
    // Kit 1 and class 2 are different numbers on purpose: had the values been mixed, equal ones
    // would hide it.
    EXPECT_EQ(store.Values.at("Zorv.playerclass"), "2");
}

// The soldier holds the class's primary as the customiser fitted it, and the pistol once it is chosen; a camo that the
// account no longer owns is not worn, a line that the gun cannot take not at all.
TEST_F(LobbyScreensTest, TheSoldierHoldsHisGunAsTheCustomiserFittedIt) {
    // The key is the owner, the game's name and the gun. The five values are the chosen options
    // for suppressor, sight, foregrip, magazine and camo, where 0 leaves the slot empty: here
    // suppressor 1, sight 1, no foregrip, magazine 2 and camo 1.
    store.Values["17.Zorv.cmz.att.Rifle"] = "1,1,0,2,1";
    // Sight 2 exists for other guns but not for the pistol, which makes this a stored line that
    // the gun cannot take.
    store.Values["17.Zorv.cmz.att.Pistol"] = "0,2,0,0,0";
    owned = "1,1-";
    auto [screen, ui] = Open<ShooterLoadoutScreen>("Loadouts");
    ui.WaitFor("soldier");
    // Three models for four fitted slots: the foregrip is 0 and adds none, and the camo is a
    // colour on the gun, not a part of it.
    EXPECT_EQ(screen.PreviewModels(), (QStringList{"Suppressor", "Sight_RedDot", "Magazine_Extended"}));
    EXPECT_EQ(ToStd(screen.PreviewCamo()), "#b8956a");
    Pump(100ms);
    ui.SavePicture("shooter-lobby-loadout-fitted");
    SaveSideways(ui, "shooter-lobby-loadout-fitted");
    screen.openSlot(0);
    SaveSideways(ui, "shooter-lobby-loadout-selector");
    screen.closeSelector();
    screen.openSlot(2);
    screen.choose(5);
    EXPECT_EQ(ToStd(screen.PreviewGun()), "Knife");
    SaveSideways(ui, "shooter-lobby-loadout-knife");
    screen.openSlot(1);
    screen.choose(1);
    EXPECT_EQ(ToStd(screen.PreviewGun()), "Pistol");
    EXPECT_TRUE(screen.PreviewModels().isEmpty()) << "the pistol has no scope 2";
    // The camo is sold while the fitting stays stored. The ownership is looked at again on the
    // next showing, so the screen is hidden and shown; the rifle is then back in the soldier's
    // hands, with its parts but without its colour.
    owned.clear();
    screen.Hide();
    screen.Show();
    EXPECT_EQ(screen.PreviewModels(), (QStringList{"Suppressor", "Sight_RedDot", "Magazine_Extended"}));
    EXPECT_TRUE(screen.PreviewCamo().isEmpty());
}

// Whether a gun's picture draws anything: one of its kinds' groups shows.
bool Draws(const QQuickItem& mark) {
    const auto children = mark.childItems();
    return std::ranges::any_of(children,
                               [](QQuickItem* part) { return part->isVisible() && !part->childItems().isEmpty(); });
}

// Every gun of the game data has a picture of its own kind on the customiser's buttons, and the gun on the stand is
// built by its kind whatever the gun is called.
TEST_F(LobbyScreensTest, EveryGunOfTheGameDataShowsThePictureOfItsKind) {
    // Renamed before the screen is opened: a picture or model looked up by the gun's name would
    // find nothing under "Mk Rifle", and only one chosen by its type still works.
    for (zv_GunInfo& gun : content->Data.AllWeapons) gun.Name = "Mk " + gun.Name;
    owned = "0,3-";
    auto [screen, ui] = Open<ShooterCustomizerScreen>("Customiser", Random(5));
    QQuickItem& row = ui.WaitFor("weapons");
    const std::map<GunType, std::string> expected = {{GunType::Machinegun, "rifle"}, {GunType::Pistol, "pistol"},
                                                     {GunType::Shotgun, "shotgun"},  {GunType::Sniper, "sniper"},
                                                     {GunType::Grenade, "grenade"},  {GunType::Knife, "knife"},
                                                     {GunType::Launcher, "launcher"}};
    // The loop below runs over the customiser's entries, so equal sizes make sure that no weapon
    // of the data is left out of it.
    ASSERT_EQ(content->Customizer.Weapons.size(), content->Data.AllWeapons.size());
    for (size_t index = 0; index < content->Customizer.Weapons.size(); ++index) {
        const zv_GunInfo& gun = content->Data.GetWeapon(content->Customizer.Weapons[index].GunID);
        SCOPED_TRACE(gun.Name);
        // A list scrolls each button into sight; a grid of the guns shows them all at once.
        if (row.metaObject()->indexOfMethod("positionViewAtIndex(int,int)") >= 0) {
            // The 4 is ListView.Contain: it scrolls just far enough for the whole button to be in
            // view. A list creates only the buttons near its visible part, so without this the
            // later ones would not exist to be found.
            QMetaObject::invokeMethod(&row, "positionViewAtIndex", Q_ARG(int, static_cast<int>(index)), Q_ARG(int, 4));
        }
        const QString mark = QString("weapon%1/icon/mark").arg(index);
        // Checked first because map::at would throw for a type that the table lacks; this way the
        // test stops with the gun's name in its message.
        ASSERT_TRUE(expected.contains(gun.Type));
        EXPECT_EQ(ui.Property(mark, "kind").toString().toStdString(), expected.at(gun.Type));
        EXPECT_TRUE(Draws(ui.WaitFor(mark)));
    }
    screen.selectWeapon(3);
    EXPECT_EQ(ui.Property("gunStage", "kind").toString(), "SNIPER");
    SaveSideways(ui, "shooter-lobby-customiser-sniper");
}

// The loadout's slot cards and the selector's cells show their guns' pictures; the soldier's gun is built by its kind.
TEST_F(LobbyScreensTest, TheLoadoutsCardsAndCellsShowTheirGunsPictures) {
    for (zv_GunInfo& gun : content->Data.AllWeapons) gun.Name = "Mk " + gun.Name;
    auto [screen, ui] = Open<ShooterLoadoutScreen>("Loadouts");
    ui.WaitFor("slot0");
    const std::vector<std::string> cards = {"rifle", "pistol", "knife", "grenade"};
    for (int slot = 0; slot < 4; ++slot) {
        const QString mark = QString("slot%1/icon/mark").arg(slot);
        EXPECT_EQ(ui.Property(mark, "kind").toString().toStdString(), cards[static_cast<size_t>(slot)]);
        EXPECT_TRUE(Draws(ui.WaitFor(mark)));
    }
    EXPECT_EQ(ui.Property("soldier", "kind").toString(), "RIFLE");
    ui.Click("slot1");
    // The cell's name is made from the gun's display name in capitals, so the renamed pistol is
    // looked for as "MK PISTOL" while its kind stays "pistol".
    EXPECT_EQ(ui.Property("weapon:MK PISTOL/icon/mark", "kind").toString(), "pistol");
    SaveSideways(ui, "shooter-lobby-loadout-secondary");
}

// The current class's button stands 10 units larger than the others, and follows the class chosen.
TEST_F(LobbyScreensTest, TheCurrentClassButtonIsTheLargerOne) {
    auto [screen, ui] = Open<ShooterLoadoutScreen>("Loadouts");
    ui.WaitFor("classes/class0");
    ui.Click("classes/class3");
    const auto size = [&](int index) {
        const QString path = QString("classes/class%1").arg(index);
        return std::pair{ui.Property(path, "width").toReal(), ui.Property(path, "height").toReal()};
    };
    // The size may still be changing after the click, so the test waits until the widths differ by
    // 10 before it compares both dimensions with each of the other buttons.
    EXPECT_TRUE(WaitUntil([&] { return size(3).first - size(0).first == 10; }, UiPatience));
    for (int other = 0; other < 3; ++other) {
        EXPECT_DOUBLE_EQ(size(3).first - size(other).first, 10);
        EXPECT_DOUBLE_EQ(size(3).second - size(other).second, 10);
    }
    SaveSideways(ui, "shooter-lobby-loadout-engineer");
}

// Leaves the camo for last and tries it twice, without and with ownership, so the one difference
// between the two attempts is the account.
TEST_F(LobbyScreensTest, TheCustomiserFitsTheRifleWithAnOwnedCamoOnly) {
    auto [screen, ui] = Open<ShooterCustomizerScreen>("Customiser", Random(5));
    ui.WaitFor("part1");
    ui.Click("part1");
    ui.Click("option1");
    screen.open(3);
    screen.choose(2);
    screen.open(4);
    screen.choose(1);
    // The camo is refused, so slot 4 stays at 0; the sight and magazine chosen before it are not
    // touched.
    EXPECT_EQ(screen.Selection()[4], 0);
    owned = "1,1-";
    screen.choose(1);
    screen.closeOptions();
    // Slot by slot: no suppressor, sight 1 from the clicks, no foregrip, magazine 2, and camo 1
    // now that it is owned. The same line is stored by the save, under the owner's key for the
    // rifle.
    EXPECT_EQ(ToStd(screen.Line()), "0,1,0,2,1");
    EXPECT_EQ(ToStd(screen.Rounds()), "40");
    ui.Click("saveCustomizer");
    EXPECT_EQ(store.Values.at("17.Zorv.cmz.att.Rifle"), "0,1,0,2,1");
    Pump(100ms);
    ui.SavePicture("shooter-lobby-customiser");
    screen.open(4);
    Pump(300ms);
    ui.SavePicture("shooter-lobby-customiser-camos");
    SaveSideways(ui, "shooter-lobby-customiser-camos");
    screen.closeOptions();
    SaveSideways(ui, "shooter-lobby-customiser");
}

// A part tapped on the stand opens its slot's list; the camo's is the body's, a knife's blade's or a grenade's shell's.
TEST_F(LobbyScreensTest, ATappedPartOpensItsSlotsList) {
    auto [screen, ui] = Open<ShooterCustomizerScreen>("Customiser", Random(5));
    ui.WaitFor("part1");
    for (const auto& [node, slot] : std::vector<std::pair<const char*, int>>{{"Suppressor", 0},
                                                                             {"Sight_Scope", 1},
                                                                             {"Foregrip", 2},
                                                                             {"Magazine_Fast", 3},
                                                                             {"Body", 4},
                                                                             {"Blade", 4},
                                                                             {"Shell", 4},
                                                                             {"Barrel", -1}}) {
        // Closed before each tap, which puts OpenSlot back to -1. Otherwise the barrel, which
        // belongs to no slot, would follow the shell and still read 4.
        screen.closeOptions();
        screen.pickNode(node);
        EXPECT_EQ(screen.OpenSlot(), slot) << node;
    }
}

// Leaving with a fitting that is not saved warns first: staying keeps it, leaving anyway drops it; a saved fitting
// leaves at once.
TEST_F(LobbyScreensTest, TheCustomiserWarnsOfAnUnsavedFittingBeforeItLeaves) {
    auto [screen, ui] = Open<ShooterCustomizerScreen>("Customiser", Random(5));
    ui.WaitFor("part1");
    screen.open(1);
    screen.choose(1);
    screen.closeOptions();
    // Asks to leave and gets the warning instead: the screen stays active until one of the two
    // answers is given.
    screen.exit();
    ui.WaitFor("unsavedWarning");
    EXPECT_TRUE(screen.UnsavedWarning());
    Pump(300ms);
    ui.SavePicture("shooter-lobby-customiser-unsaved");
    ui.Click("stay");
    EXPECT_FALSE(screen.UnsavedWarning());
    EXPECT_TRUE(screen.IsActive());
    EXPECT_EQ(ToStd(screen.Line()), "0,1,0,0,0");
    screen.exit();
    ui.Click("leaveUnsaved");
    EXPECT_FALSE(screen.IsActive());
    // Leaving anyway wrote nothing, so the next showing starts from an empty fitting.
    EXPECT_FALSE(store.Values.contains("17.Zorv.cmz.att.Rifle"));

    // The same steps with a save before the exit: there is nothing to lose, so no warning comes
    // and the screen closes at once.
    screen.Show();
    screen.open(1);
    screen.choose(2);
    screen.save();
    screen.exit();
    EXPECT_FALSE(screen.UnsavedWarning());
    EXPECT_FALSE(screen.IsActive());
    EXPECT_EQ(store.Values.at("17.Zorv.cmz.att.Rifle"), "0,2,0,0,0");
}

// Follows one emblem from purchase to equipping, then tries a calling card with nobody signed in.
TEST_F(LobbyScreensTest, EmblemTwoIsBoughtThenEquipped) {
    ZorvEmblemScreen screen(loop, loop, *content, Account());
    PhoneWindow window("Emblems");
    window.Load(screen.View(), &screen);
    UiDriver ui(window);
    screen.Show();
    ui.WaitFor("cell2");
    ui.Click("cell2");
    EXPECT_EQ(ui.TextOf("badgeAction"), "PURCHASE");
    ui.SavePicture("shooter-lobby-emblems");
    // Sideways on a large phone and a small one, both catalogues.
    for (const QSize size : {QSize(960, 540), QSize(640, 360)}) {
        // The frame's size is set before the window is turned, so that each turn shows the size of
        // this round.
        window.SetLandscapeFrame(size);
        window.SetLandscape(true);
        for (const int kind : {0, 1}) {
            screen.showKind(kind);
            screen.select(2);
            Pump(300ms);
            ui.SavePicture(QString("shooter-lobby-%1-%2x%3")
                               .arg(kind == 0 ? "emblems" : "calling-cards")
                               .arg(size.width())
                               .arg(size.height()));
        }
        // Upright again, so the clicks after the loop find the window as it was at the start.
        window.SetLandscape(false);
    }
    // The loop ends on the calling cards, so the emblems have to be brought back before the
    // purchase; both catalogues use the same cell names.
    screen.showKind(0);
    ui.Click("cell2");
    ui.Click("badgeAction");
    // Type 4 is the emblem, 2 its id. The button's meaning changes with this: the same one that
    // bought now equips.
    EXPECT_EQ(owned, "4,2-");
    // The cells keep their places and the bought emblem its selection while the screen is open; the next opening puts
    // it with the open ones, before the level's emblem.
    const auto order = [&] {
        std::vector<int> ids;
        for (const QVariant& cell : screen.Cells()) ids.push_back(cell.toMap().value("id").toInt());
        return ids;
    };
    const std::vector<int> before = order();
    EXPECT_EQ(screen.Selected(), 2);
    EXPECT_EQ(ToStd(screen.ActionText()), "EQUIP");
    screen.Hide();
    screen.Show();
    // Open ones first: 0, then the bought 2, and emblem 1, which waits for a level, last.
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1})) << "it was " << before.size() << " cells";
    screen.select(2);
    ui.Click("badgeAction");
    EXPECT_EQ(meta.rawData.Avatar, 2);
    EXPECT_EQ(ToStd(screen.ActionText()), "EQUIPPED");
    screen.showKind(1);
    Pump(100ms);
    ui.SavePicture("shooter-lobby-calling-cards");

    // The account now gives no meta, so there is nowhere to store the choice. The screen must
    // still announce the update and must not stay busy, waiting for a save that does not take
    // place.
    signedIn = false;
    bool updated = false;
    content->Badges.onBadgeUpdate = [&] { updated = true; };
    screen.select(0);
    screen.act();
    EXPECT_TRUE(updated);
    EXPECT_FALSE(screen.Busy());
    EXPECT_EQ(meta.rawData.CallingCard, 0);
}

// A team deathmatch's end: ten kills of which four on bots, 250 gained from a start of 50.
class SummaryTest : public LobbyScreensTest {
protected:
    // The screen member is built before this body runs, so the rules set here reach it through the
    // content it was given, in time for the first Fetch. With 100 score to a coin, the 250 gained
    // are worth 2 coins.
    SummaryTest() {
        content->Data.howConsiderBotsEliminations = BotKillConsideration::OnlyAffectMatchScoreboard;
        content->Data.VirtualCoins.CoinScoreValue = 100;
        content->Data.ScoreReward = {};
        screen.LoadLobby = [this] { ++lobby; };
        screen.levelBar.PlaySound = [this](std::string_view sound, float pitch) {
            // Each sound of every summary test passes here, so the pitch's range is checked
            // throughout without a test of its own.
            EXPECT_TRUE(pitch >= 0.92f && pitch <= 1.5f) << pitch;
            sounds.emplace_back(sound);
        };
        window.Load(screen.View(), &screen);
        // The countdown starts from this figure. Its first tick comes with the summary, so 14 is
        // the first number seen and 0 is reached 14 seconds later.
        collector.returnToLobbyIn = 15;
        // The match begins at a saved score of 50, halfway through the first level, so the bar has
        // a part to start from.
        collector.OnLocalSpawn(0, 50);
        for (int kill = 0; kill < 10; ++kill)
            collector.OnLocalKill("Ali", "Ali", kill < 7 ? "Rifle" : "Knife", kill < 4 ? "BOT 2" : "Sam", kill == 0);
        collector.CollectData(60);
    }
    void Present(SummaryBoard board, std::string matchInfo = "Team Death Match | [PUBLIC] Al42") {
        // The figures agree with the kills collected in the constructor. Under the rule set there,
        // the 4 kills on bots stay out of the player's own count, while the scoreboard still lists
        // all 10.
        screen.Present(collector, {.Kills = 10, .BotKills = 4, .Deaths = 2, .Score = 250, .SavedTotalScore = 50},
                       std::move(matchInfo), std::move(board));
    }
    // The statistics' column scrolled down to the scoreboard.
    void ScrollToTheEnd() {
        QQuickItem* area = ui.Find("statsArea");
        // A fatal check ends only this helper, not the test that called it; it is there to keep
        // the null item from being used below.
        ASSERT_NE(area, nullptr);
        // The furthest scroll position is the content's height less the visible height; when
        // everything fits that would be negative, so it stops at 0.
        area->setProperty("contentY", std::max(0.0, area->property("contentHeight").toDouble() - area->height()));
        Pump(100ms);
    }
    // Each team has a person and a bot, and the local player is marked, so that every kind of row
    // is in the saved pictures.
    static SummaryBoard TwoTeams() {
        return {
            .Tables = {{.Team = "RED TEAM",
                        .Color = "#e8697d",
                        .Rows = {{.Name = "Ali", .Kills = 10, .Deaths = 2, .Score = 250, .Local = true, .Level = 1},
                                 {.Name = "BOT 3", .Kills = 3, .Deaths = 5, .Score = 75, .Bot = true, .Level = 1}}},
                       {.Team = "BLUE TEAM",
                        .Color = "#4f8ff0",
                        .Rows = {{.Name = "Sam", .Kills = 4, .Deaths = 6, .Score = 100, .Level = 2},
                                 {.Name = "BOT 2", .Kills = 1, .Deaths = 4, .Score = 25, .Bot = true, .Level = 1}}}}};
    }

    // Screen before window, so that at the end the window is gone before the screen whose view it
    // shows.
    zv_TessivarUI screen{loop, loop, *content};
    PhoneWindow window{"Summary"};
    UiDriver ui{window};
    zv_Tessivar collector;
    int lobby = 0;
    std::vector<std::string> sounds;
};

// One summary followed from start to lobby: 50 + 250 = 300 crosses the levels at 100 and at 300,
// which is why there are two new levels and the player ends on level 3.
TEST_F(SummaryTest, TheBarAwardsTheReportsSumsAndTheCountReturnsToTheLobby) {
    Present(TwoTeams());
    ui.WaitFor("countdown");
    EXPECT_EQ(ui.TextOf("countdown"), "RETURN TO LOBBY IN 14");
    EXPECT_EQ(ui.TextOf("award"), "50 XP");
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Running);
    // The first level full, its bar flashes.
    Pump(4400ms);
    EXPECT_EQ(ui.TextOf("award"), "AWARD SCORE + 50 XP");
    EXPECT_EQ(ui.TextOf("relative"), "100 / 100");
    // After the wait of 2 s and a fill of 2 s, 4.4 s lies in the flash, which lasts 500 ms. At
    // four fifths of it the alpha is 1 - 0.67 * sin(0.8 * pi), about 0.61.
    EXPECT_LT(screen.BarAlpha(), 0.9);
    Pump(2600ms);
    // Of the 10 kills the 4 on bots are left out here.
    EXPECT_EQ(ui.TextOf("row:KILLS"), "6");
    EXPECT_EQ(ui.TextOf("gainCOINS"), "+2");
    EXPECT_EQ(ui.TextOf("gainXP"), "+250");
    EXPECT_EQ(screen.Level(), 2);
    EXPECT_EQ(std::ranges::count(sounds, "new-level"), 1);
    EXPECT_FALSE(screen.StatsShown());
    Pump(4s);
    EXPECT_TRUE(screen.StatsShown());
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Done);
    EXPECT_EQ(ui.TextOf("award"), "AWARD SCORE + 250 XP");
    EXPECT_EQ(screen.Level(), 3);
    EXPECT_EQ(std::ranges::count(sounds, "new-level"), 2);
    // One more than the levels crossed: the score stops exactly where level 3 begins, and that
    // level's bar starts as well, with nothing to add.
    EXPECT_EQ(std::ranges::count(sounds, "bar"), 3);
    EXPECT_EQ(ui.TextOf("table0/row0/name"), "Ali");
    ui.SavePicture("shooter-lobby-summary");
    ScrollToTheEnd();
    ui.SavePicture("shooter-lobby-summary-scoreboard");
    // Sideways, as the match leaves the phone, on a large screen and a small one.
    ui.Find("statsArea")->setProperty("contentY", 0);
    window.SetLandscape(true);
    for (const auto& [width, height] : {std::pair{960, 540}, {640, 360}}) {
        ui.Resize(width, height);
        ui.SavePicture(QString("shooter-lobby-summary-%1x%2").arg(width).arg(height));
    }
    // 11 s have passed of the 14 that the count needs; the next 3 bring it to 0 and call
    // LoadLobby, once.
    EXPECT_EQ(lobby, 0);
    Pump(3s);
    EXPECT_EQ(lobby, 1);
    EXPECT_EQ(screen.Remaining(), 0);
}

// A match that climbs many levels: the bar would fill for longer than the count, so it ends in time to read.
TEST_F(SummaryTest, ALongClimbEndsWhileTheCountLeavesTimeToReadTheStatistics) {
    screen.Present(collector, {.Kills = 10, .Deaths = 2, .Score = 1600, .SavedTotalScore = 50},
                   "Team Death Match | Sangar", TwoTeams());
    Pump(8500ms);
    // 14 at the start and 8 whole seconds later 6, one more than StatsReadingSeconds, so the bar
    // may still run.
    EXPECT_EQ(screen.Remaining(), 6);
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Running);
    EXPECT_FALSE(screen.StatsShown());
    Pump(1s);
    // At 9.5 s the count stands at 5, the least time that the statistics are left up, and the bar
    // has jumped to its end with the full award.
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Done);
    EXPECT_TRUE(screen.StatsShown());
    EXPECT_EQ(ui.TextOf("award"), "AWARD SCORE + 1600 XP");
    EXPECT_EQ(ui.TextOf("row:TOTAL XP GAINED"), "1600");
    ui.SavePicture("shooter-lobby-summary-long-climb");
    EXPECT_EQ(lobby, 0);
    Pump(5s);
    EXPECT_EQ(lobby, 1);
}

// Four summaries on one screen, which also shows that a new one takes over cleanly from whatever
// state the last was left in.
TEST_F(SummaryTest, ASkipEndsTheBarAtOnceAndASecondGoesToTheLobby) {
    Present(TwoTeams());
    Pump(2500ms);
    // Taken half a second into the first fill, so the later comparison shows whether the cancelled
    // fill still makes a sound.
    const size_t played = sounds.size();
    screen.skip();
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Done);
    EXPECT_TRUE(screen.StatsShown());
    EXPECT_EQ(ToStd(screen.Award()), "AWARD SCORE + 250 XP");
    EXPECT_EQ(screen.Level(), 3);
    // The final score, 300, is exactly the start of level 3, so 0 of the 300 needed are there and
    // both bars are empty.
    EXPECT_DOUBLE_EQ(screen.Bar(), 0);
    EXPECT_DOUBLE_EQ(screen.BaseBar(), 0);
    EXPECT_EQ(ToStd(screen.Relative()), "0 / 300");
    // The rest of the fill is gone with its sounds.
    Pump(10s);
    EXPECT_EQ(sounds.size(), played);
    // 12.5 s in all, so the count has not run out yet; the lobby that follows comes from the
    // second skip alone.
    EXPECT_EQ(lobby, 0);
    screen.skip();
    EXPECT_EQ(lobby, 1);

    // A second match's end over the first summary fills its bar once.
    Present(TwoTeams());
    Pump(1s);
    // Cleared after the first of the two, so that only what sounds from the second Present on is
    // counted. Had the first fill gone on beside it, there would be more than two new levels.
    sounds.clear();
    Present(TwoTeams());
    EXPECT_EQ(ToStd(screen.Countdown()), "RETURN TO LOBBY IN 14");
    Pump(11s);
    EXPECT_EQ(std::ranges::count(sounds, "new-level"), 2);
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Done);
    EXPECT_EQ(lobby, 1);

    // Put away while it fills, the bar says so.
    Present(TwoTeams());
    Pump(1s);
    // Hiding interrupts the fill and also ends the count: 20 s later, well past its 14, the lobby
    // has not been called again.
    screen.Hide();
    EXPECT_EQ(screen.AnimationState(), zv_TessivarUI::Interrupted);
    Pump(20s);
    EXPECT_EQ(lobby, 1);
}

// Everyone plays alone, so there is one table, without a team's name or colour, and the star is
// named in a panel of its own.
TEST_F(SummaryTest, AGunRaceShowsItsStarOverOneTableForAll) {
    SummaryBoard board{.Tables = {{.Rows = {{.Name = "Dara", .Kills = 5, .Score = 500, .Level = 3},
                                            {.Name = "Ali", .Kills = 3, .Deaths = 2, .Score = 300, .Local = true},
                                            {.Name = "BOT 1", .Kills = 1, .Deaths = 4, .Score = 100, .Bot = true}}}}};
    board.GunRace.ShowUp(true);
    board.GunRace.SetScores("Dara");
    Present(board, "Gun Race | [PUBLIC] Da07");
    // Skips the fill, as the statistics and the panel are what is looked at here.
    screen.skip();
    Pump(500ms);
    EXPECT_EQ(ui.TextOf("gunRaceText"),
              "PLAYER STAR:<br/><span style=\"font-size:8px\"><font color=\"black\">Dara</font></span>");
    EXPECT_EQ(ui.TextOf("table0/row0/name"), "Dara");
    ui.SavePicture("shooter-lobby-summary-gun-race");
    window.SetLandscape(true);
    Pump(500ms);
    ui.SavePicture("shooter-lobby-summary-gun-race-sideways");
    ScrollToTheEnd();
    ui.SavePicture("shooter-lobby-summary-gun-race-scoreboard");

    // Off the top scoreboard's layer the panel stays away.
    board.GunRace.ShowUp(false);
    Present(board);
    EXPECT_EQ(ToStd(screen.GunRace()), "");
}

}  // namespace
}  // namespace pelmix
