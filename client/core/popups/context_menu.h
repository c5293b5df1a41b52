// A list of actions that rises from the bottom and closes when one is chosen.
#pragma once

#include <QVariant>

#include "client/core/client_screen.h"
#include "client/core/popups/requests.h"

namespace pelmix {

class ContextMenu : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(QString title MEMBER _title NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ Rows NOTIFY changed)

public:
    explicit ContextMenu(ClientCode& client);

    void Open(std::vector<MenuClass> entries, const std::string& title);
    Q_INVOKABLE void Choose(int index);
    const std::vector<MenuClass>& Entries() const { return _entries; }

private:
    QVariantList Rows() const;

    QString _title;
    std::vector<MenuClass> _entries;
};

}  // namespace pelmix
