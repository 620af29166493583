#include "ui/RegisterUiComponents.h"

#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/PopupChestKey.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiTop.h"
#include "ui/UiWin.h"

namespace {
void ReadCanvas(UICanvas& c, const engine::ComponentReader& r) {
    r.Get("isDestroyWhenClosed", c.isDestroyWhenClosed);
    r.Get("isDisableWhenClosed", c.isDisableWhenClosed);
    r.Get("isAutoSetSortingLayer", c.isAutoSetSortingLayer);
}
}  // namespace

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiController>("UiController", [](UiController& c, const engine::ComponentReader& r) {
        r.GetRef("UiMainLobby", c.UiMainLobby);
        r.GetRef("UiLose", c.UiLose);
        r.GetRef("UiWin", c.UiWin);
        r.GetRef("UiTop", c.UiTop);
        r.GetRef("PopupChestKey", c.PopupChestKey);
        r.GetRef("Loading", c.Loading);
        r.GetRef("ObjTutHand", c.ObjTutHand);
        r.GetRef("ObjJoyStick", c.ObjJoyStick);
    });
    registry.Register<UiMainLobby>("UiMainLobby", [](UiMainLobby& c, const engine::ComponentReader& r) {
        ReadCanvas(c, r);
        r.GetRef("btnHide", c.btnHide);
    });
    registry.Register<UiTop>("UiTop", [](UiTop& c, const engine::ComponentReader& r) { r.GetRef("Level_Text", c.Level_Text); });
    registry.Register<UiWin>("UiWin", [](UiWin& c, const engine::ComponentReader& r) { ReadCanvas(c, r); });
    registry.Register<UiLose>("UiLose", [](UiLose& c, const engine::ComponentReader& r) { ReadCanvas(c, r); });
    registry.Register<PopupChestKey>("PopupChestKey", [](PopupChestKey& c, const engine::ComponentReader& r) { ReadCanvas(c, r); });
}
