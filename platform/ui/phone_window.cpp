#include "platform/ui/phone_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <stdexcept>

#include "platform/ui/inline_svg.h"
#include "platform/ui/persian_font.h"
#include "platform/ui/ui_functions.h"

namespace pelmix {
namespace {

template <class Object>
std::unique_ptr<Object> Create(QQmlEngine& engine, const QUrl& url, const QVariantMap& properties) {
    QQmlComponent component(&engine, url);
    std::unique_ptr<Object> object(
        component.isReady() ? qobject_cast<Object*>(component.createWithInitialProperties(properties)) : nullptr);
    if (!object) {
        throw std::runtime_error("Cannot load " + url.toString().toStdString() + ": " +
                                 component.errorString().toStdString());
    }
    return object;
}

bool IsBack(const QEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        return (key.key() == Qt::Key_Escape || key.key() == Qt::Key_Back) && !key.isAutoRepeat();
    }
    return event.type() == QEvent::MouseButtonPress &&
           static_cast<const QMouseEvent&>(event).button() == Qt::BackButton;
}

}  // namespace

PhoneWindow::PhoneWindow(const QString& title) : _engine(std::make_unique<QQmlEngine>()) {
    UsePersianFonts();
    _engine->addImportPath("qrc:/qml");
    ServeInlineSvg(*_engine);
    _window = Create<QQuickWindow>(*_engine, ViewUrl("Pelmix.Ui", "PhoneFrame"), {{"title", title}});
    _window->installEventFilter(this);
    connect(_window.get(), SIGNAL(backRequested()), this, SIGNAL(backRequested()));
    connect(_engine->singletonInstance<UiFunctions*>(qmlTypeId("Pelmix.Ui", 1, 0, "Ui")), &UiFunctions::soundRequested,
            this, &PhoneWindow::soundRequested);
}

PhoneWindow::~PhoneWindow() {
    _view.reset();
    // Rows that left a list wait to be deleted later; they must not outlive the presenters that they know.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PhoneWindow::Load(const QUrl& view, QObject* presenter) {
    QVariantMap properties{{"parent", _window->property("stage")}};
    if (presenter) {
        properties.insert("presenter", QVariant::fromValue(presenter));
    }
    _view = Create<QQuickItem>(*_engine, view, properties);
    _window->show();
}

void PhoneWindow::SetLandscape(bool landscape) {
    if (_window->property("landscape").toBool() == landscape) return;
    _window->setProperty("landscape", landscape);
    const QRect frame = _window->geometry();
    if (landscape) {
        _uprightFrame.reset();
        // A window already wider than tall has its sides as the game wants them: it keeps its size and place.
        if (frame.width() >= frame.height()) return;
        _uprightFrame = frame;
        if (_givenFrame && frame != *_givenFrame) {
            // Its person gave it a frame of his own: it turns where it stands.
            _window->resize(frame.size().transposed());
        } else {
            _window->resize(_landscapeSize.value_or(frame.size().transposed()));
            if (_landscapePlace) _window->setPosition(*_landscapePlace);
        }
    } else if (_uprightFrame) {
        // A size that it was given while sideways (a match's settings) stands for its next turn; a full screen's
        // or a maximised one's is the screen's.
        if (_window->windowStates() == Qt::WindowNoState) _landscapeSize = frame.size();
        _window->resize(_uprightFrame->size());
        if (_landscapePlace) _window->setPosition(_uprightFrame->topLeft());
        _uprightFrame.reset();
    } else {
        // It was wide already when it turned, and stays as it is.
        return;
    }
    _givenFrame = _window->geometry();
}

void PhoneWindow::ScrollToTop() {
    _window->setProperty("scrolled", 0);
}

void PhoneWindow::SetLandscapeFrame(QSize size, std::optional<QPoint> place) {
    _landscapeSize = size;
    _landscapePlace = place;
    _givenFrame = _window->geometry();
}

bool PhoneWindow::eventFilter(QObject* /*watched*/, QEvent* event) {
    return IsBack(*event) && QMetaObject::invokeMethod(_window.get(), "back");
}

}  // namespace pelmix
