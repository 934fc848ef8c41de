// A board image on a games tab, driven with synthetic mouse events: a move input takes the
// events first, else the image's own tracker of the document's tab plays the moves; without
// either a press is swallowed and drags and releases go on to the superview. The tracker is
// owned by the image and goes with its document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "shell/TgBoardImage.h"
#include "support/TabBoardDocument.h"
#include "tree/Node.h"

namespace {

// Logs the events that reach it from its subviews.
class Parent : public View {
  public:
    Parent() : View(ViewRect{0, 0, 300, 300}) {}
    void mouseDown(const MouseEvent&) override { log.push_back("down"); }
    void mouseDragged(const MouseEvent&) override { log.push_back("dragged"); }
    void mouseUp(const MouseEvent&) override { log.push_back("up"); }
    std::vector<std::string> log;
};

class Input : public BoardMoveInput {
  public:
    explicit Input(bool handles) : m_handles(handles) {}
    bool handleMouseEvent(TgBoardImage& image, const MouseEvent& event, Phase phase) override {
        points.push_back(image.getPointAt(event.location));
        return m_handles;
    }
    std::vector<int> points;

  private:
    bool m_handles;
};

class BoardImageMouseTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tabs.push_back(std::make_unique<GamesTab>(0, &data->Tabs().Store(), false));
        tab = tabs.back().get();
        last = ShowGame(*tab, "mouse", 3);
        auto owned = std::make_unique<TgBoardImage>(ViewRect{0, 0, 190, 190});
        image = owned.get();
        parent.addSubview(std::move(owned));
    }
    void TearDown() override {
        image->setDocument(nullptr);
        document.reset();
        UiCoreTest::TearDown();
    }
    // Lays out the tab's 19 x 19 board: grid 10, no offset.
    void Attach() {
        document = std::make_shared<TabBoardDocument>(tab);
        image->setDocument(document);
        image->computeLayoutBeforeDrawing();
        ASSERT_EQ(image->grid(), 10);
    }
    static MouseEvent At(int point, uint32_t modifiers = 0) {
        MouseEvent event;
        event.location = ViewPoint{(PointColumn(point) - 1) * 10 + 5.0, (PointRow(point) - 1) * 10 + 5.0};
        event.windowLocation = event.location;
        event.modifiers = modifiers;
        return event;
    }
    void Click(int point) {
        image->mouseDown(At(point));
        image->mouseUp(At(point));
    }
    bool Occupied(int point) { return (tab->Board().color[point] & 3) != 0; }

    GamesTab* tab = nullptr;
    Node* last = nullptr;
    Parent parent;
    TgBoardImage* image = nullptr;
    std::shared_ptr<TabBoardDocument> document;
};

TEST_F(BoardImageMouseTest, ClicksPlayMovesThroughTheTabsTracker) {
    Attach();
    ASSERT_NE(image->mouseTracker(), nullptr);
    EXPECT_EQ(image->viewContent(), &tab->Contest().View());
    // Three empty points of different parts of the board.
    std::vector<int> points;
    for (int p : {MakePoint(10, 10), MakePoint(4, 16), MakePoint(17, 3), MakePoint(11, 11),
                  MakePoint(5, 15), MakePoint(16, 2)}) {
        if (!Occupied(p) && points.size() < 3) points.push_back(p);
    }
    Node* before = tab->Contest().CurrentNode();
    for (int p : points) {
        Click(p);
        EXPECT_TRUE(Occupied(p)) << "point " << p;
    }
    // The tree holds the three moves after the game's last node.
    int added = 0;
    for (Node* n = tab->Contest().CurrentNode(); n != nullptr && n != before; n = Node::Parent(n)) ++added;
    EXPECT_EQ(added, 3);
    EXPECT_TRUE(parent.log.empty());
}

// With a context-menu handler, a secondary press on a point goes to it with the point and plays
// nothing, nor do its drags and release; a press off the board asks for no menu; primary
// presses still play.
TEST_F(BoardImageMouseTest, SecondaryPressesOpenTheContextMenu) {
    Attach();
    std::vector<int> asked;
    image->setContextMenuHandler([&](int point, ViewPoint) { asked.push_back(point); });
    int empty = MakePoint(10, 10);
    if (Occupied(empty)) empty = MakePoint(11, 11);
    ASSERT_FALSE(Occupied(empty));
    Node* before = tab->Contest().CurrentNode();
    MouseEvent press = At(empty);
    press.button = MouseButton::kSecondary;
    image->mouseDown(press);
    image->mouseDragged(At(MakePoint(12, 12)));
    image->mouseUp(At(MakePoint(12, 12)));
    EXPECT_EQ(asked, std::vector<int>{empty});
    EXPECT_FALSE(Occupied(empty));
    EXPECT_FALSE(Occupied(MakePoint(12, 12)));
    EXPECT_EQ(tab->Contest().CurrentNode(), before);
    MouseEvent off;
    off.location = off.windowLocation = ViewPoint{195, 5};
    off.button = MouseButton::kSecondary;
    image->mouseDown(off);
    image->mouseUp(off);
    EXPECT_EQ(asked.size(), 1u);
    Click(empty);
    EXPECT_TRUE(Occupied(empty));
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(BoardImageMouseTest, APressFirstGoesToTheNodeTheImageShows) {
    Attach();
    Node* earlier = Node::Parent(Node::Parent(last));
    image->setNode(earlier);
    const int p = MakePoint(10, 10);
    Click(p);
    // The move hangs under the node shown, not under the game's last node.
    Node* played = tab->Contest().CurrentNode();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(Node::Parent(played), earlier);
    EXPECT_TRUE(Occupied(p));
}

TEST_F(BoardImageMouseTest, Routing) {
    struct Case {
        const char* name;
        int input;       // 0 none, 1 answers yes, 2 answers no
        bool document;
        std::vector<std::string> parentSees;  // of down, dragged, up
        bool played;
    };
    const Case cases[] = {
        {"input takes it, document or not", 1, true, {}, false},
        {"input declines", 2, true, {"down", "dragged", "up"}, false},
        {"neither: the press is swallowed", 0, false, {"dragged", "up"}, false},
        {"tracker", 0, true, {}, true},
    };
    const int p = MakePoint(5, 5);
    for (const Case& c : cases) {
        parent.log.clear();
        image->setDocument(nullptr);
        if (c.document) Attach();
        auto input = c.input == 0 ? nullptr : std::make_shared<Input>(c.input == 1);
        image->setMoveInput(input);
        image->mouseDown(At(p));
        image->mouseDragged(At(p));
        image->mouseUp(At(p));
        EXPECT_EQ(parent.log, c.parentSees) << c.name;
        EXPECT_EQ(Occupied(p), c.played) << c.name;
        if (input) {
            EXPECT_EQ(input->points, (std::vector<int>{p, p, p})) << c.name;
        }
        if (c.played) tab->GoToNode(last);
    }
}

TEST_F(BoardImageMouseTest, PointAndModifiersOfAnEvent) {
    Attach();
    struct Case {
        ViewPoint at;
        uint32_t modifiers;
        int point;
        bool shift, control, option, caps;
    };
    const Case cases[] = {
        {{5, 5}, 0, MakePoint(1, 1), false, false, false, false},
        {{189, 189}, kModifierShift | kModifierCapsLock, MakePoint(19, 19), true, false, false, true},
        {{-1, 5}, kModifierControl | kModifierOption, 381, false, true, true, false},
        {{195, 5}, 0, 381, false, false, false, false},
    };
    for (const Case& c : cases) {
        MouseEvent event;
        event.location = c.at;
        event.modifiers = c.modifiers;
        bool shift, control, option, caps;
        EXPECT_EQ(image->getPointOfEvent(event, &shift, &control, &option, &caps), c.point);
        EXPECT_EQ(shift, c.shift);
        EXPECT_EQ(control, c.control);
        EXPECT_EQ(option, c.option);
        EXPECT_EQ(caps, c.caps);
    }
    // A press off the board reaches the tracker as 381 and plays nothing.
    Node* before = tab->Contest().CurrentNode();
    MouseEvent off;
    off.location = ViewPoint{195, 5};
    image->mouseDown(off);
    image->mouseUp(off);
    EXPECT_EQ(tab->Contest().CurrentNode(), before);
}

TEST_F(BoardImageMouseTest, TheTrackerGoesWithItsDocument) {
    Attach();
    MouseTracker* first = image->mouseTracker();
    ASSERT_NE(first, nullptr);
    // A second document replaces the tracker (the first is freed: the leak check sees it).
    Attach();
    ASSERT_NE(image->mouseTracker(), nullptr);
    // Once the document is gone, content and tracker are dropped and drags go on.
    document.reset();
    EXPECT_EQ(image->viewContent(), nullptr);
    EXPECT_EQ(image->mouseTracker(), nullptr);
    image->mouseDown(At(MakePoint(5, 5)));
    image->mouseUp(At(MakePoint(5, 5)));
    EXPECT_EQ(parent.log, std::vector<std::string>{"up"});
    EXPECT_FALSE(Occupied(MakePoint(5, 5)));
}

}  // namespace
