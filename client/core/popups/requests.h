// What a screen hands to the shared pop-ups.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pelmix {

using Callback = std::function<void()>;

/// One entry of a context menu.
struct MenuClass {
    std::string Name;
    Callback action;
    std::string Icon;  ///< A Material Design icon's name.
    bool Danger = false;
};

struct TextQuestion {
    std::string TextInfo;                               ///< The prompt.
    std::function<void(const std::string& answer)> Ok;  ///< Only for an answer of 1 to 1,999 characters.
    Callback No;
    bool DigitsOnly = false;
    std::string InitialText;
};

struct PeopleRowButton {
    std::string Label;
    Callback action;
};

/// One row of the shared list: a person, or anything else with a picture and a name.
struct PeopleRow {
    std::string Key;  ///< Unique in its list; the row's object name is "row:" and this.
    std::string Name;
    std::string AvatarId;  ///< A user or clan whose picture is shown, or
    std::string IconUrl;   ///< a picture's address.
    std::string Detail;    ///< A second line.
    std::string Tag;       ///< A short fact, such as a level.
    std::string Mark;      ///< An icon's name, such as "microphone-off".
    bool Online = false;
    Callback OnClick;
    std::vector<PeopleRowButton> Buttons;  ///< Their object names are "button0", "button1".
};

struct PeopleListContent {
    std::string Title;
    std::vector<PeopleRow> Rows;
    std::string EmptyText = "کسی اینجا نیست";
    std::string Info;  ///< A text above the rows.
    /// Switches between related lists; OnTab answers by showing the other list.
    std::vector<std::string> Tabs;
    int CurrentTab = 0;
    std::function<void(int tab)> OnTab;
};

}  // namespace pelmix
