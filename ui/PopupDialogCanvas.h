#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

// The message popup of the reward screens ("No Video!", "No Internet!"), closed by its button.
class PopupDialogCanvas : public Singleton<PopupDialogCanvas> {
public:
    static constexpr SingletonAttribute singletonAttribute{"", true};

    bool isShow = false;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Button> btnClose;

    void Show(const std::string& txt);
    // Closes the popup with the button sound.
    void Hide();

protected:
    // Creation: becomes the instance, hides itself unless already shown, and hooks the close
    // button.
    void OnAwake() override;
};
