// The drawn objects of a world, as rows for a Repeater3D: each row one Visual, placed where its object is.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QQuaternion>
#include <QVector3D>

#include "shooter/engine/scene.h"

namespace pelmix::shooter {

class VisualModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the stage")

public:
    enum Roles {
        PositionRole = Qt::UserRole + 1,
        RotationRole,
        ScaleRole,
        SourceRole,
        ColorRole,
        OpacityRole,
        TextureRole,
        GlowRole
    };

    explicit VisualModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Rows anew when objects came or went, else their poses.
    void Refresh(World& world);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        Visual* Drawn;
        QVector3D Position, Scale;
        QQuaternion Rotation;
        // The colour and texture as they were drawn: a lamp's colour changes as it is lit, the arms' texture with the
        // team.
        std::string Color, Texture;
        // How much of its colour it shines of itself: a lit lamp's.
        float Glow = 0;
    };
    static Row Place(Visual* visual);
    std::vector<Row> _rows;
    // Where textures named by the content's paths are.
    std::string _contentFolder;
};

}  // namespace pelmix::shooter
