// The one form of every question, ability pop-up and list that opens over the Mafia table.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pelmix::mafia {

// Something to tap. In a dialog it closes the dialog and then acts.
struct Choice {
    std::string Name;  // its object name, unique among its neighbours
    std::string Label;
    std::function<void()> Action;
    std::string Icon;    // a name for the `Icon` control, or a picture's address ("qrc:…")
    std::string UserId;  // in a list: shows this player's picture, name and seat number in place of icon and label
};

struct Dialog {
    enum class Layout {
        Buttons,  // side by side, or stacked when more than two; the first is the main one
        Pad,      // a grid of digits or cards
        List,
    };

    // Its object name. A dialog replaces the open one of the same name; otherwise the newest lies on top.
    std::string Name;
    std::string Text;
    std::vector<Choice> Choices;
    Layout Arrangement = Layout::Buttons;
    std::string UserId;  // whose picture and name stand above the text
    // Runs once, however the dialog ends, after the choice's action.
    std::function<void()> OnDisableAction;
    std::string Icon;  // above the text, in the form of a choice's
};

// The shared yes/no panel, with the choices "yes" and "no".
inline constexpr const char* QuestionPanel = "tableQuestion";

}  // namespace pelmix::mafia
