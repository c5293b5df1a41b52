// Drives a window as a person would: by clicks and keys on what is really visible. Linking this library also gives the
// test program its offscreen application, and makes every QML or Qt warning fail the running test.
//
// Items are named by objectName. "rooms/room:17/join" is `join` inside `room:17` inside `rooms`; a step that starts
// with
// '=' names a label by its whole text, one that starts with '~' by a part of it. Only visible items are found.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace pelmix {

class PhoneWindow;

inline constexpr std::chrono::seconds UiPatience{30};

// Runs the event loop until the condition holds; false when it never did.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = UiPatience);

// The actions wait until their item can be reached, scrolling to it if need be. When it never can, they save a picture
// named "failed-TEST" and throw, which ends the test with the reason.
class UiDriver {
public:
    explicit UiDriver(PhoneWindow& window);

    QQuickItem* Find(const QString& path) const;
    QList<QQuickItem*> FindAll(const QString& path) const;
    bool IsShown(const QString& path) const { return Find(path) != nullptr; }
    // Whether a click would reach the item right now, without scrolling.
    bool CanClick(const QString& path) const;
    QQuickItem& WaitFor(const QString& path);
    void WaitForGone(const QString& path);
    QVariant Property(const QString& path, const char* name);
    std::string TextOf(const QString& path);
    // Where the item stands in the window, in its pixels, with the transforms of its own and of its parents.
    QRectF SceneRect(const QString& path);

    void Click(const QString& path);
    void RightClick(const QString& path);
    void DoubleClick(const QString& path);
    // Clicks the item where it shows at this moment, without waiting for what moves to settle, as a quick finger does;
    // false when no point of it can be reached now.
    [[nodiscard]] bool ClickNow(const QString& path);
    // Clicks at a share of the item's width and height, counted from its top left corner.
    void ClickAt(const QString& path, QPointF share);
    void Press(const QString& path);
    // Moves the pointer in small steps; the offset is in design pixels.
    void MoveBy(QPointF offset);
    void Release();
    void Drag(const QString& path, QPointF offset);
    // Turns the wheel over the item one notch at a time; positive notches turn it away from the user.
    void Wheel(const QString& path, int notches);
    // Clicks the field and types over its text.
    void Type(const QString& path, const QString& text);
    void Key(Qt::Key key);
    void Back() { Key(Qt::Key_Escape); }

    // Whether the window stops drawing frames, as an idle screen must.
    [[nodiscard]] bool ComesToRest();
    void Resize(int width, int height);
    // Waits until the picture stops changing (a second at most) and saves it as screens/NAME.png in the build folder.
    void SavePicture(const QString& name);

private:
    QPoint Reach(const QString& path);
    void SearchLists(const QString& path);
    [[noreturn]] void Fail(const QString& reason);

    QQuickWindow& _window;
    QPoint _pointer;
};

}  // namespace pelmix
