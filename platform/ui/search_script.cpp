/*
 * Filters rows by changing their visibility, after a pause in the typing and then a batch at a
 * time. One timer serves both the pause and the step to the next batch, and a text that is too
 * short shows every row instead.
 */
#include "platform/ui/search_script.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/ui/frame_ticker.h"

namespace pelmix {

bool SearchScript::IsTooShort(const QString& text) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // True for one character as well as none, since the first boundary is then already the end of
    // the text.
    return text.isEmpty() || characters.toNextBoundary() == text.size();
}

QString SearchScript::StripRichText(QString input) {
    // The shortest match is needed: in <b>Ali</b> a greedy one would take the name along with the
    // tags.
    static const QRegularExpression tag("<.*?>");
    return input.remove(tag);
}

bool SearchScript::ItemContainsText(const QQuickItem& item, const QString& searchText) {
    if (item.inherits("QQuickText") &&
        StripRichText(item.property("text").toString()).trimmed().contains(searchText, Qt::CaseInsensitive)) {
        return true;
    }
    return std::ranges::any_of(item.childItems(),
                               [&](const QQuickItem* child) { return ItemContainsText(*child, searchText); });
}

void SearchScript::SetContent(QQuickItem* content) {
    _contentForSearch = content;
    emit changed();
}

void SearchScript::OnSearchValueChanged(const QString& searchText) {
    _pendingSearch = searchText;
    _nextStep.Start(DebounceDelay, [this] { Search(); });
    emit changed();
}

void SearchScript::Reset() {
    // Stopped first, or a batch still due could hide rows again after ShowAll.
    _nextStep.Stop();
    _pendingSearch.clear();
    ShowAll();
    emit changed();
}

void SearchScript::Search() {
    const QString text = _pendingSearch.trimmed();
    IsTooShort(text) ? ShowAll() : FilterFrom(0, text);
}

void SearchScript::FilterFrom(int firstRow, const QString& text) {
    // The content may be destroyed between two batches, which empties the pointer and ends the
    // search.
    if (!_contentForSearch) return;
    const QList<QQuickItem*> rows = _contentForSearch->childItems();
    const int nextRow = firstRow + RowsPerFrame;
    // With 20 rows a step, 50 rows take three: 0 to 19, 20 to 39 and 40 to 49. The list of rows is
    // read anew for each.
    for (QQuickItem* row : rows.mid(firstRow, RowsPerFrame)) row->setVisible(ItemContainsText(*row, text));
    if (nextRow < rows.size()) _nextStep.Start(FrameTicker::FrameTime, [=, this] { FilterFrom(nextRow, text); });
}

void SearchScript::ShowAll() {
    if (!_contentForSearch) return;
    for (QQuickItem* row : _contentForSearch->childItems()) row->setVisible(true);
}

}  // namespace pelmix
