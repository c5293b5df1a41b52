// The one list panel that many screens fill: friends to invite, a game's players, roles, games to change to.
#pragma once

#include "client/core/client_screen.h"
#include "client/core/popups/requests.h"
#include "platform/ui/list_model.h"

namespace pelmix {

class PeopleList : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString info READ Info NOTIFY changed)
    Q_PROPERTY(QString emptyText READ EmptyText NOTIFY changed)
    Q_PROPERTY(QStringList tabs READ Tabs NOTIFY changed)
    Q_PROPERTY(int currentTab READ CurrentTab NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* rows READ Model CONSTANT)

public:
    explicit PeopleList(ClientCode& client);

    /// Shows the panel, or refills it while it is showing; rows that keep their key stay in place.
    void Open(PeopleListContent content);
    void RemoveRow(const std::string& key);
    const std::vector<PeopleRow>& Rows() const { return _rows.Rows(); }

    Q_INVOKABLE void ClickRow(const QString& key);
    Q_INVOKABLE void ClickButton(const QString& key, int index);
    Q_INVOKABLE void SelectTab(int index);

    QString Title() const { return ToQt(_content.Title); }
    QString Info() const { return ToQt(_content.Info); }
    QString EmptyText() const { return ToQt(_content.EmptyText); }
    QStringList Tabs() const;
    int CurrentTab() const { return _content.CurrentTab; }
    KeyedListModel* Model() { return &_rows; }

private:
    PeopleListContent _content;
    ListModel<PeopleRow> _rows;
};

}  // namespace pelmix
