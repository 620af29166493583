// The pointer reaching widgets: hit-testing in sibling and layer order, clipping, taps, drags
// that scroll instead of clicking, presses held on a button, submit, and clicks by reference
// or by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// The counter sits beside the button so that a listener can capture one reference and reach it.
struct Clickable {
    Button* button = nullptr;
    int clicks = 0;
};

class InteractionTest : public ::testing::Test {
protected:
    // A button with an image at `position` from the centre, counting its clicks.
    Clickable& AddButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size = Vec2(100.0f)) {
        RectTransform& r = s.Box(name, parent, position, size);
        r.gameObject().AddComponent<Image>();
        auto& c = clickables.emplace_back();
        c.button = &r.gameObject().AddComponent<Button>();
        return c;
    }
    // Room for eight buttons keeps those references valid. A ninth would make the vector move its
    // elements and leave them dangling, so raise the number before adding more.
    void SetUp() override { clickables.reserve(8); }

    UiTestScene s;
    std::vector<Clickable> clickables;
};

TEST_F(InteractionTest, ATapClicksTheButtonUnderIt) {
    Clickable& b = AddButton("b", nullptr, Vec2(0.0f));
    b.button->onClick.AddListener([&] { ++b.clicks; });
    // The window is 1280 × 720, so the button at its centre covers x 590 to 690 and y 310 to 410.
    s.Tap(Vec2(640, 360));
    s.Tap(Vec2(800, 360));  // beside it
    EXPECT_EQ(b.clicks, 1);
    s.Press(Vec2(640, 360));
    EXPECT_EQ(b.clicks, 1);  // a click needs the release
    // The pointer moved 10 pixels on each axis since the press but is still over the button, which
    // counts as a click.
    s.Release(Vec2(650, 350));
    EXPECT_EQ(b.clicks, 2);
}

TEST_F(InteractionTest, APressDraggedOffTheButtonBeforeReleaseIsNoClick) {
    Clickable& b = AddButton("b", nullptr, Vec2(0.0f));
    b.button->onClick.AddListener([&] { ++b.clicks; });
    s.Press(Vec2(640, 360));
    s.Move(Vec2(900, 360));
    s.Release(Vec2(900, 360));
    EXPECT_EQ(b.clicks, 0);
}

TEST_F(InteractionTest, TheLaterSiblingIsInFrontUntilTheOtherIsBroughtToTheFront) {
    Clickable& back = AddButton("back", nullptr, Vec2(0.0f));
    // This one covers x 610 to 710 and the other 590 to 690. A tap at 650 meets both, one at 600
    // only the back one.
    Clickable& front = AddButton("front", nullptr, Vec2(20.0f, 0.0f));
    back.button->onClick.AddListener([&] { ++back.clicks; });
    front.button->onClick.AddListener([&] { ++front.clicks; });
    s.Tap(Vec2(650, 360));
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(back.clicks, 0);
    // Index 1 is the last place among the two siblings, and the last sibling is in front.
    back.button->transform().SetSiblingIndex(1);
    s.Tap(Vec2(650, 360));
    EXPECT_EQ(back.clicks, 1);
    // Where only the back one lies, it gets the tap either way.
    s.Tap(Vec2(600, 360));
    EXPECT_EQ(back.clicks, 2);
}

TEST_F(InteractionTest, ALayerWithAHigherSortingOrderIsInFrontWhateverItsPlace) {
    RectTransform& overlay = s.Place("overlay", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay.gameObject().AddComponent<Canvas>().sortingOrder = 10;
    overlay.transform().SetSiblingIndex(0);  // first sibling: would be at the back
    Clickable& inOverlay = AddButton("close", &overlay.gameObject(), Vec2(0.0f));
    // Later in the sibling order and at the same spot, so without the sorting order this button
    // would get the tap.
    Clickable& below = AddButton("below", nullptr, Vec2(0.0f));
    inOverlay.button->onClick.AddListener([&] { ++inOverlay.clicks; });
    below.button->onClick.AddListener([&] { ++below.clicks; });
    s.Tap(Vec2(640, 360));
    EXPECT_EQ(inOverlay.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    // A hidden layer takes no input, so the same tap now reaches the button below.
    overlay.gameObject().SetActive(false);
    s.Tap(Vec2(640, 360));
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(InteractionTest, AWidgetOutsideItsMaskIsNeitherHitNorDrawnThere) {
    RectTransform& view = s.Box("view", nullptr, Vec2(0.0f), Vec2(200.0f, 100.0f));
    view.gameObject().AddComponent<RectMask>();
    Clickable& b = AddButton("wide", &view.gameObject(), Vec2(100.0f, 0.0f));  // x 690 … 790, view ends at 740
    b.button->onClick.AddListener([&] { ++b.clicks; });
    // 760 is within the button but beyond the mask, so the tap is lost; 720 lies within both.
    s.Tap(Vec2(760, 360));
    EXPECT_EQ(b.clicks, 0);
    s.Tap(Vec2(720, 360));
    EXPECT_EQ(b.clicks, 1);
    const UiDrawList& list = s.ui().BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    // The draw command keeps the button and carries the mask as its clip: the right edge is 640 +
    // 100 = 740 and the top 360 - 50 = 310.
    EXPECT_FLOAT_EQ(list.commands()[0].clip.max.x, 740.0f);
    EXPECT_FLOAT_EQ(list.commands()[0].clip.min.y, 310.0f);
}

TEST_F(InteractionTest, AGraphicThatIsNoRaycastTargetLetsThePressThrough) {
    Clickable& b = AddButton("b", nullptr, Vec2(0.0f));
    b.button->onClick.AddListener([&] { ++b.clicks; });
    // The caption covers x 490 to 790, in front of the button. At 780 it is the only thing there,
    // and Captures says no, so a graphic that is no raycast target does not hold the pointer
    // either.
    RectTransform& caption = s.Box("caption", nullptr, Vec2(0.0f), Vec2(300.0f));
    caption.gameObject().AddComponent<Text>().raycastTarget = false;
    s.Frame();  // Captures answers from the last layout
    EXPECT_TRUE(s.ui().Captures(Vec2(640, 360)));
    EXPECT_FALSE(s.ui().Captures(Vec2(780, 360)));
    s.Tap(Vec2(640, 360));
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(InteractionTest, AButtonThatIsNotInteractableTakesTheTapButDoesNothing) {
    Clickable& under = AddButton("under", nullptr, Vec2(0.0f));
    Clickable& locked = AddButton("locked", nullptr, Vec2(0.0f));
    under.button->onClick.AddListener([&] { ++under.clicks; });
    locked.button->onClick.AddListener([&] { ++locked.clicks; });
    locked.button->interactable = false;
    s.Tap(Vec2(640, 360));
    EXPECT_EQ(locked.clicks, 0);
    // The locked button lies in front and swallows the tap; it does not pass it on to the button
    // below.
    EXPECT_EQ(under.clicks, 0);
    EXPECT_FALSE(s.ui().Click(*locked.button));
    // Drawn dimmed.
    const UiDrawList& list = s.ui().BuildDrawList();
    // The locked button is the later sibling, so its command is the last in the list.
    EXPECT_LT(list.commands().back().color.a, 1.0f);
}

TEST_F(InteractionTest, ClicksByReferenceOrByNameOrPathReachOnlyShownWidgets) {
    GameObject& lobby = s.Box("UiMainLobby", nullptr, Vec2(0.0f), Vec2(1280, 720)).gameObject();
    GameObject& shop = s.Box("Shop", nullptr, Vec2(0.0f), Vec2(1280, 720)).gameObject();
    Clickable& play = AddButton("BtnPlay", &lobby, Vec2(0, -200));
    // Shares its name with the lobby's button, so only the path tells the two apart. The shop is
    // the later sibling and therefore in front.
    Clickable& other = AddButton("BtnPlay", &shop, Vec2(0, 200));
    play.button->onClick.AddListener([&] { ++play.clicks; });
    other.button->onClick.AddListener([&] { ++other.clicks; });
    // A caption inside the button: clicking it by name reaches the button.
    s.Box("Text", &play.button->gameObject(), Vec2(0.0f), Vec2(50.0f));

    EXPECT_TRUE(s.ui().Click("UiMainLobby/BtnPlay"));
    EXPECT_TRUE(s.ui().Click("UiMainLobby/BtnPlay/Text"));
    EXPECT_EQ(play.clicks, 2);
    EXPECT_TRUE(s.ui().Click("BtnPlay"));  // the front-most of that name
    EXPECT_EQ(other.clicks, 1);
    // Hiding the parent puts its button out of reach by path and by reference, while the bare name
    // now finds the lobby's button.
    shop.SetActive(false);
    EXPECT_FALSE(s.ui().Click("Shop/BtnPlay"));
    EXPECT_FALSE(s.ui().Click(*other.button));
    EXPECT_TRUE(s.ui().Click("BtnPlay"));
    EXPECT_EQ(play.clicks, 3);
    EXPECT_FALSE(s.ui().Click("Nothing"));
    EXPECT_FALSE(s.ui().Click(""));
    // FindWidget returns the object the path names, without clicking it.
    EXPECT_EQ(s.ui().FindWidget("UiMainLobby/BtnPlay"), &play.button->gameObject());
}

// A button hears a press come down at once and go up when it ends, after the click a release
// over it makes; a release elsewhere ends it without a click. Submit holds the same way until
// it is let go.
TEST_F(InteractionTest, APressHeldOnAButtonComesDownAndGoesUpAfterItsClick) {
    Clickable& b = AddButton("b", nullptr, Vec2(0.0f));
    b.button->submit = true;
    std::string heard;
    b.button->onPointerDown.AddListener([&] { heard += "down "; });
    b.button->onClick.AddListener([&] { heard += "click "; });
    b.button->onPointerUp.AddListener([&] { heard += "up "; });
    // Each case is checked twice: held is what must have been heard after the press and 30 frames,
    // and heard the whole sequence after the release. A pointer clicks when it is released,
    // whereas submit clicks as soon as it goes down.
    const struct {
        const char* how;
        std::function<void()> press, release;
        const char* held;
        const char* heard;
    } cases[] = {
        {"released on it", [&] { s.Press(Vec2(640, 360)); }, [&] { s.Release(Vec2(645, 362)); }, "down ", "down click up "},
        {"released off it", [&] { s.Press(Vec2(640, 360)); }, [&] { s.Release(Vec2(100, 100)); }, "down ", "down up "},
        {"tapped in one frame", [] {}, [&] { s.Tap(Vec2(640, 360)); }, "", "down click up "},
        {"submit held",
         [&] {
             InputSystem::Get().PressSubmit();
             s.Frame();
         },
         [&] {
             InputSystem::Get().ReleaseSubmit();
             s.Frame();
         },
         "down click ", "down click up "},
    };
    for (const auto& c : cases) {
        heard.clear();
        c.press();
        // Half a second of holding, to show that a held press neither repeats its events nor ends
        // by itself.
        for (int i = 0; i < 30; ++i) s.Frame();
        EXPECT_EQ(heard, c.held) << c.how;
        c.release();
        s.Frame();
        EXPECT_EQ(heard, c.heard) << c.how;
    }
}

TEST_F(InteractionTest, SubmitClicksTheFrontMostShownSubmitButtonOnce) {
    Clickable& play = AddButton("play", nullptr, Vec2(0, -200));
    Clickable& plain = AddButton("plain", nullptr, Vec2(0, 0));
    // The last sibling and so the front-most of the two submit buttons. Its listener hides it,
    // which hands the next submit to the play button.
    Clickable& popup = AddButton("popupOk", nullptr, Vec2(0, 200));
    play.button->submit = popup.button->submit = true;
    play.button->onClick.AddListener([&] { ++play.clicks; });
    plain.button->onClick.AddListener([&] { ++plain.clicks; });
    popup.button->onClick.AddListener([&] {
        ++popup.clicks;
        popup.button->gameObject().SetActive(false);  // the popup closes
    });
    InputSystem::Get().PressSubmit();
    s.Frame();
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(play.clicks, 0);
    InputSystem::Get().PressSubmit();
    s.Frame();
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(plain.clicks, 0);
    // A frame without a new press must not click again.
    s.Frame();
    EXPECT_EQ(play.clicks, 1);
}

TEST_F(InteractionTest, AToggleFlipsAndShowsItsCheckMarkOnlyWhileOn) {
    RectTransform& r = s.Box("music", nullptr, Vec2(0.0f), Vec2(100.0f));
    r.gameObject().AddComponent<Image>();
    Toggle& toggle = r.gameObject().AddComponent<Toggle>();
    Image& check = s.Box("check", &r.gameObject(), Vec2(0.0f), Vec2(50.0f)).gameObject().AddComponent<Image>();
    toggle.graphic = &check;
    // Sets the starting state without raising the event, so changes records only what happens
    // afterwards.
    toggle.SetIsOnWithoutNotify(true);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    s.Tap(Vec2(640, 360));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    // The toggle's own image is the one command left; the disabled check mark is not drawn.
    EXPECT_EQ(s.ui().BuildDrawList().commands().size(), 1u);
    EXPECT_TRUE(s.ui().Click("music"));
    EXPECT_TRUE(check.enabled());
    toggle.SetIsOn(true);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// Three pages of 400 units in a viewport of 400 × 200 at the window's centre.
class PagingTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        RectTransform& view = s.Box("view", nullptr, Vec2(0.0f), Vec2(400.0f, 200.0f));
        view.gameObject().AddComponent<RectMask>();
        view.gameObject().AddComponent<Image>();
        // Anchored to the left edge of the view with its pivot there too, so page n lies at x =
        // -400 × n. The width of 1200 over a view of 400 gives the three pages.
        content = &s.Place("content", &view.gameObject(), {0, 0}, {0, 1}, {0, 0}, {1200, 0}, {0, 0.5f});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->paging = true;
        scroll->onPageChanged.AddListener([&](int page) { pages.push_back(page); });
        // Offset from the middle of the content, 600 - 400 = 200, which is the middle of page 0
        // and of the window. Drags therefore begin on this button, and the tests can tell whether
        // they click it.
        item = &AddButton("item", &content->gameObject(), Vec2(-400.0f, 0.0f), Vec2(300.0f, 150.0f));  // on page 0
        item->button->onClick.AddListener([&] { ++item->clicks; });
    }
    // A drag of dx pixels across the middle of the view, in steps of one frame each.
    void Drag(float dx, int steps = 4) {
        Vec2 at(640, 360);
        s.Press(at);
        for (int i = 0; i < steps; ++i) {
            at.x += dx / static_cast<float>(steps);
            s.Move(at);
        }
        s.Release(at);
    }
    // Gives the snap half a second to finish before positions are compared.
    void Settle() {
        for (int i = 0; i < 30; ++i) s.Frame();
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Clickable* item = nullptr;
    std::vector<int> pages;
};

TEST_F(PagingTest, ADragPastASixthOfAPageSnapsToTheNextPageAndSaysSo) {
    EXPECT_EQ(scroll->PageCount(), 3);
    // A sixth of a page is about 67 units, so 120 is past the threshold and the distance alone
    // turns the page.
    Drag(-120.0f, 12);  // slow: 10 px a frame
    EXPECT_TRUE(scroll->snapping());
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400.0f);
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_EQ(pages, (std::vector<int>{1}));
    EXPECT_EQ(item->clicks, 0);  // a drag is not a tap
}

TEST_F(PagingTest, AShortSlowDragSnapsBackWithoutAPageChange) {
    // 40 units are short of the 67 needed, and 5 pixels a frame is too slow to count as a flick.
    Drag(-40.0f, 8);
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(pages.empty());
}

TEST_F(PagingTest, AQuickFlickTurnsThePageEvenWhenShort) {
    // The same 40 units as in the slow drag, which snaps back; here only the speed can turn the
    // page.
    Drag(-40.0f, 1);  // 40 px in one frame: 2400 px/s
    Settle();
    EXPECT_EQ(scroll->currentPage(), 1);
}

TEST_F(PagingTest, TheLastPageIsAsFarAsItGoes) {
    // With false the content is moved at once, as the next check runs without a frame in between.
    // The call also reports the page, which is the single event expected at the end.
    scroll->SetPage(2, false);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800.0f);
    // Far and fast enough to turn a page if there were one. The content returns to -800, and
    // staying on the same page raises no second event.
    Drag(-300.0f);
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800.0f);
    EXPECT_EQ(pages, (std::vector<int>{2}));
}

TEST_F(PagingTest, AScreenPuttingTheContentBackMakesThatThePageTheNextDragStartsFrom) {
    scroll->SetPage(1, false);
    // Moved past the scroll's back, after it had reported page 1. Counting from that page, the
    // drag would lead to page 2; counting from the actual position it leads to page 1, which is
    // reported again.
    content->anchoredPosition = Vec2(0.0f);  // what a tab's Reset does
    Drag(-120.0f, 12);
    Settle();
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_EQ(pages, (std::vector<int>{1, 1}));
}

TEST_F(PagingTest, ATapOnAnItemInTheViewStillClicksIt) {
    // A press and release without movement is no drag, so the scroll view leaves the click to the
    // item inside it.
    s.Tap(Vec2(640, 360));
    EXPECT_EQ(item->clicks, 1);
}

TEST_F(PagingTest, TheSnapRunsWhileTheGameIsPaused) {
    // No scaled time passes at 0, so the snap can only arrive if it runs on unscaled time.
    Time::timeScale = 0.0f;
    Drag(-120.0f, 12);
    Settle();
    // The scale is static and outlives this test, so it is put back to 1 for those that follow.
    Time::timeScale = 1.0f;
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -400.0f);
}

}  // namespace

// A popup placed behind a later sibling still comes out in front and takes every input: the
// pointer (anywhere), clicks by reference and by name, submit and the sticks; once it closes
// the widgets below answer again.
TEST_F(InteractionTest, TheFrontMostPopupIsDrawnOverAllAndTakesAllInput) {
    RectTransform& panel = s.Box("popup", nullptr, Vec2(0.0f), Vec2(400.0f));
    Modal::Mark(panel.gameObject());
    Clickable& inside = AddButton("popupOk", &panel.gameObject(), Vec2(0.0f));
    inside.button->submit = true;
    Image& mark = *inside.button->gameObject().GetComponent<Image>();
    // A colour no other widget here is given, which identifies the popup button's draw command.
    mark.color = Color(0.1f, 0.2f, 0.3f, 1.0f);
    Clickable& over = AddButton("play", nullptr, Vec2(0.0f));  // a later sibling, over the popup's button
    // At x 1140, well outside the panel, which ends at 840. It shows that the popup holds back
    // input beside itself as well.
    Clickable& aside = AddButton("shop", nullptr, Vec2(500.0f, 0.0f));
    over.button->submit = aside.button->submit = true;
    for (Clickable* c : {&inside, &over, &aside}) c->button->onClick.AddListener([c] { ++c->clicks; });
    VirtualJoystick& stick = InputSystem::Get().Find("Joystick");
    // Pushed before the popup is first noticed and not touched again, so later readings depend on
    // the popup alone.
    stick.SetAxes(0.0f, 1.0f);
    s.Frame();

    EXPECT_EQ(s.ui().FrontModal(), &panel.gameObject());
    EXPECT_EQ(s.ui().BuildDrawList().commands().back().color, mark.color) << "the popup is drawn last";
    s.Tap(Vec2(640, 360));
    s.Tap(Vec2(1140, 360));
    EXPECT_TRUE(s.ui().Captures(Vec2(1140, 360))) << "a press beside the popup steers nothing either";
    EXPECT_FALSE(s.ui().Click(*aside.button));
    EXPECT_FALSE(s.ui().Click("shop"));
    InputSystem::Get().PressSubmit();
    s.Frame();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    // One click from the tap at the centre and one from submit. The tap at 1140 reached nothing.
    EXPECT_EQ(inside.clicks, 2);
    EXPECT_EQ(over.clicks + aside.clicks, 0);

    panel.gameObject().SetActive(false);
    s.Frame();
    EXPECT_EQ(s.ui().FrontModal(), nullptr);
    // The stick answers again without a new push: while the popup was open its axes were withheld,
    // not erased.
    EXPECT_EQ(stick.Direction(), Vec2(0.0f, 1.0f));
    s.Tap(Vec2(640, 360));
    EXPECT_TRUE(s.ui().Click("shop"));
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(aside.clicks, 1);
    // An empty spot no longer captures the pointer once the popup is gone.
    EXPECT_FALSE(s.ui().Captures(Vec2(1000, 100)));
}

// Of two popups the one drawn in front holds the input, also when the other is the later sibling
// of a lower layer.
TEST_F(InteractionTest, OfTwoPopupsTheOneInFrontHoldsTheInput) {
    RectTransform& low = s.Box("low", nullptr, Vec2(0.0f), Vec2(400.0f));
    Modal::Mark(low.gameObject());
    Clickable& lowOk = AddButton("lowOk", &low.gameObject(), Vec2(0.0f));
    RectTransform& layer = s.Box("overlay", nullptr, Vec2(0.0f), Vec2(1280.0f, 720.0f));
    layer.gameObject().AddComponent<Canvas>().sortingOrder = 5;
    // The low popup was created first, so it is the front child. Moving it behind the layer makes
    // it the later sibling, and only the sorting order of 5 still speaks for the other popup.
    s.root->transform().children().front()->SetSiblingIndex(1);  // the low popup after the layer
    RectTransform& high = s.Box("high", &layer.gameObject(), Vec2(0.0f), Vec2(200.0f));
    Modal::Mark(high.gameObject());
    Clickable& highOk = AddButton("highOk", &high.gameObject(), Vec2(0.0f));
    for (Clickable* c : {&lowOk, &highOk}) c->button->onClick.AddListener([c] { ++c->clicks; });
    s.Frame();
    EXPECT_EQ(s.ui().FrontModal(), &high.gameObject());
    // Both buttons lie at the centre, so the tap could reach either; the click by name then shows
    // that the lower popup is shut out on that way too.
    s.Tap(Vec2(640, 360));
    EXPECT_FALSE(s.ui().Click("lowOk"));
    EXPECT_EQ(highOk.clicks, 1);
    EXPECT_EQ(lowOk.clicks, 0);
}
