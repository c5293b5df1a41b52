// What the menu and the pickers offer, and the records that they build.
#include "games/mafia/client/panels/tests/seated_player.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Seats a player and brings his client into the night. Listen must follow OpenNight, because the
// client learns of the phase through the messages that Listen hands over.
struct AtNight : SeatedPlayer {
    explicit AtNight(std::vector<Rolls> roles) : SeatedPlayer(std::move(roles)) {
        Server.OpenNight();
        Listen();
    }

    // Gives one entry for each move, oldest first, so a picker that sends its whole list again
    // after a further pick shows up as several entries.
    std::vector<UserIds> SentTargets() const {
        std::vector<UserIds> targets;
        for (const MiniMafiaAction& action : Sent) targets.push_back(action.Target);
        return targets;
    }
    const std::string& LastBanner() const { return State.Banners.at(State.Banners.size() - 1).Text; }
};

// Opens the same six acts for each role, so the differences between the rows come from the role
// alone. The comparison is by order too, not just by content.
TEST(NightMenu, EachRoleGetsItsOwnShareOfTheOpenActs) {
    const std::pair<Rolls, UserIds> cases[] = {
        {Godfather, {"nato", "negotiate", "trade", "yakuza", "strongMan", "revenge", "shot", "withdraw"}},
        {Lover, {"nato", "negotiate", "trade", "yakuza", "strongMan", "shot", "withdraw"}},
        {MardeGhavi, {"strongMan", "shot", "withdraw"}},
        {OrdinaryMafia, {"shot", "withdraw"}},
        {Cowboy, {"withdraw"}},
    };
    for (const auto& [role, entries] : cases) {
        // A fresh table for each role keeps one case's flags, and the death below, from reaching
        // the next.
        AtNight player({role});
        MafiaGameDataForClinet& state = player.State.gameData;
        state.ActiveNatoii = state.ActiveNegotiatir = state.ActiveSodagari = true;
        state.ActiveYakuzai = state.ActiveMardeGhaviShot = state.ActiveLoverShot = true;
        player.Panels.OpenNightMenu();
        player.Use("action:menu");
        EXPECT_EQ(player.ChoicesOf("nightMenu"), entries) << GetRollName(role);

        // The dead get no menu at all. "withdraw" stands for the whole menu here, since it is the
        // one entry that each of the five rows contains.
        player.State.IsDie = true;
        player.Panels.OpenNightMenu();
        EXPECT_FALSE(player.IsOffered("action:menu") || player.IsOffered("nightMenu/withdraw"));
    }
}

TEST(NightMenu, ADayActAsksFirstAndThenTakesOneSeat) {
    AtNight player({Cowboy});
    MafiaGameDataForClinet& state = player.State.gameData;
    state.GameTime = Times::ChallengeTime;
    player.Panels.OpenNightMenu();
    // Answering "no" must leave the seats unarmed, so "p7" is still not offered afterwards.
    player.Use("action:menu nightMenu/cowboy tableQuestion/no");
    EXPECT_FALSE(player.IsOffered("p7"));
    player.Use("action:menu nightMenu/cowboy tableQuestion/yes p7");
    EXPECT_FALSE(player.IsOffered("p8"));
    // Neither answer to the question sends a move of its own; the tap on the seat does. The
    // assertion also guards the index used below.
    ASSERT_EQ(player.Sent.size(), 1u);
    EXPECT_EQ(player.Sent[0].AdditionalAction, Code::CowboyTarget);
    EXPECT_THAT(player.Sent[0].Target, ElementsAre("p7"));
}

TEST(NightMenu, TheArchitectsDuelIsOfferedOnlyInHisOwnTalk) {
    // The turn is the player's own in both phases, so the phase alone decides: the button shows by
    // day and is missing during a challenge.
    for (const Times phase : {Times::Day, Times::ChallengeTime}) {
        AtNight player({OrdinaryCitizen});
        MafiaGameDataForClinet& state = player.State.gameData;
        state.GameTime = phase;
        state.Nobat = player.Me;
        // Relies on the viewer having an entry in the list, as the result of the search is used
        // directly.
        std::ranges::find(state.MiniMafiaGameList, player.Me, &MiniMafiaGame::UserId)->IHaveArchitectCard = true;
        player.Panels.OpenNightMenu();
        EXPECT_EQ(player.IsOffered("action:menu"), phase == Times::Day);
    }
}

TEST(SeatPicker, KeepsTheLatestPicksAndRefusesExcludedSeats) {
    AtNight spider({Spider});
    spider.State.gameData.NotSelectUsersForTarget = {"p5"};
    // "p5" is excluded and the second "p6" adds nothing. "p7" completes the pair p6, p7, which is
    // sent; "p8" then pushes out the oldest pick, so p7, p8 is sent.
    spider.Use("p5 p6 p6 p7 p8");
    EXPECT_EQ(spider.LastBanner(), "نمیتوانید این شخص را انتخاب کنید");
    EXPECT_THAT(spider.SentTargets(), ElementsAre(UserIds{"p6", "p7"}, UserIds{"p7", "p8"}));
    // A seat that drops out of the picks must lose its mark as well, or the table would show three
    // targets.
    EXPECT_FALSE(spider.State.GetProfile("p6")->Has(Mark::selectedToNightTarget));
    EXPECT_TRUE(spider.State.GetProfile("p7")->Has(Mark::selectedToNightTarget));

    // The same exclusion does not bind the Godfather: his tap on "p5" goes out as a normal target.
    AtNight godfather({Godfather});
    godfather.State.gameData.NotSelectUsersForTarget = {"p5"};
    godfather.Use("p5");
    EXPECT_THAT(godfather.SentTargets(), ElementsAre(UserIds{"p5"}));
}

TEST(SeatPicker, JigsawNamesTheGunHolderFirstAndStartsOverWhenHeClosesTheList) {
    AtNight player({Jigsaw});
    player.Use("p3 p4 p5");
    player.State.Close("jigsawGun");
    // The three earlier picks must be gone after the list is closed, otherwise these taps would
    // not add up to a fresh set of three.
    player.Use("p8 p5 p7");
    // The list runs in seat order although the taps were p8, p5, p7. The move keeps the order of
    // the taps behind the chosen holder: p7 first, then p8 and p5.
    EXPECT_THAT(player.ChoicesOf("jigsawGun"), ElementsAre("p5", "p7", "p8"));
    player.Use("jigsawGun/p7");
    EXPECT_THAT(player.SentTargets(), ElementsAre(UserIds{"p7", "p8", "p5"}));
}

TEST(Guesses, ANatoIsOfferedOnlyTheCitysPlayersAndSpecialRoles) {
    AtNight nato({AdvancedNato, Godfather, Doctor, Joker});
    // "p1" holds the Godfather, one of the nato's own side, so that seat cannot be tapped. His
    // role is missing from the guesses below for the same reason.
    EXPECT_FALSE(nato.IsOffered("p1"));
    nato.Use("p2");
    EXPECT_THAT(nato.ChoicesOf("guessRole"), UnorderedElementsAre("Doctor", "Joker"));

    AtNight sherlock({Sherlock});
    sherlock.Use("p2");
    EXPECT_EQ(sherlock.ChoicesOf("guessRole").size(), 12u);
}

TEST(Guesses, APanelLeftOpenGoesWithItsPhase) {
    AtNight player({Bomber});
    player.Use("useBomb/yes p7");
    // This moves the server alone. The client hears of the new phase in Listen, and that is when
    // the open panel has to go.
    player.Server.AdvanceTo(Times::VottingTime);
    player.Listen();
    EXPECT_THAT(player.State.Dialogs, IsEmpty());
}

TEST(Guns, TheRiflemanKeepsOnlyADrillGunAndAHolderFiresTheRealOneFirst) {
    AtNight player({Rifleman});
    player.Use("p0");
    EXPECT_THAT(player.ChoicesOf("giveGun"), ElementsAre("fake", "cancel"));

    // Sets both guns on the client's side only, so the order in which they are fired is the
    // client's own choice.
    player.State.iHaveRealShot = player.State.iHaveFakeShot = true;
    player.Use("action:shoot");
    EXPECT_EQ(player.App.Notice(), "اکنون زمان شلیک نیست");
    player.State.gameTime = Times::Day;
    player.Use("action:shoot p7 action:shoot p8");
    // The real shot is the second move and the drill shot the fourth; the refused press at night
    // has sent nothing.
    ASSERT_EQ(player.Sent.size(), 4u);
    EXPECT_EQ(player.Sent[1].AdditionalAction, Code::KillPlayerWithRealRiflemanShot);
    EXPECT_EQ(player.Sent[3].AdditionalAction, Code::KillPlayerWithFakeRiflemanShot);
    EXPECT_FALSE(player.IsOffered("action:shoot") || player.IsOffered("p7"));
}

TEST(DayPanels, OnlyTheCardsInPlayAndNotYetUsedAreOffered) {
    AtNight player({OrdinaryCitizen});
    player.App.Client.MyRoom.room.IntList2 = {2, 5, 7};
    player.Panels.ShowSelectCardPanel({5});
    EXPECT_THAT(player.ChoicesOf("finalCard"), ElementsAre("2", "7"));
}

TEST(DayPanels, TheBetrayalVoteGoesOnlyToARepresentative) {
    AtNight player({Godfather});
    player.Panels.ActiveGodfatherVotInNamaiandeh({"p3", "p4"});
    // This seat can be tapped but is turned down. The banner counts seats from one, so "p3" and
    // "p4" appear in it as 4 and 5.
    player.Use("p7");
    EXPECT_THAT(player.LastBanner(), HasSubstr("4 یا 5"));
    // The tap on "p4" replaces "p3", and nothing is sent until the choice in the dialog is made.
    player.Use("p3 p4 betrayal/decrease");
    EXPECT_THAT(player.SentTargets(), ElementsAre(UserIds{"p4"}));
    EXPECT_THAT(player.Refused, IsEmpty());
}

TEST(DayPanels, AnEqualCountPutsTheQuellmoorWithTheMafia) {
    AtNight player({Quellmoor});
    player.Panels.ShowQuellResult({"3", "3"}, true);
    EXPECT_THAT(player.LastBanner(), HasSubstr("ساید مافیا"));
    // The counts arrive as text but have to be compared as numbers: as text "2" sorts after "10",
    // which would turn this result round.
    player.Panels.ShowQuellResult({"2", "10"}, true);
    EXPECT_THAT(player.LastBanner(), HasSubstr("ساید شهروند"));
}

}  // namespace
}  // namespace pelmix::mafia
