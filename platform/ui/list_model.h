// The one list model. A presenter assigns its whole list of plain rows; the model works out which rows came, went,
// moved or changed, so that delegates keep their identity and animate.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/ui/qt_text.h"

namespace pelmix {

// A value as QML sees it: strings become QString, enums numbers, and 64-bit integers text (a script would round them).
template <class Value>
QVariant ToVariant(const Value& value) {
    if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
        return ToQt(value);
    } else if constexpr (std::is_enum_v<Value>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_integral_v<Value> && sizeof(Value) == 8) {
        return QString::number(value);
    } else {
        return QVariant::fromValue(value);
    }
}

// The part of ListModel that does not depend on the row type; presenters expose a pointer to it.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists belong to presenters")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return _roleNames; }

    // The position of the row with this key, or -1.
    Q_INVOKABLE int IndexOf(const QString& key) const;

signals:
    void countChanged();

protected:
    KeyedListModel();

    void AddRole(const char* name);
    // Each row is its values in the order of the roles; the first is its key.
    void AssignValues(std::vector<QVariantList> rows);

private:
    struct Entry {
        QString Key;
        QVariantList Values;
    };

    void RemoveAllBut(const QSet<QString>& keys);
    void MoveUp(int from, int to);
    void Update(int row, QVariantList values);
    int Find(const QString& key, int from) const;

    QHash<int, QByteArray> _roleNames;
    std::vector<Entry> _entries;
};

// ListModel<Person> _people{{"userId", &Person::Id}, {"name", &Person::Name}};  The first role is the key.
template <class Row>
class ListModel : public KeyedListModel {
public:
    struct Role {
        // `read` is a member pointer or a function of a row.
        template <class Reader>
        Role(const char* name, Reader read)
            : Name(name), Read([read](const Row& row) { return ToVariant(std::invoke(read, row)); }) {}

        const char* Name;
        std::function<QVariant(const Row&)> Read;
    };

    ListModel(std::initializer_list<Role> roles) : _roles(roles) {
        for (const Role& role : _roles) {
            AddRole(role.Name);
        }
    }

    void Assign(std::vector<Row> rows) {
        _rows = std::move(rows);
        std::vector<QVariantList> values(_rows.size());
        for (std::size_t i = 0; i < _rows.size(); ++i) {
            for (const Role& role : _roles) {
                values[i].append(role.Read(_rows[i]));
            }
        }
        AssignValues(std::move(values));
    }

    void Clear() { Assign({}); }
    const std::vector<Row>& Rows() const { return _rows; }

    // Valid until the next Assign.
    const Row* Find(const QString& key) const {
        const int index = IndexOf(key);
        return index < 0 || index >= std::ssize(_rows) ? nullptr : &_rows[index];
    }

private:
    std::vector<Role> _roles;
    std::vector<Row> _rows;
};

}  // namespace pelmix
