#include "platform/UrlOpener.h"
#include "platform/ViewWindow.h"
#include "shell/NSUILabel.h"
#include "shell/NSUIView.h"

#include "support/RecordingCanvas.h"
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A view that records what reaches it.
class ProbeView : public NSUIView {
  public:
    ProbeView(std::string name, const ViewRect& frame, std::vector<std::string>* log)
        : NSUIView(frame), m_name(std::move(name)), m_log(log) {}

    void mouseDown(const MouseEvent& e) override { Record("down", e); }
    void mouseDragged(const MouseEvent& e) override { Record("drag", e); }
    void mouseUp(const MouseEvent& e) override { Record("up", e); }
    void scrollWheel(const MouseEvent& e) override { Record("scroll", e); }
    void keyDown(const KeyEvent& e) override {
        m_log->push_back(m_name + " key " + e.characters + " " + std::to_string(e.modifiers));
    }
    bool acceptsFirstResponder() const override { return true; }

    int draws = 0;
    int layouts = 0;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override {
        ++draws;
        canvas.AddRect(bounds());
        canvas.Fill();
    }
    void layout() override { ++layouts; }

  private:
    void Record(const char* what, const MouseEvent& e) {
        char line[160];
        std::snprintf(line, sizeof line, "%s %s %g,%g %x", m_name.c_str(), what, e.location.x,
                      e.location.y, e.modifiers);
        m_log->push_back(line);
    }
    std::string m_name;
    std::vector<std::string>* m_log;
};

// root 400x300; a at (10,10) 200x100 holding a1 at (20,30) 50x40; b at (150,50) 200x200 over a.
struct Tree {
    Tree() {
        window.setRedrawRequest([this] { ++requests; });
        root = static_cast<ProbeView*>(
            window.setRootView(std::make_unique<ProbeView>("root", ViewRect{0, 0, 400, 300}, &log)));
        a = static_cast<ProbeView*>(
            root->addSubview(std::make_unique<ProbeView>("a", ViewRect{10, 10, 200, 100}, &log)));
        a1 = static_cast<ProbeView*>(
            a->addSubview(std::make_unique<ProbeView>("a1", ViewRect{20, 30, 50, 40}, &log)));
        b = static_cast<ProbeView*>(
            root->addSubview(std::make_unique<ProbeView>("b", ViewRect{150, 50, 200, 200}, &log)));
        RecordingCanvas canvas;
        window.Display(canvas);
        requests = 0;
    }
    std::string Hit(double x, double y) {
        View* v = root->hitTest({x, y});
        if (v == root) return "root";
        if (v == a) return "a";
        if (v == a1) return "a1";
        if (v == b) return "b";
        return v == nullptr ? "none" : "?";
    }

    std::vector<std::string> log;
    ViewWindow window;
    ProbeView* root;
    ProbeView* a;
    ProbeView* a1;
    ProbeView* b;
    int requests = 0;
};

TEST(ViewTreeTest, HitTestingFindsTheTopmostDeepestView) {
    Tree t;
    struct Case {
        double x, y;
        const char* view;
    } cases[] = {{5, 5, "root"},     {15, 15, "a"},      {30, 40, "a1"},   {79, 79, "a1"},
                 {80, 80, "a"},      {160, 60, "b"},     {349, 249, "b"},  {350, 250, "root"},
                 {399, 299, "root"}, {400, 300, "none"}, {-1, 0, "none"}};
    for (const Case& c : cases) EXPECT_EQ(t.Hit(c.x, c.y), c.view) << c.x << "," << c.y;

    // Hidden views and views of size 0 are never hit; neither is what they hold.
    t.b->setHidden(true);
    EXPECT_EQ(t.Hit(160, 60), "a");
    t.b->setHidden(false);
    ASSERT_TRUE(t.a->setFrame({10, 10, 0, 100}));
    EXPECT_EQ(t.Hit(30, 40), "root");
}

TEST(ViewTreeTest, ConversionsFollowFramesAndScrolling) {
    Tree t;
    struct Case {
        const View* from;
        const View* to;
        ViewPoint in, out;
    } cases[] = {
        {t.a1, nullptr, {0, 0}, {30, 40}},
        {t.a1, t.b, {0, 0}, {-120, -10}},
        {t.b, t.a1, {-120, -10}, {0, 0}},
        {t.a, t.a, {3, 4}, {3, 4}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ViewPoint p = cases[i].from->convertPointToView(cases[i].in, cases[i].to);
        EXPECT_DOUBLE_EQ(p.x, cases[i].out.x) << i;
        EXPECT_DOUBLE_EQ(p.y, cases[i].out.y) << i;
        const ViewPoint back = cases[i].from->convertPointFromView(p, cases[i].to);
        EXPECT_DOUBLE_EQ(back.x, cases[i].in.x) << i;
        EXPECT_DOUBLE_EQ(back.y, cases[i].in.y) << i;
    }
    // Scrolling a by (5, 10) moves what it holds up and left in the window.
    ASSERT_TRUE(t.a->setBoundsOrigin({5, 10}));
    const ViewPoint p = t.a1->convertPointToView({0, 0}, nullptr);
    EXPECT_DOUBLE_EQ(p.x, 25);
    EXPECT_DOUBLE_EQ(p.y, 30);
    EXPECT_EQ(t.Hit(26, 31), "a1");
    EXPECT_EQ(t.Hit(30 + 46, 40 + 31), "a");
}

// A view that moves its subviews in layout (a scrolling column) invalidates while the window
// lays out: that is drawn in the same pass, and the next invalidation asks the host again. (A
// host that drops asks made while it draws would otherwise never be asked again.)
TEST(ViewTreeTest, InvalidationsWhileLayingOutAreDrawnInThatPass) {
    class Mover : public ProbeView {
      public:
        using ProbeView::ProbeView;

      protected:
        void layout() override {
            ProbeView::layout();
            (void)subviews()[0]->setFrame(ViewRect{0, double(layouts), 10, 10});
            setNeedsDisplay();
        }
    };
    std::vector<std::string> log;
    ViewWindow window;
    int requests = 0;
    window.setRedrawRequest([&] { ++requests; });
    auto* root = window.setRootView(std::make_unique<Mover>("root", ViewRect{0, 0, 100, 100}, &log));
    auto* child = static_cast<ProbeView*>(
        root->addSubview(std::make_unique<ProbeView>("child", ViewRect{0, 0, 10, 10}, &log)));
    root->setNeedsLayout();
    EXPECT_EQ(requests, 1);
    RecordingCanvas canvas;
    EXPECT_TRUE(window.Display(canvas));
    EXPECT_EQ(child->draws, 1);
    EXPECT_TRUE(window.dirtyRects().empty());  // nothing left for another pass
    EXPECT_EQ(requests, 1);                    // nor asked for
    child->setNeedsDisplay();
    EXPECT_EQ(requests, 2);  // the host is asked again
}

TEST(ViewTreeTest, TwoInvalidationsGiveOneRedraw) {
    Tree t;
    t.a1->setNeedsDisplay();
    t.a1->setNeedsDisplayInRect({1, 1, 5, 5});
    EXPECT_EQ(t.requests, 1);  // the host hears once per pass
    ASSERT_EQ(t.window.dirtyRects().size(), 1u);
    EXPECT_EQ(t.window.dirtyRects()[0], (ViewRect{30, 40, 50, 40}));
    const int a1Draws = t.a1->draws, bDraws = t.b->draws;
    RecordingCanvas canvas;
    EXPECT_TRUE(t.window.Display(canvas));
    EXPECT_EQ(t.a1->draws, a1Draws + 1);
    EXPECT_EQ(t.b->draws, bDraws);  // not in the dirty area
    EXPECT_FALSE(t.window.Display(canvas));  // nothing left
    EXPECT_EQ(t.a1->draws, a1Draws + 1);

    // Rectangles apart stay apart; overlapping ones merge.
    t.a1->setNeedsDisplayInRect({0, 0, 2, 2});
    t.b->setNeedsDisplayInRect({100, 100, 10, 10});
    t.b->setNeedsDisplayInRect({105, 105, 10, 10});
    EXPECT_EQ(t.window.dirtyRects(),
              (std::vector<ViewRect>{{30, 40, 2, 2}, {250, 150, 15, 15}}));
    // An invalidation outside the view's bounds, or of a hidden view, asks for nothing.
    t.window.Display(canvas);
    t.a1->setNeedsDisplayInRect({60, 60, 5, 5});
    t.b->setHidden(true);
    t.window.Display(canvas);
    t.b->setNeedsDisplay();
    EXPECT_TRUE(t.window.dirtyRects().empty());
}

TEST(ViewTreeTest, LayoutRunsBeforeDrawingOnlyWhereAsked) {
    Tree t;
    const int rootLayouts = t.root->layouts, bLayouts = t.b->layouts, a1Layouts = t.a1->layouts;
    t.a1->setNeedsLayout();
    RecordingCanvas canvas;
    t.window.Display(canvas);
    EXPECT_EQ(t.a1->layouts, a1Layouts + 1);  // ran
    EXPECT_EQ(t.b->layouts, bLayouts);                   // not asked
    EXPECT_EQ(t.root->layouts, rootLayouts + 1);         // on the way down
    EXPECT_FALSE(t.a1->needsLayout());
    // A resize asks for layout; a move does not.
    ASSERT_TRUE(t.b->setFrame({140, 50, 200, 200}));
    EXPECT_FALSE(t.b->needsLayout());
    ASSERT_TRUE(t.b->setFrame({140, 50, 210, 200}));
    EXPECT_TRUE(t.b->needsLayout());
}

TEST(ViewTreeTest, BadGeometryIsRefused) {
    Tree t;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ViewRect bad[] = {{nan, 0, 10, 10}, {0, 0, nan, 10}, {0, inf, 10, 10},
                            {0, 0, -1, 10},   {0, 0, 10, -inf}};
    for (const ViewRect& r : bad) {
        EXPECT_FALSE(t.a->setFrame(r));
        EXPECT_EQ(t.a->frame(), (ViewRect{10, 10, 200, 100}));
    }
    EXPECT_FALSE(t.a->setBoundsOrigin({nan, 0}));
    EXPECT_FALSE(t.window.setContentSize({nan, 100}));
    // Events at NaN reach no view.
    t.window.MouseDown({nan, 5}, 0);
    t.window.ScrollWheel({5, inf}, 0, 1, 0);
    EXPECT_TRUE(t.log.empty());
    // A view of size 0 draws nothing.
    ASSERT_TRUE(t.b->setFrame({150, 50, 0, 0}));
    const int draws = t.b->draws;
    RecordingCanvas canvas;
    t.window.Display(canvas, true);
    EXPECT_EQ(t.b->draws, draws);
}

TEST(ViewTreeTest, ADragGoesToTheViewThatTookThePress) {
    Tree t;
    t.window.MouseDown({35, 45}, kModifierShift | kModifierOption);
    t.window.MouseDragged({300, 200}, kModifierShift);  // over b now
    t.window.MouseUp({390, 290}, 0);
    t.window.MouseDragged({35, 45}, 0);  // no press: nobody
    t.window.ScrollWheel({160, 60}, 0, 3, kModifierControl);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a1 down 5,5 a0000", "a1 drag 270,160 20000",
                                                "a1 up 360,250 0", "b scroll 10,10 40000"}));
    // The press made a1 the first responder: keys go there.
    t.window.KeyDown(KeyEvent{KeyCode::kLeftArrow, "", kModifierNumericPad});
    EXPECT_EQ(t.log.back(), "a1 key  2097152");
    // A view that goes away mid-drag gets nothing more, and nothing crashes.
    t.log.clear();
    t.window.MouseDown({160, 60}, 0);
    t.b->removeFromSuperview();
    t.window.MouseDragged({170, 70}, 0);
    t.window.MouseUp({170, 70}, 0);
    t.window.KeyDown(KeyEvent{KeyCode::kOther, "x", 0});
    EXPECT_EQ(t.log, (std::vector<std::string>{"b down 10,10 0", "root key x 0"}));
}

TEST(ViewTreeTest, UnhandledEventsGoUpTheTree) {
    std::vector<std::string> log;
    ViewWindow window;
    View* root = window.setRootView(
        std::make_unique<ProbeView>("root", ViewRect{0, 0, 100, 100}, &log));
    View* plain = root->addSubview(std::make_unique<NSUIView>(ViewRect{10, 10, 50, 50}));
    window.MouseDown({15, 20}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"root down 15,20 0"}));
    (void)plain;
}

TEST(ViewTreeTest, NSUIViewTagsFrontAndWidthClass) {
    Tree t;
    EXPECT_EQ(t.a->tag(), 0);
    t.a->setTag(int64_t{1} << 40 | 7);
    EXPECT_EQ(t.a->tag(), int64_t{1} << 40 | 7);

    // Brought to the front: drawn last, hit first (a now lies over b).
    EXPECT_EQ(t.Hit(160, 60), "b");
    t.root->bringSubviewToFront(t.a);
    EXPECT_EQ(t.root->subviews(), (std::vector<View*>{t.b, t.a}));
    EXPECT_EQ(t.Hit(160, 60), "a");
    RecordingCanvas canvas;
    t.window.Display(canvas, true);
    // A view that is not a subview changes nothing.
    t.root->bringSubviewToFront(t.a1);
    t.root->bringSubviewToFront(nullptr);
    EXPECT_EQ(t.root->subviews(), (std::vector<View*>{t.b, t.a}));

    EXPECT_FALSE(t.a1->isCompactWidth());
    EXPECT_TRUE(t.a1->isRegularWidth());
    NSUIView loose;
    EXPECT_FALSE(loose.isCompactWidth());
}

TEST(ViewTreeTest, DestroyedViewsLeaveWeakReferencesEmpty) {
    Tree t;
    ViewRef ref(t.a1);
    EXPECT_EQ(ref.Get(), t.a1);
    std::unique_ptr<View> taken = t.a->removeFromSuperview();
    EXPECT_EQ(t.root->subviews(), (std::vector<View*>{t.b}));
    EXPECT_EQ(taken->window(), nullptr);
    taken.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ViewRef().Get(), nullptr);
}

TEST(ViewTreeTest, LabelTextAndLinks) {
    auto desktop = std::make_unique<RecordingUrlOpener>();
    auto own = std::make_unique<RecordingUrlOpener>(true);
    ViewWindow window;
    window.setRootView(std::make_unique<NSUIView>(ViewRect{0, 0, 200, 100}));
    auto* label = static_cast<NSUILabel*>(
        window.rootView()->addSubview(std::make_unique<NSUILabel>(ViewRect{0, 0, 200, 20})));

    label->setText(nullptr);
    EXPECT_EQ(label->text(), "");
    label->setText("abc");
    label->setURL("https://example.org/a?b=c");
    EXPECT_TRUE(label->showsLink());
    EXPECT_EQ(label->urlLink(), "https://example.org/a?b=c");
    RecordingCanvas canvas;
    window.Display(canvas, true);
    EXPECT_EQ(canvas.Matching("text").size(), 1u);
    EXPECT_EQ(canvas.Matching("stroke").size(), 1u);  // the link's underline

    // Clicks: links open only through the user interface's rule (the same URL it would open,
    // at the same handler); a click never passes on.
    struct Case {
        const char* link;
        const char* desktop;  // what the desktop's opener gets, or null
        const char* own;      // what the own-scheme handler gets, or null
    } cases[] = {{"https://example.org/", "https://example.org/", nullptr},
                 {"http://example.org/", "http://example.org/", nullptr},
                 {"mailto:someone@example.org", "mailto:someone@example.org", nullptr},
                 {"kirvano://game/3", nullptr, "kirvano://game/3"},
                 {"HTTPS://example.org/", "https://example.org/", nullptr},
                 {"file:///etc/passwd", nullptr, nullptr},
                 {"javascript:alert(1)", nullptr, nullptr},
                 {"", nullptr, nullptr},
                 {"http://a\nb", "http://a%0Ab", nullptr}};
    for (const Case& c : cases) {
        desktop->opened.clear();
        own->opened.clear();
        label->setUrlLink(c.link);
        window.MouseDown({5, 5}, 0);
        window.MouseUp({5, 5}, 0);
        EXPECT_EQ(desktop->opened, c.desktop ? std::vector<std::string>{c.desktop}
                                             : std::vector<std::string>{}) << c.link;
        EXPECT_EQ(own->opened, c.own ? std::vector<std::string>{c.own}
                                     : std::vector<std::string>{}) << c.link;
    }
    desktop.reset();
    own.reset();
    label->setUrlLink("https://example.org/");
    window.MouseDown({5, 5}, 0);  // no opener: nothing, no crash
    EXPECT_FALSE(OpenURL(std::string("https://example.org/")));
    // A NUL inside the text does not cut it short: it is escaped like any control character.
    RecordingUrlOpener again;
    EXPECT_TRUE(OpenURL(std::string("https://a/\0b", 12)));
    EXPECT_EQ(again.opened, std::vector<std::string>{"https://a/%00b"});
}

TEST(ViewTreeTest, AClickOnALabelIsNotPassedOn) {
    std::vector<std::string> log;
    ViewWindow window;
    View* root = window.setRootView(
        std::make_unique<ProbeView>("root", ViewRect{0, 0, 200, 100}, &log));
    auto* label = static_cast<NSUILabel*>(
        root->addSubview(std::make_unique<NSUILabel>(ViewRect{0, 0, 200, 20})));
    int actions = 0;
    label->addTarget([&](NSUILabel& sender) { actions += &sender == label; });
    window.MouseDown({5, 5}, 0);
    window.MouseUp({5, 5}, 0);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(log.empty());  // the root heard nothing
    window.MouseDown({5, 50}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"root down 5,50 0"}));
}

TEST(ViewTreeTest, ClosingObserversRunBeforeTheTreeGoes) {
    ViewRef ref;
    bool rootAlive = false;
    {
        ViewWindow window;
        window.setRootView(std::make_unique<NSUIView>(ViewRect{0, 0, 10, 10}));
        ref = ViewRef(window.rootView());
        window.addClosingObserver([&] { rootAlive = ref.Get() != nullptr; });
    }
    EXPECT_TRUE(rootAlive);
    EXPECT_EQ(ref.Get(), nullptr);
}

// A control Tab stops at: its action is logged.
class FocusProbe : public NSUIView {
  public:
    FocusProbe(std::string name, const ViewRect& frame, std::vector<std::string>* log)
        : NSUIView(frame), m_name(std::move(name)), m_log(log) {}
    bool acceptsKeyFocus() const override { return true; }
    void performKeyAction() override { m_log->push_back(m_name + " action"); }

  private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

// The view with the key focus by the names of the tree's controls; "none".
std::string FocusName(const ViewWindow& window, const std::vector<std::pair<std::string, View*>>& names) {
    for (const auto& [name, view] : names)
        if (window.keyFocus() == view) return name;
    return window.keyFocus() == nullptr ? "none" : "?";
}

TEST(ViewTreeTest, TabStopsAtTheControlsThatShowInDrawingOrder) {
    // p inside a, then q and r on the root; r hidden, s inside hidden b: Tab goes p, q.
    Tree t;
    auto add = [&](View* parent, const char* name, ViewRect frame) {
        return parent->addSubview(std::make_unique<FocusProbe>(name, frame, &t.log));
    };
    View* p = add(t.a, "p", {0, 0, 20, 20});
    View* q = add(t.root, "q", {360, 260, 30, 30});
    View* r = add(t.root, "r", {0, 280, 10, 10});
    View* s = add(t.b, "s", {0, 0, 10, 10});
    r->setHidden(true);
    t.b->setHidden(true);
    const std::vector<std::pair<std::string, View*>> names{{"p", p}, {"q", q}, {"r", r}, {"s", s}};
    struct Step {
        bool forward;
        bool moved;
        const char* focus;
    } steps[] = {{true, true, "p"},  {true, true, "q"},   {true, false, "none"},
                 {false, true, "q"}, {false, true, "p"},  {false, false, "none"},
                 {true, true, "p"}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(t.window.MoveKeyFocus(steps[i].forward), steps[i].moved) << "step " << i;
        EXPECT_EQ(FocusName(t.window, names), steps[i].focus) << "step " << i;
    }
    // Once its view hides, the focus is no one's; the next Tab starts over.
    t.a->setHidden(true);
    EXPECT_EQ(FocusName(t.window, names), "none");
    EXPECT_TRUE(t.window.MoveKeyFocus(true));
    EXPECT_EQ(FocusName(t.window, names), "q");
    t.a->setHidden(false);
    // A press of the mouse ends it.
    t.window.MouseDown({5, 5}, 0);
    EXPECT_EQ(FocusName(t.window, names), "none");
}

TEST(ViewTreeTest, ReturnOrSpaceActsOnTheFocusedControlOnly) {
    Tree t;
    t.window.setFirstResponder(t.b);
    t.a->addSubview(std::make_unique<FocusProbe>("p", ViewRect{0, 0, 20, 20}, &t.log));
    KeyEvent returnKey;
    returnKey.code = KeyCode::kReturn;
    KeyEvent space;
    space.characters = " ";
    KeyEvent shiftSpace = space;
    shiftSpace.modifiers = kModifierShift;
    KeyEvent letter;
    letter.characters = "x";
    // Without the focus the keys go to the first responder.
    t.window.KeyDown(returnKey);
    ASSERT_TRUE(t.window.MoveKeyFocus(true));
    for (const KeyEvent& key : {returnKey, space, shiftSpace, letter}) t.window.KeyDown(key);
    EXPECT_EQ(t.log, (std::vector<std::string>{"b key  0", "p action", "p action",
                                               "b key   " + std::to_string(kModifierShift),
                                               "b key x 0"}));
}

TEST(ViewTreeTest, TheFocusedControlIsRingedWithinItsBounds) {
    Tree t;
    View* p = t.a1->addSubview(std::make_unique<FocusProbe>("p", ViewRect{5, 5, 20, 10}, &t.log));
    RecordingCanvas plain;
    ASSERT_TRUE(t.window.Display(plain, true));
    EXPECT_TRUE(plain.Matching("stroke").empty());
    ASSERT_TRUE(t.window.MoveKeyFocus(true));
    // The focus asks for the control's rectangle (window coordinates) to be drawn again.
    ASSERT_EQ(t.window.dirtyRects().size(), 1u);
    EXPECT_EQ(t.window.dirtyRects()[0], (ViewRect{35, 45, 20, 10}));
    RecordingCanvas ringed;
    ASSERT_TRUE(t.window.Display(ringed, true));
    ASSERT_EQ(ringed.Matching("stroke").size(), 1u);
    // Clipped to the control, the ring's path inside it.
    EXPECT_FALSE(ringed.Matching("rect 35,45 20x10").empty());
    for (const std::string& move : ringed.Matching("move ")) {
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(move.c_str(), "move %lf,%lf", &x, &y), 2) << move;
        EXPECT_TRUE(x >= 35 && x <= 55 && y >= 45 && y <= 55) << move;
    }
    (void)p;
}

}  // namespace
