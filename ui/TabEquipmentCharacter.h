#pragma once
#include <vector>

#include "data/catalogues/DataShop.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ShopCharacter;

// Base of the character shop's content tabs: pages of cells in a horizontal, page-snapping
// scroll view. Subclasses hold their kind's cells and fill them from a catalogue list.
class TabEquipmentCharacter : public engine::Component {
public:
    // The pages, one rectangle each.
    std::vector<engine::Handle<engine::RectTransform>> listPageItems;
    // The scrolled content.
    engine::Handle<engine::RectTransform> rectTransParent;
    engine::Handle<engine::ScrollRect> scrollViewController;
    int currentIndex = 0;
    int maxIndex = 0;

    // With isRestPosTab the content goes back to its first page; then each record i fills
    // cell i.
    virtual void Init(const std::vector<DataShop>& listData, bool isRestPosTab);
    // Back to the first page, and the page dots to match.
    void Reset();
    // The scroll view moved to page `index`.
    void ChangeTab(int index);

protected:
    // Awake: follows the scroll view's page changes.
    void Awake() override;
    int PageCount() const { return static_cast<int>(listPageItems.size()); }
    // Cell i of `cells` shows record i; records beyond the cells are the content's error.
    template <class Cell>
    static void InitCells(const std::vector<engine::Handle<Cell>>& cells, const std::vector<DataShop>& listData) {
        for (std::size_t i = 0; i < listData.size() && i < cells.size(); ++i)
            if (Cell* cell = cells[i].Get()) cell->Init(listData[i]);
    }

private:
    void ToFirstPage();
    ShopCharacter* Shop() const;
};
