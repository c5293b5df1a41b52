/*
 * Plays a real game on a virtual clock, with the table itself as the game's host. Actions go in
 * through `Send(const Deed&)`, which passes them to `TargetManager`; what the game sends comes
 * back through the host's `Send` and is filed in `Inbox` by recipient, where `Received`, `Notices`
 * and `View` look it up. Roles named in a test are resolved against the order dealt at
 * construction, which `_dealt` keeps unchanged.
 */
#include "games/mafia/server/testing/table.h"

#include <stdexcept>

#include "games/mafia/model/descriptor.h"
#include "games/mafia/model/game_record.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/intake.h"
#include "games/mafia/server/night/night_order.h"
#include "platform/json/json.h"

namespace pelmix::mafia {

// Overwrites the room id, roles and moderators of the given setup but appends to its players, so
// that list must come in empty.
Table::Table(std::vector<Rolls> roles, GameSetup setup) : _dealt(std::move(roles)) {
    setup.RoomId = "room";
    setup.RollList = _dealt;
    setup.Moderators = {"god"};
    for (std::size_t seat = 0; seat < _dealt.size(); ++seat) setup.Players.push_back("p" + std::to_string(seat));
    // The base is private: the conversion is allowed here but would not be inside `emplace`.
    GameHost& room = *this;
    _context.emplace(DealGame(setup, Loop.UtcNow()), room, Loop, Loop, Random(1));
}

// Looks a role up among those dealt, not those held now, so a seat is still found by its first
// role after it has taken another. With {Nato, Sniper} dealt, Sniper is "p1"; plain text passes
// unchanged.
std::string Table::Id(const Who& who) const {
    if (!who.Role) return who.Text;
    if (who.Role == Rolls::God) return "god";
    const auto seat = std::ranges::find(_dealt, *who.Role);
    if (seat == _dealt.end()) throw std::logic_error("Nobody was dealt " + GetRollName(*who.Role));
    return "p" + std::to_string(seat - _dealt.begin());
}

UserIds Table::Ids(const std::vector<Who>& seats) const {
    UserIds ids;
    for (const Who& who : seats) ids.push_back(Id(who));
    return ids;
}

void Table::Start() {
    StartGame(Ctx());
}

void Table::SkipOpening() {
    MafiaGame& game = Game();
    // Past the opening this does nothing, so later nights and talks can call it again without
    // resetting the counts.
    if (!game.IsFirstNight) return;
    game.IsFirstDay = game.IsFirstNight = false;
    game.CurrentDay = game.CurrentNight = 1;
    game.GameTime = Times::Day;
}

void Table::StartNextNight() {
    SkipOpening();
    Game().IsWakedupwakeupGuard = Game().IsWakedupGrogangir = false;
    StartNight(Ctx());
}

void Table::OpenNight() {
    StartNextNight();
    AdvanceTo(Times::Night);
}

void Table::FinishNight() {
    // Compares with the day's count at the call, so call it while the night still runs; once the
    // count has moved it would wait for another day.
    AdvanceUntil([this, day = Game().CurrentDay] { return Game().CurrentDay > day || Ctx().IsOver(); });
}

void Table::PlayNight(const std::vector<Deed>& deeds) {
    OpenNight();
    for (const Deed& deed : deeds) Send(deed);
    FinishNight();
}

void Table::StartTalk() {
    SkipOpening();
    Ctx().Phases.StartNewGamePhase(ChangeNobat(Ctx()));
}

void Table::Send(const Deed& deed) {
    const std::string senderId = Id(deed.Sender);
    MiniMafiaAction action(deed.Does, Game().RoomId, senderId);
    action.Target = Ids(deed.Target);
    action.Number = deed.Number;
    action.OwnerActionUserId = Id(deed.Owner);
    if (const Roll* seat = Game().GetRoll(senderId)) action.SenderRoll = seat->Name;
    TargetManager(Ctx(), {Game().RoomId, action}, senderId);
    Loop.RunUntilIdle();
}

void Table::AdvanceUntil(const std::function<bool()>& condition) {
    if (!Loop.AdvanceUntil(condition, 1h))
        throw std::runtime_error("The game stands in phase " + std::to_string(static_cast<int>(Game().GameTime)));
}

void Table::AdvanceTo(Times phase) {
    AdvanceUntil([&] { return Game().GameTime == phase; });
}

void Table::AdvanceToCall(const Who& viewer, Code code) {
    // Calls already in the inbox do not count: with two there, it waits for a third.
    AdvanceUntil([&, before = Received(viewer, code).size()] { return Received(viewer, code).size() > before; });
}

std::vector<MiniMafiaAction> Table::Received(const Who& viewer, Code code) {
    std::vector<MiniMafiaAction> actions;
    for (const Net_MafiaGame& message : Inbox[Id(viewer)]) {
        const auto& action = message.MiniMafiaAction;
        if (action && action->AdditionalAction == code) actions.push_back(*action);
    }
    return actions;
}

std::vector<std::string> Table::Notices(const Who& viewer) {
    std::vector<std::string> texts;
    for (const MiniMafiaAction& notice : Received(viewer, Code::ShowMassage))
        texts.push_back(notice.Target.empty() ? notice.UserId : notice.Target.front());
    return texts;
}

// Gives the newest view, passing over messages without one. The reference points into the inbox,
// so fetch it again after anything more is sent.
const MafiaGameDataForClinet& Table::View(const Who& viewer) {
    const std::vector<Net_MafiaGame>& inbox = Inbox[Id(viewer)];
    for (auto message = inbox.rbegin(); message != inbox.rend(); ++message) {
        if (message->MafiaGameData) return *message->MafiaGameData;
    }
    throw std::logic_error("No view has reached " + Id(viewer));
}

std::string Table::State() {
    return WriteJson(Game(), Dialect::Plain);
}

UserIds Table::Members() const {
    // In a const method `Game()` would pick the overload that returns the descriptor, not the
    // state.
    UserIds members = _context->Game.UserIdsWhere(std::not_fn(&Roll::ExitInGame));
    members.push_back("watcher");
    return members;
}

void Table::Send(const AnyRecord& message, const UserIds& recipients, bool) {
    for (const std::string& userId : recipients) Inbox[userId].push_back(*message.As<Net_MafiaGame>());
}

const GameDescriptor& Table::Game() const {
    return Descriptor();
}

RoomActor& Table::Phases() {
    throw std::logic_error("Mafia runs its own phases");
}

// Throws the error on with its place added, so that a failing phase can fail the test.
void Table::Fail(std::string_view place, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string(place) + ": " + failure.what());
    }
}

// Keeps the given order: {Sniper, Nato} makes "p0" the Sniper, "p1" Nato, "p2" the Godfather and
// "p3" to "p9" citizens. If there are more roles than `players`, all are kept.
std::vector<Rolls> TownWith(std::vector<Rolls> roles, std::size_t players) {
    if (std::ranges::count(roles, Rolls::Godfather) == 0) roles.push_back(Rolls::Godfather);
    roles.resize(std::max(players, roles.size()), Rolls::OrdinaryCitizen);
    return roles;
}

}  // namespace pelmix::mafia
