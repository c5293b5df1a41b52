// One playing card, painted into a single texture with its shadow.
#pragma once

#include "platform/ui/painted_item.h"

namespace pelmix {

class CardFace : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A card by either spelling of the cards kit, "del10" or "h10", jokers included; any other name shows the back.
    Q_PROPERTY(QString card MEMBER _card NOTIFY lookChanged)
    Q_PROPERTY(bool dimmed MEMBER _dimmed NOTIFY lookChanged)
    // The room for the shadow on every side, as a share of the card's width.
    Q_PROPERTY(qreal bleed READ Bleed CONSTANT)

public:
    explicit CardFace(QQuickItem* parent = nullptr);

    static qreal Bleed();
    // Whether the name is one of the 54 cards.
    static bool Exists(const QString& card);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    QString _card;
    bool _dimmed = false;
};

}  // namespace pelmix
