/*
 * Plays one table's part of the crowd: it signs its players in, opens a room, seats them, answers
 * each game record with moves and starts over in a new room. The stage goes from Idle through
 * Opening, Seating and Playing back to Idle, driven by the records that arrive and, in some games,
 * by ticks. Records, timers and finished thoughts come in on other threads, so each way in takes
 * the mutex and the helpers behind it expect it to be held. What happens is counted in a tally for
 * the whole run and, between BeginSample and EndSample, in a sample as well.
 */
#include "bench/load/table.h"

#include <algorithm>

#include "platform/net/host.h"
#include "protocol/envelope.h"
#include "protocol/frame.h"
#include "testing/server/scripted_client.h"

namespace pelmix::bench {
namespace {

constexpr char OwnProfile[] = "my";
// Bounds a long run's recording.
constexpr int MostRecordedMoves = 500;
// Longer than any game waits for a player who does not move.
constexpr Duration StallLimit = 90s;

// As a room's maker seats one from the room screen.
Net_Profile Robot(const std::string& table, int seat) {
    return {.Name = fmt::format("ربات {}", seat), .UserId = fmt::format("{}{}-{}", RobotIdPrefix, table, seat)};
}

// The result points into the room's record and is good only as long as that is; it is null for
// somebody who is not a member.
const SessionUser* MemberOf(const RoomRecord& room, const std::string& userId) {
    const auto member = std::ranges::find(
        room.users, userId, [](const SessionUser& user) -> const std::string& { return user.Profile.UserId; });
    return member == room.users.end() ? nullptr : &*member;
}

bool IsSeatedAndReady(const SessionUser& user) {
    return user.IsSeated() && user.IsReady;
}

}  // namespace

// The clock and the executors are kept by reference, and the tasks posted to them hold a pointer
// to the table, so it must outlive those tasks.
Table::Table(std::string name, const BenchGame& game, Clock& clock, Executor& timers, Executor& thinking, Random random)
    : _name(std::move(name)),
      _game(game),
      _clock(clock),
      _timers(timers),
      _thoughts(thinking),
      _random(random),
      _players(game.People) {
    for (Player& player : _players) player.Confirmed.Game = game.Key;
}

void Table::Attach(int seat, PeerPtr peer) {
    const std::lock_guard lock(_mutex);
    Player& player = _players[seat];
    // The new peer is in place before the old one is aborted, so the old one's last callbacks no
    // longer match and are ignored, and this does not count as a drop.
    if (const PeerPtr former = std::exchange(player.Peer, std::move(peer))) former->Abort();
    player.SignedIn = player.Stayed = false;
    // Only a player who has already seen the running game has something to return to.
    player.IsReturning = player.Peer && _stage == Stage::Playing && player.Views > 0;
    player.Waiting.clear();
    player.MovedAt.reset();
    player.Unanswered = 0;
    // Makes a thought that is still being worked out for the old connection stale.
    ++player.Round;
}

// The device id is made of the table's name and the seat, so a seat that connects again gives the
// same one.
void Table::OnConnected(int seat) {
    const std::lock_guard lock(_mutex);
    Send(_players[seat], Net_userinformation{.storeType = StoreType::GooglePlay,
                                             .AppVersion = ScriptedClient::AppVersion,
                                             .deviceid = fmt::format("{}-seat-{}", _name, seat),
                                             .type = "deviceid"});
}

void Table::OnDisconnected(int seat, const PeerPtr& peer, std::string_view reason) {
    const std::lock_guard lock(_mutex);
    Player& player = _players[seat];
    if (peer != player.Peer) return;
    // The others no longer wait for him at the end of the game, even if he comes back to it.
    player.SignedIn = player.Stayed = false;
    if (_tally.Dropped++ == 0) _tally.FirstDropReason = reason;
}

void Table::OnRecord(int seat, const PeerPtr& peer, const AnyRecord& record, std::string_view payload) {
    const std::lock_guard lock(_mutex);
    Player& player = _players[seat];
    if (peer != player.Peer) return;
    // Recording is on only while there is a sample, so the sample needs no check here or in Send.
    if (_recordsTraffic) _sample->PayloadsOut.emplace_back(payload);

    // Each game has a room id of its own, so late records of the table's former room match no
    // branch and are dropped.
    if (const auto* sent = record.As<Net_RoomOrGameData>(); sent && sent->RoomData.room.Roomid == _roomId) {
        // Levels are noted before the record is acted on, since it may be the one that ends the
        // game.
        NoteLevels(sent->RoomData);
        _lastNewsAt = _clock.Now();
        sent->GameData ? OnGameData(player, sent->GameData, sent->Type == RoomDataType::FullState)
                       : OnRoom(player, sent->RoomData);
    } else if (const auto* login = record.As<Net_DataConnection>()) {
        const auto own = std::ranges::find(login->Profile, OwnProfile, &Net_Profile::Type);
        if (own != login->Profile.end()) OnSignedIn(player, *own);
    } else if (const auto* renamed = record.As<Net_Profile>(); renamed && renamed->Type == OwnProfile) {
        // A rename counts as confirmed only when the server sends the new name back.
        player.Confirmed.Renames = Standing::Of({}, renamed->Name, {}, _game.Key).Renames;
    }
}

// The plan's limits on games and moves are totals since the table was made, as the counts behind
// them are never reset. Moves held back by the old plan's limit are sent here, because no further
// record might come to prompt them.
void Table::Follow(const Plan& plan) {
    const std::lock_guard lock(_mutex);
    _plan = plan;
    OpenRoom();
    for (Player& player : _players) SendMoves(player);
}

void Table::OnSignedIn(Player& player, const Net_Profile& profile) {
    player.SignedIn = true;
    player.Profile = profile;
    // The first id stays for good, so that a later sign-in under another one shows as a difference
    // between Shown and Confirmed.
    if (player.Confirmed.UserId.empty()) player.Confirmed.UserId = profile.UserId;
    OpenRoom();
}

// The room without a game: it has been made, a seat has changed, or its game is over and the winners are credited.
void Table::OnRoom(Player& player, const RoomRecord& room) {
    // The first record of the new room, whoever gets it, shows that the server has made it.
    if (_stage == Stage::Opening) return TakeSeats();
    if (_stage == Stage::Seating && &player == &_players.front()) return PressStart(room);
    // A record of the room means the end of the game only to a player who has seen the game, and
    // only once the room is no longer in it.
    if (_stage != Stage::Playing || player.Views == 0 || room.roomStatus == RoomStatus::InGame) return;
    player.IsBackInRoom = true;
    player.WasCalledOff = room.roomStatus == RoomStatus::BackToRoom;
    const auto isDone = [](const Player& other) { return other.IsBackInRoom || !other.Stayed; };
    // The last to come back ends the game for the table. Those who lost their connection are not
    // waited for: if one of four did, three are enough.
    if (std::ranges::all_of(_players, isDone)) FinishGame(player, room);
}

void Table::NoteLevels(const RoomRecord& room) {
    for (Player& player : _players) {
        const SessionUser* member = MemberOf(room, player.Profile.UserId);
        // The first level seen in a room is kept; a win is measured against it later.
        if (!player.LevelAtStart && member) player.LevelAtStart = member->Profile.Level;
    }
}

void Table::OnGameData(Player& player, const AnyRecord& data, bool isResumed) {
    // Whichever player gets the first game record starts the game for the whole table.
    if (_stage == Stage::Seating) {
        _stage = Stage::Playing;
        ++_tally.GamesStarted;
        StartTicks();
    }
    if (_stage != Stage::Playing || !player.Game) return;
    _tally.Resumed += isResumed;
    if (isResumed) player.IsReturning = false;
    // The answered move is counted before new ones are offered, since sending those sets MovedAt
    // again.
    if (player.MovedAt) CountMove(player);
    ++player.Views;
    // Moves that still wait for the table's pace answered what he saw before: he decides again from this record.
    player.Waiting.clear();
    std::vector<AnyRecord> moves = player.Game->OnGameData(data, isResumed);
    _tally.LateMoves += player.Game->TakeLateMoves();
    CountRobotMoves(player.Game->TakeRobotMoves());
    TakeFaults(player);
    Offer(player, std::move(moves));
    if (GamePlayer::LongWork work = player.Game->TakeLongWork()) Think(player, std::move(work));
}

// The crowd's threads each bring the records of many tables, which would all wait while one player thinks.
void Table::Think(Player& player, GamePlayer::LongWork work) {
    const int seat = static_cast<int>(&player - _players.data());
    // The work runs outside the mutex, and its moves count only if nothing has changed since. If
    // it began at view 7 and view 8 has arrived meanwhile, they are dropped, for view 8 has
    // brought its own answer.
    _thoughts.Post([this, seat, round = player.Round, views = player.Views, work = std::move(work)] {
        std::vector<AnyRecord> moves = work();
        const std::lock_guard lock(_mutex);
        Player& player = _players[seat];
        if (player.Round == round && player.Views == views && _stage == Stage::Playing) {
            Offer(player, std::move(moves));
        }
    });
}

// His moves that the server answers at once are answered by the first game record that he is sent after them.
void Table::CountMove(Player& player) {
    // A batch is timed once, from its first move: three moves answered by one record add 3 to the
    // moves but one latency.
    const Duration took = _clock.Now() - *std::exchange(player.MovedAt, std::nullopt);
    const int moves = std::exchange(player.Unanswered, 0);
    _tally.Moves += moves;
    if (!_sample) return;
    _sample->Moves += moves;
    const double tookMs = std::chrono::duration<double, std::milli>(took).count();
    _sample->LatenciesMs.push_back(tookMs);
    if (const auto arrived = LastArrival()) {
        // The two times come from different clocks, so the wait is kept within the whole. Of 5 ms
        // with 1.5 ms waited, 3.5 ms came before the arrival; a wait read as 6 ms becomes 5 and
        // leaves 0.
        const double waitedMs =
            std::clamp(std::chrono::duration<double, std::milli>(std::chrono::system_clock::now() - *arrived).count(),
                       0.0, tookMs);
        _sample->WaitedMs.push_back(waitedMs);
        _sample->ArrivedMs.push_back(tookMs - waitedMs);
    }
    if (took > Sample::SlowAnswer) _sample->SlowAnswersAt.push_back(_clock.Now() - _sample->Began);
    // Recording stops for the rest of the sample once the limit is reached: 498 moves and 4 more
    // make 502, which turns it off.
    if (_recordsTraffic) _recordsTraffic = (_sample->RecordedMoves += moves) < MostRecordedMoves;
}

// Such a move is counted when it is sent, as no record is taken for its answer.
void Table::CountUntimedMove() {
    ++_tally.Moves;
    ++_tally.UntimedMoves;
    if (!_sample) return;
    ++_sample->Moves;
    ++_sample->UntimedMoves;
    if (_recordsTraffic) _recordsTraffic = ++_sample->RecordedMoves < MostRecordedMoves;
}

// The server judges a robot's move as it does a person's, but nobody at the table waits for it.
void Table::CountRobotMoves(int moves) {
    _tally.Moves += moves;
    _tally.RobotMoves += moves;
    if (!_sample || moves == 0) return;
    _sample->Moves += moves;
    _sample->RobotMoves += moves;
    if (_recordsTraffic) _recordsTraffic = (_sample->RecordedMoves += moves) < MostRecordedMoves;
}

void Table::TakeFaults(Player& player) {
    for (const std::string& fault : player.Game->TakeFaults()) {
        _tally.Faults.push_back(fmt::format("{} ({}): {}", _roomId, _game.Key, fault));
    }
}

// Every game has a new room. The old one ends when the last person has moved over.
void Table::OpenRoom() {
    // Called whenever one of these conditions may have come true; it does nothing until all of
    // them hold.
    if (_stage != Stage::Idle || _tally.GamesStarted >= _plan.Games) return;
    if (!std::ranges::all_of(_players, &Player::SignedIn)) return;
    _stage = Stage::Opening;
    // The quiet time starts here, so a room that the server never makes is counted as stalled too.
    _lastNewsAt = _clock.Now();
    // For a table named t the rooms are t-0, t-1 and so on, as the count goes up only when a game
    // starts.
    _roomId = fmt::format("{}-{}", _name, _tally.GamesStarted);
    for (Player& player : _players) player.LevelAtStart.reset();
    Net_primaryRoom room;
    // The game's own settings go first, so they cannot replace the fields that the table depends
    // on.
    if (_game.Settings) _game.Settings(room);
    room.roomType = _game.Key;
    room.Modir = _players.front().Profile.UserId;
    room.Roomid = _roomId;
    room.PlayerGameCapacity = _game.People + _game.Robots;
    Send(_players.front(), room);
}

// The maker seats the robots before he is ready himself, so that the last to get ready finds every seat taken.
void Table::TakeSeats() {
    using enum RoomActionType;
    _stage = Stage::Seating;
    _isStartPressed = false;
    for (int seat = 0; Player & player : _players) {
        player.Game = _game.MakePlayer(
            {.UserId = player.Profile.UserId, .RoomId = _roomId, .Seat = seat, .Seed = _random.NextUInt64()});
        player.Views = 0;
        player.Stayed = player.SignedIn;
        player.IsBackInRoom = player.WasCalledOff = false;
        player.Waiting.clear();
        player.MovedAt.reset();
        player.Unanswered = 0;
        // Views starts at 0 again, so without a new round a thought from the last game could match
        // a view of this one.
        ++player.Round;
        Send(player, RoomAction(AddToRoom, player.Profile, seat));
        Send(player, RoomAction(SetSeat, player.Profile, seat));
        // Only the maker adds robots, in the seats after the people's: with 2 people and 2 robots,
        // seats 2 and 3.
        for (int robot = _game.People; seat == 0 && robot < _game.People + _game.Robots; ++robot) {
            Send(player, RoomAction(AddToRoom, Robot(_name, robot), robot));
        }
        Send(player, RoomAction(SetReady, player.Profile, seat));
        ++seat;
    }
}

void Table::PressStart(const RoomRecord& room) {
    const int ready = static_cast<int>(std::ranges::count_if(room.users, IsSeatedAndReady));
    // Robots count here as well, since the capacity includes them. More records of the room can
    // come before the game starts, so the press is remembered and made once.
    if (!_game.StartedByHand || _isStartPressed || ready < room.room.PlayerGameCapacity) return;
    _isStartPressed = true;
    const Player& maker = _players.front();
    Send(maker, RoomAction(RoomActionType::StartGame, maker.Profile, 0));
}

// The server credits no game with one of the robots that a room's maker seats, and shows its members the winners' new
// levels in the room that comes back.
bool Table::CountsWins() const {
    return _game.Robots == 0;
}

void Table::FinishGame(const Player& witness, const RoomRecord& room) {
    // A player who was away has missed part of the game, so only the accounts of those who stayed
    // are compared.
    const auto disagrees = [&](const Player& other) {
        return witness.Stayed && other.Stayed && other.Game->Story() != witness.Game->Story();
    };
    _tally.CalledOff += witness.WasCalledOff;
    if (witness.WasCalledOff && _game.EndsWithResult) {
        _tally.Faults.push_back(fmt::format("{} ({}): the game was called off", _roomId, _game.Key));
    }
    if (std::ranges::any_of(_players, disagrees)) {
        _tally.Faults.push_back(fmt::format("{} ({}): the players did not see the same game", _roomId, _game.Key));
    }
    for (Player& player : _players) {
        const SessionUser* member = MemberOf(room, player.Profile.UserId);
        if (!CountsWins()) continue;
        if (!member || !player.LevelAtStart) {
            // He may have won without the table seeing it; Possible allows for that.
            ++player.UnseenResults;
        } else {
            // The comparison adds 1 or 0: a rise of at least LevelsForWin since the start is one
            // win, however large it is.
            player.Confirmed.Wins += member->Profile.Level - *player.LevelAtStart >= Standing::LevelsForWin;
        }
    }
    for (Player& player : _players) player.IsReturning = false;
    ++_tally.GamesFinished;
    // OpenRoom does nothing unless the stage is Idle, so this comes first.
    _stage = Stage::Idle;
    OpenRoom();
}

// A newer answer takes the place of moves that still wait, which answered an older state.
void Table::Offer(Player& player, std::vector<AnyRecord> moves) {
    // An empty answer, as from a tick with nothing to do, leaves the waiting moves in place.
    if (moves.empty()) return;
    player.Waiting = std::move(moves);
    SendMoves(player);
}

void Table::SendMoves(Player& player) {
    // A player has at most one timer under way. At the plan's limit the moves stay in Waiting
    // until Follow raises it; a batch once begun is sent whole, so the count can end above the
    // limit.
    if (player.Waiting.empty() || player.IsSendPlanned || _stage != Stage::Playing || _movesSent >= _plan.Moves) return;
    const Duration now = _clock.Now();
    // The pace is the table's, not the player's: with a gap of 1 s and a batch sent at 10.0 s, a
    // player who is ready at 10.3 s waits 0.7 s.
    if (const Duration wait = _nextMoveAt - now; wait > 0s) {
        player.IsSendPlanned = true;
        _clock.PostAfter(wait, _timers, [this, &player] {
            const std::lock_guard lock(_mutex);
            player.IsSendPlanned = false;
            // Everything is checked again, as another player may have moved meanwhile, and what
            // goes out is whatever waits by then.
            SendMoves(player);
        });
        return;
    }
    _nextMoveAt = now + _plan.MoveGap;
    for (const AnyRecord& move : std::exchange(player.Waiting, {})) {
        Send(player, move);
        ++_movesSent;
        if (player.Game->IsAnsweredAtOnce(move)) {
            if (!player.MovedAt) player.MovedAt = now;
            ++player.Unanswered;
        } else {
            CountUntimedMove();
        }
    }
    if (!_plan.Renames) return;
    const std::string name = Standing::NameAfter(++player.RenamesSent);
    Send(player, Net_ProfileUpdate{.Type = "profile", .UserID = player.Profile.UserId, .Name = name});
}

void Table::StartTicks() {
    // The new number retires a timer left over from the last game, which would otherwise tick on
    // beside this one.
    if (_game.TickPeriod > 0s) Tick(++_ticks);
}

void Table::Tick(int round) {
    if (round != _ticks || _stage != Stage::Playing) return;
    const Duration now = _clock.Now();
    for (Player& player : _players) {
        // Those without a connection and those whose game is over are passed by.
        if (!player.Peer || !player.Game || player.IsBackInRoom) continue;
        std::vector<AnyRecord> moves = player.Game->OnTick(now);
        TakeFaults(player);
        Offer(player, std::move(moves));
    }
    _clock.PostAfter(_game.TickPeriod, _timers, [this, round] {
        const std::lock_guard lock(_mutex);
        Tick(round);
    });
}

void Table::Send(const Player& player, const AnyRecord& record) {
    if (!player.Peer) return;
    const std::string payload = EncodePayload(record);
    // The payload is recorded without its frame, as OnRecord does for the other direction.
    if (_recordsTraffic) _sample->PayloadsIn.push_back(payload);
    player.Peer->Send(ShareBytes(FramePayload(payload)));
}

Net_UpdateRoom Table::RoomAction(RoomActionType action, const Net_Profile& profile, int seat) const {
    return {.ActionType = action, .Profile = profile, .Roomtype = _game.Key, .roomid = _roomId, .PlayerNumber = seat};
}

void Table::AddTo(Tally& total) const {
    const std::lock_guard lock(_mutex);
    total += _tally;
    total.SignedIn += static_cast<int>(std::ranges::count_if(_players, &Player::SignedIn));
    total.Returning += static_cast<int>(std::ranges::count_if(_players, &Player::IsReturning));
    total.TablesStarted += _tally.GamesStarted > 0;
    total.TablesFinished += _tally.GamesFinished > 0;
    // A table is through when it has sent its moves, even in mid-game, or when its last game is
    // over.
    total.TablesThrough += _movesSent >= _plan.Moves || (_stage == Stage::Idle && _tally.GamesStarted >= _plan.Games);
    total.Stalled += _stage != Stage::Idle && _clock.Now() - _lastNewsAt > StallLimit;
}

Standing Table::Confirmed(int seat) const {
    const std::lock_guard lock(_mutex);
    return _players[seat].Confirmed;
}

Standing Table::Possible(int seat) const {
    const std::lock_guard lock(_mutex);
    const Player& player = _players[seat];
    // With 2 confirmed wins, 1 unseen result and a game being played, up to 4 wins are possible.
    // Renames are taken as sent, whether or not they were confirmed.
    const int pending = player.UnseenResults + (CountsWins() && _stage == Stage::Playing);
    return {player.Confirmed.UserId, player.RenamesSent, player.Confirmed.Wins + pending, _game.Key};
}

Standing Table::Shown(int seat) const {
    const std::lock_guard lock(_mutex);
    // This is the profile from his last sign-in; later renames and wins do not change it.
    const Net_Profile& profile = _players[seat].Profile;
    return Standing::Of(profile.UserId, profile.Name, profile.Sath, _game.Key);
}

void Table::BeginSample(bool withTraffic) {
    const std::lock_guard lock(_mutex);
    // A sample that was not ended is thrown away.
    _sample.emplace().Began = _clock.Now();
    _recordsTraffic = withTraffic;
}

void Table::EndSample(Sample& total) {
    const std::lock_guard lock(_mutex);
    // Throws if no sample was begun.
    total += std::exchange(_sample, std::nullopt).value();
    // Must go off together with the sample, which OnRecord and Send use unchecked while it is on.
    _recordsTraffic = false;
}

}  // namespace pelmix::bench
