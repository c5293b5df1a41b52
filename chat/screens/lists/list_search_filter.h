// The search box of a list. Once the typing has rested, it has the owner show only the rows that match.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/async/timer.h"

namespace pelmix::chat {

class ListSearchFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Searches belong to their lists")
    Q_PROPERTY(QString query MEMBER _pendingQuery NOTIFY changed)
    Q_PROPERTY(bool filtering READ IsFiltering NOTIFY changed)

public:
    // `apply` refills the list's model with the rows for which RowMatches holds.
    ListSearchFilter(Clock& clock, Executor& executor, std::function<void()> apply);

    // On every keystroke. A query of one character shows every row.
    Q_INVOKABLE void SetQuery(const QString& query);
    // Without the pause, and however short the query.
    void BeginSearch(const QString& query);
    // Empties the box and shows every row.
    Q_INVOKABLE void Reset();

    bool IsFiltering() const { return !_activeQuery.isEmpty(); }
    bool RowMatches(std::initializer_list<std::string_view> searchableTexts) const;

signals:
    void changed();

private:
    std::function<void()> _apply;
    QString _pendingQuery;
    QString _activeQuery;
    Timer _pause;
};

}  // namespace pelmix::chat
