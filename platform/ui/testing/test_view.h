// A window that shows one of the QML files that lie beside a folder's tests.
#pragma once

#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"

namespace pelmix {

inline QUrl TestViewUrl(const QString& name) {
    return QUrl::fromLocalFile(PELMIX_TESTS_FOLDER "/" + name + ".qml");
}

struct TestView {
    explicit TestView(const QString& name, QObject* presenter = nullptr) { window.Load(TestViewUrl(name), presenter); }

    PhoneWindow window{"Test"};
    UiDriver ui{window};
};

}  // namespace pelmix
