// A window that shows one of the QML files beside the tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"

namespace pelmix {

inline QUrl TestView(const QString& name) {
    return QUrl::fromLocalFile(PELMIX_TEST_VIEWS "/" + name + ".qml");
}

struct TestWindow {
    explicit TestWindow(const QString& view) { window.Load(TestView(view), &popup); }

    VirtualLoop loop;
    Screen popup{loop, loop, "popup", TestView("Popup")};
    PhoneWindow window{"Test"};
    UiDriver ui{window};
};

}  // namespace pelmix
