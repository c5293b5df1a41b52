#include "platform/ui/list_model.h"

#include <QJSEngine>
#include <QSet>
#include <algorithm>

namespace pelmix {

KeyedListModel::KeyedListModel() {
    // A model is a member of its presenter; a script must never delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

int KeyedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_entries.size());
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    return _entries[index.row()].Values.value(role - Qt::UserRole);
}

int KeyedListModel::IndexOf(const QString& key) const {
    return Find(key, 0);
}

void KeyedListModel::AddRole(const char* name) {
    _roleNames.insert(Qt::UserRole + static_cast<int>(_roleNames.size()), name);
}

void KeyedListModel::AssignValues(std::vector<QVariantList> rows) {
    std::vector<Entry> wanted;
    QSet<QString> wantedKeys;
    for (QVariantList& values : rows) {
        QString key = values.first().toString();
        // Rows that share a key are told apart by their order.
        while (wantedKeys.contains(key)) {
            key += u'\n';
        }
        wantedKeys.insert(key);
        wanted.push_back({std::move(key), std::move(values)});
    }

    const int oldCount = rowCount();
    RemoveAllBut(wantedKeys);
    QSet<QString> keptKeys;
    for (const Entry& entry : _entries) {
        keptKeys.insert(entry.Key);
    }
    const auto isKept = [&](const Entry& entry) { return keptKeys.contains(entry.Key); };
    for (auto next = wanted.begin(); next != wanted.end();) {
        const int row = static_cast<int>(next - wanted.begin());
        if (isKept(*next)) {
            MoveUp(Find(next->Key, row), row);
            Update(row, std::move(next->Values));
            ++next;
            continue;
        }
        const auto end = std::find_if(next, wanted.end(), isKept);
        beginInsertRows({}, row, row + static_cast<int>(end - next) - 1);
        _entries.insert(_entries.begin() + row, std::make_move_iterator(next), std::make_move_iterator(end));
        endInsertRows();
        next = end;
    }
    if (rowCount() != oldCount) {
        emit countChanged();
    }
}

void KeyedListModel::RemoveAllBut(const QSet<QString>& keys) {
    for (int end = rowCount(); end > 0;) {
        int first = end;
        while (first > 0 && !keys.contains(_entries[first - 1].Key)) {
            --first;
        }
        if (first < end) {
            beginRemoveRows({}, first, end - 1);
            _entries.erase(_entries.begin() + first, _entries.begin() + end);
            endRemoveRows();
        }
        end = first - 1;
    }
}

void KeyedListModel::MoveUp(int from, int to) {
    if (from != to) {
        beginMoveRows({}, from, from, {}, to);
        std::rotate(_entries.begin() + to, _entries.begin() + from, _entries.begin() + from + 1);
        endMoveRows();
    }
}

void KeyedListModel::Update(int row, QVariantList values) {
    QList<int> changedRoles;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) != _entries[row].Values.at(i)) {
            changedRoles.append(Qt::UserRole + i);
        }
    }
    if (!changedRoles.isEmpty()) {
        _entries[row].Values = std::move(values);
        emit dataChanged(index(row), index(row), changedRoles);
    }
}

int KeyedListModel::Find(const QString& key, int from) const {
    const auto found = std::ranges::find(_entries.begin() + from, _entries.end(), key, &Entry::Key);
    return found == _entries.end() ? -1 : static_cast<int>(found - _entries.begin());
}

}  // namespace pelmix
