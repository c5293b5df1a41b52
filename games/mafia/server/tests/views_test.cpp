// What each viewer is shown, and what he is not.
#include "games/mafia/server/views.h"

#include "games/mafia/server/abilities/decisions.h"
#include "games/mafia/server/testing/table.h"
#include "platform/json/json.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* Ali = "p9";

std::vector<Rolls> RolesShownTo(Table& table, const Who& viewer) {
    // A change in the game reaches a viewer with a broadcast, so one is sent before his view is
    // read. The roles come back in seat order, and seats whose role is withheld read None and are
    // left out.
    SendDataToClinet(table.Ctx());
    std::vector<Rolls> shown;
    for (const MiniMafiaGame& entry : table.View(viewer).MiniMafiaGameList) {
        if (entry.MyRoll != None) shown.push_back(entry.MyRoll);
    }
    return shown;
}

TEST(Views, ShowRolesToTheirHoldersTeamsAndModerators) {
    Table table(TownWith({Godfather, Nato, Dozd, Gorgnama, ToleGorge, Doctor}));
    // Before the opening is over the Mafia have not met, so Nato does not see the Godfather. The
    // Gorgine side know one another from the start.
    EXPECT_THAT(RolesShownTo(table, Nato), ElementsAre(Nato, God));
    EXPECT_THAT(RolesShownTo(table, ToleGorge), ElementsAre(Gorgnama, ToleGorge, God));

    table.SkipOpening();
    // Nato now sees the Godfather but not Dozd, and Dozd sees neither of them: he does not share
    // the Mafia's secrets, whatever his side. The moderator's own role is shown to everyone here,
    // spectators included.
    EXPECT_THAT(RolesShownTo(table, Nato), ElementsAre(Godfather, Nato, God));
    EXPECT_THAT(RolesShownTo(table, Dozd), ElementsAre(Dozd, God));
    EXPECT_THAT(RolesShownTo(table, Doctor), ElementsAre(Doctor, God));
    EXPECT_THAT(RolesShownTo(table, "watcher"), ElementsAre(God));
    // Ten players and the moderator himself.
    EXPECT_EQ(RolesShownTo(table, God).size(), 11u);
}

TEST(Views, GiveEachSecretToThoseWhoShareIt) {
    Table table(TownWith({Rifleman, FreemasonryModerator, Nato, Dozd, Bulletproof}));
    table.OpenNight();
    for (const Who& viewer :
         std::vector<Who>{Rifleman, FreemasonryModerator, Nato, Dozd, Bulletproof, Ali, God, "watcher"}) {
        const MafiaGameDataForClinet& view = table.View(viewer);
        // Each check below compares what the view holds with whether the viewer is on the list. It
        // therefore fails in both directions: when an outsider sees the secret and when an insider
        // misses it.
        const auto isOneOf = [&](const std::vector<Who>& insiders) {
            return IsExist(table.Ids(insiders), table.Id(viewer));
        };
        // Names the viewer in a failure, since the same checks run for eight of them.
        SCOPED_TRACE(table.Id(viewer));
        EXPECT_EQ(view.UOMUId == table.Id(Godfather), isOneOf({Nato, God}));
        EXPECT_EQ(view.ActiveNatoii, isOneOf({Nato, God}));
        EXPECT_EQ(!view.FreemasonryList.empty(), isOneOf({FreemasonryModerator, God}));
        // The first seat is the rifleman's. His stock of guns is shown to himself and to the
        // moderator.
        EXPECT_EQ(view.MiniMafiaGameList[0].RiflemanRealShotCount == 1, isOneOf({Rifleman, God}));
        // The bulletproof's remaining queries go to him alone. Even the moderator's view leaves
        // this field without them.
        EXPECT_EQ(view.additional == "2", isOneOf({Bulletproof}));
    }
    const MafiaGameDataForClinet& watched = table.View("watcher");
    EXPECT_TRUE(watched.IsSpectator && watched.UserId.empty() && !watched.CanUseAbility);
}

TEST(Views, CountTargetsAndLetShortBansLapse) {
    // Each row gives the number of players, a second role in the town and the doctor's number of
    // targets. Seven to eight players raises it from 1 to 2, but with Invulnerable in the game
    // eight still give 1 and 2 is seen at thirteen.
    for (const auto& [players, other, count] : {std::tuple{7u, Sniper, 1},
                                                {8u, Sniper, 2},
                                                {8u, Invulnerable, 1},
                                                {13u, Invulnerable, 2},
                                                {20u, Sniper, 4}}) {
        Table table(TownWith({Doctor, other}, players));
        SendDataToClinet(table.Ctx());
        EXPECT_EQ(table.View(Doctor).CountOfTarget, count) << players;
    }

    Table table(TownWith({Escort}));
    // The ban on Ali must outlast one more night and be gone when the night after that opens,
    // although nobody removes the entry: the view filters it by its day.
    table.PlayNight({{Escort, Code::Escort, {Ali}}});
    table.PlayNight({});
    EXPECT_THAT(table.View(Escort).NotSelectUsersForTarget, ElementsAre(Ali));
    table.OpenNight();
    EXPECT_THAT(table.View(Escort).NotSelectUsersForTarget, IsEmpty());
}

// Every hidden role is woken or acts, the open seats do the same, and nobody dies.
std::string TrafficOfBusyNight(const std::vector<Rolls>& hidden, const char* viewer) {
    // An open seat outside the fifteen hidden ones. It is the same in each arrangement, so
    // messages that rightly name a target do not differ for that reason.
    constexpr const char* Bystander = "p18";
    Table table(TownWith(hidden, 20));
    table.StartNextNight();
    table.Send(Guard, Code::SendGuardTargetToServer, {Bystander});
    table.AdvanceTo(Times::Night);
    // The deeds are addressed by role, so the same things happen in the same order while the seats
    // behind them change. What a viewer receives may not show that change.
    for (const Deed& deed : std::vector<Deed>{
             {Godfather, Code::PlaySodagary},
             {Detective, Code::detectorQueryAction, {Nato}},
             {Oshen, Code::OshenTarget, {Detective}},
             {Guide, Code::GuideTarget, {Oshen}},
             {Solider, Code::SoliderTarget, {Guide}},
             {AdvancedPsychologist, Code::AdvancedPsychologistTarget, {Mayor, Nato}},
             {Rifleman, Code::Rifleman2_Fake, {Bystander}},
             {FreemasonryModerator, Code::FreemasonryModeratorTarget, {General}},
         }) {
        table.Send(deed);
    }
    // This one is addressed by seat, whichever role sits there, because a like is public and names
    // its sender.
    table.Send("p0", Code::Like);
    table.AdvanceToCall(Oshen, Code::WakeUpGuideTarget);
    table.Send(Oshen, Code::TargetOfGuideTarget, {Nato});
    table.AdvanceTo(Times::WakeUpFreemasonry);

    MafiaContext& ctx = table.Ctx();
    // These phases are started directly, one after another, so that the mayor, the judge and the
    // general are woken whatever the day brought.
    ctx.Phases.StartNewGamePhase(WakeUpMaylor(ctx, {Bystander}));
    table.Loop.Advance(15s);
    ctx.Phases.StartNewGamePhase(WakeUpGhazi(ctx, Bystander, {table.Id(Ghazi)}));
    ctx.Phases.StartNewGamePhase(WakeupGeneral(ctx));
    table.Send(Godfather, Code::IncreaseNamaiandehVot, {Bystander});
    // The whole inbox is compared as text, so a message too many, a different order or a single
    // differing field is enough to tell two arrangements apart.
    return WriteJson(table.Inbox[viewer], Dialect::Plain);
}

TEST(Secrets, ACitizenAndASpectatorGetTheSameWhoeverHoldsTheHiddenRoles) {
    std::vector<Rolls> hidden{Godfather,
                              Nato,
                              HostageTaker,
                              Guard,
                              Detective,
                              Oshen,
                              Guide,
                              Solider,
                              AdvancedPsychologist,
                              Rifleman,
                              FreemasonryModerator,
                              Mayor,
                              Ghazi,
                              General,
                              investigator};
    for (const char* viewer : {"p19", "watcher"}) {
        // Taken anew for each viewer, because the list goes on rotating from where the previous
        // viewer left it.
        const std::string first = TrafficOfBusyNight(hidden, viewer);
        for (int shift = 0; shift < 3; ++shift) {
            // Fifteen roles moved by four places: the first goes to place 11, then 7, then 3. With
            // the starting arrangement each role is tried in four different seats.
            std::ranges::rotate(hidden, hidden.begin() + 4);
            EXPECT_EQ(TrafficOfBusyNight(hidden, viewer), first) << viewer;
        }
    }
}

TEST(Secrets, TheWokenAndTheModeratorStillLearnWhatIsTheirs) {
    Table table(TownWith({Guard, Oshen, Nato}));
    table.PlayNight({{Godfather, Code::ToNightWeHaveNato}, {Oshen, Code::OshenTarget, {Ali}}});
    for (const Who& viewer : {Who(Guard), Who(God)}) {
        // The message must arrive whole at the guard and at the moderator, equal to what the
        // server made, with its id and its "true" intact. This guards against hiding too much.
        EXPECT_EQ(table.Received(viewer, Code::WakeUpGuard).at(0),
                  table.Ctx().Out.Make(Code::WakeUpGuard, table.Id(Guard), {"true"}));
    }
    // The one whom Oshen chose is told the pair, with his own id p9 in it.
    EXPECT_EQ(table.Received(Ali, Code::WakeUpOshenTeammate).at(0).UserId, "p1;;p9;");
    EXPECT_EQ(table.Received(Nato, Code::ToNightWeHaveNato).at(0).UserId, table.Id(Godfather));
}

TEST(Secrets, ASidesOnlyQueryNamesNeitherSeatsNorRoles) {
    Table table(TownWith({}));
    MiniMafiaAction query = table.Ctx().Out.Make(Code::GameQuery);
    // The entries pair a seat with an exact role, which is what players may not learn here.
    query.KilledRolls = {{"p1", Nato}, {"p2", Zudiak}, {"p3", Doctor}};
    table.Ctx().Out.SendAdditionalActionToAllClinet(query);

    // Seats are blanked and roles reduced to sides: the doctor to an ordinary citizen, Nato to an
    // ordinary mafioso, while Zudiak keeps his name. The order differs from the query's as well,
    // so a place in the list does not give away a seat.
    const std::vector<KilledRollSaver> sides{{"", OrdinaryCitizen}, {"", OrdinaryMafia}, {"", Zudiak}};
    EXPECT_EQ(table.Received(Ali, Code::GameQuery).at(0).KilledRolls, sides);
    EXPECT_EQ(table.Received(God, Code::GameQuery).at(0), query);
}

}  // namespace
}  // namespace pelmix::mafia
