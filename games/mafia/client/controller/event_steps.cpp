/*
 * Builds the steps and conditions that table rows are composed of. A factory such as Banner or
 * Show runs once, when its row is built, and returns a closure holding copies of its arguments;
 * seats, roles and switches are looked up later, on each event. Steps share nothing but the table
 * context behind the event, and one that finds no seat does nothing.
 */
#include "games/mafia/client/controller/event_steps.h"

#include "platform/text/strings.h"

namespace pelmix::mafia::events {
namespace {

// Target means the first target only, and the result is null when the id has no seat, so callers
// check it.
ProfileShower* SeatOf(const TableEvent& event, Whose whose) {
    return whose == Whose::Sender ? event.SenderSeat() : event.TargetSeat();
}

Step SetMark(Mark mark, Whose whose, bool shown) {
    return [=](const TableEvent& event) {
        if (ProfileShower* seat = SeatOf(event, whose)) seat->Set(mark, shown);
    };
}

}  // namespace

Step Sound(AudioType type) {
    return [=](const TableEvent& event) { event.Table.PlaySFX(type); };
}

// Only the pointer to the text is kept, so it must outlive the step, as a literal does. With seats
// {Sender, Target} and the numbers 3 and 8, {0} becomes 3 and {1} becomes 8.
Step Banner(const char* text, std::vector<Whose> seats) {
    return [=](const TableEvent& event) {
        std::string filled = text;
        for (std::size_t i = 0; i < seats.size(); ++i) {
            const ProfileShower* seat = SeatOf(event, seats[i]);
            if (!seat) return;
            filled = ReplaceAll(filled, "{" + std::to_string(i) + "}", std::to_string(seat->MyIndex));
        }
        event.Banner(std::move(filled));
    };
}

Step SwitchBanner(const char* on, const char* off) {
    return [=](const TableEvent& event) { event.Banner(event.Action.Number == 1 ? on : off); };
}

Step Timeline(int seconds) {
    return [=](const TableEvent& event) { event.Table.SetTimeLine(seconds); };
}

Step Show(Mark mark, Whose whose) {
    return SetMark(mark, whose, true);
}

Step Hide(Mark mark, Whose whose) {
    return SetMark(mark, whose, false);
}

Step HideAll(Mark mark) {
    return [=](const TableEvent& event) { event.Table.HideOnEverySeat(mark); };
}

Step Color(Mark color) {
    return [=](const TableEvent& event) {
        ProfileShower* seat = event.TargetSeat();
        if (!seat) return;
        // Both marks are written each time: Color(Mark::Red) clears green and then sets red.
        for (const Mark mark : {Mark::Green, Mark::Red}) seat->Set(mark, mark == color);
    };
}

Step Open(void (IRolePanels::*panel)()) {
    return [=](const TableEvent& event) { (event.Ctx.Panels.*panel)(); };
}

Step PickWhenAwake(AdditionalAction code) {
    return [=](const TableEvent& event) {
        if (event.IsFromMe() && IsExist(event.Action.Target, "true"))
            event.Ctx.Panels.ActiveSelectTarget(code, false, true, event.Table.gameData.CountOfTarget);
    };
}

void ClearClicks(const TableEvent& event) {
    event.Table.RemoveAllListenersOfProfiles();
}

void MicOff(const TableEvent& event) {
    event.Ctx.Voice.OFF_MicroPhone();
}

// A false condition skips only the steps inside; the row goes on with whatever follows.
Step If(Condition condition, Steps steps) {
    return [condition = std::move(condition), steps = std::move(steps)](const TableEvent& event) {
        if (!condition(event)) return;
        for (const Step& step : steps) step(event);
    };
}

Condition IAm(Rolls role, Rolls orRole) {
    return [=](const TableEvent& event) {
        const Rolls mine = event.Table.MyRoll;
        // Without the test for None, a player with no role yet would match the default orRole.
        // Spectators never match.
        return !event.Table.IsSee && mine != Rolls::None && (mine == role || mine == orRole);
    };
}

bool OnMafiaSide(const TableEvent& event) {
    return event.Table.IsMafia();
}

}  // namespace pelmix::mafia::events
