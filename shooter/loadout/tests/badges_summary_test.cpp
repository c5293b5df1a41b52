/*
 * Checks the badge catalogue with its selectors and renderers, the summary's figures, level bar
 * and unlock list, and the collector's place in a match world. The badge, shop and unlock tests
 * load the real content folder, so the ids, names and prices they expect change with that content.
 * The figures are instead checked against rules built in code by `SummaryData`. The last test
 * takes the whole path: events raised on the hub pass through `InstallTessivar` into the
 * collector, which is then collected and shown through the summary slot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "shooter/accounts/user_record.h"
#include "shooter/core/event_hub.h"
#include "shooter/loadout/emblems.h"
#include "shooter/loadout/matchmaking.h"
#include "shooter/loadout/summary.h"
#include "shooter/loadout/tessivar_hooks.h"

namespace pelmix::shooter {
namespace {

// The fallback covers both ends of the range: 9 lies past the three emblems and -1 before the
// first card. The user lookups answer an id instead of an item, so the stored avatar 9 comes back
// as 0, while card 2 is in range and stays 2. Missing meta data gives 0 as well.
TEST(Emblems, AnIdOutsideTheCatalogueDrawsItemZero) {
    const zv_EmblemsDataBase badges = zv_EmblemsDataBase::Load(PELMIX_SHOOTER_CONTENT);
    // Later tests lean on this count too: they take index 2 as the last loaded emblem and expect
    // one pushed behind it to have id 3.
    ASSERT_EQ(badges.emblems.size(), 3u);
    EXPECT_EQ(&badges.GetEmblem(9), &badges.emblems[0]);
    EXPECT_EQ(&badges.GetCallingCard(-1), &badges.callingCards[0]);
    zv_UserMetaData meta;
    meta.rawData.Avatar = 9;
    meta.rawData.CallingCard = 2;
    EXPECT_EQ(badges.GetUserEmblem(&meta), 0);
    EXPECT_EQ(badges.GetUserCallingCard(&meta), 2);
    EXPECT_EQ(badges.GetUserCallingCard(nullptr), 0);
}

// An account's equip is stored and answered once its save completes; a guest's is answered at once and stores nothing.
// Both raise the badge update at once.
TEST(Emblems, EquippingStoresTheIdForAnAccountAndAnswersAGuestAtOnce) {
    zv_EmblemsDataBase badges = zv_EmblemsDataBase::Load(PELMIX_SHOOTER_CONTENT);
    int updates = 0, answered = 0;
    badges.onBadgeUpdate = [&] { ++updates; };
    std::function<void(bool)> pendingSave;
    // Keeps the completion callback instead of running it, so the test decides when the save ends
    // and can look at the state in between.
    const zv_EmblemsDataBase::MetaSave save = [&](std::function<void(bool)> done) { pendingSave = std::move(done); };
    zv_UserMetaData meta;
    badges.EquipCallingCard(2, &meta, save, [&] { ++answered; });
    // The id is already in the meta data and the update already raised while the save is still
    // open.
    EXPECT_EQ(meta.rawData.CallingCard, 2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(answered, 0) << "the answer waits for the save";
    ASSERT_TRUE(pendingSave);
    pendingSave(true);
    EXPECT_EQ(answered, 1);

    LogCapture log;
    // Null meta data is the guest. The answer count reaches 2 although no second save is
    // completed.
    badges.EquipEmblem(1, nullptr, save, [&] { ++answered; });
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(log.Contains("Can't equip Emblem without an account, need to login."));

    EXPECT_EQ(badges.GetEmblemID(badges.emblems[2]), 2);
    // Asking for an id has no fallback to item 0: an emblem outside the catalogue gives -1. Card 7
    // below gives 0 because `GetCallingCard` has already replaced it with the first card.
    const EmblemData stranger;
    EXPECT_EQ(badges.GetEmblemID(stranger), -1);
    EXPECT_EQ(badges.GetCallingCardID(badges.GetCallingCard(7)), 0);
    // A hidden card has no cell while it is locked.
    badges.callingCards.push_back({.Unlockability = {.UnlockMethod = UnlockMethod::Hidden}});
    zv_CallingCardSelector selector(badges);
    selector.InstanceCards(false, {.Level = 1, .Meta = &meta});
    EXPECT_TRUE(selector.MarkEquipped({.Level = 1, .Meta = &meta}));
    // Id 3 is the hidden card pushed above. It exists in the catalogue but has no cell to mark, so
    // marking fails and logs the id.
    meta.rawData.CallingCard = 3;
    EXPECT_FALSE(selector.MarkEquipped({.Level = 1, .Meta = &meta}));
    EXPECT_TRUE(log.Contains("Calling Card 3 not found."));
}

TEST(Emblems, TheShopSellsTheBadgesAndCamosAtTheirPrices) {
    const zv_EconomyCatalogue catalogue = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    ASSERT_TRUE(catalogue.Find(ShopItemType::Emblem, 2));
    // An id is unique within its type alone: 2 is an emblem priced at 200 and also a calling card,
    // so a lookup needs both type and id.
    EXPECT_EQ(catalogue.Find(ShopItemType::Emblem, 2)->Unlockability.Price, 200);
    EXPECT_EQ(catalogue.Find(ShopItemType::CallingCard, 2)->Name, "Golden Eagle");
    EXPECT_EQ(catalogue.Find(ShopItemType::WeaponCamo, 1)->Unlockability.Price, 150);
    EXPECT_FALSE(catalogue.Find(ShopItemType::Emblem, 3));
}

TEST(Emblems, TheCardIdIsTwoIntsJoinedByAnAmpersand) {
    EXPECT_EQ(zv_EmblemsDataBase::CardID(2, 1), "2&1");
    EXPECT_EQ(zv_EmblemsDataBase::ParseCardID("2&1"), (std::pair{2, 1}));
    // Each text breaks the form differently: no separator, an empty second part, a part that is
    // not a number, a third part, and no text at all.
    for (const char* bad : {"2", "2&", "a&1", "1&2&3", ""}) EXPECT_FALSE(zv_EmblemsDataBase::ParseCardID(bad)) << bad;
}

// Works for the emblem and the calling card selector alike, since it reads nothing but `Id`. The
// cells' order is kept, and that order is what the callers compare.
std::vector<int> IdsOf(const auto& cells) {
    std::vector<int> ids;
    for (const auto& cell : cells) ids.push_back(cell.Id);
    return ids;
}

TEST(Emblems, TheSelectorListsOpenItemsFirstWithTheirLocksAndPrices) {
    zv_EmblemsDataBase badges = zv_EmblemsDataBase::Load(PELMIX_SHOOTER_CONTENT);
    badges.emblems.push_back({.Unlockability = {.UnlockMethod = UnlockMethod::Hidden}});
    zv_EmblemSelector selector(badges);
    selector.InstanceAvatars(false, {.Level = 1});
    // With the owned-first order on, the locked hidden emblem 3 gets no cell. With that order off,
    // further down, the list is the whole catalogue by id and includes it.
    EXPECT_EQ(IdsOf(selector.cells), (std::vector<int>{0, 1, 2}));
    const zv_EmblemUnlockability& priced = selector.cells[2];
    EXPECT_TRUE(priced.blockUI);
    EXPECT_TRUE(priced.priceUI.Shown);
    EXPECT_EQ(priced.priceUI.Price, 200);
    EXPECT_EQ(priced.Avatar, &badges.emblems[2]);
    EXPECT_EQ(priced.render.emblem, "crown");
    EXPECT_TRUE(selector.cells[1].blockUI);
    EXPECT_FALSE(selector.cells[1].priceUI.Shown) << "a level's emblem is not sold";
    // No meta data is given, so item 0 counts as equipped.
    EXPECT_TRUE(selector.cells[0].equippedUI);

    // Built once: a richer account changes nothing until forced.
    selector.InstanceAvatars(false, {.Level = 3, .OwnedItems = "4,2-"});
    EXPECT_TRUE(selector.cells[2].blockUI);
    // Owning emblem 2 moves it ahead of the still locked emblem 1, so its cell is now at index 1
    // and no longer at 2.
    selector.InstanceAvatars(true, {.Level = 1, .OwnedItems = "4,2-"});
    EXPECT_EQ(IdsOf(selector.cells), (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(selector.cells[1].blockUI);
    badges.showOwnedFirst = false;
    selector.InstanceAvatars(true, {.Level = 1});
    EXPECT_EQ(IdsOf(selector.cells), (std::vector<int>{0, 1, 2, 3}));
    // The owned text names a type as well as an id: "4,2-" opened emblem 2 above, while "5,2-",
    // which opens calling card 2 in the button test, leaves the emblem locked.
    EXPECT_FALSE(badges.IsOpen(BadgeKind::Emblem, 2, 9, "5,2-"));
    // The fallback to item 0 does not reach the lock check: a card id outside the catalogue is not
    // open, although drawing it would show the first card.
    EXPECT_FALSE(badges.IsOpen(BadgeKind::CallingCard, 7, 9, ""));

    struct Case {
        bool Equipped, Unlocked, Purchasable;
        BadgeAction Action;
    };
    // Equipped comes first and leaves a button that shows but cannot be pressed. A locked item
    // offers a purchase when it is sold; otherwise the button is hidden, whatever its text and
    // interactable flag say.
    for (const Case& c :
         {Case{true, true, false, {"EQUIPPED", false, true}}, Case{false, true, false, {"EQUIP", true, true}},
          Case{false, false, true, {"PURCHASE", true, true}}, Case{false, false, false, {"EQUIP", true, false}}}) {
        const BadgeAction action = zv_EmblemsDataBase::ActionFor(c.Equipped, c.Unlocked, c.Purchasable);
        EXPECT_EQ(action.Text, c.Action.Text);
        EXPECT_EQ(action.Interactable, c.Action.Interactable);
        EXPECT_EQ(action.Shown, c.Action.Shown);
    }
}

// The action button buys a locked card through the checkout, which names it, then lists it with the open ones; equips
// it once the meta data is saved.
TEST(Emblems, TheSelectorsButtonBuysThenEquipsOnceSaved) {
    zv_EmblemsDataBase badges = zv_EmblemsDataBase::Load(PELMIX_SHOOTER_CONTENT);
    zv_CallingCardSelector selector(badges);
    zv_UserMetaData meta;
    std::string owned;
    std::optional<ShopProductData> sold;
    std::function<void(bool)> pendingSave;
    // Handed to `OnAction` as a function, so that the account can be built anew after the checkout
    // has changed `owned`.
    const auto account = [&] {
        return BadgeAccount{.Level = 1,
                            .OwnedItems = owned,
                            .Meta = &meta,
                            .SaveMeta = [&](std::function<void(bool)> done) { pendingSave = std::move(done); },
                            .Checkout =
                                [&](const ShopProductData& product, std::function<void(bool)> done) {
                                    sold = product;
                                    // Set before `done` runs, so whatever the completion refreshes
                                    // already finds the card owned.
                                    owned = "5,2-";
                                    done(true);
                                }};
    };
    int changes = 0;
    selector.Changed = [&] { ++changes; };
    selector.OnEnable(account());
    // Enabling selects nothing, so there is no item for the button to act on yet.
    EXPECT_FALSE(selector.actionButton.Shown);
    selector.Select(2, account());
    EXPECT_TRUE(selector.cells[2].selectedUI);
    EXPECT_EQ(selector.actionButton.Text, "PURCHASE");
    selector.OnAction(badges, account);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->Name, "Golden Eagle");
    EXPECT_EQ(sold->Type, ShopItemType::CallingCard);
    EXPECT_EQ(sold->ID, 2);
    // Bought, the card stays in its place and selected, now open; the owned-first order waits for the next build.
    const std::vector<int> placed = IdsOf(selector.cells);
    EXPECT_EQ(placed[2], 2);
    EXPECT_FALSE(selector.cells[2].blockUI);
    ASSERT_NE(selector.selected, nullptr);
    EXPECT_EQ(selector.selected->Id, 2);
    EXPECT_EQ(selector.actionButton.Text, "EQUIP");
    // Enabling, selecting and buying have together raised the change once.
    EXPECT_EQ(changes, 1);
    selector.Instance(true, account());
    EXPECT_EQ(IdsOf(selector.cells), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(selector.cells[1].nameText, "Golden Eagle");

    // Selects by id, not by place: after the rebuild card 2 stands at index 1, which is why the
    // checks below read `cells[1]`.
    selector.Select(2, account());
    EXPECT_EQ(selector.actionButton.Text, "EQUIP");
    selector.OnAction(badges, account);
    // The selector stays busy from the press until the save answers. The equipped mark moves from
    // cell 0 to the new card only with that answer.
    EXPECT_TRUE(selector.Busy);
    EXPECT_FALSE(selector.cells[1].equippedUI) << "marked once saved";
    ASSERT_TRUE(pendingSave);
    pendingSave(true);
    EXPECT_FALSE(selector.Busy);
    EXPECT_TRUE(selector.cells[1].equippedUI);
    EXPECT_FALSE(selector.cells[0].equippedUI);
    EXPECT_EQ(selector.actionButton.Text, "EQUIPPED");
    EXPECT_FALSE(selector.actionButton.Interactable);
}

// The renderers show an outline or vignette only while its colour shows; one that fetches the local user's badges
// draws item 0 for a guest.
TEST(Emblems, TheRenderersShowWhatTheItemsColoursShow) {
    const zv_EmblemsDataBase badges = zv_EmblemsDataBase::Load(PELMIX_SHOOTER_CONTENT);
    // In an eight-digit colour the first two digits are the alpha: 40 shows and 00 does not,
    // whatever follows. Six digits have no alpha and show; an empty text does not.
    for (const auto& [colour, shown] : {std::pair{"#40ffffff", true}, std::pair{"#00ffd27a", false},
                                        std::pair{"#ffd27a", true}, std::pair{"", false}}) {
        EXPECT_EQ(IsVisibleColour(colour), shown) << colour;
    }
    zv_EmblemRender emblem;
    emblem.Render(badges.emblems[2]);
    EXPECT_EQ(emblem.Avatar, &badges.emblems[2]);
    EXPECT_EQ(emblem.background.color, "#5f4b1e");
    EXPECT_TRUE(emblem.outline.shown);
    EXPECT_FLOAT_EQ(emblem.scale, 1.15f);
    // The renderer keeps a pointer to the item it draws, so `clear` has to outlive its use in
    // `emblem` further down.
    EmblemData clear{.OutlineColor = "#00ffffff", .VignetteColor = "#00000000"};
    emblem.Render(clear);
    EXPECT_FALSE(emblem.outline.shown);
    EXPECT_FALSE(emblem.vignette.shown);
    EXPECT_EQ(emblem.emblem, "shield") << "an emblem without a symbol";

    zv_CallingCardRender card;
    card.Render(badges.callingCards[0]);
    EXPECT_FALSE(card.outline.shown);
    EXPECT_EQ(badges.callingCards[2].GetCardAsSprite(), (std::pair<std::string, std::string>{"#4a3a12", "#c9a23f"}));
    EXPECT_EQ(badges.callingCards[2].GetID(badges), 2);
    EXPECT_EQ(clear.GetID(badges), -1);

    zv_UserMetaData meta;
    meta.rawData.Avatar = 2;
    emblem.OnEnable(badges, &meta);
    // The meta data names avatar 2, yet the renderer keeps the emblem it drew last, because
    // `AutoFetchLocal` is still off.
    EXPECT_EQ(emblem.Avatar, &clear) << "only an auto-fetching renderer fetches";
    emblem.AutoFetchLocal = true;
    emblem.OnEnable(badges, &meta);
    EXPECT_EQ(emblem.Avatar, &badges.emblems[2]);
    emblem.OnEnable(badges, nullptr);
    EXPECT_EQ(emblem.Avatar, &badges.emblems[0]);
}

// One coin for each full 100 of score, so 250 gives 2 and 99 gives none. Bot kills are taken off
// the kills shown and credited.
zv_GameData SummaryData() {
    zv_GameData data;
    data.howConsiderBotsEliminations = BotKillConsideration::OnlyAffectMatchScoreboard;
    data.VirtualCoins.CoinScoreValue = 100;
    return data;
}

TEST(Summary, KillsLessBotKillsAreShownAndCreditedByOneRule) {
    const zv_GameData data = SummaryData();
    struct Case {
        int Kills, Bots;
        BotKillConsideration Rule;
        int Shown;
    };
    // Ten kills with 4 on bots leave 6. Three less 5 stops at 0 instead of going to -2. When bots
    // count as real players, nothing is taken off.
    for (const Case& c : {Case{10, 4, BotKillConsideration::OnlyAffectMatchScoreboard, 6},
                          Case{3, 5, BotKillConsideration::DoNotCountAtAll, 0},
                          Case{10, 4, BotKillConsideration::SameAsRealPlayers, 10}}) {
        zv_GameData rules = data;
        rules.howConsiderBotsEliminations = c.Rule;
        zv_Tessivar collector;
        const SummaryStats stats = CalculateStats(collector, {.Kills = c.Kills, .BotKills = c.Bots}, rules);
        EXPECT_EQ(stats.Kills, c.Shown);
        // The match report gets the same counts and rules. If the two sums parted, the screen
        // would show kills that the account was not credited with.
        EXPECT_EQ(CreditMatch({.Kills = c.Kills, .BotKills = c.Bots}, RewardRulesOf(rules)).Kills, c.Shown);
        EXPECT_EQ(stats.Rows[0], (zv_TessivarStat{.Name = "KILLS", .Value = std::to_string(c.Shown)}));
    }
}

TEST(Summary, TheFiguresFollowTheirRules) {
    const zv_GameData data = SummaryData();
    struct Case {
        int Kills, Deaths, Score, PlayTime;
        std::string KillDeath;
        int PerMinute, Coins;
    };
    // The first case lasts 59 seconds, which counts as one minute, so 250 score stays 250 a
    // minute. The second has no deaths, and its 4 kills are divided by 1 to give "4.0". The third
    // rounds down: 99 over 10 minutes is 9, and 99 score is short of the first coin.
    for (const Case& c :
         {Case{0, 3, 250, 59, "0.0", 250, 2}, Case{4, 0, 240, 120, "4.0", 120, 2}, Case{3, 2, 99, 600, "1.5", 9, 0}}) {
        zv_Tessivar collector;
        // The first spawn at clock 30 is where play time starts: collecting at 30 + 59 gives 59
        // seconds, not 89.
        collector.OnLocalSpawn(30, 1000);
        collector.CollectData(30 + c.PlayTime);
        const SummaryStats stats = CalculateStats(
            collector, {.Kills = c.Kills, .Deaths = c.Deaths, .Score = c.Score, .SavedTotalScore = 1000}, data);
        EXPECT_EQ(stats.KillDeath, c.KillDeath);
        EXPECT_EQ(stats.ScorePerMinute, c.PerMinute);
        EXPECT_EQ(stats.CoinsGained, c.Coins);
        EXPECT_EQ(collector.GetStat("total-coins-gained"), c.Coins);
        // The last row is the saved total plus the gain, 250 + 1000 = 1250 in the first case. Time
        // played adds nothing under these rules.
        EXPECT_EQ(stats.Rows.back().Value, std::to_string(c.Score + 1000));
    }
    // The seconds that the server credited count over the collector's own.
    zv_GameData timed = data;
    timed.ScoreReward.ScorePerTimePlayed = 1;
    zv_Tessivar played;
    // Without a spawn there is nothing to take off the clock, so the collector's own play time is
    // the full 60 seconds.
    played.CollectData(60);
    // Its time row, its score a minute and its time score read that one clock.
    const auto timeRow = [](const SummaryStats& stats) {
        return std::ranges::find(stats.Rows, std::string("TIME PLAYED"), &zv_TessivarStat::Name)->Value;
    };
    const SummaryStats credited = CalculateStats(played, {.Score = 100, .CreditedSeconds = 125}, timed);
    // The gain is 100 of score plus 1 for each of the 125 credited seconds. The score a minute
    // leaves that time score out and counts whole minutes: 100 over 2 is 50.
    EXPECT_EQ(credited.ScoreGained, 225);
    EXPECT_EQ(timeRow(credited), MatchmakingTimeText(125));
    EXPECT_EQ(credited.ScorePerMinute, 50);
    // `CreditedSeconds` keeps its default of -1, so the collector's 60 seconds count and the gain
    // is 100 + 60.
    const SummaryStats own = CalculateStats(played, {.Score = 100}, timed);
    EXPECT_EQ(own.ScoreGained, 160);
    EXPECT_EQ(timeRow(own), MatchmakingTimeText(60));
    // A match credited to nobody shows what was played and gains nothing.
    zv_Tessivar offline;
    // The bot rule still applies to what is shown, 10 - 4 = 6, but the total stays at the saved
    // 1000 because no gain is added.
    const SummaryStats uncredited = CalculateStats(
        offline, {.Kills = 10, .BotKills = 4, .Score = 250, .SavedTotalScore = 1000, .Credited = false}, data);
    EXPECT_EQ(uncredited.Kills, 6);
    EXPECT_EQ(uncredited.Score, 250);
    EXPECT_EQ(uncredited.ScoreGained, 0);
    EXPECT_EQ(uncredited.CoinsGained, 0);
    EXPECT_EQ(offline.GetStat("total-score-gained"), 0);
    EXPECT_EQ(uncredited.Rows.back(), (zv_TessivarStat{.Name = "TOTAL SCORE", .Value = "1000"}));
    zv_GameData noCoins = data;
    // The score is divided by this value for coins, so 0 has to mean no coins and must not reach
    // the division.
    noCoins.VirtualCoins.CoinScoreValue = 0;
    zv_Tessivar collector;
    EXPECT_EQ(CalculateStats(collector, {.Score = 250}, noCoins).CoinsGained, 0);
}

TEST(Summary, TheCollectorCountsOnlyTheLocalPlayersKills) {
    zv_Tessivar collector;
    collector.CollectData(95);
    EXPECT_EQ(collector.GetStat("play-time"), 95);
    collector.OnLocalKill("Dara", "Dara", "Rifle", "Sam", true);
    collector.OnLocalKill("Dara", "Dara", "Knife", "Sam", false);
    collector.OnLocalKill("Dara", "Dara", "Knife", "Ali", false);
    collector.OnLocalKill("Sam", "Dara", "Rifle", "Ali", false);
    collector.OnLocalFire();
    collector.OnLocalFire();
    collector.OnLocalHit();
    collector.OnLocalDeath();
    // Sam's kill does not raise the streak to 4, and the death does not lower the highest one.
    EXPECT_EQ(collector.highestStreak, 3);
    // Knife has two of Dara's kills and Rifle one. Were Sam's Rifle kill counted, the two would
    // tie at 2 and Rifle, made first, would be the answer.
    EXPECT_EQ(collector.Best("kw-"), "Knife");
    EXPECT_EQ(collector.Best("kp-"), "Sam");
    zv_Tessivar fresh;
    const SummaryStats stats = CalculateStats(collector, {.Kills = 3}, SummaryData());
    // One hit from two shots.
    EXPECT_EQ(stats.Accuracy, "50.0%");
    // Head shots are measured against hits, here one of one. Against the three kills the share
    // would be 33.3%.
    EXPECT_EQ(stats.HeadShots, "100.0%");
    EXPECT_EQ(fresh.Best("kw-"), "");
}

TEST(Summary, TheLevelBarSplitsTheAwardAtEachLevel) {
    const std::vector<int> needed = {0, 100, 300, 600};
    // The score goes from 50 to 350 and crosses two thresholds: 50 points fill level 0 up to 100,
    // 200 fill level 1 up to 300, and the last 50 reach a sixth of level 2, which is 300 wide.
    const auto steps = LevelBarSteps(needed, 50, 300);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0].Start, 0.5f);
    EXPECT_FLOAT_EQ(steps[0].End, 1);
    EXPECT_EQ(steps[0].ToGain, 50);
    EXPECT_EQ(steps[1].ToGain, 200);
    EXPECT_FLOAT_EQ(steps[2].End, 50.f / 300);
    EXPECT_EQ(steps[2].ToGain, 50);
    // The parts must add up to the whole award, or the counter beside the bar would end on a wrong
    // figure.
    EXPECT_EQ(steps[0].ToGain + steps[1].ToGain + steps[2].ToGain, 300);
    // From 120 to 150 no threshold is crossed, so one step carries the whole award.
    const auto within = LevelBarSteps(needed, 120, 30);
    ASSERT_EQ(within.size(), 1u);
    EXPECT_EQ(within[0].ToGain, 30);
    for (const auto& [clip, fill, pitch] :
         std::vector<std::tuple<float, float, float>>{{1, 4, 0.92f}, {3, 2, 1.5f}, {1.2f, 1, 1.3f}}) {
        // The first two cases end on the limits, 0.92 for a clip much shorter than its fill and
        // 1.5 for a longer one; the third lies between them.
        EXPECT_NEAR(BarPitch(clip, fill), pitch, 1e-5) << clip << " " << fill;
    }
}

TEST(Summary, ASkipPutsTheBarWhereItsFillWouldEnd) {
    const std::vector<int> needed = {0, 100, 300, 600, 1000};
    struct Case {
        int Start, Now;
        LevelBarEnd End;
    };
    for (const Case& c :
         {// Within one level the base bar keeps where the match began.
          // Level 1 runs from 100 to 300, so 120 stands at 20 / 200 = 0.1 and 150 at 50 / 200 =
          // 0.25.
          Case{120, 150, {.Level = 1, .Base = 0.1f, .Difference = 0.25f, .Relative = 50, .Needed = 200, .Award = 30}},
          // Across levels the base bar is empty.
          Case{50, 350, {.Level = 2, .Base = 0, .Difference = 50.f / 300, .Relative = 50, .Needed = 300, .Award = 300}},
          // A float's share of 400 still gives the whole 16.
          Case{590, 616, {.Level = 3, .Base = 0, .Difference = 0.04f, .Relative = 16, .Needed = 400, .Award = 26}},
          // At the last level the bar stays full.
          Case{990, 1200, {.Level = 4, .Base = 0, .Difference = 1, .Relative = 0, .Needed = 0, .Award = 210}}}) {
        const LevelBarEnd end = SkipToFinish(needed, c.Start, c.Now);
        EXPECT_EQ(end.Level, c.End.Level) << c.Start;
        EXPECT_FLOAT_EQ(end.Base, c.End.Base) << c.Start;
        EXPECT_FLOAT_EQ(end.Difference, c.End.Difference) << c.Start;
        EXPECT_EQ(end.Relative, c.End.Relative) << c.Start;
        EXPECT_EQ(end.Needed, c.End.Needed) << c.Start;
        // The award is the plain difference of the two scores, whatever levels lie between: 616 -
        // 590 = 26.
        EXPECT_EQ(end.Award, c.End.Award) << c.Start;
        // The animated bar ends at the same place.
        const auto steps = LevelBarSteps(needed, c.Start, c.Now - c.Start);
        // If the two disagreed, the bar would jump when the player skips. This holds at the top as
        // well: from 990 to 1200 the last step belongs to level 4 and ends full, though no further
        // level gives it a width.
        EXPECT_EQ(steps.back().Level, end.Level);
        EXPECT_FLOAT_EQ(steps.back().End, end.Difference);
    }
}

TEST(Summary, TheUnlockListTakesTheShopsLevelItemsFromTheStartOn) {
    const zv_EconomyCatalogue catalogue = zv_EconomyCatalogue::Load(PELMIX_SHOOTER_CONTENT);
    // A count of 0 asks for the whole list, which the checks below use as their reference.
    const auto all = SummaryUnlocks(catalogue, 0, 0, 0);
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(std::ranges::is_sorted(all, {}, &UnlockItemInfo::Level));
    EXPECT_EQ(SummaryUnlocks(catalogue, 0, 0, 1).size(), 1u);
    // From the last item's level on, only what opens there, which the level now has.
    const int at = all.back().Level;
    // Levels are numbered from 1 and the vector from 0, so level `at` is read at index `at - 1`;
    // this check keeps that index within the vector.
    ASSERT_LE(at, std::ssize(catalogue.Levels));
    const int score = catalogue.Levels[static_cast<size_t>(at - 1)].ScoreNeeded;
    const auto later = SummaryUnlocks(catalogue, score, score, 0);
    ASSERT_FALSE(later.empty());
    EXPECT_TRUE(std::ranges::all_of(later, [&](const UnlockItemInfo& item) { return item.Level == at; }));
    EXPECT_TRUE(later.back().Unlocked);
    // One point short of the threshold the last item is still listed, because the list starts from
    // score 0, but it is locked.
    EXPECT_FALSE(SummaryUnlocks(catalogue, 0, score - 1, 0).back().Unlocked);
    // The list's cells are made once: a later fetch keeps them.
    zv_TessivarUnlocks list{.showUnlockItemCount = 1};
    list.Fetch(catalogue, 0, 0);
    // A start at the last level would ask for a different list, yet the items of the first fetch
    // stay, for `itemsFetched` is already set.
    list.Fetch(catalogue, score, score);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].Name, all[0].Name);
    EXPECT_TRUE(list.itemsFetched);
}

TEST(Summary, TheGunRacePanelNamesTheStarOnTheTopScoreboardLayerOnly) {
    zv_GunRaceUI panel;
    // The text is set while the panel is hidden: `SetScores` does not show it, and `ShowUp` does
    // not touch the text.
    panel.SetScores("Dara");
    EXPECT_EQ(panel.ScoreText, "PLAYER STAR:\n<size=8><color=black>Dara</color></size>");
    panel.ShowUp(false);
    EXPECT_FALSE(panel.ContentShown);
    panel.ShowUp(true);
    EXPECT_TRUE(panel.ContentShown);
    panel.Hide();
    EXPECT_FALSE(panel.ContentShown);
}

TEST(Summary, TheMatchWorldsEventsFillItsCollector) {
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    int clock = 12, fetched = 0, shown = 0;
    auto hooks = InstallTessivar(world, {.LocalNick = [] { return std::string("Ali"); },
                                         .MatchSeconds = [&] { return clock; },
                                         .TotalScore = [] { return 300; },
                                         .Fetch = [&] { ++fetched; },
                                         .Show = [&] { ++shown; }});
    auto& hub = world.Service<zv_EventHandler>();
    // Raised at clock 12 with a running total of 300, which become the start of the play time and
    // "start-score".
    hub.onLocalPlayerSpawn.Raise();
    // Four of the ten kills are on the bot and six on Sam, so Sam is the most killed player.
    for (int kill = 0; kill < 10; ++kill) hub.onLocalKill.Raise({"Ali", kill < 4 ? "BOT 1" : "Sam", "Rifle", false});
    // The hub event carries this kill too, but its killer is not the local nick "Ali". Counted, it
    // would make the streak 11.
    hub.onLocalKill.Raise({"Sam", "Ali", "Knife", false});
    hub.onLocalPlayerDeath.Raise();
    hub.onLocalPlayerFire.Raise(0);
    // The clock is read at the moment of collecting, so it has to move before `CollectData`: 72 -
    // 12 gives the 60 seconds expected below.
    clock = 72;
    // Registered as the match's summary, the collector is what the match clock has collect and show.
    ASSERT_EQ(ResumeScreen(world), &world.Service<zv_Tessivar>());
    ResumeScreen(world)->CollectData();
    // Collecting fetches the figures at once but does not open the screen; that waits for `Show`.
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(shown, 0);
    ResumeScreen(world)->Show();
    EXPECT_EQ(shown, 1);
    const zv_Tessivar& collector = world.Service<zv_Tessivar>();
    EXPECT_EQ(collector.GetStat("kw-Rifle"), 10);
    EXPECT_EQ(collector.GetStat("start-score"), 300);
    EXPECT_EQ(collector.GetStat("play-time"), 60);
    EXPECT_EQ(collector.GetStat("deaths"), 1);
    EXPECT_EQ(collector.highestStreak, 10);
    EXPECT_EQ(collector.Best("kp-"), "Sam");
    // Releasing the handle empties the summary slot, while the collector itself remains a service
    // of the world.
    hooks.reset();
    EXPECT_EQ(ResumeScreen(world), nullptr);
}

}  // namespace
}  // namespace pelmix::shooter
