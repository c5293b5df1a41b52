/*
 * Turns the cached room record into two lists for the view, one of seats and one of users without
 * a seat. Refresh rebuilds both from the start, whether the record changed or a sticker or voice
 * mark did. Those marks aren't part of the record, so they are kept by user id in _marks and Fill
 * copies them into the new rows.
 */
#include "client/lobby/room/room_seats.h"

#include <algorithm>

#include "client/core/emojis.h"
#include "client/lobby/room_queries.h"
#include "protocol/game_descriptor.h"
#include "protocol/shooter_mode_names.h"
#include "protocol/voice_records.h"

namespace pelmix {
namespace {

using Item = ItemForGamerInRoom;

constexpr Duration StickerTime = 5s;
/// The capacity comes from whoever made the room, so it must not decide how much memory the view takes.
constexpr int MostSeats = 64;

ListModel<Item> MakeModel() {
    return {{"key", &Item::Key},
            {"userId", [](const Item& item) { return item.Profile.UserId; }},
            {"name", [](const Item& item) { return item.Profile.Name; }},
            {"level", [](const Item& item) { return item.Profile.Level; }},
            {"medals", [](const Item& item) { return item.Profile.Medal; }},
            {"isBestPlayer", [](const Item& item) { return item.Profile.accountType == AccountType::BestPlayer; }},
            {"label", [](const Item& item) { return item.Label.Text; }},
            {"isSpecial", [](const Item& item) { return item.Label.IsSpecial; }},
            {"isReady", &Item::Ok},
            {"isSilent", &Item::Silent},
            {"isSpeaking", &Item::Speacker},
            {"isModerator", &Item::IsModerator},
            {"isStaff", &Item::IsStaff},
            {"sticker", &Item::Sticker},
            {"side", &Item::Side}};
}

}  // namespace

RoomSeats::RoomSeats(const RoomRecord& room, const GameDescriptors& games, Clock& clock, Executor& executor)
    : _room(room), _games(games), _clock(clock), _executor(executor), _seats(MakeModel()), _users(MakeModel()) {}

void RoomSeats::Refresh() {
    // Marks last as long as their user is seated. Dropping them first means that Fill finds none
    // for somebody who stood up or left.
    std::erase_if(_marks, [this](const auto& entry) { return !IsSeated(_room, entry.first); });

    std::vector<Item> seats;
    // A capacity of 1000 gives 64 rows, and a user in seat 70 is then passed over below.
    const int seatCount = std::min(_room.room.PlayerGameCapacity, MostSeats);
    const std::string& type = _room.room.roomType;
    const GameDescriptor* game = _games.Find(type);
    for (int seat = 0; seat < seatCount; ++seat) {
        // The key is the seat's number, so the row stays the same one whoever sits there. Users
        // without a seat are keyed by their id instead.
        seats.push_back({.Key = std::to_string(seat), .Label = FreeSeatLabel(game, seat)});
    }
    std::vector<Item> unseated;
    for (const SessionUser& user : _room.users) {
        // An index beyond the rows must not reach `seats[...]`, and a user without an id would
        // have no key.
        if (user.Profile.UserId.empty() || user.SeatIndex >= seatCount) continue;
        // A seated user is written into the row made above, which keeps its key and label.
        Fill(user.IsSeated() ? seats[user.SeatIndex] : unseated.emplace_back(Item{.Key = user.Profile.UserId}), user);
    }
    // A match without teams, the gun race's or a free-for-all's, gives nobody a side.
    const auto& config = _room.room.ZorvConfig;
    // Runs after the users are filled in, since MarkSides tells a taken seat by its user id. A
    // room without a config counts as one with teams.
    if (game && game->SidesByHalves && !(config && ShooterOneTeamMode(config->gameMode.Str()))) MarkSides(seats);
    _seats.Assign(std::move(seats));
    _users.Assign(std::move(unseated));
}

void RoomSeats::MarkSides(std::vector<Item>& seats) {
    std::vector<Item*> taken;
    for (Item& seat : seats) {
        if (!seat.Profile.UserId.empty()) taken.push_back(&seat);
    }
    // An odd number of players starts no match, so their sides are not settled yet.
    if (taken.size() < 2 || taken.size() % 2 != 0) return;
    // The halves are counted over taken seats, not seat numbers. With seats 0, 2, 3 and 5 taken, 0
    // and 2 get side 1, and 3 and 5 get side 2.
    for (size_t i = 0; i < taken.size(); ++i) taken[i]->Side = i < taken.size() / 2 ? 1 : 2;
}

void RoomSeats::Fill(Item& item, const SessionUser& user) const {
    const std::string& id = user.Profile.UserId;
    const AccountType account = user.Profile.accountType;
    item.Profile = user.Profile;
    // A ready flag without a seat isn't shown.
    item.Ok = user.IsReady && user.IsSeated();
    item.Silent = IsSilenced(_room, id);
    item.IsModerator = _room.room.Modir == id;
    item.IsStaff =
        account == AccountType::Developer || account == AccountType::Admin || user.IsAdminClan || user.IsSuperAdmin;
    if (const auto marks = _marks.find(id); marks != _marks.end()) {
        item.Speacker = marks->second.Speaking;
        item.Sticker = marks->second.Sticker;
    }
}

void RoomSeats::EmojiManager(const Net_Speack& speack) {
    if (!IsSeated(_room, speack.UserID)) return;
    // An entry that exists is kept as it is, so a voice message doesn't wipe a sticker that is
    // still showing.
    Marks& marks = _marks.try_emplace(speack.UserID, _clock, _executor).first->second;
    if (speack.Type == "emojiinroom") ShowSticker(marks, EmojiShoter(speack.EmojiName));
    if (speack.Type == "startvoiceinroom") marks.Speaking = true;
    if (speack.Type == "endvoiceinroom") marks.Speaking = false;
    Refresh();
}

void RoomSeats::ShowSticker(Marks& marks, std::string picture) {
    marks.Sticker = std::move(picture);
    // The callback holds a reference to the entry itself, so _marks has to stay a container whose
    // entries don't move when others come or go.
    marks.StickerTimer.Start(StickerTime, [this, &marks] {
        marks.Sticker.clear();
        Refresh();
    });
}

}  // namespace pelmix
