/*
 * Shows and hides the pack shop, setting up every live pack element again on each call that shows
 * it, even if it is already open.
 */
#include "ui/ShopIAP.h"

#include "ui/ElementPackIap.h"
#include "ui/UiHelper.h"

ShopIAP::ShopIAP() {
    isDisableWhenClosed = true;
    isAutoSetSortingLayer = true;
}

void ShopIAP::Show(bool isShown, bool) {
    UICanvas::Show(isShown, false);
    if (isShown) Init();
}

void ShopIAP::Init() {
    for (const engine::Handle<ElementPackIap>& element : listElementPackIap)
        if (ElementPackIap* pack = element.Get()) pack->Init();
}

void ShopIAP::OnBackPressed() {
    Show(false, true);
    UiHelper::PlayButtonSound();
}
