// The game record's edits: adding moves (existing children, placeholders, inserted moves, the
// clock), deleting the current node, promoting the current line, moving a node's content, the
// change bracket around each, and the references an edit must drop before it frees a node.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GamesArrayTestSupport.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "tree/Node.h"

namespace {

std::vector<std::string>* g_bracket = nullptr;

// Records the change bracket's notices as "will" / "did".
class BracketRecorder {
  public:
    BracketRecorder() {
        g_bracket = &log;
        GetGameChangeHooks().gameWillChange = [](Node*) { g_bracket->push_back("will"); };
        GetGameChangeHooks().gameDidChange = [](Node*) { g_bracket->push_back("did"); };
    }
    ~BracketRecorder() {
        GetGameChangeHooks() = GameChangeHooks();
        g_bracket = nullptr;
    }
    std::vector<std::string> log;
};

// A game "R(A(B) C)" of moves, and a record showing it at the root.
struct EditFixture {
    EditFixture() {
        root = Node::NewRoot();
        Node::SetInt(root, prop::size, 19);
        a = Node::AppendChild(root, true);
        Node::SetMove(a, 1 << 10 | 61, true);
        b = Node::AppendChild(a, true);
        Node::SetMove(b, 2 << 10 | 62, true);
        c = Node::AppendChild(root, false);
        Node::SetMove(c, 1 << 10 | 63, true);
        f.Load({root});
    }
    int Children(Node* n) const { return Node::NumChildren(n); }

    RecordFixture f;
    Node* root;
    Node* a;
    Node* b;
    Node* c;
};

CodedMove Move(int point, int colour) { return CodedMove(point, colour); }

// The program's placeholder text without its '^' marks.
std::string PlaceholderText() {
    String8 text = Translate(kStrPlaceholderName);
    text.RemoveChar('^');
    return text.Text();
}

// name with "{P}" replaced by the placeholder text, "{p}" by the same with its case changed.
String8 NameText(const std::string& name) {
    std::string out = name;
    const std::string placeholder = PlaceholderText();
    std::string swapped = placeholder;
    for (char& ch : swapped) ch = std::isupper((unsigned char)ch) ? char(std::tolower(ch)) : char(std::toupper(ch));
    for (auto [key, text] : {std::pair{std::string("{P}"), placeholder}, {std::string("{p}"), swapped}}) {
        const size_t at = out.find(key);
        if (at != std::string::npos) out.replace(at, key.size(), text);
    }
    return String8(out.c_str());
}

// Counts the node notices the games array's observers receive.
class NodeNoticeCounter : public RecordingObserver {
  public:
    explicit NodeNoticeCounter(GamesArray* array) : RecordingObserver(array, 1, nullptr, nullptr) {}
    void NodeNotice1(Node* node, bool flag) override {
        last = node;
        lastFlag = flag;
        ++count;
    }
    Node* last = nullptr;
    bool lastFlag = true;
    int count = 0;
};

}  // namespace

TEST(GameRecordEditTest, AddMoveTable) {
    struct Case {
        const char* name;          // N of a placeholder first child below the root; "-" none
        const char* comment;       // C of that child as well; "" none
        int insertCount;           // the insert count before the move
        int point;                 // the move added at the root (colour black)
        const char* shape;         // root's children afterwards, by move point ("." no move)
        bool changed;
        bool nameKept;             // the placeholder's N is still there
    };
    // The default game's root has A (61) and C (63); cases with a placeholder get a new first
    // child P instead, in front of them.
    const Case cases[] = {
        // An existing child: the tree is not changed.
        {"", "", 0, 61, "61 63", false, false},
        // A new move: a new last child.
        {"", "", 0, 70, "61 63 70", true, false},
        // With an insert count the move goes in A's place, A below it.
        {"", "", 1, 70, "70 63", true, false},
        // Placeholders: an empty one, one named by the program, one named by the user.
        {"-", "", 0, 70, "70 61 63", true, false},
        // "{P}" stands for the program's placeholder text (string kStrPlaceholderName).
        {"{P}", "", 0, 70, "70 61 63", true, false},
        {"move 12: {P} here", "", 0, 70, "70 61 63", true, false},
        {"{p}", "", 0, 70, "70 61 63", true, true},  // case counts
        {"my note", "", 0, 70, "70 61 63", true, true},
        // A placeholder with another property is not taken.
        {"-", "keep me", 0, 70, ". 61 63 70", true, false},
        {"{P}", "keep me", 0, 70, ". 61 63 70", true, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        EditFixture e;
        NodeNoticeCounter observer(&e.f.games);
        if (*k.name || *k.comment) {
            e.f.record.GoTo(nullptr, false, -1);
            Node* p = Node::AddFirstChild(e.root, false);
            if (*k.name && std::string(k.name) != "-") Node::SetText(p, prop::name, NameText(k.name));
            if (*k.comment) Node::SetText(p, prop::comment, String8(k.comment));
            Node::UpdateMoveCount(e.root);
            e.f.record.GoTo(e.root, false, -1);
        }
        if (k.insertCount) e.f.record.ToggleInsertCount(k.insertCount);
        bool changed = !k.changed;
        Node* got = e.f.record.AddMove(Move(k.point, 1), false, nullptr, &changed);
        ASSERT_NE(got, nullptr) << "case " << i;
        EXPECT_EQ(changed, k.changed) << "case " << i;
        EXPECT_EQ(Node::Point(got), k.point) << "case " << i;
        EXPECT_EQ(e.f.record.CurrentNode(), e.root) << "case " << i << ": the record stays";
        std::string shape;
        for (Node* n = Node::FirstChild(e.root); n; n = Node::NextSibling(n)) {
            if (!shape.empty()) shape += ' ';
            shape += Node::IsMove(n) ? std::to_string(Node::Point(n)) : ".";
        }
        EXPECT_EQ(shape, k.shape) << "case " << i;
        EXPECT_EQ(Node::HasProp(got, prop::name), k.nameKept) << "case " << i;
        EXPECT_EQ(observer.count, 1) << "case " << i << ": observers told in every case";
        EXPECT_EQ(observer.last, got) << "case " << i;
        EXPECT_FALSE(observer.lastFlag) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(e.root, prop::numMoves), Node::MainLineLength(e.root))
            << "case " << i;
        if (k.insertCount) {
            EXPECT_EQ(Node::FirstChild(got), e.a) << "case " << i;
            EXPECT_EQ(e.f.record.InsertCount(), k.insertCount - 1) << "case " << i;
        }
    }
}

TEST(GameRecordEditTest, InsertCountOfTwoThenAnAppend) {
    EditFixture e;
    e.f.record.ToggleInsertCount(2);
    Node* x = e.f.record.AddMove(Move(70, 1), false, nullptr);
    e.f.record.GoTo(x, false, -1);
    Node* y = e.f.record.AddMove(Move(71, 2), false, nullptr);
    e.f.record.GoTo(y, false, -1);
    EXPECT_EQ(e.f.record.InsertCount(), 0);
    Node* z = e.f.record.AddMove(Move(72, 1), false, nullptr);
    // root -> x -> y -> (A(B), z): two moves inserted above the old continuation, then a
    // normal append beside it.
    EXPECT_EQ(Node::FirstChild(e.root), x);
    EXPECT_EQ(Node::FirstChild(x), y);
    EXPECT_EQ(Node::FirstChild(y), e.a);
    EXPECT_EQ(Node::NextSibling(e.a), z);
    EXPECT_EQ(Node::FirstChild(e.a), e.b);
    EXPECT_EQ(RootNode::GetInt(e.root, prop::numMoves), 4);
    // The command toggles: 0 takes the count, any other count goes back to 0.
    e.f.record.ToggleInsertCount(3);
    EXPECT_EQ(e.f.record.InsertCount(), 3);
    e.f.record.ToggleInsertCount(3);
    EXPECT_EQ(e.f.record.InsertCount(), 0);
}

TEST(GameRecordEditTest, ThroughMovelessChildrenAndWithoutANode) {
    EditFixture e;
    e.f.record.GoTo(nullptr, false, -1);
    Node* empty = Node::AppendChild(e.root, false);
    Node::SetText(empty, prop::comment, String8("an empty node"));
    Node* deep = Node::AppendChild(empty, false);
    Node::SetMove(deep, 1 << 10 | 80, false);
    e.f.record.GoTo(e.root, false, -1);
    EXPECT_EQ(e.f.record.AddMove(Move(80, 1), true, nullptr), deep);
    Node* fresh = e.f.record.AddMove(Move(80, 1), false, nullptr);
    EXPECT_NE(fresh, deep);
    EXPECT_EQ(Node::Parent(fresh), e.root);

    e.f.record.GoTo(nullptr, false, -1);
    bool changed = true;
    EXPECT_EQ(e.f.record.AddMove(Move(81, 1), false, nullptr, &changed), nullptr);
}

TEST(GameRecordEditTest, RunningClockRecordsTheMove) {
    EditFixture e;
    e.f.record.Clock().SetRunning(true);
    e.f.record.GoTo(e.a, false, -1);
    e.f.record.Clock().SetRunning(true);
    bool changed = false;
    // Even an existing child: the clock's record of it is a change.
    Node* got = e.f.record.AddMove(Move(62, 2), false, nullptr, &changed);
    EXPECT_EQ(got, e.b);
    EXPECT_TRUE(changed);
    EXPECT_EQ(e.f.record.Clock().LoadedNode(), e.b);
    e.f.record.Clock().SetRunning(false);
    changed = true;
    EXPECT_EQ(e.f.record.AddMove(Move(62, 2), false, nullptr, &changed), e.b);
    EXPECT_FALSE(changed);
}

TEST(GameRecordEditTest, ChangeBracketPairs) {
    BracketRecorder rec;
    EditFixture e;
    e.f.record.GoTo(e.c, false, -1);
    e.f.record.MakeMainLine(false);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(e.f.record.CurrentNode(), e.c);
    EXPECT_EQ(Node::FirstChild(e.root), e.c);
    EXPECT_EQ(CompareWithOracle(e.f.record, OracleAt(e.c)), "");
    rec.log.clear();
    e.f.record.MakeMainLine(false);  // on the main line: nothing
    EXPECT_TRUE(rec.log.empty());
    {
        GameChangeScope outer(e.root);
        e.f.record.AddMove(Move(90, 2), false, nullptr);
        e.f.record.GoTo(e.a, false, -1);
        e.f.record.MakeMainLine(false);
        e.f.record.DeleteCurrentNode();
    }
    EXPECT_EQ(rec.log, (std::vector<std::string>{"will", "did"})) << "nested: one pair";
    rec.log.clear();
    e.f.record.GoTo(e.c, false, -1);
    e.f.record.AddMove(Move(90, 2), false, nullptr);  // exists now: no change, no bracket
    EXPECT_TRUE(rec.log.empty());
}

TEST(GameRecordEditTest, CanDeleteNodeTable) {
    struct Case {
        const char* at;  // "R", "A" (main line), "C" (variation)
        bool collection;
        bool user;
        bool deletable;
    };
    const Case cases[] = {
        {"R", false, false, false}, {"A", false, false, true},  {"A", true, false, false},
        {"A", true, true, true},    {"C", true, false, true},   {"C", false, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EditFixture e;
        Node* n = std::string(cases[i].at) == "R" ? e.root : std::string(cases[i].at) == "A" ? e.a : e.c;
        if (cases[i].collection) Node::AddMarks(n, kNodeCollectionGame);
        if (cases[i].user) Node::AddMarks(n, kNodeUserChanged);
        e.f.record.GoTo(n, false, -1);
        EXPECT_EQ(e.f.record.CanDeleteNode(), cases[i].deletable) << "case " << i;
    }
    EditFixture e;
    e.f.record.GoTo(nullptr, false, -1);
    EXPECT_FALSE(e.f.record.CanDeleteNode());
}

TEST(GameRecordEditTest, DeleteCurrentNodeDropsEveryReference) {
    EditFixture e;
    GameRecord& r = e.f.record;
    r.GoTo(e.c, false, -1);
    r.GoTo(e.a, false, -1);
    r.SetCommentNode(e.a, true);
    r.SetMarkedNode(e.a, 7);
    ASSERT_FALSE(r.BackHistory().empty());
    ASSERT_EQ(e.f.games.Item(0), e.a);
    r.DeleteCurrentNode();
    EXPECT_EQ(r.CurrentNode(), e.root);
    EXPECT_EQ(Node::FirstChild(e.root), e.b) << "the children take the node's place";
    EXPECT_EQ(r.CommentNode(), nullptr);
    EXPECT_FALSE(r.CommentRaw());
    EXPECT_EQ(r.MarkedNode(), nullptr);
    EXPECT_EQ(r.MarkedNodeValue(e.root), 0);
    EXPECT_TRUE(r.BackHistory().empty());
    EXPECT_TRUE(r.ForwardHistory().empty());
    EXPECT_EQ(r.LastNode(), nullptr) << "dropped with the comment node";
    EXPECT_EQ(e.f.games.Item(0), e.root);
    EXPECT_EQ(RootNode::GetInt(e.root, prop::numMoves), 1);
    EXPECT_EQ(CompareWithOracle(r, OracleAt(e.root)), "");
    // A node made now may take the freed address: it must not be the marked node.
    Node* fresh = Node::AppendChild(e.b, false);
    EXPECT_EQ(r.MarkedNodeValue(fresh), 0);

    r.DeleteCurrentNode();  // at the root: nothing
    EXPECT_EQ(r.CurrentNode(), e.root);
    EXPECT_EQ(Node::NumChildren(e.root), 2);
}

TEST(GameRecordEditTest, ForgetNodesTable) {
    struct Case {
        const char* subtree;  // "null", "R", "A", "B", "C", "D"
        bool kept;            // the comment (B) and last (C) nodes are kept
        bool markedKept;      // the marked node (C) is kept
    };
    const Case cases[] = {
        {"null", false, false}, {"R", false, false}, {"A", false, true},
        {"B", false, true},
        // The last node lies in C: the comment node goes with it, as do all four.
        {"C", false, false},
        {"D", true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EditFixture e;
        GameRecord& r = e.f.record;
        Node* d = Node::AppendChild(e.root, false);
        r.GoTo(e.b, false, -1);
        r.GoTo(e.c, false, -1);
        r.SetCommentNode(e.b, false);
        r.SetMarkedNode(e.c, 3);
        ASSERT_FALSE(r.BackHistory().empty());
        const std::string s = cases[i].subtree;
        Node* top = s == "null" ? nullptr
                    : s == "R"  ? e.root
                    : s == "A"  ? e.a
                    : s == "B"  ? e.b
                    : s == "C"  ? e.c
                                : d;
        r.ForgetNodes(top);
        EXPECT_EQ(r.CommentNode() == e.b, cases[i].kept) << "case " << i;
        EXPECT_EQ(r.LastNode() == e.c, cases[i].kept) << "case " << i;
        EXPECT_EQ(r.MarkedNodeValue(e.c), cases[i].markedKept ? 3 : 0) << "case " << i;
        EXPECT_TRUE(r.BackHistory().empty()) << "case " << i << ": always emptied";
    }
}

TEST(GameRecordEditTest, MoveNodeContentFollowsTheCurrentNode) {
    for (bool up : {true, false}) {
        EditFixture e;
        GameRecord& r = e.f.record;
        Node* n = up ? e.b : e.a;
        r.GoTo(n, false, -1);
        r.SetMarkedNode(n, 2);
        Node* moved = r.MoveNodeContent(n, up);
        ASSERT_NE(moved, n);
        EXPECT_EQ(r.CurrentNode(), moved);
        EXPECT_EQ(r.MarkedNodeValue(moved), 0);
        EXPECT_EQ(Node::Point(moved), up ? 62 : 61);
        EXPECT_EQ(CompareWithOracle(r, OracleAt(moved)), "");
        EXPECT_EQ(e.f.games.Item(0), moved);
        EXPECT_EQ(RootNode::GetInt(e.root, prop::numMoves), 2);
    }
    EditFixture e;
    EXPECT_EQ(e.f.record.MoveNodeContent(e.a, true), e.a) << "a child of the root stays";
    EXPECT_EQ(e.f.record.MoveNodeContent(e.c, false), e.c) << "a leaf stays";
    EXPECT_EQ(e.f.record.CurrentNode(), e.root);
}

TEST(GameRecordEditTest, VariationsOfTable) {
    EditFixture e;
    Node* d = Node::AppendChild(e.root, false);  // root: A, C, D
    Node* a2 = Node::AppendChild(e.a, false);    // A: B, A2
    struct Case {
        Node* node;
        bool ofChildren, includeNode, includeFirst;
        std::vector<Node*> expected;
    };
    const std::vector<Case> cases = {
        {e.root, true, false, false, {e.c, d}},
        {e.root, true, true, true, {e.root, e.a, e.c, d}},
        {e.c, false, false, false, {e.c, d}},
        {e.c, false, true, false, {e.c, e.c, d}},
        {e.a, false, false, true, {e.b, e.c, d}},  // A's own first child, then the base's later ones
        {e.b, false, false, false, {a2}},
        {e.b, true, true, false, {e.b}},  // B has no children
        {e.root, false, true, false, {e.root}},  // a root has no parent
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ListOf<Node> out;
        out.Append(e.b);  // emptied first
        VariationsOf(cases[i].node, cases[i].ofChildren, cases[i].includeNode, cases[i].includeFirst,
                     out);
        std::vector<Node*> got;
        for (ListOf<Node>::Iterator it(out); it; ++it) got.push_back(*it);
        EXPECT_EQ(got, cases[i].expected) << "case " << i;
    }
}

TEST(GameRecordEditTest, VisitAllNodesComesBack) {
    EditFixture e;
    e.f.record.GoTo(e.b, false, -1);
    e.f.record.VisitAllNodes();
    EXPECT_EQ(e.f.record.CurrentNode(), e.b);
    EXPECT_TRUE(e.f.record.IsInteractive());
    EXPECT_TRUE(e.f.board.notifyObservers);
    EXPECT_EQ(CompareWithOracle(e.f.record, OracleAt(e.b)), "");
}

TEST(GameRecordEditTest, PlaceholderTextIsTranslated) {
    EditFixture e;
    EXPECT_FALSE(PlaceholderText().empty());
    std::string swapped = NameText("{p}").Text();
    EXPECT_NE(swapped, PlaceholderText()) << "the case-changed form must differ";
}

TEST(GameRecordEditTest, DeletingAllGamesForgetsTheMarkedNode) {
    for (bool reset : {true, false}) {
        EditFixture e;
        e.f.record.GoTo(e.b, false, -1);
        e.f.record.SetMarkedNode(e.b, 4);
        e.f.record.SetCommentNode(e.b, false);
        if (reset) {
            e.f.record.Reset(false);
        } else {
            e.f.record.DeleteTrees();
        }
        EXPECT_EQ(e.f.record.MarkedNode(), nullptr);
        EXPECT_EQ(e.f.record.CommentNode(), nullptr);
        EXPECT_EQ(e.f.record.LastNode(), nullptr);
        EXPECT_FALSE(e.f.record.CanUndoGoTo());
    }
}
