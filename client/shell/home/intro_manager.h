// The home page: a bar of tabs under the one that is showing, and the offer of help to a new player.
#pragma once

#include "client/core/client_screen.h"
#include "client/shell/action_list.h"
#include "platform/async/event.h"

namespace pelmix {

class introManager : public ClientScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(HomePage)
    QML_UNCREATABLE("It belongs to the shell")
    Q_PROPERTY(pelmix::KeyedListModel* tabs READ TabModel CONSTANT)

public:
    explicit introManager(ClientCode& client);

    /// Shows the tab of that id and hides the others, or runs an entry that has no tab.
    Q_INVOKABLE void GetPage(const QString& id);

    ActionList Tabs;

private:
    KeyedListModel* TabModel() { return &Tabs; }
    void OnShown() override;
    void OfferHelp();

    bool _helpSet = false;
    Subscription _loggedIn;
};

}  // namespace pelmix
