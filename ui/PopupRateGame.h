#pragma once
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/Singleton.h"

// Asks for a rating of one to five stars; five stars lead to the game's store page. The win
// screen offers it once per installation. An overlay of its own, not one of the screens.
class PopupRateGame : public Singleton<PopupRateGame> {
public:
    static constexpr SingletonAttribute singletonAttribute{"", true};

    bool isShow = false;
    engine::Handle<engine::Button> btnConfirm;
    // Leaves without a rating: nothing opens and the "showRate" mark stays as it is, so a
    // player is never held by the popup.
    engine::Handle<engine::Button> btnLater;
    // The star buttons and their images, in order.
    std::vector<engine::Handle<engine::Button>> listBtnStar;
    std::vector<engine::Handle<engine::Image>> listImgStar;
    // The star pictures: 0 empty, 1 full.
    std::array<std::string, 2> listSprStar{"star_empty", "star_full"};
    // The rating chosen; 0 while none.
    int star = 0;

    void Show();
    // Confirms: nothing without a rating; five stars open the store page; then the popup
    // closes. isShow stays as it was.
    void Hide();
    // A rating of `index` stars.
    void OnClickStar(int index);
    // The later button: the popup goes, nothing else happens.
    void Later();

protected:
    // Creation: becomes the instance, hides itself unless already shown, hooks the confirm button.
    void OnAwake() override;

private:
    // Start (the popup's first time on screen): hooks the stars, none chosen.
    void Start() override;
    void PaintStars();
};
