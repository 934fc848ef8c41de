// Node property access over the four node forms (compact word, expanded word, full record,
// root), routing of game information to the root record, deletion with re-compaction, and
// the user-change marks.
#include "PropTestSupport.h"
#include "board/PointSet.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "tree/ListProperty.h"
#include "tree/ScalarProperty.h"

namespace {

// ORs bits into a node's flags without changing its form.
void AddFlagBits(Node* n, NodeFlags bits) {
    Node* word = n->IsPointerWord() ? Node::FullNodeOf(n) : n;
    const NodeFlags flags = word->OwnFlags() | bits;
    std::memcpy(static_cast<void*>(word), &flags, sizeof flags);
}

// Every node's path text, in tree order: the shape of a tree.
std::string Shape(Node* root) {
    std::string out;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        String8 path;
        Node::PathText(n, path);
        out += path.Text();
        out += Node::IsMove(n) ? "m " : " ";
    }
    return out;
}

enum class Form { kCompact, kExpanded, kFull, kRoot, kBareCompact, kBareFull };

struct FormCase {
    const char* name;
    Form form;
    const char* node;  // name in the tree "R(A(B(C)) F(G))"
    bool compact;      // tree built from compact words
};

class NodePropsTest : public PropTest {};

TEST_F(NodePropsTest, AccessorsOnEveryNodeForm) {
    const FormCase cases[] = {
        {"compact word with a child", Form::kCompact, "B", true},
        {"compact word at a line end", Form::kCompact, "C", true},
        {"expanded word", Form::kExpanded, "A", true},
        {"full record", Form::kFull, "A", false},
        {"full record with a sibling", Form::kFull, "F", false},
        {"root", Form::kRoot, "R", true},
        {"bare compact word", Form::kBareCompact, nullptr, true},
        {"bare full record", Form::kBareFull, nullptr, false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextTree tree("R(A(B(C)) F(G))", c.compact);
        const bool bare = c.node == nullptr;
        Node* n = bare ? Node::NewNode(c.compact, false) : tree[c.node];
        if (c.form != Form::kRoot) WriteMoveBits(n, 1 << 10 | 61);
        const std::string shape = Shape(tree.root());
        const bool wasCompact = n->IsCompactWord();
        EXPECT_EQ(wasCompact, c.form == Form::kCompact || c.form == Form::kBareCompact);

        // Reading finds nothing and never expands.
        EXPECT_TRUE(Node::Has(n, prop::none));
        EXPECT_FALSE(Node::Has(n, prop::comment));
        EXPECT_EQ(Node::Get(n, prop::comment), nullptr);
        EXPECT_EQ(Node::GetInt(n, prop::mvNumber), 0);
        String8 text("untouched");
        EXPECT_FALSE(Node::GetText(n, prop::comment, text));
        EXPECT_EQ(text, "untouched");
        List points;
        points.Append(5);
        EXPECT_FALSE(Node::GetList(n, prop::triangle, points));
        EXPECT_TRUE(points.IsEmpty());
        EXPECT_FALSE(Node::HasProps(n));
        EXPECT_EQ(n->IsCompactWord(), wasCompact);

        // Writing expands, and every accessor sees the values.
        Node::SetText(n, prop::comment, String8("a comment"));
        Node::SetInt(n, prop::mvNumber, 0);  // a 0 is stored like any value
        PointSet set;
        set.Add(21);
        set.Add(3);
        Node::SetPointSet(n, prop::triangle, set);
        EXPECT_FALSE(n->IsCompactWord());
        EXPECT_TRUE(Node::HasProps(n));
        EXPECT_TRUE(Node::GetText(n, prop::comment, text));
        EXPECT_EQ(text, "a comment");
        int value = -1;
        EXPECT_TRUE(Node::GetIntIfPresent(n, prop::mvNumber, value));
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(Node::GetList(n, prop::triangle, points));
        EXPECT_EQ(points.Length(), 2);
        EXPECT_EQ(points.First(), 3);
        PointSet back;
        EXPECT_TRUE(Node::GetPointSet(n, prop::triangle, back));
        EXPECT_EQ(back, set);
        EXPECT_TRUE(Node::Has(n, prop::annotate));
        EXPECT_TRUE(Node::Has(n, prop::marks));
        EXPECT_EQ(Shape(tree.root()), shape);

        // Deleting the last extra property folds a once-compact word back.
        EXPECT_TRUE(Node::DeleteProp(n, prop::comment));
        Node::SetText(n, prop::mvNumber, String8());  // an empty text removes any class
        EXPECT_FALSE(Node::Has(n, prop::mvNumber));
        EXPECT_FALSE(Node::DeleteProp(n, prop::mvNumber));
        Node::SetList(n, prop::triangle, List());  // empty list removes it
        EXPECT_FALSE(Node::HasProps(n));
        // A bare word has no parent in the word before it, so it keeps its record.
        EXPECT_EQ(n->IsCompactWord(), wasCompact && !bare);
        EXPECT_EQ(Shape(tree.root()), shape) << "links and move survive re-compaction";
        if (bare) Node::Delete(n);
    }
}

TEST_F(NodePropsTest, ExpandedCompactWordFoldsBackOnlyWhenItCan) {
    TextTree tree("R(A(B(C)))");
    Node* b = tree["B"];
    ASSERT_TRUE(b->IsCompactWord());
    const int64_t fullBefore = FullNodePool().SlotsInUse();
    Node::SetText(b, prop::comment, String8("x"));
    EXPECT_TRUE(b->IsPointerWord());
    EXPECT_EQ(FullNodePool().SlotsInUse(), fullBefore + 1);
    EXPECT_TRUE(Node::RemoveProp(b, Node::Get(b, prop::comment)));
    EXPECT_TRUE(b->IsCompactWord());
    EXPECT_EQ(FullNodePool().SlotsInUse(), fullBefore) << "the record went back to its pool";

    // A second child: the expanded word now has a sibling link and must stay expanded.
    Node::SetText(b, prop::comment, String8("x"));
    Node* sibling = Node::AppendChild(tree["A"], false);
    EXPECT_NE(Node::NextSibling(b), nullptr);
    EXPECT_TRUE(Node::DeleteProp(b, prop::comment));
    EXPECT_TRUE(b->IsPointerWord());
    EXPECT_EQ(Node::NextSibling(b), sibling);
}

TEST_F(NodePropsTest, RootMembersLiveInTheRootRecord) {
    TextTree tree("R(A)", false);
    Node* root = tree.root();
    Node* a = tree["A"];
    Node::SetText(root, prop::playerBlack, String8("Alpha"));
    Node::SetInt(root, prop::handicap, 2);
    EXPECT_FALSE(Node::HasProps(root));
    String8 text;
    EXPECT_TRUE(Node::GetText(root, prop::playerBlack, text));
    EXPECT_EQ(text, "Alpha");
    EXPECT_EQ(Node::GetInt(root, prop::handicap), 2);
    EXPECT_TRUE(Node::Has(root, prop::playerBlack));

    AlertQueue::Clear();
    EXPECT_EQ(Node::Get(root, prop::playerBlack), nullptr);
    EXPECT_EQ(AlertQueue::Count(), 1) << "asking a root for a member as an object is a mistake";
    AlertQueue::Clear();

    // A root-only number is refused elsewhere; a member number is an ordinary property there.
    Node::SetText(a, prop::applic, String8("App:1"));
    EXPECT_FALSE(Node::HasProps(a));
    Node::Add(a, MakeProp(prop::size, "13"));
    EXPECT_FALSE(Node::HasProps(a));
    Node::SetText(a, prop::playerBlack, String8("Beta"));
    EXPECT_TRUE(Node::HasProp(a, prop::playerBlack));
    // And the root refuses a member object.
    Node::Add(root, MakeProp(prop::playerWhite, "Gamma"));
    EXPECT_FALSE(Node::HasProps(root));
    EXPECT_FALSE(Node::Has(root, prop::playerWhite));
}

TEST_F(NodePropsTest, DeletingTheInfoGroupAtARootKeepsSizeAndFile) {
    RootHolder holder;
    Node* root = holder.root();
    Node::SetInt(root, prop::size, 13);
    Node::SetInt(root, prop::fileID, 4);
    Node::SetInt(root, prop::handicap, 3);
    Node::SetInt(root, prop::komi, 104);
    Node::SetText(root, prop::gameName, String8("Final"));
    Node::SetText(root, prop::event, String8("Cup"));
    Node::SetText(root, prop::comment, String8("kept: not game information"));
    Node::DeleteProp(root, prop::info);
    EXPECT_EQ(Node::GetInt(root, prop::size), 13);
    EXPECT_EQ(Node::GetInt(root, prop::fileID), 4);
    EXPECT_EQ(Node::GetInt(root, prop::handicap), 0);
    EXPECT_EQ(Node::GetInt(root, prop::komi), 0);
    EXPECT_FALSE(Node::Has(root, prop::gameName));
    EXPECT_FALSE(Node::Has(root, prop::event));
    EXPECT_TRUE(Node::Has(root, prop::comment));

    Node::DeleteProp(root, prop::size);  // a member alone is reset
    EXPECT_EQ(Node::GetInt(root, prop::size), 19);
}

TEST_F(NodePropsTest, DeletingAGroupOnAnOrdinaryNode) {
    TextTree tree("R(A)", false);
    Node* a = tree["A"];
    for (PropID id : {prop::comment, prop::name, prop::goodMove, prop::triangle})
        Node::Add(a, MakeProp(id, id == prop::goodMove ? "1" : "x"));
    EXPECT_TRUE(Node::DeleteProp(a, prop::annotate));
    EXPECT_EQ(ListIds(Node::PropList(a)), "TR");
}

TEST_F(NodePropsTest, UserMarks) {
    TextTree tree("R(A(B))", false);
    Node* a = tree["A"];
    Node* b = tree["B"];
    Node::Add(a, MakeProp(prop::comment, "from the file"));
    AddFlagBits(a, kNodeLoaded);
    EXPECT_FALSE(Node::FlagsOf(a) & kNodeUserChanged);
    Node::SetText(a, prop::name, String8("added later"));
    EXPECT_TRUE(Node::Get(a, prop::name)->IsUserAdded());
    EXPECT_FALSE(Node::Get(a, prop::comment)->IsUserAdded());
    EXPECT_TRUE(Node::FlagsOf(a) & kNodeUserChanged);

    Node::SetText(b, prop::name, String8("plain"));  // neither loaded nor changed
    EXPECT_FALSE(Node::Get(b, prop::name)->IsUserAdded());

    EXPECT_TRUE(Node::DeleteUserProps(a));
    EXPECT_EQ(ListIds(Node::PropList(a)), "C");
    EXPECT_FALSE(Node::DeleteUserProps(a));

    Node::SetText(a, prop::name, String8("again"));
    Node::ClearUserMarks(tree.root());
    EXPECT_FALSE(Node::FlagsOf(a) & kNodeUserChanged);
    EXPECT_FALSE(Node::Get(a, prop::name)->IsUserAdded());
}

TEST_F(NodePropsTest, ShapeQuestions) {
    TextTree tree("R(A(B C) D(E))", false);
    WriteMoveBits(tree["A"], 2 << 10 | 41);
    WriteMoveBits(tree["B"], 1 << 10 | PassPoint);
    struct Case {
        const char* node;
        PropID id;
        bool expected;
    };
    const Case cases[] = {
        {"R", prop::root, true},      {"A", prop::root, false},     {"R", prop::info, true},
        {"A", prop::move, true},      {"A", prop::moveWhite, true}, {"A", prop::moveBlack, false},
        {"B", prop::movePass, true},  {"A", prop::movePass, false}, {"C", prop::moveNone, true},
        {"R", prop::moveNone, false}, {"A", prop::branch, true},    {"D", prop::branch, false},
        {"A", prop::atBranch, true},  {"D", prop::atBranch, false}, {"E", prop::atBranch, false},
        {"B", prop::terminal, true},  {"A", prop::terminal, false}, {"A", prop::findMove, false},
        {"A", prop::annotate, false}, {"R", prop::winner, false},   {"A", prop::winner, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Node::Has(tree[cases[i].node], cases[i].id), cases[i].expected) << "case " << i;
}

TEST_F(NodePropsTest, TagsAndTextsOnOrdinaryNodes) {
    TextTree tree("R(A)", false);
    Node* a = tree["A"];
    const PropID opening = Property::TagId(String8("Opening:"));
    EXPECT_EQ(Node::Get(a, opening), nullptr);
    Node::SetText(a, prop::tags, String8("Opening: Chinese level: 3"));
    ASSERT_NE(Node::Get(a, opening), nullptr);
    EXPECT_EQ(Node::Get(a, opening)->ID(), prop::tags);
    String8 value;
    EXPECT_TRUE(Node::GetText(a, opening, value));
    EXPECT_EQ(value, "Chinese");
    // Setting a tag changes only that tag inside T.
    Node::SetText(a, opening, String8("Korean"));
    EXPECT_TRUE(Node::GetText(a, prop::tags, value));
    EXPECT_EQ(value, "Opening: Korean level: 3");
    const PropID rank = Property::TagId(String8("rank:"));
    Node::SetText(a, rank, String8("5d"));
    EXPECT_TRUE(Node::GetText(a, rank, value));
    EXPECT_EQ(value, "5d");
    String8 shown;
    EXPECT_TRUE(Node::GetDisplayText(a, rank, shown, false));
    EXPECT_EQ(shown, "5d");

    // A figure keeps its number when its title is set.
    Node::Add(a, MakeProp(prop::figure, "3:Old"));
    Node::SetText(a, prop::figure, String8("New title"));
    EXPECT_EQ(Node::FigureText(a), "New title");
    EXPECT_EQ(Node::FigureFlags(a), 3);
    EXPECT_TRUE(Node::MatchProps(a, String8("new"), false));
    EXPECT_FALSE(Node::MatchProps(a, String8("new"), true));
}

TEST_F(NodePropsTest, FindUpList) {
    TextTree tree("R(A(B(C)))", false);
    List points;
    points.Append(5);
    Node::SetList(tree["A"], prop::view, points);
    Node::SetList(tree["B"], prop::view, List());  // empty: keep looking further up
    EXPECT_TRUE(Node::Has(tree["B"], prop::view)) << "an empty view is stored";
    List found;
    Node::FindUpList(tree["C"], prop::view, found);
    EXPECT_EQ(found.Length(), 1);
    Node::FindUpList(tree.root(), prop::view, found);
    EXPECT_TRUE(found.IsEmpty());
}

}  // namespace
