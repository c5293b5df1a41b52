// The `Ui` singleton of QML: the few functions that the controls need from C++.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace pelmix {

class UiFunctions : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ui)
    QML_SINGLETON

public:
    Q_INVOKABLE QString display(const QString& text, bool persianDigits, bool markup) const;
    Q_INVOKABLE QString digits(const QString& text) const;
    Q_INVOKABLE QString escapeMarkup(const QString& text) const;
    // The first letter of a name, in upper case; empty when it has none.
    Q_INVOKABLE QString initial(const QString& name) const;
    // The icon font's character for an icon name.
    Q_INVOKABLE QString glyph(const QString& name) const;
    // Plays a sound effect by name; an empty name is silent.
    Q_INVOKABLE void play(const QString& sound);

signals:
    void soundRequested(const QString& sound);
};

}  // namespace pelmix
