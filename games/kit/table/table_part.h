// A part of a table that presents one concern, such as a trade, to its own piece of the view. The table owns it and
// draws it from its records; the view reaches it as a property of the table, and it is changed whenever its table is.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace pelmix {

class GameTable;

class TablePart : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isSpectator READ IsSpectator NOTIFY changed)

public:
    explicit TablePart(GameTable& table);

    bool IsSpectator() const;

signals:
    void changed();

protected:
    GameTable& Table() const { return _table; }

private:
    GameTable& _table;
};

}  // namespace pelmix
