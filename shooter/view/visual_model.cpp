/*
 * Lists a world's enabled visuals as flat rows for QML, converting places, turns and sizes to the
 * view's space. Refresh gathers the visuals and either resets the model or reports the rows that
 * differ from their stored copies; views then read the values back through data. Rows hold plain
 * pointers to the visuals, and data reads through them, so a visual must outlive its row or
 * Refresh must run before the next read.
 */
#include "shooter/view/visual_model.h"

#include <QUrl>

#include "shooter/engine/glow.h"
#include "shooter/view/coordinates.h"

namespace pelmix::shooter {

// Negating z undoes itself, so the same mirror leads back to the game's space.
Vec3 FromView(QVector3D v) {
    return {v.x(), v.y(), -v.z()};
}

// The game's text has alpha last: "#11223380" becomes "#80112233" for Qt. Text that Qt cannot read
// as a colour gives white.
QColor ColorFromText(const std::string& text) {
    QString name = QString::fromStdString(text);
    // Qt reads eight digits with alpha first.
    if (name.size() == 9 && name.startsWith('#')) name = "#" + name.mid(7, 2) + name.mid(1, 6);
    QColor color(name);
    return color.isValid() ? color : QColor(Qt::white);
}

namespace {

// A capsule is drawn as a cylinder, with no round ends.
const char* SourceOf(Visual::Primitive kind) {
    switch (kind) {
        case Visual::Primitive::Box: return "#Cube";
        case Visual::Primitive::Sphere: return "#Sphere";
        case Visual::Primitive::Capsule: return "#Cylinder";
        case Visual::Primitive::Cylinder: return "#Cylinder";
        case Visual::Primitive::Plane: return "#Rectangle";
    }
    return "#Cube";
}

// The built-in shapes are a hundred units across.
constexpr float PrimitiveSize = 100;

}  // namespace

VisualModel::Row VisualModel::Place(Visual* visual) {
    GameObject& object = visual->Object();
    Vec3 scale = Scale(object.LossyScale(), visual->Size) / PrimitiveSize;
    // A sphere stays round by taking its largest side: a size of 1 by 2 by 1 on an unscaled object
    // gives 0.02 on every axis.
    if (visual->Kind == Visual::Primitive::Sphere) scale = Vec3::One() * (std::max({scale.x, scale.y, scale.z}));
    const Glow* glow = object.GetComponent<Glow>();
    return {visual,
            ToView(object.TransformPoint(visual->Offset)),
            SizeToView(scale),
            ToView(object.Rotation()),
            visual->Color,
            visual->Texture,
            glow ? glow->Strength : 0};
}

void VisualModel::Refresh(World& world) {
    _contentFolder = world.ContentFolder();
    std::vector<Visual*> visuals;
    for (GameObject* root : world.Roots()) {
        for (Visual* visual : root->GetComponentsInChildren<Visual>()) {
            if (visual->IsActiveAndEnabled()) visuals.push_back(visual);
        }
    }
    // The same visuals in the same order keep their rows. Only addresses are compared, so an old
    // row's visual is not read here.
    bool same = visuals.size() == _rows.size();
    for (size_t i = 0; same && i < visuals.size(); ++i) same = _rows[i].Drawn == visuals[i];
    // A reset makes a view build its delegates again, so it is kept for a changed list.
    if (!same) {
        beginResetModel();
        _rows.clear();
        for (Visual* visual : visuals) _rows.push_back(Place(visual));
        endResetModel();
        return;
    }
    for (size_t i = 0; i < _rows.size(); ++i) {
        Row placed = Place(_rows[i].Drawn);
        const bool moved = placed.Position != _rows[i].Position || placed.Rotation != _rows[i].Rotation ||
                           placed.Scale != _rows[i].Scale;
        const bool tinted = placed.Color != _rows[i].Color || placed.Glow != _rows[i].Glow;
        const bool painted = placed.Texture != _rows[i].Texture;
        if (!moved && !tinted && !painted) continue;
        // The row is stored before the signals, since a view may call data while it handles them.
        _rows[i] = placed;
        QModelIndex at = index(static_cast<int>(i));
        // Each group of roles has its own signal, so an object that only moves does not make its
        // colour or texture be read again.
        if (moved) emit dataChanged(at, at, {PositionRole, RotationRole, ScaleRole});
        if (tinted) emit dataChanged(at, at, {ColorRole, OpacityRole, GlowRole});
        if (painted) emit dataChanged(at, at, {TextureRole});
    }
}

// A list's rows have no children, so a valid parent has none.
int VisualModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant VisualModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) return {};
    const Row& row = _rows[index.row()];
    switch (role) {
        case PositionRole: return row.Position;
        case RotationRole: return row.Rotation;
        case ScaleRole: return row.Scale;
        case SourceRole: return QString(SourceOf(row.Drawn->Kind));
        // The colour is read from the visual itself; the row's copy serves to notice a change.
        case ColorRole: return ColorFromText(row.Drawn->Color);
        case OpacityRole: return ColorFromText(row.Drawn->Color).alphaF();
        case GlowRole: return row.Glow;
        case TextureRole: {
            // A content path is a file of the content folder; a URL stands as it is.
            const QString texture = QString::fromStdString(row.Texture);
            if (texture.isEmpty() || texture.contains(':') || _contentFolder.empty()) return texture;
            return QUrl::fromLocalFile(QString::fromStdString(_contentFolder) + '/' + texture).toString();
        }
    }
    return {};
}

QHash<int, QByteArray> VisualModel::roleNames() const {
    // Not the names of a model's own properties, which the delegate's would hide.
    return {{PositionRole, "place"}, {RotationRole, "turn"},      {ScaleRole, "size"},      {SourceRole, "shape"},
            {ColorRole, "tint"},     {OpacityRole, "seeThrough"}, {TextureRole, "picture"}, {GlowRole, "glow"}};
}

}  // namespace pelmix::shooter
