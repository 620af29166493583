#include "ui/RegisterUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "ui/PopupChestKey.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiTop.h"
#include "ui/UiWin.h"

namespace {
void ReadCanvas(UICanvas& c, const engine::FieldReader& r) {
    READ_FIELDS(r, c, isDestroyWhenClosed, isDisableWhenClosed, isAutoSetSortingLayer);
}
}  // namespace

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<UiController>("UiController", [](UiController& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, UiMainLobby, UiLose, UiWin, UiTop, PopupChestKey, Loading, ObjTutHand, ObjJoyStick);
        READ_FIELDS(r, c, TapControll, HeartControll, ForceBar);
    });
    registry.Register<TapControll>("TapControll", [](TapControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, btnTap);
    });
    registry.Register<HeartControll>("HeartControll", [](HeartControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, HeartPlayer, HeartBoss, ForceBar, FillBarParent);
    });
    registry.Register<ForceBar>("ForceBar", [](ForceBar& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, Bar, hand, MinPosition, MaxPosition);
        READ_FIELD(r, c, TimeMove, engine::AtLeast(0.01f));
    });
    registry.Register<UiMainLobby>("UiMainLobby", [](UiMainLobby& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnHide);
    });
    registry.Register<UiTop>("UiTop", [](UiTop& c, const engine::FieldReader& r) { READ_FIELDS(r, c, Level_Text); });
    registry.Register<UiWin>("UiWin", [](UiWin& c, const engine::FieldReader& r) { ReadCanvas(c, r); });
    registry.Register<UiLose>("UiLose", [](UiLose& c, const engine::FieldReader& r) {
        ReadCanvas(c, r);
        READ_FIELDS(r, c, btnRetry, text_btnRetry, btnSkipLevel);
    });
    registry.Register<PopupChestKey>("PopupChestKey", [](PopupChestKey& c, const engine::FieldReader& r) { ReadCanvas(c, r); });
}
