// The search through the loaded messages.
#pragma once

#include "chat/screens/window/history/pager.h"

namespace pelmix::chat {

// Remembers hits by message id rather than by bubble, since bubbles are deleted when the list is
// cleared or a message is removed. It refers to the list and the pager, so both must outlive it.
class MessageSearch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool open MEMBER _open NOTIFY changed)
    Q_PROPERTY(QString query MEMBER _query NOTIFY changed)
    Q_PROPERTY(QString status MEMBER _status NOTIFY changed)
    Q_PROPERTY(bool hasHits READ HasHits NOTIFY changed)

public:
    MessageSearch(MessageList& list, Pager& pager);

    bool HasHits() const { return !_searchHits.empty(); }
    bool IsOpen() const { return _open; }

    // Opening also drops the former query, so a search starts out empty.
    Q_INVOKABLE void OpenSearch() { Reset(true); }
    Q_INVOKABLE void CloseSearch() { Reset(false); }
    // Blanks around the query are ignored, and a query of blanks alone has no hits.
    Q_INVOKABLE void OnSearchChanged(const QString& query);
    // "Next" is the older hit; both wrap round.
    Q_INVOKABLE void SearchNext() { JumpToSearchHit(_searchIndex + 1); }
    // From the newest hit this passes -1, which wraps to the oldest.
    Q_INVOKABLE void SearchPrev() { JumpToSearchHit(_searchIndex - 1); }

signals:
    void changed();

private:
    void Reset(bool open);
    void CollectHits();
    void RefreshSearchHits();
    void JumpToSearchHit(int index);
    void UpdateSearchStatus();

    MessageList& _list;
    Pager& _pager;
    bool _open = false;
    QString _query;
    QString _status;
    QList<MessageId> _searchHits;  // Newest first.
    // Counts from 0, while the status shown counts from 1. It may point past the end after the
    // hits were collected again, until it is set anew.
    int _searchIndex = 0;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
