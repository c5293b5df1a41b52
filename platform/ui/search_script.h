// A text search over any list on screen: it shows the rows that have a label with the typed text and hides the others.
#pragma once

#include <QPointer>
#include <QQuickItem>

#include "platform/async/timer.h"

namespace pelmix {

// A presenter owns one and resets it when it is shown or hidden. Its view sets `content` to the item whose children are
// the rows, and binds a field to `text`.
class SearchScript : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Searches belong to presenters")
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY changed)
    Q_PROPERTY(QString text MEMBER _pendingSearch WRITE OnSearchValueChanged NOTIFY changed)

public:
    static constexpr Duration DebounceDelay = 300ms;
    static constexpr int RowsPerFrame = 20;

    SearchScript(Clock& clock, Executor& executor) : _nextStep(clock, executor) {}

    // Counts characters as a reader does: a letter with its combining marks is one.
    static bool IsTooShort(const QString& text);
    static QString StripRichText(QString input);
    // Looks at every label on the item or below it, shown or not, in any letter case.
    static bool ItemContainsText(const QQuickItem& item, const QString& searchText);

    QQuickItem* Content() const { return _contentForSearch; }
    void SetContent(QQuickItem* content);
    // The search starts once the typing has rested.
    void OnSearchValueChanged(const QString& searchText);
    // Empties the text and shows every row.
    void Reset();

signals:
    void changed();

private:
    void Search();
    void FilterFrom(int firstRow, const QString& text);
    void ShowAll();

    QPointer<QQuickItem> _contentForSearch;
    QString _pendingSearch;
    Timer _nextStep;
};

}  // namespace pelmix
