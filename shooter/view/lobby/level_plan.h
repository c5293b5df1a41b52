// A map's picture where its content has none: the level's own solid boxes seen from above, shaded as the minimap
// shades them, with the teams' spawns. Each level is drawn once, on first use, and kept for the process.
#pragma once

#include <QImage>

#include <string>

#include "platform/ui/painted_item.h"

namespace pelmix {

// The level's plan, north up, its long side `LongSide` pixels; a null picture for a level that cannot be read.
class ShooterLevelPlans {
public:
    static constexpr int LongSide = 640;
    static QImage Picture(const std::string& contentFolder, const std::string& scene);
};

// A map's plan as an item: the picture fills it, cropped to its shape, or fits it whole.
class ZorvLevelPlan : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder MEMBER _folder WRITE setFolder NOTIFY sourceChanged)
    Q_PROPERTY(QString scene MEMBER _scene WRITE setScene NOTIFY sourceChanged)
    Q_PROPERTY(bool crop MEMBER _crop NOTIFY cropChanged)
    // Whether the level has been drawn.
    Q_PROPERTY(bool ready READ Ready NOTIFY sourceChanged)

public:
    explicit ZorvLevelPlan(QQuickItem* parent = nullptr);
    void setFolder(const QString& folder);
    void setScene(const QString& scene);
    bool Ready() const { return !_picture.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void cropChanged();

private:
    void Load();

    QString _folder, _scene;
    bool _crop = true;
    QImage _picture;
};

}  // namespace pelmix
