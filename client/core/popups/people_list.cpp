/*
 * Fills the shared list panel and passes clicks back to whoever filled it. Open splits the
 * content: the rows go to the keyed model, while titles, tabs and the tab callback stay in
 * _content. The view names a row by its key and a button or tab by its index, and the callbacks
 * are looked up from those.
 */
#include "client/core/popups/people_list.h"

namespace pelmix {
namespace {

// The view gets labels only, in the order of Buttons, so that a label's position is the index that
// ClickButton expects.
QStringList ButtonLabels(const PeopleRow& row) {
    QStringList labels;
    for (const PeopleRowButton& button : row.Buttons) labels.append(ToQt(button.Label));
    return labels;
}

// By value, since an action may refill the list that holds it.
void Run(Callback action) {
    if (action) RunLogged(std::move(action), "[PeopleList]");
}

}  // namespace

PeopleList::PeopleList(ClientCode& client)
    : ClientScreen(client, "people", ViewUrl("Pelmix.Client", "PeopleListView")),
      _rows{{"key", &PeopleRow::Key},         {"name", &PeopleRow::Name},     {"avatarId", &PeopleRow::AvatarId},
            {"iconUrl", &PeopleRow::IconUrl}, {"detail", &PeopleRow::Detail}, {"tag", &PeopleRow::Tag},
            {"mark", &PeopleRow::Mark},       {"online", &PeopleRow::Online}, {"buttons", ButtonLabels}} {}

void PeopleList::Open(PeopleListContent content) {
    _content = std::move(content);
    // A hidden panel starts from an empty model. One that is showing keeps its rows, so that
    // Assign can match them by key.
    if (!IsActive()) _rows.Clear();
    _rows.Assign(std::exchange(_content.Rows, {}));
    emit changed();
    Show();
}

// Removes every row with this key; an unknown key leaves the list as it was.
void PeopleList::RemoveRow(const std::string& key) {
    std::vector<PeopleRow> rows = _rows.Rows();
    std::erase_if(rows, [&](const PeopleRow& row) { return row.Key == key; });
    _rows.Assign(std::move(rows));
}

void PeopleList::ClickRow(const QString& key) {
    if (const PeopleRow* row = _rows.Find(key)) Run(row->OnClick);
}

void PeopleList::ClickButton(const QString& key, int index) {
    const PeopleRow* row = _rows.Find(key);
    // The row may have gone or lost buttons since the view drew it, so a missing key or an index
    // out of range does nothing.
    if (row && index >= 0 && index < std::ssize(row->Buttons)) Run(row->Buttons[index].action);
}

void PeopleList::SelectTab(int index) {
    // The bound call holds its own copy of OnTab, so the handler may call Open and replace
    // _content while it runs.
    if (_content.OnTab) Run(std::bind_front(_content.OnTab, index));
}

QStringList PeopleList::Tabs() const {
    QStringList titles;
    for (const std::string& title : _content.Tabs) titles.append(ToQt(title));
    return titles;
}

}  // namespace pelmix
