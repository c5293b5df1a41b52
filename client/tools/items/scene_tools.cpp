/*
 * Steps back through a stack of windows, toggles the parts of a scene together, and collects
 * button method names into a piece of C++ source. The collecting runs in stages that share fields:
 * the names fill _methodNames, the text is built from them, and the file is written from the text.
 */
#include "client/tools/items/scene_tools.h"

#include "platform/async/action.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

void SetVisible(QQuickItem* item, bool visible) {
    // Lets a part that was not set, or a list entry that holds no item, be passed without a check.
    if (item) item->setVisible(visible);
}

}  // namespace

void MenuManager::Back() {
    // With one window left there is nothing to go back to.
    if (_windowsList.size() < 2) return;
    QQuickItem* top = _windowsList.takeLast().value<QQuickItem*>();
    SetVisible(_windowsList.last().value<QQuickItem*>(), true);
    SetVisible(top, false);
    Log::Info("back");
    emit changed();
}

void ShowScene::SetShown(bool shown) {
    for (QQuickItem* part : {_mainCamera, _canvas, _eventSystem}) SetVisible(part, shown);
}

void ButtonMethodFinder::OnEnable() {
    // The order matters, as each step reads what the one before it stored. The properties are
    // announced before the file is written.
    GetButtonMethods();
    GenerateCodeForMethods();
    emit changed();
    RunLogged([this] { SaveCodeToFile(); }, "[ButtonMethodFinder]");
}

void ButtonMethodFinder::GetButtonMethods() {
    _methodNames.clear();
    // An item without `methods` gives an empty list and adds nothing. Names used by several
    // buttons are kept each time.
    ForEachItem(*this, [this](QQuickItem& item) { _methodNames += item.property("methods").toStringList(); });
}

void ButtonMethodFinder::GenerateCodeForMethods() {
    _generatedCode = "std::vector<std::string> methodNames = {\n";
    // Each name gets a line of its own, so Play becomes "Play", with its quotes and comma.
    for (const QString& name : _methodNames) _generatedCode += "    \"" + name + "\",\n";
    _generatedCode += "};";
    Log::Info("Generated Code:\n{}", ToStd(_generatedCode));
}

void ButtonMethodFinder::SaveCodeToFile() const {
    const auto path = std::filesystem::path(ToStd(_dataFolder)) / "GeneratedCode.cpp";
    WriteFileAtomically(path, ToStd(_generatedCode) + "\n");
    Log::Info("Generated code has been saved to: {}", path.string());
}

}  // namespace pelmix
