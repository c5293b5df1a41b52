// The touch canvas read out for the overlay and its fingers fed back, and the layout editor's actions: opening and
// closing it, moving, selecting, resizing and fading the controls' marks, the properties window and the layout's
// file.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <set>

namespace pelmix::shooter {

class LayoutStorage;
class ShooterStage;
class World;
class zv_LayoutCustomizer;
class zv_LayoutCustomizerZORV;

class StageTouch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A stage's own")
    // Whether the canvas draws: on touch input, or set.
    Q_PROPERTY(bool enabled MEMBER _enabled NOTIFY enabledChanged)
    // Its controls in the HUD's units, the stick's knob, the options' toggles and, while the editor is open, its
    // marks and its properties window.
    Q_PROPERTY(QVariantMap canvas MEMBER _canvas NOTIFY changed)

public:
    explicit StageTouch(ShooterStage& stage);
    ~StageTouch() override;

    // Fingers on the canvas, in its units: each {id, x, y, dx, dy}, all of one phase (0 down, 1 moved, 3 up,
    // 4 cancelled); and the canvas's size.
    Q_INVOKABLE void feed(const QVariantList& points, int phase);
    Q_INVOKABLE void setCanvasSize(double width, double height);
    // The layout's editor, over the editor's model: opened (the canvas lets every finger go, the HUD hides) or
    // closed as at its opening; a control's mark dragged to a new centre or pressed (selected, or let go when it was
    // the one selected); the selected control moved a step by the window's buttons (1 right, 2 up, -1 left, -2 down),
    // set back to its first placement, or the window's panel folded; the layout saved to "LayoutSetups/default.json"
    // in the app's data folder and the editor closed (apply, false when the file could not be written), the controls
    // put back as they were at the opening and the editor closed (cancel), or every control back to its default and
    // saved at once, the editor staying open (reset).
    Q_INVOKABLE void editLayout(bool on);
    Q_INVOKABLE void moveControl(const QString& key, double x, double y);
    Q_INVOKABLE void selectControl(const QString& key);
    Q_INVOKABLE void stepControl(int direction);
    Q_INVOKABLE void resetControl();
    Q_INVOKABLE void toggleWindow();
    Q_INVOKABLE bool applyLayout();
    Q_INVOKABLE void cancelLayout();
    Q_INVOKABLE void resetLayout();
    // The editor's size (a factor of the default) and opacity of a control, each kept inside its limits; the control
    // becomes the window's.
    Q_INVOKABLE void resizeControl(const QString& key, double factor);
    Q_INVOKABLE void setControlOpacity(const QString& key, double opacity);
    // The canvas on or off, kept in the preferences: the first touch turns it on for the matches after.
    Q_INVOKABLE void setControls(bool on);
    // The phone's two options, kept in the preferences: auto-fire and auto-aim.
    Q_INVOKABLE void setOption(const QString& option, bool on);

    bool enabled() const { return _enabled; }
    QVariantMap canvas() const { return _canvas; }
    // A finger is down: the mouse events that the window makes of it are not the mouse's, and neither turn the look
    // nor press a button.
    bool FingersDown() const { return !_fingers.empty(); }
    // Where the layouts are kept; the app's data folder unless set.
    void SetLayoutFolder(const QString& folder);
    // The canvas as it draws, read out of the stage's world with the HUD and after each of the view's actions.
    void Read();

signals:
    void changed();
    void enabledChanged();

private:
    // The world's layout editor, made and its setup loaded once a world; open or not.
    zv_LayoutCustomizer& LayoutEditor();
    bool Editing() const;
    // After the editor closes: the canvas as the match has it, and the view told.
    void EditorClosed();

    ShooterStage& _stage;
    bool _enabled = false;
    QVariantMap _canvas;
    std::set<int> _fingers;
    // The layout editor of the world `_layoutLoaded`, its storage and its match glue (which goes first).
    World* _layoutLoaded = nullptr;
    std::unique_ptr<LayoutStorage> _layoutStorage;
    std::unique_ptr<zv_LayoutCustomizer> _layoutEditor;
    std::unique_ptr<zv_LayoutCustomizerZORV> _layoutGlue;
    double _layoutFadeAt = 0;
    QString _layoutFolder;
};

}  // namespace pelmix::shooter
