#pragma once
#include <ostream>

namespace engine {
class Scene;
}

// What a player can press, as `--list-widgets` prints it: the keys of the window, then every
// screen of `main` with the paths of its buttons from the screen down (a click names a button
// by its name or by such a path). Read from the scene itself, so it follows the content.
class WidgetList {
public:
    WidgetList() = delete;

    static void Write(const engine::Scene& main, std::ostream& out);
};
