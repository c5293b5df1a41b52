// One phone-shaped window with its own QML engine. Destroy it before the presenters that it shows.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/ui/screen.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace pelmix {

class PhoneWindow : public QObject {
    Q_OBJECT

public:
    explicit PhoneWindow(const QString& title);
    ~PhoneWindow() override;

    // Fills the window with `view`, whose `presenter` property gets the given object, and shows the window.
    // Throws std::runtime_error when the view does not load.
    void Load(const QUrl& view, QObject* presenter = nullptr);

    // Swaps the window's sides for a game that is played sideways, or back. Turned, the window takes the landscape
    // frame when it was given one; turned back, it takes again the size and place it had. A window that is wide
    // already stays as it is, and one that its person sized or moved turns where it stands.
    void SetLandscape(bool landscape);
    // A window that scrolls its upright page, being sideways, shows a page that comes up from its top.
    void ScrollToTop();
    // Where the window stands when it is turned, so that among several it stays on the screen and beside the others.
    // Without a place it keeps its corner and takes the size alone.
    void SetLandscapeFrame(QSize size, std::optional<QPoint> place = std::nullopt);
    // The size alone, where it stands kept.
    void SetLandscapeSize(QSize size) { _landscapeSize = size; }

    QQuickWindow& Window() const { return *_window; }
    QQmlEngine& Engine() const { return *_engine; }

signals:
    // Escape, the phone's Back key or the mouse's, when no open Sheet or Dialog took it.
    void backRequested();
    // A control or a view asked for a sound effect.
    void soundRequested(const QString& sound);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQuickItem> _view;
    std::optional<QSize> _landscapeSize;
    std::optional<QPoint> _landscapePlace;
    std::optional<QRect> _uprightFrame;
    // The frame that the program gave the window last: one that differs from it at a turn is its person's.
    std::optional<QRect> _givenFrame;
};

}  // namespace pelmix
