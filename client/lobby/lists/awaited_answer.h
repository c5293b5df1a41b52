// A list that opens as soon as it is asked for: the server answers such a question only when it has something to list.
#pragma once

#include "platform/ui/screen.h"

namespace pelmix {

class AwaitedAnswer {
public:
    explicit AwaitedAnswer(Screen& screen) : _screen(screen) {}

    /// Shows the screen as loading, and after a while as it is, which may be its empty state.
    void Begin() {
        _loading = true;
        emit _screen.changed();
        _screen.Show();
        _screen.ShownScope().After(Wait, [this] { End(); });
    }
    void End() {
        _loading = false;
        emit _screen.changed();
    }
    bool Loading() const { return _loading; }

private:
    static constexpr Duration Wait = std::chrono::seconds(2);

    Screen& _screen;
    bool _loading = false;
};

}  // namespace pelmix
