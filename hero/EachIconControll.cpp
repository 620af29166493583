/*
 * Resets the parent icon's recorded form when that icon still exists, then deactivates this
 * child's object.
 */
#include "hero/EachIconControll.h"

#include "engine/core/GameObject.h"
#include "hero/IconControll.h"

void EachIconControll::WhenCorrectImpact() {
    if (::IconControll* icon = IconControll.Get()) icon->typeIcon = TypeHuman::Human;
    gameObject().SetActive(false);
}
