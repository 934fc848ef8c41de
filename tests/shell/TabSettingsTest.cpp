// The window settings: frames, tabs and panes written as XML and read back. A round trip over
// every kind of tab and many pane sets (write, read, write gives the same bytes, well-formed),
// the defaults and limits of reading, plain tabs with their files and shown node, the settings
// file (atomic, kept aside when unreadable) and damaged settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"
#include "shell/WindowSettingsFile.h"
#include "support/StdText.h"
#include "tabs/Frame.h"
#include "tabs/GameTabs.h"
#include "tabs/TabSettings.h"
#include "tree/Node.h"

namespace {

class TabSettingsTest : public UiCoreTest {
  protected:
    FrameList& Frames() { return *ui->Frames(); }
    // The settings of the frames as text.
    std::string Write() {
        XMLFileWriter writer(String8("STRING"));
        Frames().WriteSettings(writer);
        return Str(writer.OutputText());
    }
    // One frame's settings as a whole "frames" document.
    static std::string WriteFrame(Frame& frame) {
        XMLFileWriter writer(String8("STRING"));
        {
            XMLElementScope frames(writer, "frames");
            frame.WriteSettings(writer);
        }
        return Str(writer.OutputText());
    }
    // Reads a "frames" document into new frames; the frames made.
    std::vector<Frame*> Read(const std::string& text) {
        const size_t before = Frames().Frames().size();
        XMLReader reader(text.c_str());
        while (reader.NextElement(nullptr))
            if (reader.IsElement("frames")) Frames().ReadSettings(reader);
        std::vector<Frame*> made(Frames().Frames().begin() + long(before), Frames().Frames().end());
        for (Frame* frame : made)
            for (auto& tab : frame->TakeOwnedTabs()) tabs.push_back(std::move(tab));
        return made;
    }
    // Takes the frame out of the list and deletes the plain tabs it shows.
    void Drop(Frame* frame) {
        for (GamesTab* tab : std::vector<GamesTab*>(frame->ShownTabs())) {
            frame->ForgetTab(tab);
            for (auto it = tabs.begin(); it != tabs.end(); ++it) {
                if (it->get() != tab) continue;
                tab->GoToNode(nullptr);
                tabs.erase(it);
                break;
            }
        }
        Frames().RemoveFrame(frame);
    }
    // Empties the tab set (the tests make special tabs over and over).
    void ClearSpecialTabs() {
        for (int type : {1, 2, 3})
            if (GamesTab* tab = data->Tabs().GetTab(type)) {
                tab->GoToNode(nullptr);
                data->Tabs().DeleteTab(tab);
            }
    }
    // All tabs a frame writes: the special ones of the set, then its own.
    std::vector<GamesTab*> TabsOf(Frame& frame) {
        std::vector<GamesTab*> all;
        data->Tabs().ListTabs(all);
        for (GamesTab* tab : frame.ShownTabs()) all.push_back(tab);
        return all;
    }
};

// A "tab" element of type with random attributes and panes (seeded).
std::string RandomTab(const char* type, std::mt19937& random) {
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    std::string tab = std::string("<tab type=\"") + type + "\"";
    const char* colours[] = {"#AEF0FF", "#123456", "#FFFFFF", "#000000"};
    tab += std::string(" color=\"") + colours[pick(4)] + "\"";
    const char* dups[] = {"", "discard", "mark"};
    if (const char* dup = dups[pick(3)]; *dup) tab += std::string(" dup=\"") + dup + "\"";
    tab += " save=\"" + std::to_string(pick(2)) + "\" delete=\"" + std::to_string(pick(2)) + "\"";
    if (pick(2) == 0) tab += " num_games=\"" + std::to_string(pick(500)) + "\"";
    tab += " games_width=\"" + std::to_string(100 + pick(700)) + "\" book_width=\"" +
           std::to_string(pick(900)) + "\" portrait=\"" + std::to_string(pick(2)) +
           "\" center_nav=\"" + std::to_string(pick(2)) + "\" tree_compress=\"" +
           std::to_string(pick(2)) + "\" tree_size=\"" + std::to_string(pick(40)) +
           "\" show_players=\"" + std::to_string(pick(2)) + "\"";
    if (int markup = pick(8)) tab += " markup=\"" + std::to_string(markup) + "\"";
    if (int match = pick(8); match != 2) tab += " match=\"" + std::to_string(match) + "\"";
    tab += ">";
    for (int pane : {3, 4, 5, 6, 7, 8, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 28}) {
        if (pick(3) == 0) continue;
        tab += std::string("<pane type=\"") + PaneName(pane) + "\"";
        if (pick(3) == 0) tab += " visible=\"0\"";
        if (pick(3) == 0) tab += " collapsed=\"1\"";
        tab += " height=\"" + std::to_string(pick(600)) + "\"";
        if (pane <= 5)
            tab += " columns=\",GN," + std::to_string(pick(300)) + ";,PB,80;\" sort=\"-DT;+" +
                   std::to_string(pick(9)) + "\"";
        tab += "/>";
    }
    return tab + "</tab>";
}

TEST_F(TabSettingsTest, EveryKindOfTabAndManyPaneSetsGiveTheSameBytesAgain) {
    std::mt19937 random(6115);
    const std::string xmllint = "xmllint";
    const bool haveXmllint = std::system("xmllint --version > /dev/null 2>&1") == 0;
    int cases = 0;
    for (int type : {0, 1, 2, 3, 6, 7, 8, 9, 10}) {
        for (int round = 0; round < 12; ++round, ++cases) {
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(round));
            ClearSpecialTabs();
            const std::string source = "<frames><frame x=\"10\" y=\"20\" w=\"800\" h=\"600\">" +
                                       RandomTab(GamesTab::TypeName(type), random) +
                                       "</frame></frames>";
            std::vector<Frame*> first = Read(source);
            ASSERT_EQ(first.size(), 1u);
            ASSERT_EQ(TabsOf(*first[0]).size(), 1u);
            EXPECT_EQ(TabsOf(*first[0])[0]->Type(), type);
            const std::string once = WriteFrame(*first[0]);
            ClearSpecialTabs();
            Drop(first[0]);
            std::vector<Frame*> second = Read(once);
            ASSERT_EQ(second.size(), 1u);
            const std::string twice = WriteFrame(*second[0]);
            ASSERT_EQ(once, twice) << source;
            if (haveXmllint && round == 0) {
                const std::string path = scratch.Path("written.xml");
                ASSERT_TRUE(WriteWholeFile(path, once));
                EXPECT_EQ(std::system((xmllint + " --noout " + path).c_str()), 0) << once;
            }
            Drop(second[0]);
        }
    }
    // Every tab type CreateGamesTab makes, and the default state of each, the same way.
    for (int type = 0; type <= 12; ++type) {
        ClearSpecialTabs();
        std::unique_ptr<GamesTab> made(CreateGamesTab(&data->Tabs().Store(), type));
        if (type == 4 || type == 5) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr) << type;
        made->OpenDefaultFiles();  // as a front end does when it shows the tab
        Frame* frame = Frames().CreateFrame();
        frame->ShowTab(made.get());
        const std::string once = WriteFrame(*frame);
        frame->ForgetTab(made.get());
        Frames().RemoveFrame(frame);
        made->GoToNode(nullptr);
        made.reset();
        ClearSpecialTabs();
        std::vector<Frame*> again = Read(once);
        ASSERT_EQ(again.size(), 1u);
        // Types 11 and 12 have no settings name: their elements are passed over when read.
        ASSERT_EQ(TabsOf(*again[0]).size(), type >= 11 ? 0u : 1u) << once;
        if (type < 11) { EXPECT_EQ(WriteFrame(*again[0]), once) << type; }
        Drop(again[0]);
    }
    ClearSpecialTabs();
    EXPECT_GT(cases, 100);
}

TEST_F(TabSettingsTest, ReadingTakesDefaultsAndKeepsValuesInRange) {
    const std::vector<Frame*> frames = Read(
        "<frames>"
        "<frame x=\"5\" y=\"6\" w=\"0\" h=\"300\" maximized=\"0\">"
        "<tab type=\"games\" match=\"9\" markup=\"13\">"
        "<pane type=\"games\"/><pane type=\"tree\" visible=\"0\" height=\"44\"/>"
        "<pane type=\"nonsense\"/><pane type=\"Games\" height=\"7\"/><other/></tab>"
        "<tab type=\"server\"><pane type=\"tree\"/></tab>"
        "<tab type=\"tourney\"/>"
        "<tab type=\"Games\"><pane type=\"games\"/></tab>"
        "<tab type=\"matching\" match=\"-1\"/>"
        "</frame></frames>");
    ASSERT_EQ(frames.size(), 1u);
    // "w" 0 keeps the frame's rectangle.
    int x, y, w, h;
    frames[0]->GetRect(x, y, w, h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 320);
    ASSERT_EQ(frames[0]->ShownTabs().size(), 1u);  // server and tourney make none, "Games" no type
    GamesTab* tab = frames[0]->ShownTabs()[0];
    EXPECT_EQ(tab->Match(), 2);
    EXPECT_EQ(tab->ContestFlags(), 5);
    EXPECT_TRUE(tab->GameColumns().IsEmpty());  // a games pane without columns empties them
    EXPECT_TRUE(tab->GameSort().IsEmpty());
    EXPECT_EQ(tab->PaneHeight(Pane::kTree), 44);
    EXPECT_EQ(tab->ChosenPanes() & Pane::Bit(Pane::kTree), 0u);
    EXPECT_NE(tab->ChosenPanes() & Pane::Bit(Pane::kGames), 0u);
    EXPECT_EQ(tab->ChosenPanes() & tab->FixedPanes(), tab->FixedPanes() & tab->AllowedPanes());
    GamesTab* matching = data->Tabs().GetTab(3);
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(matching->Match(), 2);

    // Written back: a visible games pane has no "visible", the hidden tree pane has "visible" 0
    // and its height, and neither is collapsed; the matching tab keeps no position and no file.
    const std::string text = WriteFrame(*frames[0]);
    EXPECT_NE(text.find("<pane type=\"games\" columns=\"\" sort=\"\">"), std::string::npos)
        << text;
    EXPECT_NE(text.find("<pane type=\"tree\" visible=\"0\" height=\"44\">"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("collapsed"), std::string::npos);
    EXPECT_NE(text.find("markup=\"5\""), std::string::npos);
    EXPECT_EQ(text.find("match=\"9\""), std::string::npos);
    const size_t matchingAt = text.find("<tab type=\"matching\"");
    ASSERT_NE(matchingAt, std::string::npos);
    const std::string matchingTab = text.substr(matchingAt, text.find("</tab>", matchingAt) - matchingAt);
    EXPECT_EQ(matchingTab.find("pos="), std::string::npos);
    EXPECT_EQ(matchingTab.find("<file"), std::string::npos);
    ClearSpecialTabs();
}

TEST_F(TabSettingsTest, APlainTabComesBackWithItsFilesAndShownNode) {
    const std::string path = scratch.Path("documents/games.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GN[a];B[aa];W[bb];B[cc])(;GN[b];B[dd](;W[ee])(;W[ff];B[gg]))"));
    GamesTab* tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    ASSERT_GE(tab->Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
    Node* root = tab->Games().RootAt(tab->Games().IndexOfGameName("b"));
    Node* shown = Node::NthChild(Node::FirstChild(root), 2);  // W[ff], off the main line
    tab->GoToNode(shown);
    tab->HidePanes(Pane::Bit(Pane::kTree), false);
    Frame* frame = Frames().CreateFrame();
    frame->ShowTab(tab);
    frame->SetRect(1, 2, 1000, 700);
    const std::string text = WriteFrame(*frame);
    EXPECT_NE(text.find("^/games.sgf</file>"), std::string::npos) << text;
    EXPECT_NE(text.find("pos=\"file:1 game:"), std::string::npos) << text;

    Frames().RemoveFrame(frame);
    const std::vector<Frame*> again = Read(text);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0]->ShownTabs().size(), 1u);
    GamesTab* back = again[0]->ShownTabs()[0];
    EXPECT_NE(back, tab);
    ASSERT_TRUE(back->LoadGames(true));
    Node* node = back->Contest().CurrentNode();
    ASSERT_NE(node, nullptr);
    String8 name;
    Node::GetText(Node::Root(node), prop::gameName, name);
    EXPECT_EQ(Str(name), "b");
    EXPECT_EQ(Node::Point(node), Node::Point(shown));
    EXPECT_EQ(back->ChosenPanes() & Pane::Bit(Pane::kTree), 0u);
    // The navigation pane, shown at first, stays shown.
    EXPECT_NE(back->ChosenPanes() & Pane::Bit(Pane::kNavigate), 0u);
    EXPECT_EQ(back->ChosenPanes(), tab->ChosenPanes());
    int x, y, w, h;
    again[0]->GetRect(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({1, 2, 1000, 700}));
    EXPECT_EQ(WriteFrame(*again[0]), text);
}

TEST_F(TabSettingsTest, DamagedSettingsReadWithoutACrash) {
    GamesTab* tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    Frames().CreateFrame()->ShowTab(tab);
    ASSERT_NE(Frames().CreateFrame(), nullptr);
    const std::string good = Write();
    std::mt19937 random(115);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = good.substr(0, random() % (good.size() + 1));
        for (int k = int(random() % 6); k > 0 && !damaged.empty(); --k) {
            const size_t at = random() % damaged.size();
            switch (random() % 3) {
                case 0: damaged[at] = char(random() % 256); break;
                case 1: damaged.erase(at, 1 + random() % 20); break;
                default: damaged.insert(at, damaged.substr(random() % damaged.size(), 30)); break;
            }
        }
        for (Frame* frame : Read(damaged)) Drop(frame);
        ClearSpecialTabs();
    }
}

TEST_F(TabSettingsTest, TheFileIsReplacedWholeAndAnUnreadableOneIsKeptAside) {
    const std::string folder = scratch.Path("config");
    const std::string path = folder + "/windows.xml";
    std::string problem;
    // Nothing stored yet: nothing read, no problem.
    EXPECT_TRUE(windowsettings::Read(Frames(), path, &problem));
    EXPECT_TRUE(problem.empty());
    GamesTab* tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    Frames().CreateFrame()->ShowTab(tab);
    ASSERT_TRUE(windowsettings::Write(Frames(), path, &problem)) << problem;
    const std::string written = ReadWholeFile(path);
    EXPECT_EQ(written.rfind("<?xml", 0), 0u);
    EXPECT_NE(written.find("<tab type=\"games\""), std::string::npos) << written;
    const size_t frames = Frames().Frames().size();
    ASSERT_TRUE(windowsettings::Read(Frames(), path, &problem));
    EXPECT_EQ(Frames().Frames().size(), 2 * frames);
    for (Frame* frame : Frames().Frames())
        for (auto& owned : frame->TakeOwnedTabs()) tabs.push_back(std::move(owned));

    // A blank file holds nothing yet and stays.
    ASSERT_TRUE(WriteWholeFile(path, " \n"));
    EXPECT_TRUE(windowsettings::Read(Frames(), path, &problem));
    EXPECT_TRUE(std::filesystem::exists(path));

    const std::string garbage[] = {"not xml at all", "<settings><frame/></settings>",
                                   std::string("\0\1<frames>", 10)};
    for (const std::string& bytes : garbage) {
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        const size_t before = Frames().Frames().size();
        EXPECT_FALSE(windowsettings::Read(Frames(), path, &problem));
        EXPECT_EQ(Frames().Frames().size(), before);
        EXPECT_FALSE(std::filesystem::exists(path)) << bytes;
        EXPECT_NE(problem.find("kept as"), std::string::npos) << problem;
    }
    // Each unreadable file was kept under its own name, none over another.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept += entry.path().filename().string().rfind("windows.xml.broken-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 3);
}

}  // namespace

namespace {

// A plain tab the frame owns (read from the settings) and that the tab set then closes: the
// frame lets it go instead of deleting it a second time, and writes no tab for it afterwards.
TEST_F(TabSettingsTest, AClosedTabLeavesItsFrame) {
    Frame* frame = Frames().CreateFrame();
    std::unique_ptr<GamesTab> owned(CreateGamesTab(&data->Tabs().Store(), 0));
    GamesTab* tab = owned.get();
    frame->AdoptTab(std::move(owned));
    GamesTab* shown = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 7)).get();
    frame->ShowTab(shown);
    ASSERT_EQ(frame->ShownTabs().size(), 2u);
    EXPECT_TRUE(data->Tabs().DeleteTab(tab));
    ASSERT_EQ(frame->ShownTabs().size(), 1u);
    EXPECT_EQ(frame->ShownTabs()[0], shown);
    const std::string text = WriteFrame(*frame);
    EXPECT_EQ(text.find("<tab type=\"games\""), std::string::npos) << text;
    EXPECT_NE(text.find("<tab type=\"annotated\""), std::string::npos) << text;
    EXPECT_TRUE(frame->TakeOwnedTabs().empty());
    frame->ForgetTab(shown);
}

}  // namespace
