// The match drawn: the world from the player's eyes, the weapon from its own camera over it, effects, and the
// overlay with the match's figures. Keys and the mouse go to the stage while the scene has the focus.
import QtQuick
import Pelmix.Shooter
import Pelmix.Ui
import QtQuick3D
import QtQuick3D.Particles3D
import Pelmix.Shooter.Geometry 1.0

Item {
    id: scene

    required property ShooterStage stage
    // The top corners that a bar of the app takes over the match.
    property real cornerInset: 0

    focus: true
    Keys.onPressed: event => {
        if (!event.isAutoRepeat)
            scene.stage.keyPressed(event.key);
        event.accepted = true;
    }
    Keys.onReleased: event => {
        if (!event.isAutoRepeat)
            scene.stage.keyReleased(event.key);
        event.accepted = true;
    }

    View3D {
        id: world

        anchors.fill: parent
        camera: eye
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Color
            clearColor: "#a9c6de"
            antialiasingMode: SceneEnvironment.NoAA
        }

        PerspectiveCamera {
            id: eye
            position: scene.stage.cameraPosition
            rotation: scene.stage.cameraRotation
            // A vehicle's camera zooms, and so does the helicopter's cockpit while its pilot aims.
            fieldOfView: scene.stage.vehicles.state.fov !== undefined ? scene.stage.vehicles.state.fov : scene.stage.fieldOfView
            clipNear: 0.05
            clipFar: 400
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-55, 35, 0)
            brightness: 1.1
            castsShadow: true
            shadowMapQuality: Light.ShadowMapQualityMedium
            shadowFactor: 45
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-30, -140, 0)
            brightness: 0.35
        }

        Repeater3D {
            model: scene.stage.visuals
            delegate: Model {
                required property vector3d place
                required property quaternion turn
                required property vector3d size
                required property string shape
                required property color tint
                required property string picture
                required property real glow

                source: shape
                position: place
                rotation: turn
                scale: size
                opacity: tint.a
                castsShadows: tint.a > 0.99
                materials: PrincipledMaterial {
                    baseColor: tint
                    baseColorMap: picture.length > 0 ? surface : null
                    // A lit lamp shines of itself.
                    emissiveFactor: Qt.vector3d(tint.r * glow, tint.g * glow, tint.b * glow)
                    roughness: 0.85
                    alphaMode: tint.a < 0.99 ? PrincipledMaterial.Blend : PrincipledMaterial.Opaque
                }
                Texture {
                    id: surface
                    source: picture.length > 0 ? picture : ""
                }
            }
        }

        // A shot's tracer: a ribbon of our own geometry. Bullet holes and blood are the world's own objects.
        Model {
            visible: scene.stage.trail.length > 1
            geometry: TrailRibbon {
                points: scene.stage.trail
                width: 0.05
            }
            materials: DefaultMaterial {
                diffuseColor: "#ffd27a"
                lighting: DefaultMaterial.NoLighting
                cullMode: Material.NoCulling
                opacity: 0.8
            }
        }

        // Another player's shot as this client shows it.
        Model {
            visible: scene.stage.copyTrail.length > 1
            geometry: TrailRibbon {
                points: scene.stage.copyTrail
                width: 0.04
            }
            materials: DefaultMaterial {
                diffuseColor: "#ffb36a"
                lighting: DefaultMaterial.NoLighting
                cullMode: Material.NoCulling
                opacity: 0.75
            }
        }

        // The newest round of a vehicle's gun, its gunner's or another's.
        Model {
            visible: scene.stage.vehicleTrail.length > 1
            geometry: TrailRibbon {
                points: scene.stage.vehicleTrail
                width: 0.2
            }
            materials: DefaultMaterial {
                diffuseColor: "#ffd27a"
                lighting: DefaultMaterial.NoLighting
                cullMode: Material.NoCulling
                opacity: 0.8
            }
        }

        // The skidding wheels' marks on the ground, fading towards their old end.
        Repeater3D {
            model: scene.stage.vehicles.skidTrails
            delegate: Model {
                required property var modelData
                geometry: TrailRibbon {
                    points: modelData
                    width: 0.24
                }
                materials: DefaultMaterial {
                    diffuseColor: "#1b1b1d"
                    lighting: DefaultMaterial.NoLighting
                    cullMode: Material.NoCulling
                    opacity: 0.8
                }
            }
        }

        // Sparks of a vehicle that strikes or scrapes, glowing out as they fall.
        Repeater3D {
            model: scene.stage.vehicles.sparks
            delegate: Model {
                required property var modelData
                source: "#Cube"
                position: modelData.place
                scale: Qt.vector3d(modelData.size / 100, modelData.size / 100, modelData.size / 100)
                materials: DefaultMaterial {
                    diffuseColor: Qt.rgba(1, 0.45 + 0.35 * modelData.glow, 0.1 + 0.25 * modelData.glow, 1)
                    lighting: DefaultMaterial.NoLighting
                }
            }
        }

        // The links of the tanks' belts, which move as the belts scroll.
        Repeater3D {
            model: scene.stage.vehicles.trackLinks
            delegate: Model {
                required property var modelData
                source: "#Cube"
                position: modelData.place
                rotation: modelData.turn
                scale: modelData.size
                materials: PrincipledMaterial {
                    baseColor: "#151513"
                    roughness: 0.9
                }
            }
        }

        // A damaged vehicle's smoke, a wreck's blast and its fire.
        Repeater3D {
            model: scene.stage.vehicles.plumes
            delegate: Model {
                required property var modelData
                source: "#Sphere"
                position: modelData.place
                scale: Qt.vector3d(modelData.size / 100, modelData.size / 100, modelData.size / 100)
                materials: DefaultMaterial {
                    diffuseColor: modelData.color
                    lighting: DefaultMaterial.NoLighting
                    opacity: modelData.opacity
                }
            }
        }

        // Dust from the jump pad, as many as the settings allow.
        ParticleSystem3D {
            id: padDust
            position: Qt.vector3d(-12, 0.5, 4)
            ParticleEmitter3D {
                emitRate: 30 * scene.stage.emissionMultiplier
                lifeSpan: 1200
                particleScale: 1
                velocity: VectorDirection3D {
                    direction: Qt.vector3d(0, 2.5, 0)
                    directionVariation: Qt.vector3d(0.8, 0.5, 0.8)
                }
                particle: ModelParticle3D {
                    maxAmount: 120
                    delegate: Model {
                        source: "#Cube"
                        scale: Qt.vector3d(0.0012, 0.0012, 0.0012)
                        Component.onCompleted: scene.stage.freeWith(this, padDust)
                        materials: DefaultMaterial {
                            diffuseColor: "#5fd0f0"
                            lighting: DefaultMaterial.NoLighting
                        }
                    }
                }
            }
        }
    }

    NamePlates {
        anchors.fill: parent
        stage: scene.stage
        view: world
        eye: eye
        avoid: hudOverlay.killFeedArea
        panelsClear: hudOverlay.edgePanels
    }

    // In the helicopter's cockpit: the pitch ladder, a window onto a ladder of a line every 10° from 90° down to 90°
    // up, turned with the bank.
    Item {
        id: pitchLadder
        objectName: "pitchLadderUI"
        visible: !!scene.stage.vehicles.state.interior
        anchors.centerIn: parent
        width: 240
        height: 200
        clip: true
        rotation: scene.stage.vehicles.state.ladderRoll || 0
        readonly property real share: Math.max(0.001, scene.stage.vehicles.state.ladderHeight || 0.25)
        readonly property real from: scene.stage.vehicles.state.ladderY || 0
        Item {
            id: ladderTexture
            objectName: "ladderImage"
            width: parent.width
            height: parent.height / pitchLadder.share
            y: -height * (1 - pitchLadder.from - pitchLadder.share)
            Repeater {
                model: 19
                delegate: Item {
                    required property int index
                    // From the texture's top, 90° up, to its bottom, 90° down.
                    readonly property int degrees: 90 - index * 10
                    width: ladderTexture.width
                    height: 20
                    y: ladderTexture.height * index / 18 - height / 2
                    Rectangle {
                        anchors.centerIn: parent
                        width: degrees === 0 ? 200 : 110
                        height: 2
                        color: degrees === 0 ? "#ffd54a" : "#c8f0c8"
                    }
                    Text {
                        visible: degrees !== 0
                        anchors.verticalCenter: parent.verticalCenter
                        x: parent.width / 2 + 62
                        text: degrees
                        color: "#c8f0c8"
                        font.pixelSize: 12
                        font.bold: true
                    }
                }
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 26
            height: 3
            color: "#ff8040"
        }
    }

    // The crosshair of the vehicle's weapon where it aims: the armoured car's turret, the tank's barrel, the
    // helicopter's gun.
    Canvas {
        id: vehicleCrosshair
        objectName: "crosshairRect"
        readonly property string kind: scene.stage.vehicles.state.crosshair || ""
        readonly property vector3d aim: scene.stage.vehicles.state.aim || Qt.vector3d(0, 0, 0)
        // Projected only while there is a crosshair to place, and again whenever the camera moves.
        readonly property vector3d onScreen: kind === "" ? Qt.vector3d(0, 0, 0)
            : (scene.stage.cameraPosition, scene.stage.cameraRotation, world.mapFrom3DScene(aim))
        // The mark goes its share of the way to where it aims each frame, at its smoothness a second; it comes in
        // at its place.
        property point at: Qt.point(0, 0)
        visible: kind !== "" && eye.forward.dotProduct(aim.minus(eye.position)) > 0.2
        width: 64
        height: 64
        x: at.x - width / 2
        y: at.y - height / 2
        FrameAnimation {
            running: vehicleCrosshair.visible
            onTriggered: {
                const share = Math.min(1, frameTime * (scene.stage.vehicles.state.smoothness || 14));
                const target = vehicleCrosshair.onScreen;
                vehicleCrosshair.at = Qt.point(vehicleCrosshair.at.x + (target.x - vehicleCrosshair.at.x) * share,
                                               vehicleCrosshair.at.y + (target.y - vehicleCrosshair.at.y) * share);
            }
        }
        onVisibleChanged: if (visible) at = Qt.point(onScreen.x, onScreen.y)
        onKindChanged: requestPaint()
        onPaint: {
            const g = getContext("2d");
            g.reset();
            const c = width / 2;
            g.lineWidth = 2.5;
            g.strokeStyle = kind === "tank" ? "#ffb040" : kind === "heli" ? "#80ff90" : "#ffffff";
            g.beginPath();
            if (kind === "tank") {
                // The barrel's mark: a ring with a gap at each side and a drop line for the range.
                g.arc(c, c, 16, 0.3, Math.PI - 0.3);
                g.moveTo(c - 16 * Math.cos(0.3), c - 16 * Math.sin(0.3));
                g.arc(c, c, 16, Math.PI + 0.3, 2 * Math.PI - 0.3);
                g.moveTo(c, c + 6);
                g.lineTo(c, c + 26);
                g.moveTo(c - 6, c + 18);
                g.lineTo(c + 6, c + 18);
            } else {
                g.arc(c, c, kind === "heli" ? 12 : 18, 0, 2 * Math.PI);
                for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
                    g.moveTo(c + dx * 8, c + dy * 8);
                    g.lineTo(c + dx * 28, c + dy * 28);
                }
            }
            g.stroke();
            g.fillStyle = g.strokeStyle;
            g.fillRect(c - 1.5, c - 1.5, 3, 3);
        }
    }

    // The tank's fixed crosshair at the middle of the view, where its driver looks and the turret turns to.
    Item {
        objectName: "fixedCrosshairRect"
        visible: !!scene.stage.vehicles.state.fixedCrosshair
        anchors.centerIn: parent
        width: 44
        height: 44
        Repeater {
            model: 4
            delegate: Rectangle {
                required property int index
                readonly property bool across: index < 2
                width: across ? 14 : 2
                height: across ? 2 : 14
                color: "#ffb040"
                opacity: 0.85
                x: across ? (index === 0 ? 0 : parent.width - width) : parent.width / 2 - 1
                y: across ? parent.height / 2 - 1 : (index === 2 ? 0 : parent.height - height)
            }
        }
    }

    // The weapon, from a camera of its own that never moves and has its own field of view; none for the kill camera.
    View3D {
        objectName: "weaponView"
        // Nor while the player sits in a vehicle, but in a seat that he shoots from.
        visible: !scene.stage.hud.killCamera
                 && (!scene.stage.vehicles.state.panel || scene.stage.vehicles.state.shooting === true)
                 && !scene.stage.hud.modes.missileView
                 && !scene.stage.hud.widgets.thirdPerson && scene.stage.weaponInHand
        anchors.fill: parent
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Transparent
        }
        PerspectiveCamera {
            fieldOfView: scene.stage.weaponFieldOfView
            clipNear: 0.01
            clipFar: 10
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-40, 20, 0)
            brightness: 1.6
        }
        DirectionalLight {
            eulerRotation: Qt.vector3d(-10, -150, 0)
            brightness: 0.6
        }
        Node {
            // The gun's own aim pose puts its sight on the view's centre, where the shots go: as it comes up to aim,
            // the drawn gun is raised so that the line over its own sight runs down the camera's axis, and its rest
            // tilt straightens.
            readonly property real sightX: pistol.visible ? -0.02 : 0
            readonly property real sightY: pistol.visible ? (pistol.shows("Sight_RedDot") ? 0.098 : 0.085)
                                         : longGun.shows("Sight_Scope") ? 0.068
                                         : longGun.shows("Sight_RedDot") ? 0.065 : 0.07
            readonly property real aim: ["Rifle", "Shotgun", "Sniper", "Launcher", "Pistol"]
                                        .indexOf(scene.stage.hud.weaponName) >= 0 ? scene.stage.weaponAim : 0
            position: scene.stage.weaponOffset.plus(Qt.vector3d(0, 0, -0.18)).plus(
                          Qt.vector3d(-sightX - scene.stage.weaponAimOffset.x,
                                      -sightY - scene.stage.weaponAimOffset.y, 0).times(aim))
            rotation: scene.stage.weaponTurn
        Node {
            eulerRotation: Qt.vector3d((2 - scene.stage.weaponPitch) * (1 - parent.aim), 6 * (1 - parent.aim),
                                       scene.stage.weaponPitch * 0.6)
            // The flash at the muzzle while a shot leaves.
            Model {
                visible: scene.stage.muzzleFlash
                source: "#Sphere"
                position: Qt.vector3d(0, 0.01, -0.38)
                scale: Qt.vector3d(0.00035, 0.00035, 0.0007)
                materials: DefaultMaterial {
                    diffuseColor: "#ffd070"
                    lighting: DefaultMaterial.NoLighting
                }
            }
            // A long gun: receiver, magazine, grip, stock, barrel and sight. The receiver and the stock take the
            // fitted camo; the attachments that the lobby's line chooses hang on it as on the others' copies.
            Node {
                id: longGun
                readonly property bool fitted: scene.stage.weaponCamo !== ""
                function shows(part) { return scene.stage.weaponParts.indexOf(part) >= 0 }
                visible: ["Rifle", "Shotgun", "Sniper", "Launcher"].indexOf(scene.stage.hud.weaponName) >= 0
                Model {
                    objectName: "fpBody"
                    source: "#Cube"
                    scale: Qt.vector3d(0.0006, 0.0008, 0.0026)
                    materials: PrincipledMaterial { baseColor: Qt.tint(longGun.fitted ? scene.stage.weaponCamo : "#4a5058", scene.stage.weaponPulse); roughness: 0.45; metalness: 0.15 }
                }
                Model {
                    visible: !longGun.shows("Magazine_Fast") && !longGun.shows("Magazine_Extended")
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.07, -0.04)
                    eulerRotation.x: -12
                    scale: Qt.vector3d(0.0005, 0.0012, 0.0005)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#3a3f46", scene.stage.weaponPulse); roughness: 0.6 }
                }
                Model {
                    objectName: "fpMagazine_Fast"
                    visible: longGun.shows("Magazine_Fast")
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.07, -0.04)
                    eulerRotation.x: -12
                    scale: Qt.vector3d(0.0005, 0.0012, 0.0005)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#2e6f8e", scene.stage.weaponPulse); roughness: 0.5 }
                }
                Model {
                    objectName: "fpMagazine_Extended"
                    visible: longGun.shows("Magazine_Extended")
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.115, -0.05)
                    eulerRotation.x: -12
                    scale: Qt.vector3d(0.0005, 0.0021, 0.0005)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#8e6a2e", scene.stage.weaponPulse); roughness: 0.5 }
                }
                Model {
                    objectName: "fpSuppressor"
                    visible: longGun.shows("Suppressor")
                    source: "#Cylinder"
                    position: Qt.vector3d(0, 0.01, -0.33)
                    eulerRotation.x: 90
                    scale: Qt.vector3d(0.0004, 0.001, 0.0004)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#1e2024", scene.stage.weaponPulse); roughness: 0.5; metalness: 0.3 }
                }
                Model {
                    objectName: "fpSight_RedDot"
                    visible: longGun.shows("Sight_RedDot")
                    source: "#Cube"
                    position: Qt.vector3d(0, 0.065, -0.03)
                    scale: Qt.vector3d(0.0003, 0.0004, 0.0005)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#8e2e2e", scene.stage.weaponPulse); roughness: 0.4 }
                }
                Model {
                    objectName: "fpSight_Scope"
                    visible: longGun.shows("Sight_Scope")
                    source: "#Cylinder"
                    position: Qt.vector3d(0, 0.068, 0)
                    eulerRotation.x: 90
                    scale: Qt.vector3d(0.0003, 0.0016, 0.0003)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#202830", scene.stage.weaponPulse); roughness: 0.35; metalness: 0.3 }
                }
                Model {
                    objectName: "fpForegrip"
                    visible: longGun.shows("Foregrip")
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.07, -0.1)
                    scale: Qt.vector3d(0.00025, 0.0008, 0.00025)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#2e3a2e", scene.stage.weaponPulse); roughness: 0.7 }
                }
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.06, 0.07)
                    eulerRotation.x: 15
                    scale: Qt.vector3d(0.0004, 0.001, 0.0005)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#6b4f36", scene.stage.weaponPulse); roughness: 0.8 }
                }
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.01, 0.2)
                    scale: Qt.vector3d(0.0005, 0.0009, 0.0016)
                    materials: PrincipledMaterial { baseColor: Qt.tint(longGun.fitted ? scene.stage.weaponCamo : "#6b4f36", scene.stage.weaponPulse); roughness: 0.8 }
                }
                Model {
                    source: "#Cylinder"
                    position: Qt.vector3d(0, 0.01, -0.2)
                    eulerRotation.x: 90
                    scale: Qt.vector3d(0.00022, 0.0016, 0.00022)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#30343a", scene.stage.weaponPulse); roughness: 0.4; metalness: 0.2 }
                }
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0, 0.055, 0.02)
                    scale: Qt.vector3d(0.00025, 0.0003, 0.0006)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#25282c", scene.stage.weaponPulse); roughness: 0.5 }
                }
            }
            // The pistol: slide, frame and grip; the slide takes the camo, and its attachments hang as on the
            // long gun.
            Node {
                id: pistol
                function shows(part) { return scene.stage.weaponParts.indexOf(part) >= 0 }
                visible: scene.stage.hud.weaponName === "Pistol"
                position: Qt.vector3d(-0.02, 0.06, 0.02)
                Model {
                    source: "#Cube"
                    scale: Qt.vector3d(0.0004, 0.0005, 0.0014)
                    materials: PrincipledMaterial { baseColor: Qt.tint(scene.stage.weaponCamo !== "" ? scene.stage.weaponCamo : "#3c4148", scene.stage.weaponPulse); roughness: 0.4; metalness: 0.2 }
                }
                Model {
                    visible: pistol.shows("Suppressor")
                    source: "#Cylinder"
                    position: Qt.vector3d(0, 0.005, -0.12)
                    eulerRotation.x: 90
                    scale: Qt.vector3d(0.00025, 0.001, 0.00025)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#1e2024", scene.stage.weaponPulse); roughness: 0.5; metalness: 0.3 }
                }
                Model {
                    visible: pistol.shows("Sight_RedDot")
                    source: "#Cube"
                    position: Qt.vector3d(0, 0.038, 0.02)
                    scale: Qt.vector3d(0.00025, 0.00025, 0.0004)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#8e2e2e", scene.stage.weaponPulse); roughness: 0.4 }
                }
                Model {
                    visible: pistol.shows("Foregrip")
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.035, -0.04)
                    scale: Qt.vector3d(0.0002, 0.0005, 0.0002)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#2e3a2e", scene.stage.weaponPulse); roughness: 0.7 }
                }
                Model {
                    visible: pistol.shows("Magazine_Fast") || pistol.shows("Magazine_Extended")
                    source: "#Cube"
                    position: Qt.vector3d(0, pistol.shows("Magazine_Extended") ? -0.125 : -0.115, 0.065)
                    eulerRotation.x: 14
                    scale: Qt.vector3d(0.00035, pistol.shows("Magazine_Extended") ? 0.0007 : 0.0002, 0.00045)
                    materials: PrincipledMaterial { baseColor: Qt.tint(pistol.shows("Magazine_Extended") ? "#8e6a2e" : "#2e6f8e", scene.stage.weaponPulse); roughness: 0.5 }
                }
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0, -0.06, 0.05)
                    eulerRotation.x: 14
                    scale: Qt.vector3d(0.00045, 0.0011, 0.0006)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#25282c", scene.stage.weaponPulse); roughness: 0.7 }
                }
            }
            // The knife: blade and handle.
            Node {
                visible: scene.stage.hud.weaponName === "Knife"
                position: Qt.vector3d(0, -0.02, 0.06)
                eulerRotation: Qt.vector3d(-10, 0, 20)
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0, 0, -0.1)
                    scale: Qt.vector3d(0.0001, 0.0005, 0.0016)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#c8ccd2", scene.stage.weaponPulse); roughness: 0.2; metalness: 0.8 }
                }
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0, 0, 0.02)
                    scale: Qt.vector3d(0.00035, 0.0005, 0.0011)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#3a2a1e", scene.stage.weaponPulse); roughness: 0.8 }
                }
            }
            // The grenade in the hand, gone once thrown.
            Node {
                visible: scene.stage.hud.weaponName === "Grenade" && scene.stage.hud.ammo > 0
                position: Qt.vector3d(0, 0, 0.05)
                Model {
                    source: "#Sphere"
                    scale: Qt.vector3d(0.0009, 0.0011, 0.0009)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#3d4a2e", scene.stage.weaponPulse); roughness: 0.7 }
                }
                Model {
                    source: "#Cube"
                    position: Qt.vector3d(0.02, 0.06, 0)
                    eulerRotation.z: -20
                    scale: Qt.vector3d(0.0002, 0.0005, 0.00025)
                    materials: PrincipledMaterial { baseColor: Qt.tint("#8a8f96", scene.stage.weaponPulse); roughness: 0.4; metalness: 0.6 }
                }
            }
        }
        }
    }

    LookArea {
        id: lookArea
        anchors.fill: parent
        scene: scene
        stage: scene.stage
    }

    // Above the look's mouse area, so that the menu takes its own clicks.
    HudOverlay {
        id: hudOverlay
        anchors.fill: parent
        stage: scene.stage
        view: world
        cornerInset: scene.cornerInset
    }
}
