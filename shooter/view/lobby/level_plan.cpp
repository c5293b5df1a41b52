/*
 * Draws a level from above into an image and shows that image as a QML item. Setting the item's
 * folder or scene leads through Load to ShooterLevelPlans::Picture, which answers from a cache
 * shared by the process and calls Draw on a miss. Draw loads the level into a temporary world,
 * works out the frame, then paints boxes, vehicles and spawns in that order, so the later ones lie
 * on top. The item's paint only scales the finished image.
 */
#include "shooter/view/lobby/level_plan.h"

#include <QPainter>

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

#include "platform/async/virtual_loop.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/minimap.h"

namespace pelmix {
namespace {

using shooter::MiniMapBox;

// The ground, its edge and a box's shade by its height: the minimap's.
constexpr QRgb Ground = 0xff3a4450;
constexpr QRgb GroundEdge = 0xff5a6672;
// The shade runs from 0.35 at height 0 to 1 at height 7.8 (0.35 + 7.8 / 12), and taller boxes look
// the same. Red therefore goes from about 0.39 to 0.75; the strongest channel, blue, ends at 0.85,
// inside the range that fromRgbF takes.
QColor BoxColour(float top) {
    const float shade = std::min(1.0f, 0.35f + top / 12);
    return QColor::fromRgbF(0.55f * shade + 0.2f, 0.6f * shade + 0.2f, 0.65f * shade + 0.2f);
}

// The world exists only for this drawing. The loop is declared before it because the world is
// given its address, so the loop is destroyed last. A level that does not load gives a null image.
QImage Draw(const std::string& folder, const std::string& scene) {
    VirtualLoop loop;
    shooter::World world({&loop, 1, shooter::Role::Client, folder});
    const shooter::Level* level = shooter::LoadLevel(world, scene);
    if (!level) return {};
    const shooter::zv_GameData& data = shooter::GameDataOf(world);
    const shooter::MiniMapPlan plan = shooter::zv_MiniMap::PlanOf(*level, data.tagsAndLayersSettings.EnvironmentOnly);
    // The picture frames what the level holds, its standing boxes, spawns and vehicles, with a margin of ground around
    // them: a level's bounds may reach far past where it is played.
    float minX = plan.MaxX, maxX = plan.MinX, minZ = plan.MaxZ, maxZ = plan.MinZ;
    // The frame starts inside out, its minimum at the plan's maximum, and each call pushes the
    // edges outward to take in a point and its reach.
    const auto hold = [&](float x, float z, float reachX, float reachZ) {
        minX = std::min(minX, x - reachX), maxX = std::max(maxX, x + reachX);
        minZ = std::min(minZ, z - reachZ), maxZ = std::max(maxZ, z + reachZ);
    };
    // A low slab such as the ground under the level is drawn but does not widen the frame.
    for (const MiniMapBox& box : plan.Boxes) {
        if (box.Top < 1) continue;
        const double turn = box.Yaw * std::numbers::pi / 180;
        const auto along = static_cast<float>(std::abs(std::cos(turn))),
                   across = static_cast<float>(std::abs(std::sin(turn)));
        // Half the extent of the turned box along each axis. A box 10 wide and 2 deep at yaw 90
        // has along 0 and across 1, so it reaches 1 in x and 5 in z. The absolute values make this
        // hold in all four quadrants.
        hold(box.X, box.Z, (box.Width * along + box.Depth * across) / 2, (box.Width * across + box.Depth * along) / 2);
    }
    for (const shooter::SpawnPoint& spawn : level->Spawns) hold(spawn.Position.x, spawn.Position.z, 0, 0);
    // A reach of 3 covers the block painted below at any yaw: it is 2.4 by 4.4, so its corners lie
    // about 2.5 from its middle.
    for (const shooter::VehicleSpawnInfo& vehicle : level->Vehicles) hold(vehicle.Position.x, vehicle.Position.z, 3, 3);
    // If nothing was held, the frame is still inside out, and the plan's own bounds take its
    // place.
    if (minX > maxX || minZ > maxZ) minX = plan.MinX, maxX = plan.MaxX, minZ = plan.MinZ, maxZ = plan.MaxZ;
    const float margin = 4;
    minX -= margin, maxX += margin, minZ -= margin, maxZ += margin;
    // At least one unit each way, so the scale below cannot divide by zero.
    const float width = std::max(1.0f, maxX - minX), depth = std::max(1.0f, maxZ - minZ);
    // Pixels per unit of the level. A frame of 80 by 40, margin included, gives 640 / 80 = 8 and a
    // picture of 640 by 320.
    const float scale = ShooterLevelPlans::LongSide / std::max(width, depth);
    QImage picture(std::max(1, static_cast<int>(std::lround(width * scale))),
                   std::max(1, static_cast<int>(std::lround(depth * scale))), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor::fromRgba(Ground));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rows count downward while z grows northward, so z is taken from maxZ: a point at maxZ lands
    // on row 0.
    const auto at = [&](float x, float z) { return QPointF((x - minX) * scale, (maxZ - z) * scale); };
    for (const MiniMapBox& box : plan.Boxes) {
        painter.save();
        // Moving to the box's middle before rotating makes it turn about its own centre; the
        // rectangle is centred on the origin for that reason. The save and restore keep the turn
        // from carrying over to the next box.
        painter.translate(at(box.X, box.Z));
        painter.rotate(box.Yaw);
        const QRectF face(-box.Width * scale / 2, -box.Depth * scale / 2, box.Width * scale, box.Depth * scale);
        painter.fillRect(face, BoxColour(box.Top));
        painter.setPen(QPen(QColor(0x14, 0x1a, 0x20, 0x80), 1));
        painter.drawRect(face);
        painter.restore();
    }
    // The vehicles waiting at their places, as amber blocks.
    for (const shooter::VehicleSpawnInfo& vehicle : level->Vehicles) {
        painter.save();
        painter.translate(at(vehicle.Position.x, vehicle.Position.z));
        painter.rotate(vehicle.Rotation.EulerAngles().y);
        painter.setPen(QPen(QColor(0x14, 0x1a, 0x20), 1));
        painter.setBrush(QColor(0xe0, 0xa8, 0x3a));
        painter.drawRoundedRect(QRectF(-1.2 * scale, -2.2 * scale, 2.4 * scale, 4.4 * scale), 2, 2);
        painter.restore();
    }
    // Each team's spawns in its colour; a free-for-all spawn in white.
    const float dot = std::max(3.0f, 0.6f * scale);
    for (const shooter::SpawnPoint& spawn : level->Spawns) {
        // A team name other than these two counts as a free-for-all spawn.
        const shooter::Team team = spawn.Team == "Team1"   ? shooter::Team::Team1
                                   : spawn.Team == "Team2" ? shooter::Team::Team2
                                                           : shooter::Team::All;
        // Keeps "#rrggbb" and cuts what follows, since QColor reads nine characters as alpha
        // first.
        const std::string colour = team == shooter::Team::All
                                       ? std::string("#f4f6fb")
                                       : shooter::zv_Extensions::GetTeamColor(data, team).substr(0, 7);
        painter.setPen(QPen(QColor(0x14, 0x1a, 0x20), 1));
        painter.setBrush(QColor(QString::fromStdString(colour)));
        // The radius is 0.6 units but at least 3 pixels, so below 5 pixels per unit the dots stop
        // shrinking.
        painter.drawEllipse(at(spawn.Position.x, spawn.Position.z), dot, dot);
    }
    painter.setPen(QPen(QColor::fromRgba(GroundEdge), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel so that the pen, two wide, stays inside the picture.
    painter.drawRect(QRectF(1, 1, picture.width() - 2, picture.height() - 2));
    return picture;
}

}  // namespace

// The lock is held through the drawing, so two callers wanting the same level do not both draw it,
// though a caller for another level waits too. Null pictures are cached as well: a level that
// failed is not tried again, and its warning is logged once.
QImage ShooterLevelPlans::Picture(const std::string& contentFolder, const std::string& scene) {
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, QImage> drawn;
    const std::scoped_lock lock(guard);
    const auto key = std::make_pair(contentFolder, scene);
    if (const auto found = drawn.find(key); found != drawn.end()) return found->second;
    QImage picture = scene.empty() ? QImage() : Draw(contentFolder, scene);
    if (picture.isNull() && !scene.empty()) Log::Warning("[Lobby] The level {} has no plan to show.", scene);
    return drawn.emplace(key, std::move(picture)).first->second;
}

ZorvLevelPlan::ZorvLevelPlan(QQuickItem* parent) : PaintedItem(parent) {
    // The crop property is written straight to its member with no setter, so its signal is what
    // asks for the repaint.
    connect(this, &ZorvLevelPlan::cropChanged, this, [this] { update(); });
}

void ZorvLevelPlan::setFolder(const QString& folder) {
    if (folder == _folder) return;
    _folder = folder;
    Load();
}

void ZorvLevelPlan::setScene(const QString& scene) {
    if (scene == _scene) return;
    _scene = scene;
    Load();
}

// Folder and scene may be set in either order: while one is still empty the picture is null, and
// the setter that completes the pair brings the drawing.
void ZorvLevelPlan::Load() {
    _picture =
        _folder.isEmpty() || _scene.isEmpty() ? QImage() : ShooterLevelPlans::Picture(ToStd(_folder), ToStd(_scene));
    emit sourceChanged();
    update();
}

void ZorvLevelPlan::paint(QPainter* painter) {
    if (_picture.isNull()) return;
    // The painter works in the item's units, scaled to the texture's pixels.
    const QSizeF box = size();
    // For a 640 by 320 picture in a 100 by 100 item, cropping gives 200 by 100 drawn from x = -50,
    // and fitting gives 100 by 50 drawn from y = 25.
    const QSizeF shown =
        QSizeF(_picture.size()).scaled(box, _crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2), shown),
                       _picture);
}

}  // namespace pelmix
