// A row of buttons, tabs or menu lines that features can add to. Each is named by its id for the tests' clicks.
#pragma once

#include "client/core/popups/requests.h"
#include "platform/ui/list_model.h"
#include "platform/ui/screen.h"

namespace pelmix {

struct ActionEntry {
    std::string Id;
    std::string Label;
    std::string Icon;  ///< A Material Design icon's name.
    int Order = 50;    ///< Lower comes first; equal ones stay as they were added.
    Callback Run;
    Screen* Tab = nullptr;          ///< Only for the home page's tabs: the screen that is shown above the bar.
    std::function<bool()> Visible;  ///< Asked at each Refresh; always, when empty.
    bool Danger = false;
    int Count = 0;        ///< On its badge.
    int SecondCount = 0;  ///< A home tab has room for another.
};

class ActionList : public ListModel<ActionEntry> {
public:
    ActionList();

    void Add(ActionEntry entry);
    void SetCount(const std::string& id, int count, int secondCount = 0);
    void Refresh();
    /// Does nothing for an entry that is not showing.
    void Run(const QString& id) const;

private:
    std::vector<ActionEntry> _all;
};

}  // namespace pelmix
