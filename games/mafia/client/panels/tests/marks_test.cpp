// What the table draws of who acted on whom: the moderator's arrows, the handshakes and the target markers.
#include "games/mafia/client/panels/tests/openings.h"
#include "games/mafia/client/panels/tests/seated_player.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/server/night/handshake.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Writes each arrow as actor and target, so the Doctor in p0 saving p7 gives "p0>p7".
std::vector<std::string> ArrowsOf(const SeatedPlayer& viewer) {
    std::vector<std::string> arrows;
    for (const ArrowMaker& arrow : viewer.Arrows()) arrows.push_back(arrow.UserId + ">" + arrow.TargetUserID);
    return arrows;
}

TEST(Arrows, TheModeratorSeesWhereEachActorAimsNow) {
    SeatedPlayer god({Doctor, Spider}, {}, "god");
    god.Server.OpenNight();
    // The deeds repeat and overrule each other on purpose. The Doctor names p7 twice and then p8,
    // which leaves p0>p8. The Spider's second pair replaces p5 and p6, which leaves one arrow to
    // p6 and one to p7.
    const Deed deeds[] = {
        {Doctor, Code::PowerfullDoctorSave, {"p7"}}, {Doctor, Code::PowerfullDoctorSave, {"p7"}},
        {Doctor, Code::PowerfullDoctorSave, {"p8"}}, {Spider, Code::SpiderTargets, {"p5", "p6"}},
        {Spider, Code::SpiderTargets, {"p6", "p7"}},
    };
    for (const Deed& deed : deeds) god.Server.Send(deed);
    god.Listen();
    EXPECT_THAT(ArrowsOf(god), ElementsAre("p0>p8", "p1>p6", "p1>p7"));
    EXPECT_EQ(god.Arrows().front().ActionText, GetPersianActionDescription(Code::PowerfullDoctorSave));

    // A player draws none of them.
    SeatedPlayer doctor({Doctor, Spider});
    doctor.Server.OpenNight();
    // The viewer is the Doctor himself, so this shows that even his own deed draws no arrow for
    // him.
    for (const Deed& deed : deeds) doctor.Server.Send(deed);
    doctor.Listen();
    EXPECT_TRUE(doctor.Arrows().empty());
}

TEST(Arrows, AskedAboutAPlayerTheModeratorSeesWhatHeDidOrHearsThatHeDidNothing) {
    SeatedPlayer god({Doctor}, {}, "god");
    god.Server.OpenNight();
    god.Server.Send(Doctor, Code::PowerfullDoctorSave, {"p7"});
    god.Use("p0 godSeatMenu/actions");
    // Drawn beside the live arrow, not in its place.
    EXPECT_THAT(ArrowsOf(god), ElementsAre("p0>p7", "p0>p7"));

    god.Use("p9 godSeatMenu/actions");
    // p9 has done nothing, so the two arrows from the question about p0 stay and a banner gives
    // the answer instead.
    EXPECT_EQ(god.Arrows().size(), 2u);
    ASSERT_FALSE(god.State.Banners.empty());
    EXPECT_THAT(god.State.Banners.back().Text, HasSubstr("اقدام قابل نمایشی در ۲۴ ساعت گذشته نداشته است."));
}

TEST(Arrows, EveryTableDrawsTheLatestHandshakeOfEachPlayer) {
    SeatedPlayer player({OrdinaryCitizen});
    InPhase(ShakeHands)(player.Server);
    player.Use("p7");
    // p5's handshake goes straight to the server between p0's two taps. It must survive p0's
    // change of mind, which replaces p0>p7 with p0>p8.
    player.Server.Send("p5", Code::ShakeHands, {"p3"});
    player.Use("p8");
    EXPECT_THAT(ArrowsOf(player), UnorderedElementsAre("p5>p3", "p0>p8"));
    // The seat keeps the partner's index and not his user id.
    EXPECT_EQ(player.State.GetProfile("p0")->targetOfSakeHand, player.State.GetProfile("p8")->MyIndex);
}

TEST(Markers, ARepresentativesTargetIsMarkedForAllAndAnEmptyOneClearsTheMark) {
    SeatedPlayer player({OrdinaryCitizen}, {.IsNamaiandehSenario = true});
    AfterElection("p4", "p0")(player.Server);
    player.Use("p7");
    // Collects the marked seats afresh on each call, so it can be asked before and after the mark
    // is cleared.
    const auto marked = [&] {
        std::vector<std::string> seats;
        for (const ProfileShower& seat : player.State.activedProfiles) {
            if (seat.Has(Mark::selectedToNightTarget)) seats.push_back(seat.userId);
        }
        return seats;
    };
    EXPECT_THAT(marked(), ElementsAre("p7"));

    MiniMafiaAction unnamed(Code::SelectTargetofNamaiandeh, player.Server.Game().RoomId, "p4");
    unnamed.Target = {""};
    // The message is laid in the player's inbox as if the server had sent it, so the client's
    // handling is tested alone. Its sender is p4, while the mark was set by p0: the clearing does
    // not depend on who had marked.
    player.Server.Inbox[player.Me].push_back({.Type = Net_MafiaGame::ActionType, .MiniMafiaAction = unnamed});
    player.Listen();
    EXPECT_TRUE(marked().empty());
}

}  // namespace
}  // namespace pelmix::mafia
