/*
 * Keeps the client's picture of the game, fed by the server's messages and the viewer's own taps.
 * Draw hands a message to Apply, which takes in a full view first, then the event it carries, and
 * then rebuilds the item and seat rows. A permitted tap in the box changes the local counts and
 * role at once and sends the action without waiting for a reply; the box on show is what came in
 * less what the viewer took. Reset returns all this to an empty table. Watchers pass through the
 * same code but send nothing.
 */
#include "games/bluffing/rorezared/table/rorezared_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "client/core/emojis.h"
#include "games/bluffing/rorezared/table/roles.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::rorezared {
namespace {

constexpr Duration BackgroundTime = 15s;
constexpr int Backgrounds = 3;
constexpr Duration TopMessageTime = 3s;
// DrawSeats hides a sticker by the same length that the redraw timer waits, so the redraw finds it
// expired.
constexpr Duration StickerTime = 4s;
constexpr float EndSeconds = 5;

// Key ties a row to the names in box texts, in Items and in ForcedItem. Diamonds are the row with
// role None, so a search by role must rule None out first unless diamonds are meant.
struct ItemKind {
    const char* Key;
    CubaRolls Role;  // None for diamonds.
    const char* Label;
    const char* Picture;
    const char* RemovalText;
};
// In the order of the box text's table of contents.
constexpr ItemKind ItemKinds[] = {
    {"Diamond", CubaRolls::None, "الماس", "diamond", ""},
    {"Driver", CubaRolls::Driver, "ژتون راننده", "driver", "یک ژتون نقش راننده رو از بازی حذف کردین!"},
    {"Killer", CubaRolls::Killer, "ژتون قاتل", "killer", "یک ژتون نقش قاتل رو از بازی حذف کردین!"},
    {"FBI", CubaRolls::FBI, "ژتون اف بی ای", "fbi", "یک ژتون نقش اف بی ای رو از بازی حذف کردین!"},
    {"CIA", CubaRolls::CIA, "ژتون سی آی ای", "cia", "یک ژتون نقش سی آی ای از بازی حذف کردین!"},
    {"Loyal", CubaRolls::Loyal, "ژتون وفادار", "loyal", "یک ژتون نقش وفادار رو از بازی حذف کردین!"},
};

const ItemKind* KindOf(std::string_view key) {
    const auto found = std::ranges::find(ItemKinds, key, &ItemKind::Key);
    return found == std::end(ItemKinds) ? nullptr : &*found;
}
// The search result is used unchecked, so the role has to be one in ItemKinds; None gives the
// diamonds row. Take and ForcedTake pass a role read from a row, which meets this.
const ItemKind& KindOf(CubaRolls role) {
    return *std::ranges::find(ItemKinds, role, &ItemKind::Role);
}

// Whatever is not one of the four named roles gives the loyal token's code, None included, so call
// it only for a role that has a token.
Actions TakeCode(CubaRolls role) {
    using enum CubaRolls;
    switch (role) {
        case Killer: return Actions::GetKillerGetone;
        case Driver: return Actions::GetDriverGetone;
        case FBI: return Actions::GetFBIGetone;
        case CIA: return Actions::GetCIAGetone;
        default: return Actions::GetLoyalGetone;
    }
}

Items ToItems(const std::vector<std::pair<std::string, int>>& counts) {
    return {counts.begin(), counts.end()};
}

// A missing key counts as zero and, unlike with operator[], is not added to the map.
int CountOf(const Items& items, const std::string& key) {
    const auto found = items.find(key);
    return found == items.end() ? 0 : found->second;
}

// The item panels' table of what a box held or what was taken.
std::string ItemsTable(const Items& items) {
    return "الماس: " + std::to_string(CountOf(items, "Diamond")) +
           "\nژتون راننده: " + std::to_string(CountOf(items, "Driver")) +
           "\nژتون قاتل: " + std::to_string(CountOf(items, "Killer")) +
           "\nژتون وفادار: " + std::to_string(CountOf(items, "Loyal")) +
           "\nژتون اف بی ای: " + std::to_string(CountOf(items, "FBI")) +
           "\nژتون سی آی ای: " + std::to_string(CountOf(items, "CIA"));
}

// Once a box has been shown, the map holds a zero for every kind, so its being non-empty doesn't
// mean that something was taken.
bool TookAnything(const Items& taken) {
    return std::ranges::any_of(taken, [](const auto& item) { return item.second > 0; });
}

}  // namespace

RoreZaredTable::RoreZaredTable(ClientCode& client)
    : GameTable(client, "rorezaredTable", ViewUrl("Pelmix.RoreZared", "Table")),
      _seats{{"userId", &SeatRow::UserId},     {"name", &SeatRow::Name},
             {"index", &SeatRow::Index},       {"isGodfather", &SeatRow::IsGodfather},
             {"isMe", &SeatRow::IsMe},         {"killed", &SeatRow::IsKilled},
             {"roleName", &SeatRow::RoleName}, {"rolePicture", &SeatRow::RolePicture},
             {"diamonds", &SeatRow::Diamonds}, {"mic", &SeatRow::Mic},
             {"sticker", &SeatRow::Sticker},   {"hasBox", &SeatRow::HasBox}},
      _items{{"key", &ItemRow::Key},     {"label", &ItemRow::Label}, {"picture", &ItemRow::Picture},
             {"count", &ItemRow::Count}, {"total", &ItemRow::Total}, {"blocked", &ItemRow::Blocked}},
      _backgroundTimer(client.GetClock(), client.GetExecutor()),
      _topMessageTimer(client.GetClock(), client.GetExecutor()),
      _stickerTimer(client.GetClock(), client.GetExecutor()) {}

// The order is that of Emojies(), in which ShowSticker looks up the number it receives; a
// reordered list here would show players a different sticker from the one picked.
QVariantList RoreZaredTable::Stickers() const {
    QVariantList stickers;
    for (const std::string_view name : Emojies()) stickers.append(ToQt(EmojiShoter(name)));
    return stickers;
}

// The first test that holds wins, so their order matters: the end hides everything else, and
// before the questioning the box shown to all comes ahead of the viewer's own turn with it.
QString RoreZaredTable::Caption() const {
    if (_endOpen) return "بازی تمام شد";
    if (!_isStarted) {
        if (_boxTarget == "Show")
            return _myRoll == CubaRolls::Godfather ? "جعبه را به بازیکن‌ها نشان دهید"
                                                   : "جعبه‌ی الماس پیش پدرخوانده است";
        if (_forceToShowBox) return "از جعبه تا پنج الماس برای خودتان بردارید";
        if (_isBoxForMe) return "جعبه به شما رسید: چیزی بردارید";
        if (_boxTarget != "Hide") return "جعبه دست به دست می‌چرخد";
        return "پدرخوانده جعبه را باز می‌کند";
    }
    // A player whose pockets were searched, or who was caught, sits out the rest of the game and is told so.
    const auto mine = std::ranges::find(_players, _userId, [](const Seat& s) { return s.Player.UserId; });
    if (mine != _players.end() && mine->Player.IsKilled) return "از بازی کنار گذاشته شدید";
    switch (_selectingState) {
        case SelectingState::GetItems:
            return "روی بازیکنی بزنید که جیب‌هایش را می‌گردید";
        case SelectingState::Mic: return "روی هر بازیکن بزنید تا میکروفونش باز یا بسته شود";
        default: break;
    }
    if (_isOpenedMyMic) return "نوبت صحبت شماست";
    return "پدرخوانده بازجویی می‌کند";
}

QString RoreZaredTable::MyRoleName() const {
    // PersianRollName answers "Not Found!" for a role without a name, so None is caught here.
    // RollPicture needs no such test, as it gives an empty text.
    return _myRoll == CubaRolls::None ? QString() : ToQt(PersianRollName(_myRoll));
}

QString RoreZaredTable::MyRolePicture() const {
    return ToQt(RollPicture(_myRoll));
}

QString RoreZaredTable::Smoke() const {
    return QString::number(_currentSmoke) + "/" + QString::number(_maxSmoke);
}

// Only the first passer is asked, while he holds the box, and only until he answers; an item given
// by lot counts as an answer too.
bool RoreZaredTable::AsksRemoval() const {
    return IsBigBoxOpen() && _isFirstPlayer && _isBoxForMe && !_answeredRemoval && !Watches();
}

QString RoreZaredTable::ItemPanelText() const {
    if (_itemPanel == 1) {
        return ToQt(_received && _received->contains("Diamond") ? ItemsTable(*_received)
                                                                : "هنوز جعبه به دست من نرسیده!");
    }
    if (_itemPanel == 2) return ToQt(TookAnything(_taken) ? ItemsTable(_taken) : "هیچ چیز بر نداشتم");
    return {};
}

QString RoreZaredTable::HelpTitle() const {
    return ToQt(PersianRollName(_helpRoll));
}

QString RoreZaredTable::HelpText() const {
    return ToQt(RollAbility(_helpRoll));
}

QString RoreZaredTable::HelpPicture() const {
    return ToQt(RollPicture(_helpRoll));
}

// After an accusation the state is None, which takes the button away until a message brings the
// Mic state back.
bool RoreZaredTable::ShowsAccuseButton() const {
    return !Watches() && _myRoll == CubaRolls::Godfather && _isStarted && !_endOpen &&
           _selectingState != SelectingState::None;
}

void RoreZaredTable::Draw(const AnyRecord& gameData) {
    if (const auto* carrier = gameData.As<Net_RoreZaredGame>()) Apply(carrier->RoreZaredGameData);
}

void RoreZaredTable::Reset() {
    _players.clear();
    _userId.clear();
    _myRoll = CubaRolls::None;
    _isFirstPlayer = _isLastPlayer = _isStarted = _isBoxForMe = _isOpenedMyMic = _speakerOff = _watching = false;
    _currentSmoke = _maxSmoke = 0;
    _selectingState = SelectingState::None;
    _boxTarget = "Hide";
    _showBoxForMe = _forceToShowBox = false;
    _total.clear();
    _received.reset();
    _taken.clear();
    _hidden.clear();
    _removing = _answeredRemoval = false;
    _roleReveal = 0;
    _topMessage.clear();
    _itemPanel = 0;
    _helpOpen = false;
    _killerQuestion.clear();
    _endOpen = _won = false;
    _winners.clear();
    _background = 0;
    _stickerShown.clear();
    _topMessageTimer.Stop();
    _stickerTimer.Stop();
    // Steps through the backgrounds 0, 1, 2 and round to 0 again.
    _backgroundTimer.Repeat(BackgroundTime, [this] {
        _background = (_background + 1) % Backgrounds;
        emit changed();
    });
    DrawItems();
    DrawSeats();
}

void RoreZaredTable::Apply(const RoreZaredAction& data) {
    // Whether this client watches is settled before the rest, because the steps below branch on
    // Watches(). An id missing from the list makes a watcher even if the view isn't marked for
    // one.
    const bool isView = data.IsFullData && !data.Players.empty();
    if (isView) {
        const bool listed = std::ranges::count(data.Players, MyId(), &MiniMafiaCubaPlayer::UserId) > 0;
        _watching = data.MainPlayerUserId == SpectatorId || !listed;
    }
    // This goes by the role known before the message. It ends the accusing mode as well as the
    // None state after an accusation, so the godfather's next tap gives the floor again.
    if (!Watches() && _myRoll == CubaRolls::Godfather) _selectingState = SelectingState::Mic;
    OnSpeaker();
    // The clock counts as the viewer's own only when the message names him as its main player. An
    // event without a time leaves a running clock alone.
    if (data.WaitTime > 0) {
        StartTurnClock(std::chrono::duration_cast<Duration>(std::chrono::duration<float>(data.WaitTime)),
                       !Watches() && data.MainPlayerUserId == MyId());
    } else if (isView) {
        // Nothing is timed now.
        StopTurnClock();
    }
    // The view goes first because the event is matched against the seats, user id and role that it
    // sets: SendBox, for one, compares its target with _userId.
    if (isView) ApplyView(data);
    ApplyEvent(data);
    DrawItems();
    DrawSeats();
}

void RoreZaredTable::ApplyView(const RoreZaredAction& view) {
    // "3;5" gives 3 tokens left of 5. A text without a semicolon changes nothing.
    if (const size_t semicolon = view.Smoke.find(';'); semicolon != std::string::npos) {
        _currentSmoke = std::atoi(view.Smoke.substr(0, semicolon).c_str());
        _maxSmoke = std::atoi(view.Smoke.substr(semicolon + 1).c_str());
    }
    if (Watches()) {
        // A watcher sees the table from the first player's place, so a match with _userId doesn't
        // prove that the viewer is that player. Every such test needs Watches() beside it.
        _userId = view.Players.front().UserId;
        _myRoll = CubaRolls::None;
        _isFirstPlayer = _isLastPlayer = false;
    } else {
        for (const MiniMafiaCubaPlayer& entry : view.Players) {
            if (entry.UserId != view.MainPlayerUserId) continue;
            _userId = entry.UserId;
            // A view that leaves the role out doesn't wipe one already known, such as the role
            // that a tap in the box has just set.
            if (entry.Roll != CubaRolls::None) _myRoll = entry.Roll;
            _isFirstPlayer = entry.IsFirstPlayer;
            _isLastPlayer = entry.IsLastPlayer;
            RememberTaken(entry);
        }
    }
    // The microphone, the sticker and what was revealed come from events, not from the view, so
    // they are carried over from the old seat with the same user id.
    std::vector<Seat> seats;
    for (const MiniMafiaCubaPlayer& entry : view.Players) {
        Seat seat{.Player = entry};
        const auto before = std::ranges::find(_players, entry.UserId, [](const Seat& s) { return s.Player.UserId; });
        if (before != _players.end()) {
            seat.Mic = before->Mic;
            seat.Sticker = before->Sticker;
            seat.Revealed = before->Revealed;
            seat.RevealedDiamonds = before->RevealedDiamonds;
        }
        // Reveals only add: a later view with no role or zero diamonds leaves what was already
        // shown.
        if (entry.ShowThisRollForOtherPlayers || entry.IsKilled) {
            if (entry.Roll != CubaRolls::None) seat.Revealed = entry.Roll;
            if (entry.DiamondCount > 0) seat.RevealedDiamonds = entry.DiamondCount;
        }
        seats.push_back(seat);
    }
    // The old seats are replaced last, since the loop above still searches them.
    _players = std::move(seats);
}

void RoreZaredTable::RememberTaken(const MiniMafiaCubaPlayer& me) {
    // A table that has just come back knows only what the server says of the viewer's pocket.
    if (me.DiamondCount > CountOf(_taken, "Diamond")) _taken["Diamond"] = me.DiamondCount;
    const auto token = std::ranges::find(ItemKinds, me.Roll, &ItemKind::Role);
    // Without the test for None, a player with no role would match the diamonds row and be noted
    // as holding one diamond.
    if (me.Roll != CubaRolls::None && token != std::end(ItemKinds)) _taken[token->Key] = 1;
}

void RoreZaredTable::ApplyEvent(const RoreZaredAction& data) {
    const bool watching = Watches();
    switch (data.Action) {
        case Actions::StartedGame: _isStarted = true; break;
        case Actions::ShowBoxToGodfather:
            // TargetId carries the box text here. Every client learns the totals from it, but only
            // the godfather's opens the box.
            if (const std::optional<BoxCounts> box = GetBoxItems(data.TargetId)) {
                _total = ToItems(box->Total);
                if (!watching && _myRoll == CubaRolls::Godfather) {
                    _roleReveal++;
                    ShowBox(ToItems(box->Current), true);
                }
            }
            break;
        case Actions::ShowBox:
            _isBoxForMe = _forceToShowBox = false;
            ShowBox(Current(), false);
            break;
        case Actions::HideBox:
            _isBoxForMe = _showBoxForMe = false;
            _boxTarget = "Hide";
            break;
        // TargetId is the new holder and SenderId carries the box text, not a user. The totals are
        // filled only if they are still empty, and an unreadable text moves the box with no
        // counts.
        case Actions::SendBox: {
            _isBoxForMe = !watching && data.TargetId == _userId;
            _showBoxForMe = _isBoxForMe;
            const std::optional<BoxCounts> box = GetBoxItems(data.SenderId);
            if (box && _total.empty()) _total = ToItems(box->Total);
            MoveBox(data.TargetId, box ? ToItems(box->Current) : Items());
            break;
        }
        case Actions::ForceToSetRoll:
            if (!watching) ForcedTake(data.SenderId, std::atoi(data.TargetId.c_str()));
            break;
        case Actions::Sticker: ShowSticker(data.SenderId, data.TargetId); break;
        // One passer has the floor at a time, so opening a microphone closes those of the other
        // passers; the godfather's seat keeps its mark.
        case Actions::OpenMic:
            if (!watching && data.TargetId == _userId) {
                _isOpenedMyMic = true;
                OpenMic();
            } else {
                OffMic();
                _isOpenedMyMic = false;
            }
            for (Seat& seat : _players) {
                if (seat.Player.Roll != CubaRolls::Godfather) seat.Mic = seat.Player.UserId == data.TargetId;
            }
            break;
        case Actions::CloseMic:
            _isOpenedMyMic = false;
            for (Seat& seat : _players) seat.Mic = false;
            if (watching) return;
            if (_myRoll != CubaRolls::Godfather) OffMic();
            break;
        // The fields are reused: Smoke holds the role's name and SenderId the number of diamonds.
        // The seat shows both without waiting for the next view.
        case Actions::KillThef:
            for (Seat& seat : _players) {
                if (seat.Player.UserId != data.TargetId) continue;
                seat.Revealed = GetRollByName(data.Smoke);
                seat.RevealedDiamonds = std::atoi(data.SenderId.c_str());
            }
            break;
        case Actions::WakeupKiller:
            if (watching) return;
            // SenderId is the killer being asked and TargetId the accused. If the accused has no
            // seat here, the question shows "?" for the number.
            if (_myRoll == CubaRolls::Killer && data.SenderId == _userId) {
                const auto accused =
                    std::ranges::find(_players, data.TargetId, [](const Seat& s) { return s.Player.UserId; });
                const std::string number = accused == _players.end() ? "?" : std::to_string(accused->Player.MyIndex);
                _killerQuestion = ToQt("پدرخوانده به بازیکن شماره " + number +
                                       " گفته جیباشو خالی کنه، میخوای بازیکن شماره " + number + " بکشی؟");
            }
            break;
        case Actions::ContinueGame:
            _killerQuestion.clear();
            if (watching) return;
            if (_myRoll == CubaRolls::Godfather) _selectingState = SelectingState::Mic;
            break;
        // Returns at once, so that the code after the switch can't reopen the godfather's
        // microphone, which ShowEnd has just closed.
        case Actions::EndGame: return ShowEnd(data.TargetId, data.SenderId);
        default: break;
    }
    // The godfather may speak throughout the questioning. When he gives the floor to somebody
    // else, the OpenMic case closes his voice as it does for others, and this opens it again.
    if (!watching && _myRoll == CubaRolls::Godfather && _isStarted) {
        OpenMic();
        if (_selectingState == SelectingState::None) _selectingState = SelectingState::Mic;
    }
}

void RoreZaredTable::ShowBox(const Items& current, bool forced) {
    if (_taken.empty()) {
        for (const ItemKind& kind : ItemKinds) _taken[kind.Key] = 0;
    }
    // The first box is kept because Current subtracts the viewer's takes from it, and the ShowBox
    // event passes counts already reduced. With 15 received and 2 taken it passes 13; storing that
    // would show 11.
    if (!_received) _received = current;
    if (forced) {
        _forceToShowBox = true;
    } else {
        _boxTarget = "Show";
    }
}

void RoreZaredTable::MoveBox(const std::string& userId, const Items& current) {
    // The target is a user id while a passer has the box, "Show" while the godfather shows it, and
    // "Hide" otherwise. Captions and the box mark on the seats read it.
    _boxTarget = userId;
    if (userId != _userId || Watches()) return;
    if (_taken.empty()) {
        for (const ItemKind& kind : ItemKinds) _taken[kind.Key] = 0;
    }
    // This box replaces an earlier one, since the takes of the passers before are already out of
    // it.
    _received = current;
}

// Applies what the server gave a passer who took nothing. Nothing is sent back, because the server
// already knows: a count above zero or the forced flag marks the take as its own. An empty name
// makes him a tramp.
void RoreZaredTable::ForcedTake(const std::string& item, int count) {
    _answeredRemoval = true;
    _removing = false;
    if (item == "Diamond") return TakeDiamond(count);
    if (item.empty()) return InitializeMyRoll(CubaRolls::Tramp);
    if (const ItemKind* kind = KindOf(item)) TakeToken(kind->Role, true);
}

void RoreZaredTable::Take(const QString& item) {
    if (Watches() || !IsBigBoxOpen()) return;
    const ItemKind* kind = KindOf(ToStd(item));
    if (!kind) return;
    // Zero means the viewer's own tap, which takes one diamond. TakeDiamond redraws by itself,
    // while TakeToken leaves that to the lines below.
    if (kind->Role == CubaRolls::None) return TakeDiamond(0);
    TakeToken(kind->Role, false);
    DrawItems();
    emit changed();
}

void RoreZaredTable::TakeDiamond(int forcedCount) {
    const bool isGodfather = _myRoll == CubaRolls::Godfather;
    const bool mayTake = _myRoll == CubaRolls::None || isGodfather || _myRoll == CubaRolls::Thief;
    const bool inBox = _received && CountOf(Current(), "Diamond") > 0;
    // A forced count skips these tests. For a tap, a godfather with 4 diamonds passes and then has
    // 5, and his next tap is refused; a holder of a token is refused from the start.
    if (forcedCount <= 0 &&
        (_removing || (isGodfather && CountOf(_taken, "Diamond") >= GodfatherMostDiamonds) || !mayTake || !inBox)) {
        return;
    }
    _taken["Diamond"] += forcedCount > 0 ? forcedCount : 1;
    if (forcedCount <= 0) Send(Actions::GetDiamond);
    // The first diamond makes a passer a thief. As a thief he may go on taking diamonds, and his
    // role isn't revealed to him again.
    if (!isGodfather && _myRoll != CubaRolls::Thief) InitializeMyRoll(CubaRolls::Thief);
    DrawItems();
    emit changed();
}

void RoreZaredTable::TakeToken(CubaRolls role, bool forced) {
    const ItemKind& kind = KindOf(role);
    // A tap needs a viewer without a role and a token still in the box, so nobody takes two tokens
    // or adds one to his diamonds.
    if (!forced && (_myRoll != CubaRolls::None || CountOf(Current(), kind.Key) < 1)) return;
    if (_removing && !forced) {
        // The removed token is remembered by key alone and Current takes one off for it. The
        // viewer's role stays None and the removing mode ends, so his next tap is an ordinary
        // take.
        _hidden = kind.Key;
        _removing = false;
        // Counts on each removal in Actions lying five places after the take of the same token; a
        // change in that enum's order must keep this distance.
        Send(static_cast<rorezared::Actions>(static_cast<int>(TakeCode(role)) + 5));
        return ShowTopMessage(kind.RemovalText);
    }
    _taken[kind.Key] += 1;
    if (!forced) Send(TakeCode(role));
    InitializeMyRoll(role);
}

void RoreZaredTable::InitializeMyRoll(CubaRolls roll) {
    _myRoll = roll;
    // A count rather than a flag, so that each reveal changes the value.
    ++_roleReveal;
}

void RoreZaredTable::AnswerRemoval(bool remove) {
    _answeredRemoval = true;
    _removing = remove && !Watches();
    DrawItems();
    emit changed();
}

// What the box holds for the viewer: the counts received, less his takes, less the token he
// removed. With 2 killer tokens received and one removed, 1 is left. Before any box has come, all
// counts are zero.
Items RoreZaredTable::Current() const {
    Items current;
    for (const ItemKind& kind : ItemKinds) {
        int count = (_received ? CountOf(*_received, kind.Key) : 0) - CountOf(_taken, kind.Key);
        if (_hidden == kind.Key) --count;
        current[kind.Key] = std::max(count, 0);
    }
    return current;
}

void RoreZaredTable::DrawItems() {
    const Items current = Current();
    const bool isGodfather = _myRoll == CubaRolls::Godfather;
    std::vector<ItemRow> rows;
    for (const ItemKind& kind : ItemKinds) {
        const bool isDiamond = kind.Role == CubaRolls::None;
        bool blocked = false;
        // While removing, only tokens are open; the godfather and a thief may touch only diamonds,
        // the godfather up to his limit; any other role closes everything. A kind with none left
        // is blocked for all.
        if (_removing) {
            blocked = isDiamond;
        } else if (isGodfather) {
            blocked = !isDiamond || CountOf(_taken, "Diamond") >= GodfatherMostDiamonds;
        } else if (_myRoll == CubaRolls::Thief) {
            blocked = !isDiamond;
        } else if (_myRoll != CubaRolls::None) {
            blocked = true;
        }
        rows.push_back({.Key = kind.Key,
                        .Label = ToQt(kind.Label),
                        .Picture = ToQt(std::string("qrc:/qml/Pelmix/RoreZared/art/") + kind.Picture + ".svg"),
                        .Count = CountOf(current, kind.Key),
                        .Total = CountOf(_total, kind.Key),
                        .Blocked = blocked || CountOf(current, kind.Key) < 1});
    }
    _items.Assign(std::move(rows));
}

// The godfather's seat comes first, alone on the top row; then the passers in their order.
void RoreZaredTable::DrawSeats() {
    std::vector<SeatRow> rows;
    const Duration now = _client.GetClock().Now();
    for (const Seat& seat : _players) {
        const MiniMafiaCubaPlayer& p = seat.Player;
        const bool isMe = !Watches() && p.UserId == _userId;
        // A reveal by an event outranks the role in the last view, which may be older. The
        // viewer's own seat goes by _myRoll, which a tap sets before any view confirms it.
        CubaRolls shown = seat.Revealed != CubaRolls::None ? seat.Revealed : p.Roll;
        if (isMe) shown = _myRoll;
        const auto sticker = _stickerShown.find(p.UserId);
        // At exactly four seconds the test fails, so the redraw that the timer starts drops the
        // sticker.
        const bool stickerOn = sticker != _stickerShown.end() && now - sticker->second < StickerTime;
        rows.push_back({.UserId = p.UserId,
                        .Name = NameOf(p.UserId),
                        .Index = p.MyIndex,
                        .IsGodfather = p.Roll == CubaRolls::Godfather,
                        .IsMe = isMe,
                        .IsKilled = p.IsKilled,
                        .RoleName = shown == CubaRolls::None ? QString() : ToQt(PersianRollName(shown)),
                        .RolePicture = ToQt(RollPicture(shown)),
                        .Diamonds = isMe ? CountOf(_taken, "Diamond") : seat.RevealedDiamonds,
                        .Mic = seat.Mic,
                        .Sticker = stickerOn ? seat.Sticker : QString(),
                        .HasBox = _boxTarget == p.UserId || (_boxTarget == "Show" && p.Roll == CubaRolls::Godfather)});
    }
    std::ranges::stable_partition(rows, &SeatRow::IsGodfather);
    _seats.Assign(std::move(rows));
}

void RoreZaredTable::TapSeat(const QString& userId) {
    const bool maySelect = _myRoll == CubaRolls::Godfather || _myRoll == CubaRolls::Killer;
    if (Watches() || _selectingState == SelectingState::None || !maySelect) return;
    switch (_selectingState) {
        case SelectingState::Mic: Send(Actions::Mic, ToStd(userId)); break;
        case SelectingState::GetItems:
            // The rules let him accuse anybody but himself: his own pockets would hold the questioning up for ever.
            if (ToStd(userId) == _userId) return;
            Send(Actions::GodWantsDiamonds, ToStd(userId));
            // Further taps do nothing until a message sets the state again, so one accusation is
            // sent at a time.
            _selectingState = SelectingState::None;
            break;
        case SelectingState::KillByKiller: Send(Actions::KilledByKiller, ToStd(userId)); break;
        default: break;
    }
    emit changed();
}

// Switches between accusing and giving the floor; from the None state it goes to accusing.
void RoreZaredTable::GetItemMode() {
    if (_myRoll != CubaRolls::Godfather) return;
    _selectingState = _selectingState == SelectingState::GetItems ? SelectingState::Mic : SelectingState::GetItems;
    emit changed();
}

void RoreZaredTable::KillerSelectingMode() {
    // No target goes along: the kill is always of the accused, whom the room remembers.
    if (_myRoll == CubaRolls::Killer) Send(Actions::KilledByKiller);
    CloseKillerPanel();
}

void RoreZaredTable::CloseKillerPanel() {
    _killerQuestion.clear();
    emit changed();
}

void RoreZaredTable::SendSticker(int index) {
    if (index >= 0 && index < StickerCount) Send(Actions::Sticker, std::to_string(index));
}

// An empty index is refused by itself, because atoi would turn it into 0 and show the first
// sticker. The upper bound is the list's own size, which keeps the lookup inside it.
void RoreZaredTable::ShowSticker(const std::string& userId, const std::string& index) {
    const int number = std::atoi(index.c_str());
    const auto names = Emojies();
    if (index.empty() || number < 0 || number >= std::ssize(names)) return;
    for (Seat& seat : _players) {
        if (seat.Player.UserId == userId) seat.Sticker = ToQt(EmojiShoter(names[number]));
    }
    _stickerShown[userId] = _client.GetClock().Now();
    _stickerTimer.Start(StickerTime, [this] {
        DrawSeats();
        emit changed();
    });
}

void RoreZaredTable::ShowItemPanel(int panel) {
    _itemPanel = std::clamp(panel, 0, 2);
    emit changed();
}

void RoreZaredTable::ShowMyRollAbility() {
    _helpRoll = _myRoll;
    _helpOpen = _helpRoll != CubaRolls::None;
    emit changed();
}

void RoreZaredTable::CloseHelp() {
    _helpOpen = false;
    emit changed();
}

void RoreZaredTable::ToggleSpeaker() {
    _speakerOff = !_speakerOff;
    _client.Voice().SetDeafened(_speakerOff);
    emit changed();
}

void RoreZaredTable::ShowTopMessage(std::string text) {
    _topMessage = std::move(text);
    _topMessageTimer.Start(TopMessageTime, [this] {
        _topMessage.clear();
        emit changed();
    });
}

void RoreZaredTable::ShowEnd(const std::string& winners, const std::string& side) {
    // The ids come each followed by ";", so an empty piece can appear and is skipped without using
    // up a place number. A watcher never counts as a winner, though _userId may be among them.
    const std::vector<std::string> ids = Split(winners, ";");
    _won = !Watches() && std::ranges::count(ids, _userId) > 0;
    std::string names = "گروه برنده : " + PersianRollName(GetRollByName(side)) + "\n";
    int place = 0;
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        Log::Info("[RoreZared] winner {}", id);
        names += std::to_string(++place) + ") " + NameOf(id) + "\n";
    }
    _winners = ToQt(names);
    _endOpen = true;
    _selectingState = SelectingState::None;
    _killerQuestion.clear();
    OffMic();
    // The end panel says it; a notice on top would hide the seats that the end reveals.
    AnnounceEnd(_won, "", EndSeconds);
}

// Stops the timers, whose callbacks use this table, and undoes its hold on the voice: the
// microphone is closed and the deafening lifted, so neither outlasts the table.
void RoreZaredTable::OnHidden() {
    _backgroundTimer.Stop();
    _topMessageTimer.Stop();
    _stickerTimer.Stop();
    OffMic();
    _client.Voice().SetDeafened(false);
    GameTable::OnHidden();
}

// Every action leaves through here, so this one test keeps watchers silent. Before a view has set
// _userId, the client's own id stands in as sender.
void RoreZaredTable::Send(rorezared::Actions action, const std::string& target) {
    if (Watches()) return;
    Log::Info("cuba SendDataToServer {}", static_cast<int>(action));
    _client.SendDataToServer(Net_RoreZaredGame{
        {.RoomId = RoomId(), .Action = action, .TargetId = target, .SenderId = _userId.empty() ? MyId() : _userId}});
}

void RoreZaredTable::JoinVoice() {
    // Runs on every message by way of OnSpeaker, so it returns early once this room's voice is
    // connected; this also retries after a lost connection.
    if (RoomId().empty() || _client.Voice().IsConect(RoomId())) return;
    _client.Voice().Connect();
    _client.Voice().JoinRoom(RoomId());
}

void RoreZaredTable::OnSpeaker() {
    JoinVoice();
    _client.Voice().SetDeafened(_speakerOff);
}

// Joins the room's voice first if need be; a watcher's microphone stays closed.
void RoreZaredTable::OpenMic() {
    if (Watches()) return;
    JoinVoice();
    _client.Voice().OpenMic();
}

void RoreZaredTable::OffMic() {
    _client.Voice().CloseMic();
}

}  // namespace pelmix::rorezared
