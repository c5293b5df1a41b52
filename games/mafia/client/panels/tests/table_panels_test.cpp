// The role panels as the table draws them, with few players and with a full house, used by clicks.
#include <gmock/gmock.h>

#include "games/mafia/client/table/tests/table_fixture.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;

// The parameter is the number of seats. The full house is drawn on a small phone's screen, the
// smaller game in the window's usual size.
class TablePanels : public testing::TestWithParam<int> {
protected:
    // Adds the number of seats, as in "mafia-night-menu-8", so that the two runs do not overwrite
    // each other's pictures.
    static QString Named(const char* scene) { return QString("mafia-%1-%2").arg(scene).arg(GetParam()); }

    void SetUp() override {
        if (GetParam() == MaxSeats) ui.Resize(360, 640);
    }

    SeatedClient me{Rolls::Godfather, GetParam()};
    ClientWindow ui{me.App.Client};
};

TEST_P(TablePanels, TheNightMenuOffersTheMafiasActsAndItsShot) {
    me.View.ActiveNatoii = me.View.ActiveNegotiatir = me.View.ActiveSodagari = true;
    me.View.UOMUId = "p3";
    me.Enter(Times::Night);
    ui.Click("action:menu");
    ui.WaitFor("nightMenu/withdraw");
    ui.SavePicture(Named("night-menu"));
    ui.Click("nightMenu/shot");
    ui.WaitFor("mafiaShot/p5");
    ui.SavePicture(Named("night-shot"));
    ui.Click("mafiaShot/p5");
    // A move reads as its code, a colon and its target.
    EXPECT_THAT(me.Sent(), ElementsAre("57:p5"));
    EXPECT_FALSE(ui.IsShown("mafiaShot"));
}

TEST_P(TablePanels, TheMayorRemovesOneOfThoseInDefence) {
    me.Entry(3).MyRoll = Rolls::Mayor;
    // Of the seats, only these two are in defence, so the removal list has "p6" but not "p4".
    me.Entry(5).InDefance = me.Entry(6).InDefance = true;
    me.Enter(Times::DefenseTime, "p6");
    me.Hear(Code::WakeupMaylor, "p3");
    ui.WaitFor("mayorPanel/remove");
    ui.SavePicture(Named("mayor"));
    ui.Click("mayorPanel/remove");
    ui.WaitFor("mayorRemoval/p6");
    EXPECT_FALSE(ui.IsShown("mayorRemoval/p4"));
    ui.SavePicture(Named("mayor-removal"));
    ui.Click("mayorRemoval/p5");
    EXPECT_THAT(me.Sent(), ElementsAre("14:p5"));

    me.Hear(Code::WakeupMaylor, "p3");
    ui.Click("mayorPanel/cancelVote");
    // The panel is opened a third time and hidden by the server, which must send nothing: the one
    // new move is the cancelled vote, "12:" without a target.
    me.Hear(Code::WakeupMaylor, "p3");
    me.Hear(Code::HideMaylorPanel, "p3");
    EXPECT_FALSE(ui.IsShown("mayorPanel"));
    EXPECT_THAT(me.Sent(), ElementsAre("12:"));
}

TEST_P(TablePanels, WithTheSecondVotingSystemEverybodyVotesByTappingASeat) {
    me.View.VotSystem_2 = true;
    me.Enter(Times::VottingTime);
    EXPECT_FALSE(ui.IsShown("action:vote"));
    ui.Click("seat:p5/tap");
    // The viewer sits at "p3", so this message marks "p5" as his vote. "p1" brings the count there
    // to 2, and the vote of "p2" leaves no such mark on "p7".
    me.Hear(Code::ActiveVotSystem_2, "p3/p5");
    me.Hear(Code::ActiveVotSystem_2, "p1/p5");
    me.Hear(Code::ActiveVotSystem_2, "p2/p7");
    ui.WaitFor("seat:p5/myVote");
    EXPECT_EQ(ui.TextOf("seat:p5/votes"), "2");
    EXPECT_FALSE(ui.IsShown("seat:p7/myVote"));
    ui.SavePicture(Named("second-vote"));
    ui.Click("seat:p5/tap");
    me.Hear(Code::DeActiveVotSystem_2, "p3/p5");
    EXPECT_FALSE(ui.IsShown("seat:p5/myVote"));
    // Both taps send the same move. Whether it gives the vote or takes it back shows in the
    // server's message.
    EXPECT_THAT(me.Sent(), ElementsAre("96:p5", "96:p5"));
}

INSTANTIATE_TEST_SUITE_P(Seats, TablePanels, testing::Values(8, MaxSeats));

}  // namespace
}  // namespace pelmix::mafia
