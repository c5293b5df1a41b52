// The app's timed notices, where a lapse's word comes, stand clear of every seat of a table: each listed game is
// played on the real server until it is a person's move, his table at a phone's size is handed what he was sent,
// and a lapse's notice of two lines must cover no player's portrait, name, turn bar or score.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include "games/kit/rules/lapses.h"
#include "games/tests/table_walks.h"
#include "protocol/notice_records.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

// A player's place at a table, as the tables name it: a seat by its place or player, a strip near or far, a panel.
bool IsSeat(const QQuickItem& item) {
    static const QRegularExpression names("^(seat\\d+|seat:.+|player:.+|near|far|rival|mine|opponent)$");
    return item.isVisible() && item.width() > 0 && item.height() > 0 && names.match(item.objectName()).hasMatch();
}

void CollectSeats(QQuickItem& item, std::vector<std::pair<QString, QRectF>>& seats) {
    if (!item.isVisible()) return;
    if (IsSeat(item)) seats.emplace_back(item.objectName(), item.mapRectToScene({0, 0, item.width(), item.height()}));
    for (QQuickItem* child : item.childItems()) CollectSeats(*child, seats);
}

class NoticePlace : public testing::TestWithParam<std::string> {};

TEST_P(NoticePlace, ALapsesNoticeCoversNoSeat) {
    const std::string& key = GetParam();
    TableWalk walk(key);
    auto& [driver, bed, sent, people, chance] = walk;
    ASSERT_FALSE(people.empty());
    // The robots play, and the others move, until the game waits for a move of the first person it waits for.
    std::string him;
    for (int step = 0; step < 2000 && bed.Room().IsInGame() && him.empty(); ++step) {
        const DrivenGame game{*bed.Room().GameServer(), bed.Room(), chance};
        for (const std::string& person : people) {
            if (driver->LegalMove(game, person)) {
                him = person;
                break;
            }
        }
        if (him.empty()) bed.Loop.Advance(200ms);
    }
    if (him.empty()) GTEST_SKIP() << "no person's move comes";

    const std::vector<GameClientEntry> tables = TablesOfGame(key);
    OfflineClient app(tables);
    app.LogIn(OfflineClient::Person(him, "سارا"));
    ClientWindow ui(app.Client);
    ui.Resize(360, 640);
    for (const AnyRecord& record : sent[him]) app.Receive(record);
    app.Receive(Net_ServerMessage{.Timer = LapseNoticeSeconds, .msg = RemovedForLapsesText});
    // Where it stands once the table is drawn and laid out, and whole: its swell from a smaller size does not count.
    const QQuickItem& toast = ui.WaitFor("notice/toast");
    (void)ui.Window.Window().grabWindow();
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(500));
    const QRectF notice = toast.parentItem()->mapRectToScene({toast.x(), toast.y(), toast.width(), toast.height()});
    std::vector<std::pair<QString, QRectF>> seats;
    CollectSeats(*ui.Window.Window().contentItem(), seats);
    if (seats.empty()) GTEST_SKIP() << "the table names no seat";
    for (const auto& [name, place] : seats) {
        EXPECT_FALSE(notice.intersects(place))
            << key << ": the notice " << notice.top() << "-" << notice.bottom() << " covers " << name.toStdString()
            << " at " << place.top() << "-" << place.bottom();
    }
    ui.SavePicture(ToQt("notice-place-" + key));
}

INSTANTIATE_TEST_SUITE_P(Tables, NoticePlace, testing::ValuesIn(WalkedTableKeys()), WalkedKeyName);

}  // namespace
}  // namespace pelmix
