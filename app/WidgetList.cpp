#include "app/WidgetList.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/UICanvas.h"

namespace {

// The screen `object` belongs to: the nearest screen (a UICanvas) above it, else the object
// just under the outermost canvas (a popup, an overlay, the top bar); null outside any canvas.
const engine::GameObject* ScreenOf(const engine::GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<UICanvas>()) return &t->gameObject();
    const engine::GameObject* screen = nullptr;
    for (const engine::Transform* t = &object.transform(); t && t->parent(); t = t->parent())
        if (t->parent()->gameObject().GetComponent<engine::Canvas>()) screen = &t->gameObject();
    return screen;
}

// Names from just below `screen` down to `object`, joined by '/'.
std::string PathBelow(const engine::GameObject& object, const engine::GameObject* screen) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t && &t->gameObject() != screen; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

void WidgetList::Write(const engine::Scene& main, std::ostream& out) {
    out << "Keys (in the window):\n"
           "  arrows or W A S D    steer\n"
           "  Enter or Space       press: the finale's tap button, a focused button\n"
           "  Esc                  back: closes the front screen or popup\n"
           "  Alt+Enter or F11     fullscreen\n"
           "\n"
           "Buttons by screen (an input file's \"click\" takes a button's name, or a path of names from\n"
           "any object above it, such as ShopCharacter/Panel/btnClose):\n";
    // Screens in the order the scene holds them, their buttons likewise.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> buttons;
    for (const auto& object : main.objects()) {
        if (!object || !object->GetComponent<engine::Button>()) continue;
        const engine::GameObject* screen = ScreenOf(*object);
        const std::string name = screen ? screen->name() : std::string("(no screen)");
        if (!buttons.count(name)) order.push_back(name);
        buttons[name].push_back(screen == object.get() ? object->name() : PathBelow(*object, screen));
    }
    for (const std::string& screen : order) {
        out << screen << "\n";
        for (const std::string& path : buttons[screen]) out << "  " << path << "\n";
    }
}
