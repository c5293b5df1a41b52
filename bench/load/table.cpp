#include "bench/load/table.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "protocol/envelope.h"
#include "protocol/frame.h"
#include "testing/server/scripted_client.h"

namespace pelmix::bench {
namespace {

using View = hokm::Net_HokmCompleteGir;

constexpr char OwnProfile[] = "my";
// Bounds a long run's recording.
constexpr int MostRecordedMoves = 500;

bool IsTurnOf(const View& view, std::string_view userId) {
    return view.hokmnobat == userId && view.bargrozamin.size() < hokm::SeatCount && !view.playervaraqlist.empty();
}

bool HoldsAll(const hokm::Cards& hand, const hokm::Cards& cards) {
    return std::ranges::all_of(cards, [&](const std::string& card) { return std::ranges::count(hand, card) == 1; });
}

size_t Continue(size_t story, const View& view) {
    return std::hash<std::string>()(fmt::format("{} {} {} {} {} {}", story, view.hokmnobat.Str(), view.hokmvaraq.Str(),
                                                Join(view.bargrozamin, ","), view.numtem1, view.numtem2));
}

}  // namespace

Table::Table(std::string name, Clock& clock, Executor& timers, Random random)
    : _name(std::move(name)), _clock(clock), _timers(timers), _random(random) {}

void Table::Attach(int seat, PeerPtr peer) {
    const std::lock_guard lock(_mutex);
    Player& player = _players[seat];
    if (const PeerPtr former = std::exchange(player.Peer, std::move(peer))) former->Abort();
    player.SignedIn = player.Stayed = false;
    player.MovedAt.reset();
}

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
    player.SignedIn = player.Stayed = false;
    if (_tally.Dropped++ == 0) _tally.FirstDropReason = reason;
}

void Table::OnRecord(int seat, const PeerPtr& peer, const AnyRecord& record, std::string_view payload) {
    const std::lock_guard lock(_mutex);
    Player& player = _players[seat];
    if (peer != player.Peer) return;
    if (_recordsTraffic) _sample->PayloadsOut.emplace_back(payload);

    if (const auto* sent = record.As<Net_RoomOrGameData>(); sent && sent->RoomData.room.Roomid == _roomId) {
        const View* view = sent->GameData.As<View>();
        view ? OnView(player, *view, sent->Type == RoomDataType::FullState) : OnRoom(player);
    } else if (const auto* login = record.As<Net_DataConnection>()) {
        const auto own = std::ranges::find(login->Profile, OwnProfile, &Net_Profile::Type);
        if (own != login->Profile.end()) OnSignedIn(player, *own);
    } else if (const auto* renamed = record.As<Net_Profile>(); renamed && renamed->Type == OwnProfile) {
        player.Confirmed.Renames = Standing::Of({}, renamed->Name, {}).Renames;
    }
}

void Table::Follow(const Plan& plan) {
    const std::lock_guard lock(_mutex);
    _plan = plan;
    OpenRoom();
    for (Player& player : _players) ConsiderMove(player);
}

void Table::OnSignedIn(Player& player, const Net_Profile& profile) {
    player.SignedIn = true;
    player.Profile = profile;
    if (player.Confirmed.UserId.empty()) player.Confirmed.UserId = profile.UserId;
    OpenRoom();
}

// The room without a game: it has been made, or its game is over and the winners are credited.
void Table::OnRoom(Player& player) {
    if (_stage == Stage::Opening) return TakeSeats();
    if (_stage != Stage::Playing || player.Views == 0) return;
    player.IsBackInRoom = true;
    const auto isDone = [](const Player& other) { return other.IsBackInRoom || !other.Stayed; };
    if (std::ranges::all_of(_players, isDone)) FinishGame(player);
}

void Table::OnView(Player& player, const View& view, bool isResumed) {
    if (_stage == Stage::Seating) {
        _stage = Stage::Playing;
        ++_tally.GamesStarted;
    }
    const bool isDeal = view.forceSpwan != 0;
    if (!isDeal && !HoldsAll(player.Seen.playervaraqlist, view.playervaraqlist)) {
        _tally.Faults.push_back(fmt::format("{}: a player was shown cards that are not his", _roomId));
    } else if (isResumed && !view.playervaraqlist.empty()) {
        ++_tally.Resumed;
    }
    if (player.MovedAt) CountMove(player, view);
    player.Seen = view;
    ++player.Views;
    player.Story = Continue(player.Story, view);
    ConsiderMove(player);
}

// Nothing else can happen at a table while it is his turn, so the next view is the answer to his move.
void Table::CountMove(Player& player, const View& answer) {
    const Duration took = _clock.Now() - *std::exchange(player.MovedAt, std::nullopt);
    ++_tally.Moves;
    _tally.LateMoves += player.Choice != (answer.bargrozamin.empty() ? answer.hokmvaraq : answer.bargrozamin.back());
    if (_sample) _sample->LatenciesMs.push_back(std::chrono::duration<double, std::milli>(took).count());
    if (_recordsTraffic) _recordsTraffic = ++_sample->RecordedMoves < MostRecordedMoves;
}

// Every game has a new room. The old one ends when the last of the four has moved over.
void Table::OpenRoom() {
    if (_stage != Stage::Idle || _tally.GamesStarted >= _plan.Games) return;
    if (!std::ranges::all_of(_players, &Player::SignedIn)) return;
    _stage = Stage::Opening;
    _roomId = fmt::format("{}-{}", _name, _tally.GamesStarted);
    Send(_players.front(), Net_primaryRoom{.roomName = "حکم دوستانه",
                                           .roomType = hokm::GameKey,
                                           .Modir = _players.front().Profile.UserId,
                                           .Roomid = _roomId,
                                           .numdast = _plan.PointsToWin,
                                           .PlayerGameCapacity = hokm::SeatCount});
}

void Table::TakeSeats() {
    using enum RoomActionType;
    _stage = Stage::Seating;
    for (int seat = 0; Player & player : _players) {
        player.Seen = {};
        player.Story = player.Views = 0;
        player.Stayed = player.SignedIn;
        player.IsBackInRoom = false;
        for (const RoomActionType action : {AddToRoom, SetSeat, SetReady}) {
            Send(player, Net_UpdateRoom{.ActionType = action,
                                        .Profile = player.Profile,
                                        .Roomtype = hokm::GameKey,
                                        .roomid = _roomId,
                                        .PlayerNumber = seat});
        }
        ++seat;
    }
}

void Table::FinishGame(const Player& witness) {
    const View& last = witness.Seen;
    const auto disagrees = [&](const Player& other) {
        return witness.Stayed && other.Stayed && other.Story != witness.Story;
    };
    if (!last.endGame) _tally.Faults.push_back(fmt::format("{}: the game was called off", _roomId));
    if (std::ranges::any_of(_players, disagrees)) {
        _tally.Faults.push_back(fmt::format("{}: the players did not see the same game", _roomId));
    }
    const hokm::Team winners = last.numkoltem1 > last.numkoltem2 ? hokm::Team::First : hokm::Team::Second;
    for (int seat = 0; seat < hokm::SeatCount; ++seat) {
        _players[seat].Confirmed.Wins += last.endGame && hokm::TeamOf(seat) == winners;
    }
    ++_tally.GamesFinished;
    _stage = Stage::Idle;
    OpenRoom();
}

void Table::ConsiderMove(Player& player) {
    if (player.MovedAt || _movesSent >= _plan.Moves || !IsTurnOf(player.Seen, player.Profile.UserId)) return;
    const Duration wait = _nextMoveAt - _clock.Now();
    if (wait <= 0s) return Move(player);
    _clock.PostAfter(wait, _timers, [this, &player] {
        const std::lock_guard lock(_mutex);
        ConsiderMove(player);
    });
}

void Table::Move(Player& player) {
    const View& view = player.Seen;
    const std::string& userId = player.Profile.UserId;
    player.MovedAt = _clock.Now();
    _nextMoveAt = *player.MovedAt + _plan.MoveGap;
    ++_movesSent;
    if (view.selectHokmPanel) {
        player.Choice = _random.Pick(hokm::Suits);
        Send(player, hokm::Net_activehokmselect{.UserID = userId, .roomid = _roomId, .hokm = player.Choice});
    } else {
        player.Choice = _random.Pick(hokm::GetLegalMoves(view.playervaraqlist, view.bargrozamin));
        Send(player, hokm::Net_hokmremovevaraq{.userid = userId, .varaqname = player.Choice, .roomid = _roomId});
    }
    if (!_plan.Renames) return;
    const std::string name = Standing::NameAfter(++player.RenamesSent);
    Send(player, Net_ProfileUpdate{.Type = "profile", .UserID = userId, .Name = name});
}

void Table::Send(const Player& player, const AnyRecord& record) {
    if (!player.Peer) return;
    const std::string payload = EncodePayload(record);
    if (_recordsTraffic) _sample->PayloadsIn.push_back(payload);
    player.Peer->Send(ShareBytes(FramePayload(payload)));
}

void Table::AddTo(Tally& total) const {
    const std::lock_guard lock(_mutex);
    total += _tally;
    total.SignedIn += static_cast<int>(std::ranges::count_if(_players, &Player::SignedIn));
}

Standing Table::Confirmed(int seat) const {
    const std::lock_guard lock(_mutex);
    return _players[seat].Confirmed;
}

Standing Table::Possible(int seat) const {
    const std::lock_guard lock(_mutex);
    const Player& player = _players[seat];
    return {player.Confirmed.UserId, player.RenamesSent, player.Confirmed.Wins + (_stage == Stage::Playing)};
}

Standing Table::Shown(int seat) const {
    const std::lock_guard lock(_mutex);
    const Net_Profile& profile = _players[seat].Profile;
    return Standing::Of(profile.UserId, profile.Name, profile.Sath);
}

void Table::BeginSample(bool withTraffic) {
    const std::lock_guard lock(_mutex);
    _sample.emplace();
    _recordsTraffic = withTraffic;
}

void Table::EndSample(Sample& total) {
    const std::lock_guard lock(_mutex);
    total += std::exchange(_sample, std::nullopt).value();
    _recordsTraffic = false;
}

}  // namespace pelmix::bench
