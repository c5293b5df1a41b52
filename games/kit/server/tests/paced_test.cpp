// The pause-and-step model's views by seat and the route of a move inside a carrier that may lack it.
#include <gmock/gmock.h>

#include "games/kit/server/paced.h"
#include "games/kit/server/server_entry.h"

namespace pelmix {
namespace {

// A rule set with two seats and no real play is enough to check how the pause-and-step views
// choose what a viewer is sent. `Dealt` shows a first event, the view turns a viewer into a seat
// or none, and `SeatView` or `TableView` makes the record, whose `Whole` flag tells the tests
// which of the two answered. The route test stands apart: it reads an address and an inner record
// out of a carrier whose part is optional.
struct TableShown {
    int Seat = -1;  // None for a spectator's.
    Text Payload;
    bool Whole = false;
};
PELMIX_RECORD(TableShown, "TableShown", Seat, Payload, Whole);

struct Ask {
    Text Room;
    Text Player;
};
PELMIX_RECORD(Ask, "Ask", Room, Player);

struct AskCarrier {
    std::optional<Ask> Inner;
};
PELMIX_RECORD(AskCarrier, "AskCarrier", Inner);

enum class Happened { Dealt, Passed };
enum class Step { Deal, Pass };

struct Dealing : PacedRules<Dealing> {
    using Event = SeatEvent<Happened>;
    struct State {
        UserIds Players;
        Paced<Event, Step> Pace;
    };
    static const UserIds& Seated(const State& state) { return state.Players; }
    // Reads the event shown last, so the views change as soon as `Show` is called again. A viewer
    // without a seat is marked -1, as seat 0 is a real one.
    static TableShown SeatView(const State& state, std::optional<int> seat) {
        return {.Seat = seat.value_or(-1), .Payload = state.Pace.Last.For(seat)};
    }
    // Leaves `Payload` empty and sets `Whole`, the mark by which a test tells this view from that
    // of `SeatView`.
    static TableShown TableView(const State&, std::optional<int> seat) {
        return {.Seat = seat.value_or(-1), .Whole = true};
    }
};

// Seat 0 gets "hand 0", seat 1 "hand 1", and a viewer without a seat "backs". The 2 given to
// `Each` must match the number of players in the list.
Dealing::State Dealt() {
    Dealing::State state{.Players = {"ali", "sara"}};
    Show(state,
         Dealing::Event::Each(
             Happened::Dealt, 2,
             [](std::optional<int> seat) { return seat ? "hand " + std::to_string(*seat) : std::string("backs"); }),
         Step::Pass);
    return state;
}

// The result of `As` is dereferenced unchecked, so the record must hold a `TableShown`; where a
// view may be empty, the test asserts that it is not before it calls this.
const TableShown& Shown(const AnyRecord& record) {
    return *record.As<TableShown>();
}

TEST(PacedRules, EachSeatIsShownHisOwnPayloadAndEverybodyElseTheWatchers) {
    const Dealing::State state = Dealt();
    EXPECT_EQ(state.Pace.Next, Step::Pass);
    EXPECT_EQ(Shown(Dealing::View(state, Viewer::Player("sara"))).Payload, "hand 1");
    EXPECT_EQ(Shown(Dealing::View(state, Viewer::Spectator("reza"))).Payload, "backs");
    // A player of no seat, such as one dropped from the list, is not shown a seat's hand.
    const TableShown stranger = Shown(Dealing::View(state, Viewer::Player("reza")));
    EXPECT_EQ(stranger.Seat, -1);
    EXPECT_EQ(stranger.Payload, "backs");
    EXPECT_EQ(Shown(Dealing::View(state, Viewer::Record())).Payload, "backs");
}

TEST(PacedRules, AnEventAlikeForAllTellsEverySeatTheSame) {
    Dealing::State state = Dealt();
    const MoveOutcome outcome = Show(state, Dealing::Event::Alike(Happened::Passed, "left"), Step::Deal, 1s);
    EXPECT_EQ(outcome.What, MoveOutcome::Kind::Paused);
    EXPECT_TRUE(outcome.Shown);
    for (const char* viewer : {"ali", "sara"})
        EXPECT_EQ(Shown(Dealing::View(state, Viewer::Player(viewer))).Payload, "left");
    // `Hold` changes the step that comes next and leaves the last event as it was: `Next` goes
    // from `Deal` to `Pass`, while `Last` is still `Passed`.
    EXPECT_EQ(Hold(state, Step::Pass, 2s).Shown, false);
    EXPECT_EQ(state.Pace.Next, Step::Pass);
    EXPECT_EQ(state.Pace.Last.What, Happened::Passed);
}

TEST(PacedRules, TheWholeTableGoesToAJoiningSpectatorAndToAReturningSeatOnly) {
    const Dealing::State state = Dealt();
    EXPECT_EQ(Shown(Dealing::View(state, Viewer::Joining("reza"))).Seat, -1);
    EXPECT_TRUE(Shown(Dealing::View(state, Viewer::Joining("reza"))).Whole);
    const AnyRecord back = Dealing::View(state, Viewer::Returning("ali"));
    ASSERT_TRUE(back);
    EXPECT_EQ(Shown(back).Seat, 0);
    EXPECT_TRUE(Shown(back).Whole);
    // One who holds no seat is sent what he was sent last.
    EXPECT_FALSE(Dealing::View(state, Viewer::Returning("reza")));
    EXPECT_FALSE(Dealing::View(state, Viewer::Refused("ali")));
}

TEST(RouteInner, ACarrierWithoutItsOptionalPartNamesNobodyAndHandsOverNothing) {
    const MoveRoute route = RouteInner(&AskCarrier::Inner, &Ask::Room, &Ask::Player);
    const AnyRecord empty(AskCarrier{});
    // A missing part comes out as an empty player id and an empty record.
    EXPECT_EQ(route.Address(empty).PlayerId, "");
    EXPECT_FALSE(route.Inner(empty));
    const AnyRecord full(AskCarrier{.Inner = Ask{.Room = "r1", .Player = "ali"}});
    EXPECT_EQ(route.Address(full).RoomId, "r1");
    EXPECT_EQ(route.Address(full).PlayerId, "ali");
    ASSERT_TRUE(route.Inner(full).Is<Ask>());
    EXPECT_EQ(route.Inner(full).As<Ask>()->Player, "ali");
}

}  // namespace
}  // namespace pelmix
