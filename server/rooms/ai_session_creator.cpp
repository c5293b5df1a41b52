/*
 * Runs a repeating cycle on one serial queue: it clears out rooms, counts the waiting public ones
 * of each game type, and opens robot rooms where a type is below its minimum. It reads other rooms
 * through their published summaries and changes them only by actions given to `Run`. A room picked
 * for removal may therefore still be counted in the same cycle, and its replacement then waits for
 * a later one.
 */
#include "server/rooms/ai_session_creator.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"

namespace pelmix {

namespace {

constexpr Duration FirstCycleDelay = 5s;
constexpr double ChanceToRemoveUnused = 0.5;
constexpr double ChanceOfBoyModerator = 4.0 / 9;
constexpr int LowestRoomId = 1'111'111;
constexpr int RoomIdLimit = 9'999'999;
constexpr int RoomIdDraws = 99;

// Robots do not talk, so their rooms take up no place on a voice server.
constexpr char PlaceholderVoiceHost[] = "0.0.0.0";
constexpr uint16_t PlaceholderVoicePort = 4444;

// For rooms that are not robot rooms. One survives only with a human moderator and at least one
// person among its users, so a room handed to a robot goes even if people are in it.
void RemoveIfBroken(ActiveRoomSession& session) {
    const bool hasHumanModerator = !session.room.Modir.empty() && !IsRobotId(session.room.Modir);
    if (!hasHumanModerator || std::ranges::none_of(session.users, IsPerson)) session.RemoveSession();
}

// By chance, so that the list does not show the same rooms all day nor lose them all at once.
void RemoveIfStale(ActiveRoomSession& session) {
    if (std::ranges::any_of(session.users, IsPerson)) return;
    // An empty room goes without a draw; one that holds only robots goes about every second time
    // it is checked.
    if (session.users.empty() || session.GetRandom().Chance(ChanceToRemoveUnused)) session.RemoveSession();
}

// The first robot becomes the moderator, and only its draw is weighted between boys and girls. Its
// id is excluded from the second draw, so for a count of 3 it is followed by two others. The
// pointers refer to the factory's own profiles, not to copies.
std::vector<const Net_Profile*> DrawRobots(const RobotProfileFactory& robots, int count, Random& random) {
    const Net_Profile& first =
        random.Chance(ChanceOfBoyModerator) ? robots.GetRandomBoyRobot(random) : robots.GetRandomGirlRobot(random);
    std::vector<const Net_Profile*> drawn = robots.GetRandomRobotsExcluding(count - 1, UserIds{first.UserId}, random);
    drawn.insert(drawn.begin(), &first);
    return drawn;
}

}  // namespace

AiSessionCreator::AiSessionCreator(RoomContext& context, Executor& queue)
    : _context(context), _random(context.ForkRandom()), _timer(context.Time, queue) {
    if (!context.Settings.RobotRooms.IsEnabled) return;
    // Posted, so that the timer is first started on the queue where its callback also runs.
    queue.Post([this] { RunCycleAfter(FirstCycleDelay); });
    Log::Debug("[AiSessionCreator] 🚀 Background actor started.");
}

void AiSessionCreator::RunCycleAfter(Duration delay) {
    _timer.Start(delay, [this] {
        try {
            ProcessCycle();
        } catch (const std::exception& error) {
            Log::Error("[AiSessionCreator] 🔥 Actor error: {}", error.what());
        }
        // Rearmed after the cycle, outside the `try`, so that cycles do not overlap and one that
        // failed with a standard exception is still followed by the next. The interval counts from
        // the end of a cycle.
        RunCycleAfter(_context.Settings.RobotRooms.CycleInterval);
    });
}

void AiSessionCreator::ProcessCycle() {
    const RobotRoomSettings& settings = _context.Settings.RobotRooms;
    RemoveUnusedRooms();

    std::map<std::string, int> waiting = CountAllSessionsByGameType();
    std::vector<std::string> counts;
    int created = 0;
    for (const GameDescriptor& game : _context.Games.Descriptors().All()) {
        if (!game.RobotRooms) continue;
        // Indexing the map adds a 0 for a type that has no waiting room.
        counts.push_back(fmt::format("{0}:{1}", game.Key, waiting[game.Key]));
        const int deficit = settings.MinRoomsPerGameType - waiting[game.Key];
        // With a minimum of 5, 2 rooms waiting and at most 2 creations, the deficit is 3, so two
        // rooms are opened now and the third is left for the next cycle. A deficit of zero or less
        // opens none.
        for (int left = std::min(deficit, settings.MaxCreationsPerGameTypePerCycle); left > 0; --left) {
            created += CreateAiSession(game.Key, *game.RobotRooms);
        }
    }
    if (created > 0) Log::Debug("[AiSessionCreator] 📊 [{0}] +{1} rooms", Join(counts, ", "), created);
}

void AiSessionCreator::RemoveUnusedRooms() {
    const Duration graceBegan = _context.Time.Now() - _context.Settings.RobotRooms.GracePeriod;
    // Once its entry is gone, a room is open to the stale check below. With a grace period of 60
    // s, a room made at 100 s loses its entry in the first cycle at or after 160 s.
    std::erase_if(_aiRoomCreationTimes, [&](const auto& room) { return room.second <= graceBegan; });

    for (const RoomPtr& checked : _context.Registry.AllSessions()) {
        const RoomSummaryPtr summary = checked->Summary();
        if (!summary->AiRoom) {
            checked->Run([&session = *checked] { RemoveIfBroken(session); });
        } else if (!_aiRoomCreationTimes.contains(summary->Roomid)) {
            checked->Run([&session = *checked] { RemoveIfStale(session); });
        }
    }
}

std::map<std::string, int> AiSessionCreator::CountAllSessionsByGameType() const {
    std::map<std::string, int> waiting;
    for (const RoomPtr& session : _context.Registry.AllSessions()) {
        const RoomSummaryPtr summary = session->Summary();
        // Rooms made by people count as well, so a busy game type gets fewer robot rooms.
        if (summary->Status == RoomStatus::InRoom && !summary->IsPrivate) ++waiting[summary->roomType];
    }
    return waiting;
}

bool AiSessionCreator::CreateAiSession(const std::string& type, const RobotRoomRule& config) {
    const std::vector<const Net_Profile*> robots = DrawRobots(_context.Robots, config.Robots, _random);
    // Kept apart from the record, which is moved into the session, because the creation time is
    // stored under it.
    const std::string roomId = GenerateUniqueRoomId();
    Net_primaryRoom record{.roomName = "AI Room - " + type,
                           .ClanID = NoClanId,
                           .roomType = type,
                           .Modir = robots.front()->UserId,
                           .Roomid = roomId,
                           .numdast = _random.Next(config.NumDast, config.HighestNumDast + 1),
                           .chatset = true,
                           .voiceset = true,
                           .AiRoom = true,
                           .PlayerGameCapacity = config.Robots + 1,
                           .IntList = config.IntList,
                           .BoolianList = config.BoolianList};

    const auto created = std::make_shared<ActiveRoomSession>(_context, std::move(record), RoomStatus::InRoom);
    created->IpAddress = PlaceholderVoiceHost;
    created->Port = PlaceholderVoicePort;
    for (int seat = 0; const Net_Profile* robot : robots) {
        SessionUser& user = created->users.emplace_back(created->CreateSessionUser(*robot));
        user.SeatIndex = seat++;
        user.IsReady = true;
    }
    // Robots are indexed here because `Open` does that only for people.
    const bool opened = created->Open([&registry = _context.Registry, &session = *created] {
        for (const std::string& robot : session.GetAllPlayerUserID())
            registry.IndexUserInRoom(robot, session.room.Roomid);
        registry.TypeIndexUpdate(session.room.Roomid, session.room.roomType, RoomStatus::InRoom);
    });
    // `Open` fails when another room has the id, and that room must not be given a grace period.
    if (opened) _aiRoomCreationTimes[roomId] = _context.Time.Now();
    return opened;
}

// The check reserves nothing; `Open` has the last word on whether an id is free. After 99 taken
// ids the clock supplies one with a prefix that no drawn number has.
std::string AiSessionCreator::GenerateUniqueRoomId() {
    for (int draw = 0; draw < RoomIdDraws; ++draw) {
        const std::string roomId = std::to_string(_random.Next(LowestRoomId, RoomIdLimit));
        if (!_context.Registry.SessionExists(roomId)) return roomId;
    }
    return fmt::format("AI_{0}", _context.Time.UtcNow().Ticks());
}

}  // namespace pelmix
