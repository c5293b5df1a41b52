/*
 * Checks how a gun's attachments and camo are parsed, validated, saved and put on its model, and
 * how each class's four guns are loaded, checked, changed and stored. The data mostly comes from
 * the JSON under the content directory, with one small gun written out inline. Saved values go to
 * an in-memory store whose map the tests read and edit directly, so the exact keys and text
 * formats are pinned here. Tests on models build a World on a virtual loop and fit the same gun
 * several times over, so the order of those steps matters. The class tests share a fixture, while
 * the customizer tests load what they need themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "shooter/accounts/user_record.h"
#include "shooter/engine/scene.h"
#include "shooter/loadout/class_loadouts.h"
#include "shooter/loadout/customizer.h"
#include "shooter/loadout/fitted_gun.h"
#include "shooter/net/lobby_controller.h"
#include "testing/shooter/memory_lobby_preferences.h"

namespace pelmix::shooter {
namespace {

using Store = MemoryLobbyPreferences;

// The data is parsed afresh on each call and returned by value, so a test may swap, erase or add
// guns in its own copy without touching another test. The macro is wrapped in std::string so that
// the file name can be joined with +.
zv_GameData ContentGameData() {
    return zv_GameData::FromJson(JsonValue::Parse(*ReadFile(std::string(PELMIX_SHOOTER_CONTENT) + "/GameData.json")));
}

// A gun's id is its position in AllWeapons: Data.AllWeapons[Rifle] is element 0. These numbers
// therefore have to follow the order of the guns in GameData.json, and reordering that file breaks
// most expectations below.
constexpr int Rifle = 0, Pistol = 1, Shotgun = 2, Sniper = 3, Grenade = 4, Knife = 5, Launcher = 6;

TEST(Customizer, AnAttachmentLineIsFiveIntsOrNothing) {
    // The five positions are suppressor, sight, foregrip, magazine and camo, so this line reads as
    // sight 2, foregrip 1 and camo 3, with 0 meaning the standard entry.
    EXPECT_EQ(zv_CustomizerData::DecompileLine("0,2,1,0,3"), (AttachmentIds{0, 2, 1, 0, 3}));
    // A sixth field is ignored, while a missing one makes the line fail.
    EXPECT_EQ(zv_CustomizerData::DecompileLine("0,2,1,0,3,9"), (AttachmentIds{0, 2, 1, 0, 3}));
    // One failure of each kind: four fields, no text, a letter, an empty field, and a space before
    // a number, which is not skipped.
    for (const char* bad : {"0,1,2,3", "", "0,1,x,0,0", "0,1,,0,0", "0,1, 2,0,0"}) {
        EXPECT_FALSE(zv_CustomizerData::DecompileLine(bad)) << bad;
    }
    EXPECT_EQ(zv_CustomizerData::CompileArray({0, 1, 0, 2, 1}), "0,1,0,2,1");
}

TEST(Customizer, EveryGunHasItsListsAndALineIsCheckedAgainstThemAndTheAccount) {
    const zv_GameData data = ContentGameData();
    const zv_CustomizerData customizer = zv_CustomizerData::Load(PELMIX_SHOOTER_CONTENT);
    // Customizer entries are looked up with the same ids as the game data's guns, so the two lists
    // must be equally long.
    ASSERT_EQ(customizer.Weapons.size(), data.AllWeapons.size());
    EXPECT_EQ(customizer.GlobalCamos[1].Price(), 150);
    // Works out to true for each id but 2: id 1 takes the second arm and passes 1 == 1, id 2 takes
    // it and fails, and other ids pass through the first arm.
    const auto ownsDesert = [](int globalCamo) { return globalCamo != 2 && globalCamo != 1 ? true : globalCamo == 1; };
    // Camo 0 is the plain look and stays open to an account that owns nothing.
    const auto ownsNothing = [](int globalCamo) { return globalCamo == 0; };
    struct Case {
        int Gun;
        AttachmentIds Ids;
        bool Owns;
        bool Fits;
    };
    // The first two rows hold the same line and differ in ownership alone, so the second can fail
    // just for its camo. The others go outside the lists: sight 9, camo 3, a negative suppressor,
    // a sight on a knife and gun 42. The knife with camo 1 fits, since a gun without sights can
    // still wear a camo.
    for (const Case& c : {Case{Rifle, {0, 1, 0, 2, 1}, true, true}, Case{Rifle, {0, 1, 0, 2, 1}, false, false},
                          Case{Rifle, {0, 9, 0, 0, 0}, true, false}, Case{Rifle, {0, 0, 0, 0, 3}, true, false},
                          Case{Rifle, {-1, 0, 0, 0, 0}, true, false}, Case{Knife, {0, 1, 0, 0, 0}, true, false},
                          Case{Knife, {0, 0, 0, 0, 1}, true, true}, Case{42, {0, 0, 0, 0, 0}, true, false}}) {
        // The two lambdas have different types, so both arms of the conditional are converted to
        // one std::function type; without that the expression does not compile.
        const std::string fault = customizer.CheckLine(
            c.Gun, c.Ids, c.Owns ? std::function<bool(int)>(ownsDesert) : std::function<bool(int)>(ownsNothing));
        // CheckLine answers with the text of the fault, and an empty text means the line fits.
        EXPECT_EQ(fault.empty(), c.Fits) << c.Gun << " " << zv_CustomizerData::CompileArray(c.Ids) << " " << fault;
    }
    // The magazine is applied last, so its modifier is the gun's.
    EXPECT_EQ(customizer.ModifierOf(Rifle, {0, 1, 0, 2, 1}).ExtraBullets, 10);
    // Modifiers replace one another and are not summed. Sight 1 alone gives a zoom of 5, as the
    // next line shows, but with magazine 2 fitted as well the magazine's modifier stands and the
    // zoom is 0.
    EXPECT_EQ(customizer.ModifierOf(Rifle, {0, 1, 0, 2, 1}).extraZoom, 0);
    EXPECT_EQ(customizer.ModifierOf(Rifle, {0, 1, 0, 0, 0}).extraZoom, 5);
    EXPECT_EQ(customizer.ModifierOf(Rifle, {1, 0, 0, 0, 0}).extraRange, -10);
    // The models come in the order of the five positions, sight before magazine. Positions at 0
    // add no name, and the camo adds none either because it is a colour.
    EXPECT_EQ(customizer.ModelsOf(Rifle, {0, 1, 0, 2, 1}),
              (std::vector<std::string>{"Sight_RedDot", "Magazine_Extended"}));
    EXPECT_EQ(customizer.CamoColourOf(Rifle, 1), "#b8956a");
}

TEST(Customizer, ASelectionIsKeptUnderTheAccountsNumber) {
    const zv_CustomizerData customizer = zv_CustomizerData::Load(PELMIX_SHOOTER_CONTENT);
    Store store;
    // With nothing saved the load gives the default line, so a caller needs no separate check for
    // a new player.
    EXPECT_EQ(customizer.LoadAttachmentsForWeapon(store, "u17", "Zorv", "Rifle"), (AttachmentIds{}));
    customizer.SaveAttachmentsForWeapon(store, "u17", "Zorv", "Rifle", {0, 1, 0, 2, 1});
    EXPECT_EQ(store.Values.at("u17.Zorv.cmz.att.Rifle"), "0,1,0,2,1");
    // Saving also records the gun's id, here 0 for the rifle, under a key without an account or
    // player name. The customizer's screen reads it to decide which gun to open on.
    EXPECT_EQ(store.Values.at("cmz.cweaponid"), "0");
    EXPECT_EQ(customizer.LoadAttachmentsForWeapon(store, "u17", "Zorv", "Rifle"), (AttachmentIds{0, 1, 0, 2, 1}));
    // The empty account number does not fall back to what u17 saved.
    EXPECT_EQ(customizer.LoadAttachmentsForWeapon(store, "", "Zorv", "Rifle"), (AttachmentIds{}));
    // Without an account number the key starts with "Offline Player" instead, so offline
    // selections stay apart from those of an account.
    customizer.SaveAttachmentsForWeapon(store, "", "Zorv", "Pistol", {1, 0, 0, 0, 0});
    EXPECT_EQ(store.Values.at("Offline Player.Zorv.cmz.att.Pistol"), "1,0,0,0,0");
    // A damaged line of three numbers is dropped whole: the sight in it is not kept, and the
    // result is the default line.
    store.Values["u17.Zorv.cmz.att.Rifle"] = "0,1,0";
    EXPECT_EQ(customizer.LoadAttachmentsForWeapon(store, "u17", "Zorv", "Rifle"), (AttachmentIds{}));
}

// The customiser's screen keeps a selection for each gun while it is open: switching guns loses no change, the save
// writes the shown gun's alone, and the screen opens again on the gun last saved. A saved camo no longer open is not
// worn, and only open camos can be chosen or drawn.
TEST(Customizer, TheScreenKeepsEachGunsFittingUntilItsSaved) {
    const zv_CustomizerData data = zv_CustomizerData::Load(PELMIX_SHOOTER_CONTENT);
    Store store;
    // Sight 1 with camo 2, the forest camo, which CamoOpen below refuses.
    store.Values["u17.Zorv.cmz.att.Pistol"] = "0,1,0,0,2";
    bool ownsDesert = false;
    zv_CustomizerManager manager(data, store, "Zorv");
    manager.Owner = [] { return std::string("u17"); };
    // ownsDesert is captured by reference, so setting it later changes the answer while the screen
    // is already open.
    manager.CamoOpen = [&](int camo) { return camo == 0 || (camo == 1 && ownsDesert); };
    // Used when the store names no gun to open on, as now, or holds an id that can't be read, as
    // at the end of the test.
    manager.defaultFirstWeapon = Pistol;
    manager.Open();
    ASSERT_EQ(manager.AllCustom.size(), data.Weapons.size());
    ASSERT_NE(manager.Current(), nullptr);
    EXPECT_EQ(manager.Current()->WeaponID, Pistol) << "no gun saved yet";
    // The locked camo costs the pistol its whole saved line, not just the last number: sight 1 is
    // gone from the selection too. The stored text is left as it was, which the check after the
    // save relies on.
    EXPECT_EQ(manager.Current()->AttachmentsIds, (AttachmentIds{})) << "its forest camo is locked";
    EXPECT_EQ(manager.Current()->availableCamos, (std::vector<int>{0}));

    ASSERT_TRUE(manager.Show(Rifle));
    EXPECT_TRUE(manager.Choose(zv_AttachType::Sights, 1));
    // A refused choice leaves the selection alone, so sight 1 from the line above is still there
    // when the rifle is shown again.
    EXPECT_FALSE(manager.Choose(zv_AttachType::Sights, 9));
    EXPECT_FALSE(manager.Choose(zv_AttachType::Camo, 1));
    ownsDesert = true;
    EXPECT_TRUE(manager.Choose(zv_AttachType::Camo, 1)) << "bought while the screen is open";
    EXPECT_FALSE(manager.saved);
    manager.Show(Pistol);
    // This change is never saved. It makes the pistol's selection differ from its stored line, so
    // that a save writing more than the shown gun would be noticed.
    manager.Choose(zv_AttachType::Suppressers, 1);
    manager.Show(Rifle);
    EXPECT_EQ(manager.Current()->AttachmentsIds, (AttachmentIds{0, 1, 0, 0, 1}));
    LogCapture log;
    manager.Save();
    EXPECT_EQ(log.Count("Save for Rifle"), 1);
    EXPECT_TRUE(manager.saved);
    EXPECT_EQ(store.Values.at("u17.Zorv.cmz.att.Rifle"), "0,1,0,0,1");
    EXPECT_EQ(store.Values.at("u17.Zorv.cmz.att.Pistol"), "0,1,0,0,2") << "the pistol's change was not saved";

    // A fixed seed makes the draws the same on each run. Twenty of them give a locked camo a fair
    // chance to turn up if Randomize did not filter by what is open.
    Random chance(3);
    for (int draw = 0; draw < 20; ++draw) {
        manager.Randomize(chance);
        const int camo = manager.Current()->AttachmentsIds[4];
        EXPECT_TRUE(camo == 0 || camo == 1) << "forest is still locked";
    }
    // The draws above were not saved, so opening again throws them away and reads the rifle's line
    // back from the store.
    manager.Open();
    EXPECT_EQ(manager.Current()->WeaponID, Rifle);
    EXPECT_EQ(manager.Current()->AttachmentsIds, (AttachmentIds{0, 1, 0, 0, 1}));
    EXPECT_TRUE(manager.saved);
    // An id that is not a number is treated like a missing one, and the screen falls back to
    // defaultFirstWeapon.
    store.Values["cmz.cweaponid"] = "x";
    manager.Open();
    EXPECT_EQ(manager.Current()->WeaponID, Pistol);
}

// Another player's third-person rifle as he fitted it: the chosen parts shown, the camo in its body, and a change of
// line or of gun taking the old parts away. A gun without the parts takes copies of the templates' by their paths.
TEST(Customizer, AFittedLineShowsItsPartsAndCamoOnTheBoxGun) {
    const zv_CustomizerData data = zv_CustomizerData::Load(PELMIX_SHOOTER_CONTENT);
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    GameObject& gun = world.CreateObject("ThirdPersonRifle");
    gun.AddComponent<Visual>().Color = "#30343a";
    // Every part name the shown() helper looks for, in alphabetical order. The helper walks this
    // list, so the expected lists below must keep the same order.
    const std::vector<std::string> models = {"Foregrip",     "Magazine_Extended", "Magazine_Fast",
                                             "Sight_RedDot", "Sight_Scope",       "Suppressor"};
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const std::string& model : models) {
            // A part may have a node and still be hidden, so a name counts when the node exists
            // and is active together with all its parents.
            GameObject* node = zv_CustomizerOperatorSetup::ResolveAttachmentModel(gun, model);
            if (node && node->ActiveInHierarchy()) names.push_back(model);
        }
        return names;
    };
    // Traced by position: sight 1 is the red dot, magazine 2 the extended one, and camo 1 the
    // colour #b8956a.
    FitGunModel(gun, data, Rifle, {0, 1, 0, 2, 1});
    EXPECT_EQ(shown(), (std::vector<std::string>{"Magazine_Extended", "Sight_RedDot"}));
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#b8956a");
    // The scope sits on the template's rail, which the copy made along its path.
    GameObject* scope = zv_CustomizerOperatorSetup::ResolveAttachmentModel(gun, "Sight_Scope");
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(RelativePath(gun, *scope), "Rail/Sight_Scope");
    EXPECT_EQ(ResolvePath(gun, "Rail/Sight_Scope"), scope);
    EXPECT_EQ(ResolvePath(gun, "Rail/Nothing"), nullptr);
    // An empty path means the gun itself. The list of camo renderers uses it in that sense to name
    // the gun's body.
    EXPECT_EQ(ResolvePath(gun, ""), &gun);
    // The copied rail keeps the template's offset. If the parent were created at the origin, the
    // scope would sit 0.05 too low.
    EXPECT_NEAR(scope->Parent()->LocalPosition().y, 0.05f, 1e-5f);
    ASSERT_NE(scope->GetComponent<Visual>(), nullptr);
    FitGunModel(gun, data, Rifle, {1, 2, 1, 0, 0});
    EXPECT_EQ(shown(), (std::vector<std::string>{"Foregrip", "Sight_Scope", "Suppressor"}));
    // Camo 0 gives back the colour the body had before the first fitting, so that colour has to
    // survive while a camo is worn.
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#30343a");
    // The knife names none of these parts, so fitting it must hide those left by the rifle.
    FitGunModel(gun, data, Knife, {});
    EXPECT_TRUE(shown().empty());
    // Fitting again copies nothing twice.
    const size_t children = gun.Children().size();
    FitGunModel(gun, data, Rifle, {1, 2, 1, 2, 1});
    EXPECT_EQ(gun.Children().size(), children);

    // The template's own gun keeps its nodes: nothing is copied onto it.
    GameObject* player = Instantiate(world, "MPlayer", {}, {});
    ASSERT_NE(player, nullptr);
    GameObject& own = *player->Find("ThirdPersonRifle", true);
    const size_t ownChildren = own.Children().size();
    FitGunModel(own, data, Rifle, {1, 0, 0, 0, 0});
    EXPECT_EQ(own.Children().size(), ownChildren);
    EXPECT_TRUE(own.Find("Suppressor", true)->ActiveSelf());
}

// Looks tests the name alone, while Stock also depends on the parent, which is why the same name
// appears under two parents below.
TEST(Customizer, TheStockMagazineNameRules) {
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    GameObject& gun = world.CreateObject("Gun");
    GameObject& magazine = world.CreateObject("Magazine", &gun);
    GameObject& hand = world.CreateObject("LeftHand", &gun);
    // The finger sits two levels below the hand, so the test for hands has to climb through Grip,
    // whose own name says nothing.
    GameObject& finger = world.CreateObject("Finger", &world.CreateObject("Grip", &hand));
    struct Case {
        const char* Name;
        GameObject* Parent;
        bool Looks, Stock;
    };
    // Case, outer spaces and a copy number such as "(1)" are disregarded, but a further word or
    // letter makes it another name. "mag2" counts as stock under a magazine and not directly under
    // the gun; "clip" does not count even under a magazine.
    for (const Case& c : {Case{"Magazine", &gun, true, true}, Case{"Magazine (1)", &gun, true, true},
                          Case{" magazine(2) ", &gun, true, true}, Case{"Magazine_Extended", &gun, false, false},
                          Case{"Magazines", &gun, false, false}, Case{"mag2", &magazine, false, true},
                          Case{"mag2", &gun, false, false}, Case{"clip", &magazine, false, false}}) {
        GameObject& object = world.CreateObject(c.Name, c.Parent);
        EXPECT_EQ(LooksLikeMagazine(object.Name()), c.Looks) << c.Name;
        EXPECT_EQ(IsStockMagazineMesh(object), c.Stock) << c.Name << " under " << c.Parent->Name();
    }
    EXPECT_TRUE(IsUnderHands(finger, gun));
    EXPECT_TRUE(IsUnderHands(hand, gun));
    EXPECT_FALSE(IsUnderHands(magazine, gun));
    // The gun's own parents do not count: a gun held in a hand is not the hand's.
    GameObject& arm = world.CreateObject("LowerArmRight");
    gun.SetParent(&arm, false);
    EXPECT_FALSE(IsUnderHands(magazine, gun));
}

// A gun with two stock magazines, one in the hands, the long magazine and a drum that has no node of its own: a
// fitted magazine hides the stock ones, a drum hides them all, the standard entry brings them back, and the hands'
// magazine is never touched. The camo goes into the body and the stock, which its multi renderer lists.
TEST(Customizer, AFittedMagazineTakesTheStockOnesPlaceAndTheCamoEveryListedRenderer) {
    // By position, magazine 1 is Long with a model and magazine 2 is Drum without one. Both camos
    // point to shared camo 0, so what tells them apart is their own colour and picture.
    const zv_CustomizerData data = zv_CustomizerData::FromJson(JsonValue::Parse(R"({
        "Weapons": [{"WeaponName": "Carbine", "GunID": 0,
                     "Camos": [{"Name": "None", "GlobalID": 0},
                               {"Name": "Sand", "GlobalID": 0, "Camo": "#b8956a", "OverridePreview": "#c8a57a"}],
                     "Attachments": {"Magazines": [{"Name": "Standard"},
                                                   {"Name": "Long", "Model": "Magazine_Extended"},
                                                   {"Name": "Drum"}]}}],
        "GlobalCamos": [{"Name": "None", "Preview": "#5a5f66"}]})"));
    // A camo's picture is its own where it has one, else the shared camo's.
    EXPECT_EQ(data.PreviewOf(data.Weapons[0], 1), "#c8a57a");
    // Camo 0 has no picture of its own and takes that of shared camo 0.
    EXPECT_EQ(data.PreviewOf(data.Weapons[0], 0), "#5a5f66");
    // A camo number past the end of the list gives an empty text.
    EXPECT_EQ(data.PreviewOf(data.Weapons[0], 9), "");
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    GameObject& gun = world.CreateObject("Carbine");
    gun.AddComponent<Visual>().Color = "#30343a";
    world.CreateObject("Stock", &gun).AddComponent<Visual>().Color = "#202020";
    // The empty path is the gun's own Visual, the second its Stock child. A renderer has to be
    // listed here for the camo to reach it.
    gun.AddComponent<zv_MultiCamoRenders>().renders = {{.Path = ""}, {.Path = "Stock"}};
    GameObject& first = world.CreateObject("Magazine", &gun);
    GameObject& part = world.CreateObject("mag_spring", &first);
    GameObject& second = world.CreateObject("Magazine (1)", &gun);
    GameObject& held = world.CreateObject("Magazine", &world.CreateObject("HandLeft", &gun));
    GameObject& extended = world.CreateObject("Magazine_Extended", &gun);
    // Starts hidden, so seeing it later proves that the fitting turned it on.
    extended.SetActive(false);
    const auto shown = [&] {
        // ActiveSelf is each node's own switch, so the spring inside the first magazine reports
        // false just when it was itself turned off, and not because its parent is hidden.
        return std::vector<bool>{first.ActiveSelf(), part.ActiveSelf(), second.ActiveSelf(), held.ActiveSelf(),
                                 extended.ActiveSelf()};
    };
    // Magazine 1 turns on Magazine_Extended and turns off both stock magazines and the spring,
    // while the one in the hand stays on.
    FitGunModel(gun, data, 0, {0, 0, 0, 1, 1});
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#b8956a");
    EXPECT_EQ(gun.Find("Stock")->GetComponent<Visual>()->Color, "#b8956a");
    const auto& stock = *gun.GetComponent<CustomizerAttachments>();
    EXPECT_EQ(stock.DefaultMagazineMesh, &first);
    // The spring is hidden and shown along with the magazines but is not listed. The magazine
    // under HandLeft is left out although its name matches.
    EXPECT_EQ(stock.DefaultMagazineMeshes, (std::vector<GameObject*>{&first, &second}));
    EXPECT_TRUE(stock.RenderIsAttachment(extended));
    // The drum has no node to show, yet the stock magazines still go and the long one is hidden
    // again. Camo 0 returns the stock to its own #202020, not to the body's colour.
    FitGunModel(gun, data, 0, {0, 0, 0, 2, 0});
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(gun.Find("Stock")->GetComponent<Visual>()->Color, "#202020");
    FitGunModel(gun, data, 0, {0, 0, 0, 0, 0});
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false}));

    // A camo that the data lacks is logged and leaves the colours; the attachments still change.
    FitGunModel(gun, data, 0, {0, 0, 0, 0, 1});
    LogCapture log;
    // Magazine 1 is valid and camo 7 is not. The previous fitting left the sand colour on and the
    // long magazine hidden, so the two last checks can tell a kept colour from a reset one and a
    // changed magazine from an untouched one.
    FitGunModel(gun, data, 0, {0, 0, 0, 1, 7});
    EXPECT_TRUE(log.Contains("Camo 7 for Weapon 'Carbine' is not setup in the Customizer data."));
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#b8956a");
    EXPECT_TRUE(extended.ActiveSelf());
}

// An operator's gun takes the templates' further camo renderers: the body by its path, the stock by its name where
// it hangs elsewhere; the camo then colours both.
TEST(Customizer, AnotherOperatorsGunTakesTheTemplatesCamoRenderers) {
    const zv_CustomizerData data = zv_CustomizerData::Load(PELMIX_SHOOTER_CONTENT);
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    GameObject& gun = world.CreateObject("ThirdPersonRifle");
    gun.AddComponent<Visual>().Color = "#30343a";
    GameObject& stock = world.CreateObject("Stock", &world.CreateObject("Body", &gun));
    stock.AddComponent<Visual>().Color = "#202020";
    // Called directly, so the renderer list can be checked before a fitting makes use of it.
    zv_CustomizerOperatorSetup::SetupCamoRender(gun);
    const auto* multi = gun.GetComponent<zv_MultiCamoRenders>();
    ASSERT_NE(multi, nullptr);
    std::vector<std::string> paths;
    for (const auto& render : multi->renders) paths.push_back(render.Path);
    // The path is that of this gun, where the stock hangs under Body. Storing the template's path
    // instead would find no node here.
    EXPECT_EQ(paths, (std::vector<std::string>{"", "Body/Stock"}));
    FitGunModel(gun, data, Rifle, {0, 0, 0, 0, 1});
    EXPECT_EQ(stock.GetComponent<Visual>()->Color, "#b8956a");
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#b8956a");
}

// The test framework builds a new fixture for each test, so tests may change Data and Manager
// freely. Data must stay declared before Manager: members are initialised in order of declaration,
// and Manager's initialiser reads Data.
struct Loadouts : ::testing::Test {
    zv_GameData Data = ContentGameData();
    zv_ClassManager Manager = zv_ClassManager::Load(PELMIX_SHOOTER_CONTENT, Data);
    LoadoutAccess Newcomer{.Level = 1};
};

// A class's pool decides what its slots offer. The rifle is open to all four classes, and three of
// them add one primary of their own.
TEST_F(Loadouts, EveryClassStartsWithTheSharedDefaultAndItsPoolAddsItsOwnGun) {
    for (int value = 0; value < 4; ++value) {
        EXPECT_EQ(Manager.Defaults[value], (zv_PlayerClassLoadout{Rifle, Pistol, Knife, Grenade}));
    }
    const auto primaries = [&](PlayerClass value) {
        std::vector<int> guns;
        for (const WeaponItemData& item : Manager.GetSupportedWeaponsForSlot(value, 0, Data))
            guns.push_back(item.GunID);
        return guns;
    };
    EXPECT_EQ(primaries(PlayerClass::Assault), (std::vector<int>{Rifle}));
    EXPECT_EQ(primaries(PlayerClass::Recon), (std::vector<int>{Rifle, Sniper}));
    EXPECT_EQ(primaries(PlayerClass::Support), (std::vector<int>{Rifle, Shotgun}));
    EXPECT_EQ(primaries(PlayerClass::Engineer), (std::vector<int>{Rifle, Launcher}));
    EXPECT_EQ(Manager.GetSupportedWeaponsForSlot(PlayerClass::Recon, 1, Data).size(), 1u);
    // The order of equipping swaps the last two slots of the loadout: stored as 0, 1, 5, 4 with
    // the knife third, it is equipped as 0, 1, 4, 5 with the knife last.
    EXPECT_EQ(Manager.EquipOrder(PlayerClass::Assault), (std::array<int, 4>{Rifle, Pistol, Grenade, Knife}));
}

TEST_F(Loadouts, ALockedBadOrShortEntryGivesTheClassDefault) {
    // Owned items are written as pairs, each closed by a dash; the second number here is the
    // sniper's id, 3.
    const LoadoutAccess owner{.Level = 1, .OwnedItems = "0,3-"};
    struct Case {
        PlayerClass Class;
        std::optional<zv_PlayerClassLoadout> Loadout;
        const LoadoutAccess* Access;
        zv_PlayerClassLoadout Expected;
    };
    // The first two rows differ in the account alone: the sniper falls back to the rifle for the
    // newcomer and stays for its owner. Owning it does not help Assault, whose pool lacks it. Then
    // come a knife in the pistol's slot, the ids 99 and -1, and a text with two of the four guns.
    for (const Case& c : {
             Case{PlayerClass::Recon,
                  zv_PlayerClassLoadout{Sniper, Pistol, Knife, Grenade},
                  &Newcomer,
                  {Rifle, Pistol, Knife, Grenade}},
             Case{PlayerClass::Recon,
                  zv_PlayerClassLoadout{Sniper, Pistol, Knife, Grenade},
                  &owner,
                  {Sniper, Pistol, Knife, Grenade}},
             Case{PlayerClass::Assault,
                  zv_PlayerClassLoadout{Sniper, Pistol, Knife, Grenade},
                  &owner,
                  {Rifle, Pistol, Knife, Grenade}},
             Case{PlayerClass::Assault,
                  zv_PlayerClassLoadout{Rifle, Knife, 99, -1},
                  &owner,
                  {Rifle, Pistol, Knife, Grenade}},
             Case{PlayerClass::Engineer,
                  zv_PlayerClassLoadout::FromString("0&1"),
                  &owner,
                  {Rifle, Pistol, Knife, Grenade}},
         }) {
        EXPECT_EQ(Manager.Checked(c.Class, c.Loadout, Data, *c.Access), c.Expected)
            << PlayerClassName(c.Class) << " " << (c.Loadout ? c.Loadout->ToString() : "none");
    }
    EXPECT_FALSE(Manager.CanEquip(PlayerClass::Recon, 0, Sniper, Data, Newcomer));
}

TEST_F(Loadouts, MetaLoadoutsComeBackOnAFreshDeviceAndTheClassLeavesTheKitAlone) {
    const LoadoutAccess owner{.Level = 6, .OwnedItems = "0,2-0,3-"};
    Store device;
    zv_UserMetaData meta;
    Manager.Loadouts[static_cast<size_t>(PlayerClass::Support)] = {Shotgun, Pistol, Knife, Grenade};
    Manager.Loadouts[static_cast<size_t>(PlayerClass::Recon)] = {Sniper, Pistol, Knife, Grenade};
    Manager.ClassKit = 2;
    Manager.SaveClass(device, &meta, "Zorv");
    // The classes are not written in the order of their enum values. Recon is 1 and Support 2
    // there, but the text runs Assault, Engineer, Recon, Support, so the sniper's line is third
    // and the shotgun's fourth. Reading it in enum order would hand the guns to the wrong classes.
    EXPECT_EQ(meta.rawData.WeaponsLoadouts, "0&1&5&4,0&1&5&4,3&1&5&4,2&1&5&4");

    Store fresh;
    zv_ClassManager again = zv_ClassManager::Load(PELMIX_SHOOTER_CONTENT, Data);
    // The store is empty, so the sniper, the shotgun and kit 2 can have come from the meta alone.
    again.Init(fresh, &meta, "Zorv", Data, owner);
    EXPECT_EQ(again.GetLoadoutClass(PlayerClass::Recon).Primary, Sniper);
    EXPECT_EQ(again.GetLoadoutClass(PlayerClass::Support).Primary, Shotgun);
    EXPECT_EQ(again.ClassKit, 2);

    // A signed-in player whose meta holds no loadouts reads the device's plain keys.
    zv_UserMetaData empty;
    zv_ClassManager local = zv_ClassManager::Load(PELMIX_SHOOTER_CONTENT, Data);
    local.Init(device, &empty, "Zorv", Data, owner);
    EXPECT_EQ(local.GetLoadoutClass(PlayerClass::Recon).Primary, Sniper);

    // A meta text with one short entry must not leave the guns of the earlier Init in place: Recon
    // held the sniper and now returns to its default.
    meta.rawData.WeaponsLoadouts = "0&1";
    again.Init(fresh, &meta, "Zorv", Data, owner);
    EXPECT_EQ(again.GetLoadoutClass(PlayerClass::Assault), Manager.Defaults[0]);
    EXPECT_EQ(again.GetLoadoutClass(PlayerClass::Recon), Manager.Defaults[1]);

    device.Values["class.kit.id"] = "2";
    // Changing the class writes its enum value, 3, under the player's key. The kit has a key of
    // its own, which must keep its value.
    again.CurrentPlayerClass(PlayerClass::Engineer, device, "Zorv");
    EXPECT_EQ(device.Values.at("class.kit.id"), "2");
    EXPECT_EQ(device.Values.at("Zorv.playerclass"), "3");
    // The entries are checked class by class in the stored order. Assault may not have gun 3 and
    // gets the rifle, Engineer may have the launcher, 6, and the two empty entries give defaults;
    // the set then merges the repeats. The newcomer below loses the launcher as well.
    EXPECT_EQ(again.LoadoutGuns("3&1&5&4,6&1&5&4,,", Data, owner),
              (std::set<int>{Rifle, Pistol, Grenade, Knife, Launcher}));
    EXPECT_EQ(again.LoadoutGuns("3&1&5&4,6&1&5&4,,", Data, Newcomer), (std::set<int>{Rifle, Pistol, Grenade, Knife}));
}

// A pool follows the game data: a gun moved keeps its entry under its new id, a gun gone leaves, and a new gun joins
// enabled while the pool's disabled entries stay disabled.
TEST_F(Loadouts, APoolFollowsTheGameDataByName) {
    ClassWeapons pool = Manager.GetWeaponLoadoutList(PlayerClass::Recon);
    ASSERT_EQ(pool.AllWeapons.size(), Data.AllWeapons.size());
    zv_GameData changed = Data;
    // The two guns trade ids, 0 and 3. Entries matched by id and not by name would now enable the
    // wrong gun.
    std::swap(changed.AllWeapons[Rifle], changed.AllWeapons[Sniper]);
    // The launcher is the last of the seven guns, so erasing it moves no other id, and the gun
    // added next takes its id, 6.
    changed.AllWeapons.erase(changed.AllWeapons.begin() + Launcher);
    changed.AllWeapons.push_back(Data.AllWeapons[Rifle]);
    changed.AllWeapons.back().Name = "Carbine";
    pool.UpdateList(changed);
    const auto entry = [&](std::string_view name) {
        return std::ranges::find(pool.AllWeapons, name, &WeaponItemData::Name);
    };
    EXPECT_EQ(pool.AllWeapons.size(), changed.AllWeapons.size());
    EXPECT_EQ(entry("Sniper")->GunID, Rifle);
    EXPECT_TRUE(entry("Sniper")->isEnabled);
    EXPECT_EQ(entry("Rifle")->GunID, Sniper);
    EXPECT_EQ(entry("Launcher"), pool.AllWeapons.end());
    EXPECT_FALSE(entry("Shotgun")->isEnabled);
    // Stops the test here if the entry is missing, since the lines below would otherwise
    // dereference the end iterator.
    ASSERT_NE(entry("Carbine"), pool.AllWeapons.end());
    EXPECT_EQ(entry("Carbine")->GunID, Launcher);
    EXPECT_TRUE(entry("Carbine")->isEnabled);
}

// The lobby's dropdown opens on the saved class; a change is saved, becomes the current class, reaches the spawn and
// raises the event, and leaves the kit's key alone.
TEST_F(Loadouts, TheLobbysDropdownKeepsTheClassChosen) {
    Store device;
    device.Values["Zorv.playerclass"] = "1";
    device.Values["class.kit.id"] = "1";
    Manager.Loadouts[static_cast<size_t>(PlayerClass::Support)].Primary = Shotgun;
    // The saved class is read when the dropdown is built, so the key has to be in the store before
    // this line.
    zv_LoadoutDropdown dropdown(Manager, device, "Zorv");
    EXPECT_EQ(dropdown.Selected(), PlayerClass::Recon);
    std::vector<PlayerClass> raised;
    dropdown.onPlayerClassChanged = [&](PlayerClass value) { raised.push_back(value); };
    dropdown.Change(PlayerClass::Support);
    EXPECT_EQ(raised, std::vector{PlayerClass::Support});
    EXPECT_EQ(Manager.playerClass, PlayerClass::Support);
    EXPECT_EQ(device.Values.at("Zorv.playerclass"), "2");
    EXPECT_EQ(device.Values.at("class.kit.id"), "1");
    zv_SpawnLoadout spawn;
    Manager.SetUpClasses(spawn);
    // The shotgun set on the manager reaches the spawn in equip order, with the grenade before the
    // knife.
    EXPECT_EQ(spawn.Equip, (std::array<int, 4>{Shotgun, Pistol, Grenade, Knife}));
    // A number beyond the four classes falls back to Assault instead of indexing past the lists.
    device.Values["Zorv.playerclass"] = "7";
    EXPECT_EQ(zv_LoadoutDropdown(Manager, device, "Zorv").Selected(), PlayerClass::Assault);
}

// The class screen's selector by gun type: a machine-gun slot lists the burst guns too and a pistol slot never; one
// category a gun type in first-seen order, a hidden gun left out, the first cell compared at once. A gun chosen is the
// slot's, held by the soldier, and the save is offered.
TEST_F(Loadouts, TheClassScreensSelectorListsTheSlotsGunTypes) {
    zv_GunInfo burst = Data.AllWeapons[Rifle];
    burst.Name = "Burst";
    burst.Type = GunType::Burst;
    zv_GunInfo prototype = Data.AllWeapons[Rifle];
    prototype.Name = "Prototype";
    prototype.Unlockability.UnlockMethod = UnlockMethod::Hidden;
    Data.AllWeapons.push_back(burst);
    Data.AllWeapons.push_back(prototype);
    // The content holds seven guns, ids 0 to 6, so the two added above get 7 and 8.
    const int Burst = 7, Prototype = 8;
    // The fixture's manager was loaded before these guns were added and its pools don't know them,
    // so a new one is loaded from the changed data.
    zv_ClassManager manager = zv_ClassManager::Load(PELMIX_SHOOTER_CONTENT, Data);
    for (WeaponItemData& item : manager.Pools[0].AllWeapons) {
        // Both guns are enabled by hand, so the prototype's absence from the selector must come
        // from its hidden unlock method and not from a disabled entry.
        if (item.GunID == Burst || item.GunID == Prototype) item.isEnabled = true;
    }
    const zv_CustomizerData customizer = zv_CustomizerData::Load(PELMIX_SHOOTER_CONTENT);
    Store device;
    zv_ClassCustomize screen(manager, Data, customizer, device, "Zorv");
    screen.Access = [] { return LoadoutAccess{.Level = 50}; };
    screen.Start(nullptr);
    EXPECT_EQ(screen.Window(), "loadout");
    EXPECT_EQ(screen.Preview().Shown, Rifle);
    screen.ChangeClass(PlayerClass::Assault);
    // Choosing the class already shown writes nothing, not even the class key.
    EXPECT_TRUE(device.Values.empty()) << "the class shown already";

    const auto gunsOf = [](const std::vector<WeaponItemData>& items) {
        std::vector<int> guns;
        for (const WeaponItemData& item : items) guns.push_back(item.GunID);
        return guns;
    };
    screen.OpenSlot(0);
    EXPECT_EQ(screen.Window(), "weapon-selector");
    EXPECT_EQ(screen.Categories(), (std::vector<GunType>{GunType::Machinegun, GunType::Burst}));
    // The prototype is a copy of the rifle and has the same type, so it would stand in this list
    // if hidden guns were not left out.
    EXPECT_EQ(gunsOf(screen.CategoryWeapons()), (std::vector<int>{Rifle}));
    screen.ShowCategory(1);
    EXPECT_EQ(gunsOf(screen.CategoryWeapons()), (std::vector<int>{Burst}));
    screen.OpenSlot(1);
    EXPECT_EQ(screen.Categories(), (std::vector<GunType>{GunType::Pistol}));
    // The burst gun fits slot 0 but not the pistol's slot. A refused change must not offer a save
    // either.
    EXPECT_FALSE(screen.ChangeSlotClass(Burst, 1));
    EXPECT_FALSE(screen.SaveShown());
    screen.OpenSlot(0);
    EXPECT_TRUE(screen.ChangeSlotClass(Burst, 0));
    EXPECT_EQ(screen.Window(), "loadout");
    EXPECT_EQ(screen.Preview().Shown, Burst);
    EXPECT_TRUE(screen.SaveShown());
    EXPECT_EQ(manager.GetLoadoutClass(PlayerClass::Assault).Primary, Burst);
    screen.SaveClass(nullptr);
    EXPECT_FALSE(screen.SaveShown());
    // Without a meta the loadout goes to the device, under the player's name in lower case and the
    // class's number. The value runs primary, secondary, knife, grenade, with 7 for the burst gun.
    EXPECT_EQ(device.Values.at("zorv.loadout.0"), "7&1&5&4");
}

TEST(ClassScreen, AWindowOpensByNameAndAnUnknownNameKeepsTheOpenOne) {
    zv_ClassCustomizationUI windows;
    std::vector<std::string> opened;
    windows.onOpen = [&](const std::string& name) { opened.push_back(name); };
    EXPECT_TRUE(windows.IsOpen("loadout"));
    EXPECT_TRUE(windows.OpenWindow("weapon-selector"));
    LogCapture log;
    EXPECT_FALSE(windows.OpenWindow("shop"));
    EXPECT_TRUE(log.Contains("Pause window shop doesn't exist."));
    EXPECT_TRUE(windows.IsOpen("weapon-selector"));
    // The refused name raised no event, so a listener hears just of windows that really opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"weapon-selector"}));
}

// Better speaks of the second gun passed, measured against the first: the sniper wins on damage
// and loses on fire rate.
TEST_F(Loadouts, TheComparisonMarksTheBetterGunGreen) {
    const auto bars = CompareWeapons(Data, Data.AllWeapons[Rifle], Data.AllWeapons[Sniper]);
    EXPECT_EQ(bars[1].Name, "DAMAGE");
    EXPECT_TRUE(bars[1].Better);
    EXPECT_GT(bars[1].Bottom, bars[1].Top);
    EXPECT_FALSE(bars[3].Better);  // the sniper fires slower
}

}  // namespace
}  // namespace pelmix::shooter
