/*
 * Keeps a live list of one game's open rooms while the screen is shown. Showing it subscribes at
 * the server under the game's type, and hiding it sends "remove" instead. Each answer is merged
 * into _listRoom, which is then sorted and filtered through the search into _shownRows, the rows
 * meant for the view. _shownRows also holds on to rooms that have since left, marked as gone.
 * Choosing a row passes through Refusal before roomChosen is sent.
 */
#include "client/lobby/lists/room_list.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room_queries.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "protocol/clan_records.h"

namespace pelmix {
namespace {

constexpr float RefusalSeconds = 2;
constexpr qsizetype ShortestSearch = 2;
/// The server sends one record a room, so nothing at all tells that there are none.
constexpr Duration WaitForFirstRoom = 900ms;
constexpr char GoneNotice[] = "این اتاق دیگر باز نیست";

const Net_primaryRoom& SettingsOf(const objroominfo& row) {
    return row.Session.room;
}

std::string CreatorName(const RoomRecord& session) {
    const SessionUser* moderator = session.room.Modir.empty() ? nullptr : FindMember(session, session.room.Modir);
    return moderator ? moderator->Profile.Name.Str() : std::string();
}

// Scenario "Night", group "Foxes" and moderator "Sam" give "Night Foxes Sam"; the space keeps
// neighbouring names from running into one word.
std::string SearchableText(const RoomRecord& session) {
    std::string text;
    for (const Text& part : {session.room.MafiaSenario.Name, session.room.GroupName}) {
        if (!part.empty()) text += part + " ";
    }
    return text + CreatorName(session);
}

std::string ShortSettings(const Net_primaryRoom& room, const GameDescriptor* game) {
    if (game && game->ListRowShowsBoolian) {
        return fmt::format("   X{0} {1}+ {2}", room.numdast, room.sath, room.boolian ? "Yes" : "No");
    }
    return fmt::format("   X{0} {1}+", room.numdast, room.sath);
}

}  // namespace

getroomtoserver::getroomtoserver(ClientCode& client)
    : ClientScreen(client, "RoomList", ViewUrl("Pelmix.Lobby", "RoomListView")),
      _shownRows{
          {"roomId", [](const objroominfo& row) { return SettingsOf(row).Roomid; }},
          {"isMafia", &objroominfo::IsMafia},
          {"creator", &objroominfo::Crator},
          {"moderatorName", [](const objroominfo& row) { return CreatorName(row.Session); }},
          {"panelInfo", &objroominfo::PanelInfo},
          {"moderatorId", [](const objroominfo& row) { return SettingsOf(row).Modir; }},
          {"users", [](const objroominfo& row) { return static_cast<int>(row.Session.users.size()); }},
          {"capacity", [](const objroominfo& row) { return SettingsOf(row).PlayerGameCapacity; }},
          {"ready", [](const objroominfo& row) { return GetReadyCount(row.Session); }},
          {"level", [](const objroominfo& row) { return SettingsOf(row).sath; }},
          {"stars", [](const objroominfo& row) { return SettingsOf(row).Star; }},
          {"duel", [](const objroominfo& row) { return SettingsOf(row).duel; }},
          {"clanId",
           [](const objroominfo& row) { return IsClanId(SettingsOf(row).ClanID) ? SettingsOf(row).ClanID : Text(); }},
          {"gone", &objroominfo::Gone}} {
    client.AddPage(*this, {.type = PageType::RoomList});
    // The handler does not ask whether the screen is shown, so a late answer can still fill the
    // lists; OnShown empties them before they are used again.
    client.On<Net_getroomtoserver>([this](const Net_getroomtoserver& rooms) { ReciveRoomsList(rooms); });
}

QString getroomtoserver::Title() const {
    return ToQt("اتاق‌های " + GameName(_client, roomType));
}

QString getroomtoserver::Icon() const {
    return ToQt(GameIcon(_client, roomType));
}

void getroomtoserver::OnShown() {
    _listRoom.clear();
    _shownRows.Clear();
    _loading = true;
    // Must follow the clearing: this runs ApplySearch, which would keep the rows of the last visit
    // as gone rooms if they were still in _shownRows.
    OnEditSearchInputField({});
    _userid = _client.MyId();
    if (_userid.empty()) {
        _client.Back();
    } else {
        Subscribe(roomType);
        ShownScope().After(WaitForFirstRoom, [this] {
            _loading = false;
            emit changed();
        });
    }
    _client.Voice().Disconnect();
}

void getroomtoserver::Refresh() {
    // Once hidden the screen has sent "remove", and a refresh would subscribe it again.
    if (!IsActive() || _userid.empty()) return;
    _listRoom.clear();
    _shownRows.Clear();
    _loading = true;
    emit changed();
    Subscribe(roomType);
    ShownScope().After(WaitForFirstRoom, [this] {
        _loading = false;
        emit changed();
    });
}

void getroomtoserver::OnHidden() {
    Subscribe("remove");
}

void getroomtoserver::SetRoomType(std::string type) {
    roomType = std::move(type);
    Subscribe(roomType);
    emit changed();
}

void getroomtoserver::Subscribe(const std::string& type) {
    _client.SendDataToServer(Net_getroomtoserver{.userId = _userid, .roomtype = type});
}

// An answer is a set of changes: rooms it does not mention stay as they are. A room is open while
// it has users and fewer ready players than seats, so with 10 seats 9 ready keep it listed and 10
// take it off.
void getroomtoserver::ReciveRoomsList(const Net_getroomtoserver& rooms) {
    for (const RoomRecord& session : rooms.AllSessions) {
        const Text& id = session.room.Roomid;
        if (id.empty()) continue;
        if (!session.users.empty() && GetReadyCount(session) < session.room.PlayerGameCapacity) {
            ShowRoom(session);
        } else {
            std::erase_if(_listRoom, [&id](const objroominfo& row) { return SettingsOf(row).Roomid == id; });
        }
    }
    // ApplySearch copies the rows in the order it finds them, so sorting comes first.
    Sort();
    ApplySearch();
    emit changed();
}

void getroomtoserver::ShowRoom(const RoomRecord& session) {
    const Net_primaryRoom& room = session.room;
    const auto listed = std::ranges::find_if(
        _listRoom, [&room](const objroominfo& row) { return SettingsOf(row).Roomid == room.Roomid; });
    // Must be settled before emplace_back, which may move the rows and leave `listed` invalid.
    const bool isNew = listed == _listRoom.end();
    objroominfo& row =
        isNew ? _listRoom.emplace_back(objroominfo{.IsMafia = HasHiddenRoles(_client, room.roomType)}) : *listed;

    row.Session = session;
    row.Crator = CreatorName(session);
    if (row.IsMafia) {
        row.Crator += "  " + room.MafiaSenario.Name + "  " + room.GroupName;
        // Ten seats, 6 ready and 8 users read "10 / 6 / 8".
        row.PanelInfo =
            fmt::format("{0} / {1} / {2}", room.PlayerGameCapacity, GetReadyCount(session), session.users.size());
    } else if (isNew) {
        row.PanelInfo = RoomInfoHelper::BuildRoomInfoSummary(room, GameName(_client, room.roomType),
                                                             _client.DescribeGame(room.roomType),
                                                             _client.DescribeGameToCome(room.roomType));
    } else {
        row.PanelInfo = ShortSettings(room, _client.DescribeGame(room.roomType));
    }
}

void getroomtoserver::Sort() {
    const Text& myClan = _client.MyProfile.ClanID;
    // Rooms of the player's own clan come first, then those with more stars: a clan room with 1
    // star stands above another with 5. IsClanId keeps a player without a clan from matching rooms
    // that have none either. Equal rooms keep their order.
    std::ranges::stable_sort(_listRoom, std::greater(), [&myClan](const objroominfo& row) {
        return std::pair(IsClanId(myClan) && SettingsOf(row).ClanID == myClan, SettingsOf(row).Star);
    });
}

void getroomtoserver::OnEditSearchInputField(const QString& text) {
    _search = text;
    ApplySearch();
    emit changed();
}

void getroomtoserver::ApplySearch() {
    // One character or none searches for the empty string, as if nothing had been typed.
    const std::string wanted = _search.size() < ShortestSearch ? std::string() : ToStd(_search);
    const auto matches = [&wanted](const objroominfo& row) {
        return ContainsIgnoreCase(SearchableText(row.Session), wanted);
    };
    std::vector<objroominfo> rows;
    for (const objroominfo& row : _listRoom) {
        if (matches(row)) rows.push_back(row);
    }
    // A room that left the list keeps its row after the row that stood before it.
    std::size_t next = 0;
    // Say A, B and C are shown and B closes, leaving A and C in `rows`. A sets `next` to 1, B is
    // put back at 1 and moves `next` to 2, and C is found there, so the order stays A, B, C.
    for (const objroominfo& shown : _shownRows.Rows()) {
        const Text& id = SettingsOf(shown).Roomid;
        const auto listed = std::ranges::find(rows, id, [](const objroominfo& row) { return SettingsOf(row).Roomid; });
        if (listed != rows.end()) {
            next = listed - rows.begin() + 1;
        } else if (!IsListed(id) && matches(shown)) {
            // IsListed tells a room that left from one that the search merely hides, and a gone
            // row must match the search as well. A room that comes back is found in `rows`, so its
            // fresh row replaces the gone one.
            objroominfo& gone = *rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(next++), shown);
            gone.Gone = true;
        }
    }
    // Assigned only now, because the loop above was still reading the old rows.
    _shownRows.Assign(std::move(rows));
}

int getroomtoserver::OpenRooms() const {
    return static_cast<int>(std::ranges::count(_shownRows.Rows(), false, &objroominfo::Gone));
}

bool getroomtoserver::IsListed(const Text& roomId) const {
    return std::ranges::any_of(_listRoom,
                               [&roomId](const objroominfo& row) { return SettingsOf(row).Roomid == roomId; });
}

// Empty means that the player may enter. The null test comes first because later ones read the
// row, and the first reason found is the one shown.
std::string getroomtoserver::Refusal(const objroominfo* row) const {
    if (!row) return "اطلاعات اتاق نامعتبر است";
    if (row->Gone) return GoneNotice;
    if (_client.MyId().empty()) return "خطا در دریافت اطلاعات کاربر";
    if (IsBanned(row->Session, _client.MyId())) return BannedNotice;
    if (HoldsId(_client.BlockMeList, SettingsOf(*row).Modir)) return "در لیست بلاک مدیر هستی";
    return {};
}

void getroomtoserver::OpenRoomView(const QString& roomId) {
    const objroominfo* row = _shownRows.Find(roomId);
    if (std::string refusal = Refusal(row); !refusal.empty()) {
        _client.TimerWindowseOpen(std::move(refusal), RefusalSeconds);
        return;
    }
    Log::Debug("[objroominfo] ✅ JoinRoomFast: Room={}", SettingsOf(*row).Roomid.Str());
    Hide();
    // Hiding leaves _shownRows as it is, so `row` still points at its record here; clearing the
    // rows in OnHidden would leave it dangling.
    emit roomChosen(row->Session);
}

void getroomtoserver::OpenClanViewer(const QString& roomId) {
    const objroominfo* row = _shownRows.Find(roomId);
    if (!row || !IsClanId(SettingsOf(*row).ClanID) || _client.MyId().empty()) return;
    _client.SendDataToServer(
        Net_Clan{.ID = SettingsOf(*row).ClanID, .ActionType = ClanAction::SendTargetClan, .Sender = _client.MyId()});
}

void getroomtoserver::CreateRoom() {
    _client.RoomBrowser().RoomCrate(roomType);
}

void getroomtoserver::Back() {
    _client.Back();
}

}  // namespace pelmix
