// The view-rectangle report: its lines for a small tree (hidden and outside views left out,
// scrolled views in window coordinates, texts quoted), the board points of a diagram that a
// script clicks to solve a problem, and the file with one block per window, replaced only when
// a block changed.
#include <gtest/gtest.h>

#include <sstream>

#include "DiagramPageStandIn.h"
#include "platform/ViewRectReport.h"
#include "support/ScratchFolder.h"

namespace {

class Reported : public View {
  public:
    Reported(const ViewRect& frame, std::string text) : View(frame), m_text(std::move(text)) {}
    void reportRects(ViewReport& report) const override {
        report.Add(*this, "box", ViewReport::Quote(m_text));
    }

  private:
    std::string m_text;
};

TEST(ViewRectReportTest, LinesOfATree) {
    View root(ViewRect{0, 0, 400, 300});
    root.addSubview(std::make_unique<Reported>(ViewRect{10, 20, 100, 50}, "plain"));
    View* hidden = root.addSubview(std::make_unique<Reported>(ViewRect{0, 0, 10, 10}, "hidden"));
    hidden->addSubview(std::make_unique<Reported>(ViewRect{1, 1, 5, 5}, "under hidden"));
    hidden->setHidden(true);
    root.addSubview(std::make_unique<Reported>(ViewRect{500, 0, 10, 10}, "outside"));
    // A scrolled strip: its child at x 450 shows at x 50.
    View* strip = root.addSubview(std::make_unique<View>(ViewRect{0, 100, 400, 200}));
    ASSERT_TRUE(strip->setBoundsOrigin(ViewPoint{400, 0}));
    strip->addSubview(std::make_unique<Reported>(ViewRect{450.4, 10.6, 20, 20}, "say \"hi\"\\\nnow"));

    EXPECT_EQ(viewrectreport::Describe(root, ViewRect{5, 30, 400, 300}, "A \"book\""),
              "window 5 30 400 300 title=\"A \\\"book\\\"\"\n"
              "box 15 50 100 50 \"plain\"\n"
              "box 55 141 20 20 \"say \\\"hi\\\"\\\\\\nnow\"\n");
}

TEST(ViewRectReportTest, QuotedTextsAreCutAtACharacter) {
    struct Case {
        std::string text;
        size_t max;
        std::string quoted;
    };
    const Case cases[] = {
        {"", 10, "\"\""},
        {"abc", 2, "\"ab\""},
        {"\xC3\xA9\xC3\xA9", 3, "\"\xC3\xA9\""},  // not inside the second é
        {"a\rb", 10, "\"a\\nb\""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ViewReport::Quote(cases[i].text, cases[i].max), cases[i].quoted) << i;
}

// A script reads a point's rectangle from the report and clicks its centre: the click plays
// that point, and the status line shows the problem solved.
TEST(ViewRectReportTest, BoardPointsOfAProblemAreWhereClicksPlayThem) {
    DiagramPageHarness h;
    auto diagram = std::make_unique<GoDiagram>();
    diagram->SetPosition(9, BWSet(), 1, List());
    List correct;
    String8 comments;
    GoDiagram::AddMove(MakePoint(2, 2), String8(), correct, comments);  // B8
    correct.Append(0);
    diagram->AddSequences(correct, comments, false);
    TgDiagramView* view = h.page->AddDiagram(diagram.get(), 40, 60, 180, true);
    h.controller().activateMoveInputs();
    view->diagramImage()->computeLayoutBeforeDrawing();

    const ViewRect area{3, 7, 800, 800};
    auto describe = [&] { return viewrectreport::Describe(*h.page, area, "page"); };
    std::istringstream lines(describe());
    std::string line, diagramLine, statusLine;
    int points = 0;
    double x = 0, y = 0, w = 0, hgt = 0;
    for (std::string kind; std::getline(lines, line);) {
        std::istringstream in(line);
        in >> kind;
        if (kind == "diagram") diagramLine = line;
        if (kind == "status") statusLine = line;
        if (kind != "point") continue;
        ++points;
        EXPECT_NE(diagramLine, "") << "points follow their diagram";
        if (line.ends_with(" name=B8")) in >> x >> y >> w >> hgt;
    }
    EXPECT_EQ(diagramLine, "diagram 43 67 180 180 problem=1 size=9 index=-1");
    EXPECT_EQ(points, 81);
    EXPECT_EQ(statusLine.substr(0, 6), "status");
    ASSERT_GT(w, 0);
    h.ClickAt(ViewPoint{x + w / 2 - area.x, y + hgt / 2 - area.y});
    EXPECT_EQ(DiagramPageHarness::Stones(*view, 1), std::vector<int>{MakePoint(2, 2)});
    EXPECT_NE(describe().find("\nstatus 223 67 30 30 value=2 toplay="), std::string::npos) << describe();
}

TEST(ViewRectReportTest, TheFileHoldsABlockPerWindowAndIsReplacedOnChanges) {
    ScratchFolder folder;
    const std::string path = folder.Path("rects.txt");
    const int keys[2] = {};
    ASSERT_TRUE(viewrectreport::Update(path, &keys[0], "window a\n"));
    ASSERT_TRUE(viewrectreport::Update(path, &keys[1], "window b\n"));
    EXPECT_EQ(ReadWholeFile(path), "window a\nwindow b\n");
    // The same block again writes nothing: a file put there meanwhile stays.
    ASSERT_TRUE(WriteWholeFile(path, "left alone\n"));
    EXPECT_TRUE(viewrectreport::Update(path, &keys[1], "window b\n"));
    EXPECT_EQ(ReadWholeFile(path), "left alone\n");
    ASSERT_TRUE(viewrectreport::Update(path, &keys[0], "window a2\n"));
    EXPECT_EQ(ReadWholeFile(path), "window a2\nwindow b\n");
    ASSERT_TRUE(viewrectreport::Remove(path, &keys[0]));
    EXPECT_EQ(ReadWholeFile(path), "window b\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"rects.txt"}) << "no temporary file left";
    // A folder that is not there: the write fails, says so, and is made again next time.
    const std::string missing = folder.Path("missing/rects.txt");
    EXPECT_FALSE(viewrectreport::Update(missing, &keys[0], "window c\n"));
    EXPECT_FALSE(viewrectreport::Update(missing, &keys[0], "window c\n"));
    EXPECT_TRUE(viewrectreport::Update(path, &keys[0], "window c\n"));
    EXPECT_EQ(ReadWholeFile(path), "window c\nwindow b\n");  // in the order of the keys
    ASSERT_TRUE(viewrectreport::Remove(path, &keys[0]));
    ASSERT_TRUE(viewrectreport::Remove(path, &keys[1]));
    EXPECT_EQ(ReadWholeFile(path), "");
}

}  // namespace
