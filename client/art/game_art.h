// The icon and colour of the games to come, by their room type keys, from their descriptors (`GamesToCome`): a listed
// game's are in its own descriptor. Any other key gets a pair of dice.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QUrl>

#include "platform/ui/qt_text.h"

namespace pelmix {

// A square picture with its own background, of a game that is not listed yet.
std::string GameIconUrl(std::string_view type);
// "#rrggbb" of a game that is not listed yet; a listed game's is in its descriptor.
std::string GameColor(std::string_view type);

class GameArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE QUrl iconOf(const QString& type) const { return ToQt(GameIconUrl(ToStd(type))); }
    Q_INVOKABLE QColor colorOf(const QString& type) const { return ToQt(GameColor(ToStd(type))); }
    Q_INVOKABLE QStringList types() const;
};

}  // namespace pelmix
