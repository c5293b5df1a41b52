// The app's timed notices, where a lapse's word comes, stand where they cover nothing that a player needs: each
// listed game is played on the real server until it is a person's move, his table at a phone's size is handed what he
// was sent, and a lapse's notice of two lines must cover no player's portrait, name, turn bar or score, the table's
// banner or clock of the turn, the cards of a trick, the viewer's hand or the piles.
#include <gmock/gmock.h>

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include "games/kit/rules/lapses.h"
#include "games/tests/table_walks.h"
#include "protocol/notice_records.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

// A player's place at a table, as the tables name it: a seat by its place or player, a strip near or far, a panel;
// what tells whose turn it is: the table's banner and its turn's clock; the cards of the trick on the table; the
// viewer's hand, and Uno's piles.
bool IsSeat(const QQuickItem& item) {
    static const QRegularExpression names(
        "^(seat\\d+|seat:.+|player:.+|near|far|rival|mine|opponent|banner|turnBar|farTurn|nearTurn|hand|stack|top:.*)$");
    static const QRegularExpression trickPlaces("^place\\d+$");
    if (!item.isVisible() || item.width() <= 0 || item.height() <= 0) return false;
    if (names.match(item.objectName()).hasMatch()) return true;
    return item.objectName().startsWith("card:") && item.parentItem() &&
           trickPlaces.match(item.parentItem()->objectName()).hasMatch();
}

void CollectSeats(QQuickItem& item, std::vector<std::pair<QString, QRectF>>& seats) {
    if (!item.isVisible()) return;
    if (IsSeat(item)) seats.emplace_back(item.objectName(), item.mapRectToScene({0, 0, item.width(), item.height()}));
    for (QQuickItem* child : item.childItems()) CollectSeats(*child, seats);
}

// The cards of a trick on the table, where it has places for them (the card games that play tricks): -1 where it
// has none.
bool HasTrickPlaces(const QQuickItem& item) {
    static const QRegularExpression trickPlaces("^place\\d+$");
    if (!item.isVisible()) return false;
    if (trickPlaces.match(item.objectName()).hasMatch()) return true;
    return std::ranges::any_of(item.childItems(), [](const QQuickItem* child) { return HasTrickPlaces(*child); });
}

int TrickCards(const QQuickItem& root, const std::vector<std::pair<QString, QRectF>>& seats) {
    if (!HasTrickPlaces(root)) return -1;
    return static_cast<int>(
        std::ranges::count_if(seats, [](const auto& seat) { return seat.first.startsWith("card:"); }));
}

class NoticePlace : public testing::TestWithParam<std::string> {};

// The table of the first person whose move the game waits for, at a phone's size, handed all that he was sent and
// then a lapse's notice: where that notice stands once the table is drawn and laid out, and the seats.
struct NoticeOverTable {
    QRectF Notice;
    std::vector<std::pair<QString, QRectF>> Seats;
    int TrickCards = -1;
};

// The longest word of a lapse that played a card for him, Hearts'.
constexpr char PlayedForYouText[] =
    "زمانتان تمام شد و ده دل به‌جای شما بازی شد. تا خودتان کارتی بازی نکنید، "
    "نوبت‌هایتان کوتاه‌تر می‌ماند.";

NoticeOverTable ShowANotice(const std::string& key, const std::string& him, const std::vector<AnyRecord>& sent,
                            const char* text = RemovedForLapsesText) {
    const std::vector<GameClientEntry> tables = TablesOfGame(key);
    OfflineClient app(tables);
    app.LogIn(OfflineClient::Person(him, "سارا"));
    ClientWindow ui(app.Client);
    ui.Resize(360, 640);
    for (const AnyRecord& record : sent) app.Receive(record);
    app.Receive(Net_ServerMessage{.Timer = LapseNoticeSeconds, .msg = text});
    // Whole: its swell from a smaller size does not count.
    const QQuickItem& toast = ui.WaitFor("notice/toast");
    (void)ui.Window.Window().grabWindow();
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(500));
    NoticeOverTable shown{
        .Notice = toast.parentItem()->mapRectToScene({toast.x(), toast.y(), toast.width(), toast.height()})};
    CollectSeats(*ui.Window.Window().contentItem(), shown.Seats);
    shown.TrickCards = TrickCards(*ui.Window.Window().contentItem(), shown.Seats);
    if (!shown.Seats.empty())
        ui.SavePicture(ToQt("notice-place-" + key + (text == RemovedForLapsesText ? "" : "-played-for-him")));
    return shown;
}

TEST_P(NoticePlace, ALapsesNoticeCoversNoSeat) {
    const std::string& key = GetParam();
    TableWalk walk(key);
    auto& [driver, bed, sent, people, chance] = walk;
    ASSERT_FALSE(people.empty());
    // The robots play, and the others move, until the game waits for a move of the first person it waits for. A
    // table that shows no seat yet at his move (Arrowfell's choice of a map) has him make it, up to a few times; so
    // does one that plays tricks, until he must read a trick of two cards or more, which the notice keeps clear of
    // too (the fullest trick met counts where two players play it), and once his own card has joined the trick.
    NoticeOverTable shown, fullest, afterOwnCard;
    const auto more = [&fullest] {
        return fullest.Seats.empty() || (fullest.TrickCards >= 0 && fullest.TrickCards < 2);
    };
    const auto ownCardToCome = [&] { return fullest.TrickCards >= 0 && afterOwnCard.Seats.empty(); };
    for (int step = 0, made = 0; step < 4000 && bed.Room().IsInGame() && (more() || ownCardToCome()) && made < 12;
         ++step) {
        const DrivenGame game{*bed.Room().GameServer(), bed.Room(), chance};
        std::string him;
        AnyRecord move;
        for (const std::string& person : people) {
            if ((move = driver->LegalMove(game, person))) {
                him = person;
                break;
            }
        }
        if (him.empty()) {
            bed.Loop.Advance(200ms);
            continue;
        }
        shown = ShowANotice(key, him, sent[him]);
        if (!shown.Seats.empty() && (fullest.Seats.empty() || shown.TrickCards > fullest.TrickCards)) fullest = shown;
        // A lapse's notice comes once the lapse has played for him, with his own card in the trick.
        const bool ownCardNext = shown.TrickCards >= 0 && afterOwnCard.Seats.empty();
        if (more() || ownCardNext) {
            bed.Send(him, move);
            ++made;
            if (ownCardNext) {
                NoticeOverTable played = ShowANotice(key, him, sent[him], PlayedForYouText);
                if (played.TrickCards > shown.TrickCards) afterOwnCard = std::move(played);
            }
        }
    }
    if (fullest.Seats.empty()) GTEST_SKIP() << "no person's move comes at a table that names a seat";
    for (const NoticeOverTable* checked : {&fullest, &afterOwnCard}) {
        for (const auto& [name, place] : checked->Seats) {
            EXPECT_FALSE(checked->Notice.intersects(place))
                << key << ": the notice " << checked->Notice.top() << "-" << checked->Notice.bottom() << " covers "
                << name.toStdString() << " at " << place.top() << "-" << place.bottom();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, NoticePlace, testing::ValuesIn(WalkedTableKeys()), WalkedKeyName);

}  // namespace
}  // namespace pelmix
