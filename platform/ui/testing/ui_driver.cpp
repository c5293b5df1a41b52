/*
 * Drives a window as a user would, with mouse, wheel and key events sent to items that are named
 * by path. Most actions go through Reach, which waits until the item can be clicked and keeps
 * still, and which records the pointer's place for the moves and releases that follow. Waiting
 * runs the event loop in short turns, so the program goes on working between two checks. A wait
 * that runs out ends in Fail, which saves a picture and throws.
 */
#include "platform/ui/testing/ui_driver.h"

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>

#include "platform/ui/phone_window.h"
#include "platform/ui/testing/item_search.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

constexpr auto PollInterval = 5ms;
// Longer than a frame, so that a running animation shows as a change.
constexpr auto FrameInterval = 25ms;
// How long a missing item may take to show before the lists are paged through, and the gap between
// two compared pictures.
constexpr auto StillInterval = 120ms;
// Also the pause between two searches of the lists, and the time without a frame that counts as
// rest.
constexpr auto LongestMotion = 1s;
constexpr int DragSteps = 8;

void RunEventLoop(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    // Objects handed to deleteLater are destroyed here, so the next look at the tree does not find
    // them. Item pointers got before a wait may therefore be dead after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lays the window out now; otherwise that waits for the next frame, which a loaded machine may put off.
void LayOut(QQuickWindow& window) {
    QEvent frame(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &frame);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    // The condition comes before the deadline, so it is checked at least once, and once more after
    // the last turn of the loop.
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        RunEventLoop(PollInterval);
    }
    return true;
}

UiDriver::UiDriver(PhoneWindow& window) : _window(window.Window()) {}

QList<QQuickItem*> UiDriver::FindAll(const QString& path) const {
    return FindItems(*_window.contentItem(), path);
}

QQuickItem* UiDriver::Find(const QString& path) const {
    // Gives null when nothing matches.
    return FindAll(path).value(0);
}

bool UiDriver::CanClick(const QString& path) const {
    return std::ranges::any_of(FindAll(path), [](QQuickItem* item) { return FindClickPoint(*item).has_value(); });
}

QQuickItem& UiDriver::WaitFor(const QString& path) {
    if (!WaitUntil([&] { return IsShown(path); })) {
        Fail("\"" + path + "\" never showed");
    }
    // Relies on Fail throwing, as otherwise there might be no item here. The reference is good
    // until the event loop runs again.
    return *Find(path);
}

void UiDriver::WaitForGone(const QString& path) {
    if (!WaitUntil([&] { return !IsShown(path); })) {
        Fail("\"" + path + "\" never went away");
    }
}

// Waits for the item but not for a value: what the property holds at that moment is returned.
QVariant UiDriver::Property(const QString& path, const char* name) {
    return WaitFor(path).property(name);
}

std::string UiDriver::TextOf(const QString& path) {
    return Property(path, "text").toString().toStdString();
}

QRectF UiDriver::SceneRect(const QString& path) {
    const QQuickItem& item = WaitFor(path);
    return item.mapRectToScene({0, 0, item.width(), item.height()});
}

// A list makes only the rows near its view, so a far row is looked for by paging through the lists in reach.
void UiDriver::SearchLists(const QString& path) {
    for (QQuickItem* list : FindFlickables(*_window.contentItem())) {
        // Passes over scrolling areas that are no item views, and lists that cannot be clicked,
        // such as those under a pop-up.
        if (!list->inherits("QQuickItemView") || !FindClickPoint(*list)) {
            continue;
        }
        const QVariant left = list->property("contentX");
        const QVariant top = list->property("contentY");
        constexpr int Contain = 4;  // ListView.Contain
        for (int row = 0; row < list->property("count").toInt(); ++row) {
            // Contain scrolls no further than it takes to bring the row into view, which makes the
            // list create it.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, Contain));
            if (IsShown(path)) {
                // The list stays where the row was found; only a search in vain puts it back.
                return;
            }
        }
        list->setProperty("contentX", left);
        list->setProperty("contentY", top);
    }
}

QPoint UiDriver::Reach(const QString& path) {
    const auto locate = [&]() -> std::optional<QPoint> {
        LayOut(_window);
        for (const QPointer<QQuickItem> item : FindAll(path)) {
            ScrollIntoView(*item);
            if (const auto point = FindClickPoint(*item)) {
                return point;
            }
        }
        return std::nullopt;
    };
    QDeadlineTimer nextSearch(StillInterval);
    std::optional<QPoint> point;
    const bool reached = WaitUntil([&] {
        // Paging moves the lists about, so it starts only after the item has had 120 ms to show by
        // itself, and then runs at most once a second.
        if (nextSearch.hasExpired() && !IsShown(path)) {
            SearchLists(path);
            nextSearch.setRemainingTime(LongestMotion);
        }
        point = locate();
        RunEventLoop(FrameInterval);
        // The same point must come up twice, a frame apart. An item that slides from (100, 40) to
        // (100, 52) in between gets another round.
        return point && point == locate();
    });
    if (!reached) {
        Fail("\"" + path +
             (IsShown(path) ? "\" is covered, disabled, moving or outside the window" : "\" never showed"));
    }
    // MoveBy and Release carry on from this place.
    return _pointer = *point;
}

void UiDriver::Click(const QString& path) {
    QTest::mouseClick(&_window, Qt::LeftButton, {}, Reach(path));
}

// Neither waits nor scrolls, and does not ask that the item keep still; false means that there was
// nothing to click right now.
bool UiDriver::ClickNow(const QString& path) {
    LayOut(_window);
    for (const QPointer<QQuickItem> item : FindAll(path)) {
        if (const auto point = FindClickPoint(*item)) {
            _pointer = *point;
            QTest::mouseClick(&_window, Qt::LeftButton, {}, _pointer);
            return true;
        }
    }
    return false;
}

void UiDriver::Wheel(const QString& path, int notches) {
    const QPoint at = Reach(path);
    for (int turned = 0; turned < std::abs(notches); ++turned) {
        // Qt counts 120 units to a notch, and a positive number turns the wheel away from the
        // user.
        const QPoint notch(0, notches > 0 ? 120 : -120);
        QWheelEvent wheel(at, _window.mapToGlobal(at), {}, notch, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&_window, &wheel);
        RunEventLoop(FrameInterval);
    }
}

void UiDriver::RightClick(const QString& path) {
    QTest::mouseClick(&_window, Qt::RightButton, {}, Reach(path));
}

void UiDriver::DoubleClick(const QString& path) {
    QTest::mouseDClick(&_window, Qt::LeftButton, {}, Reach(path));
}

void UiDriver::ClickAt(const QString& path, QPointF share) {
    // Called for its waiting and scrolling; the point itself comes from the share, so (0.25, 0.5)
    // on an item of 200×50 is (50, 25).
    Reach(path);
    const QQuickItem& item = *Find(path);
    _pointer = item.mapToScene({item.width() * share.x(), item.height() * share.y()}).toPoint();
    QTest::mouseClick(&_window, Qt::LeftButton, {}, _pointer);
}

void UiDriver::Press(const QString& path) {
    QTest::mousePress(&_window, Qt::LeftButton, {}, Reach(path));
}

void UiDriver::MoveBy(QPointF offset) {
    const QPointF start = _pointer;
    // The offset is in the units of the page, and the zoom turns it into window pixels.
    const QPointF distance = offset * _window.property("zoom").toReal();
    for (int step = 1; step <= DragSteps; ++step) {
        // Counted from the start each time, so that rounding does not add up: 150 pixels in 8
        // steps are 18.75 each, which gives 19, 38, 56 and ends at exactly 150.
        _pointer = (start + distance * step / DragSteps).toPoint();
        QTest::mouseMove(&_window, _pointer);
        RunEventLoop(PollInterval);
    }
}

void UiDriver::Release() {
    QTest::mouseRelease(&_window, Qt::LeftButton, {}, _pointer);
}

void UiDriver::Drag(const QString& path, QPointF offset) {
    Press(path);
    MoveBy(offset);
    Release();
}

void UiDriver::Type(const QString& path, const QString& text) {
    // A field shows its focus and takes keys only in an active window.
    _window.requestActivate();
    if (!WaitUntil([&] { return _window.isActive(); })) {
        Fail("the window never got the keyboard");
    }
    Click(path);
    // Selects what the field holds and deletes it, so the new text replaces the old.
    QTest::keyClick(&_window, Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    // Goes by whole code points, as an emoji would otherwise arrive as two halves. The event
    // carries the character itself, so letters without a key code of their own work too.
    for (const char32_t character : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, &_window, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }
}

void UiDriver::Key(Qt::Key key) {
    QTest::keyClick(&_window, key);
}

bool UiDriver::ComesToRest() {
    bool drew = false;
    const QObject listener;
    // The connection ends with the listener, before the flag that it writes to is gone.
    QObject::connect(&_window, &QQuickWindow::afterAnimating, &listener, [&] { drew = true; });
    return WaitUntil([&] {
        // Each round starts afresh and lasts a second; a single frame within it calls for another
        // round.
        drew = false;
        RunEventLoop(LongestMotion);
        return !drew;
    });
}

void UiDriver::Resize(int width, int height) {
    _window.resize(width, height);
    // The content follows the window only once the resize has been handled, so the wait is for the
    // content's size.
    if (!WaitUntil([&] { return _window.contentItem()->size() == QSizeF(width, height); })) {
        Fail("the window kept its size");
    }
}

void UiDriver::SavePicture(const QString& name) {
    QImage picture = _window.grabWindow();
    for (const QDeadlineTimer deadline(LongestMotion); !deadline.hasExpired();) {
        RunEventLoop(StillInterval);
        // Stops as soon as two pictures in a row are equal. With an animation that never ends, the
        // deadline does it after about a second.
        if (const QImage earlier = std::exchange(picture, _window.grabWindow()); earlier == picture) {
            break;
        }
    }
    // The software renderer leaves jagged edges that a real screen has not; drawing twice as large evens them out.
    const QSize size = _window.size();
    Resize(2 * size.width(), 2 * size.height());
    picture = _window.grabWindow().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Puts the old size back, so that a test can go on after its picture.
    Resize(size.width(), size.height());

    const QDir folder(QCoreApplication::applicationDirPath() + "/../screens");
    folder.mkpath(".");
    // A picture that cannot be saved is noted as a failure but does not throw, so Fail still gets
    // to report its own reason.
    EXPECT_TRUE(picture.save(folder.filePath(name + ".png")));
}

// Never returns normally, and callers such as Reach use their results on the strength of that. It
// needs a running test, whose name goes into the picture's; a slash in it would mean a folder.
void UiDriver::Fail(const QString& reason) {
    const QString picture =
        "failed-" + QString(testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-');
    SavePicture(picture);
    throw std::runtime_error((reason + "; see screens/" + picture + ".png").toStdString());
}

}  // namespace pelmix
