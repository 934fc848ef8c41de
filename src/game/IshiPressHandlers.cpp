// Ishi Press text: what each keyword line does to the games being read.
#include <cmath>
#include <string>
#include <utility>

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"
#include "game/IshiPressReader.h"
#include "game/SgfRootMembers.h"
#include "game/String8FromView.h"
#include "tree/Property.h"

namespace {

// Board sizes an SGF game can name.
constexpr int kLargestSgfSize = 52;
// Komi is kept in sixteenths of a point; larger values are the won/lost codes of scores.
constexpr double kLargestKomi = 30000.0 / 16;

bool StartsWithDigit(std::string_view word) {
    return !word.empty() && textbytes::IsDigit(word[0]);
}

std::string SgfLetters(int point) {
    String8 letters;
    AppendSgfPoint(point, 4, letters);
    return std::string(letters.Text(), size_t(letters.Length()));
}

// The decimal text of a value in sixteenths (0 <= sixteenths): "5.5" for 88, "6.25" for 100.
std::string SixteenthsText(int sixteenths) {
    std::string text = std::to_string(sixteenths / 16);
    int fraction = (sixteenths % 16) * 625;  // ten-thousandths
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

}  // namespace

void IshiPressReader::NewGame() {
    m_roots->emplace_back();
    m_current = NodeRef{int(m_roots->size()) - 1, m_roots->back().AddNode(SgfTree::kNone)};
    SetText(m_current, prop::size, "SZ", std::to_string(m_boardSize));
}

IshiPressReader::NodeRef IshiPressReader::EnsureRoot() {
    if (!m_current.Exists()) NewGame();
    return m_current;
}

IshiPressReader::NodeRef IshiPressReader::InfoTarget(NodeRef ref, PropID id) const {
    if (IsRootMember(id) || (Property::Flags(id) & propflag::root) != 0) ref.node = 0;
    return ref;
}

void IshiPressReader::SetText(NodeRef ref, PropID id, const char* ident, std::string_view text) {
    SgfTree& tree = Tree(ref);
    const int old = tree.FindProp(ref.node, ident);
    if (old != SgfTree::kNone) tree.UnlinkProp(ref.node, old);
    tree.AddValue(tree.AddProp(ref.node, id, ident), text);
}

void IshiPressReader::AddPoint(NodeRef ref, PropID id, const char* ident, int point, bool unique) {
    SgfTree& tree = Tree(ref);
    const std::string letters = SgfLetters(point);
    int prop = tree.FindProp(ref.node, ident);
    if (prop == SgfTree::kNone) {
        prop = tree.AddProp(ref.node, id, ident);
    } else if (unique) {
        for (int v = tree.PropAt(prop).firstValue; v != SgfTree::kNone; v = tree.ValueAt(v).next) {
            if (tree.Text(v) == letters) return;
        }
    }
    tree.AddValue(prop, letters);
}

void IshiPressReader::Run(int entry) {
    const Keyword& keyword = kKeywords[entry];
    switch (keyword.handler) {
        case Handler::None:
            break;
        case Handler::BeginComment:
            if (m_inComment) {
                m_error = kErrorCommentOpen;
                return;
            }
            m_inComment = true;
            m_comment.clear();
            break;
        case Handler::EndComment:
            EndComment();
            break;
        case Handler::BeginUser:
            if (m_inUser) {
                m_error = kErrorUserOpen;
                return;
            }
            m_inUser = true;
            break;
        case Handler::EndUser:
            if (!m_inUser) {
                m_error = kErrorUserClosed;
                return;
            }
            m_inUser = false;
            break;
        case Handler::BeginVariation:
            // The variation replaces the last move read: reading goes on from its parent.
            if (m_current.Exists() && m_current.node != 0) {
                m_variations.push_back(m_current);
                m_current.node = Tree(m_current).NodeAt(m_current.node).parent;
            }
            break;
        case Handler::EndVariation:
            if (m_variations.empty()) {
                m_error = kErrorNoVariation;
                return;
            }
            m_current = m_variations.back();
            m_variations.pop_back();
            break;
        case Handler::Event:
            EventLine();
            break;
        case Handler::Diagram: {
            const NodeRef at = EnsureRoot();
            m_current.node = Tree(at).AddNode(at.node);
            break;
        }
        case Handler::BoardSize:
            BoardSizeLine();
            break;
        case Handler::Move:
            Move(keyword);
            break;
        case Handler::Information:
            Information(keyword);
            break;
        case Handler::Hide:
            HideLine();
            break;
        case Handler::Mark:
            MarkLine();
            break;
        case Handler::Setup:
            SetupLine();
            break;
    }
}

void IshiPressReader::EndComment() {
    m_inComment = false;
    while (!m_comment.empty() && (m_comment.back() == '\n' || m_comment.back() == ' '))
        m_comment.pop_back();
    if (m_comment.empty()) return;
    const NodeRef at = EnsureRoot();
    const bool root = at.node == 0;
    const char* ident = root ? "GC" : "C";
    SgfTree& tree = Tree(at);
    // A second comment block on the same node adds a paragraph; it does not replace the first.
    std::string text = tree.FirstValue(at.node, ident);
    if (!text.empty()) text += '\n';
    text += m_comment;
    SetText(at, root ? prop::gameComment : prop::comment, ident, text);
}

void IshiPressReader::EventLine() {
    m_boardSize = 19;
    NewGame();
    const std::string_view name = RestOfLine();
    if (!name.empty()) SetText(m_current, prop::event, "EV", name);
}

void IshiPressReader::BoardSizeLine() {
    const std::string_view word = NextWord();
    if (!StartsWithDigit(word)) return;
    const int size = ToString8(word).ParseInt();
    if (size < 2 || size > kLargestSgfSize) return;
    NodeRef root = m_current;
    root.node = 0;
    // Once the game has nodes below its root its size stays: their points are of that size.
    if (root.Exists() && Tree(root).NodeAt(0).firstChild != SgfTree::kNone) return;
    m_boardSize = size;
    root = EnsureRoot();
    SetText(root, prop::size, "SZ", std::to_string(size));
}

void IshiPressReader::Move(const Keyword& keyword) {
    (void)NextWord();  // the move number
    const int point = ParseWordPoint(NextWord());
    if (point == NullPoint) {
        m_error = kErrorMovePoint;
        return;
    }
    const NodeRef at = EnsureRoot();
    SgfTree& tree = Tree(at);
    m_current.node = tree.AddNode(at.node);
    const bool black = keyword.id == prop::moveBlack;
    if (point == ResignPoint) {
        tree.SetMove(m_current.node, black ? prop::rsgnBlack : prop::rsgnWhite, "");
    } else {
        // Pass and tenuki have no point: both are written as a pass.
        tree.SetMove(m_current.node, keyword.id, IsSpecialPoint(point) ? "" : SgfLetters(point));
    }
}

void IshiPressReader::Information(const Keyword& keyword) {
    const PropID id = keyword.id;
    if (keyword.numeric) {
        const std::string_view word = NextWord();
        if (!StartsWithDigit(word)) return;
        const NodeRef at = InfoTarget(EnsureRoot(), id);
        SetText(at, id, keyword.ident, std::to_string(ToString8(word).ParseInt()));
        return;
    }
    if (id == prop::komi) {
        const std::string_view word = NextWord();
        if (!StartsWithDigit(word)) return;
        double komi = ToString8(word).ParseReal();
        if (NextWord() == "1/2") komi += 0.5;
        const NodeRef at = InfoTarget(EnsureRoot(), id);
        if (komi > kLargestKomi) return;
        const int sixteenths = int(std::trunc(komi * 16));
        if (sixteenths != 0) SetText(at, id, keyword.ident, SixteenthsText(sixteenths));
        return;
    }
    const NodeRef at = InfoTarget(EnsureRoot(), id);
    std::string_view text;
    if (m_inComment && id == prop::user) {
        (void)NextWord();  // "Recorded by ..."
        text = RestOfLine();
    } else if (m_inComment && id == prop::result) {
        text = RestOfLineFrom(0);  // "Black wins by 3 points": the keyword is part of it
    } else if (id == prop::playerBlack || id == prop::playerWhite) {
        const std::string name = ReadPlayerName();
        if (!name.empty()) SetText(at, id, keyword.ident, name);
        const std::string_view rank = RestOfLine();
        if (!rank.empty()) {
            const bool black = id == prop::playerBlack;
            SetText(at, black ? prop::rankBlack : prop::rankWhite, black ? "BR" : "WR", rank);
        }
        return;
    } else {
        text = RestOfLine();
    }
    if (!text.empty() && Tree(at).FindProp(at.node, keyword.ident) == SgfTree::kNone)
        SetText(at, id, keyword.ident, text);
}

void IshiPressReader::HideLine() {
    const NodeRef at = EnsureRoot();
    for (std::string_view word = NextWord(); !word.empty(); word = NextWord()) {
        const int point = ParseWordPoint(word);
        if (!IsSpecialPoint(point)) AddPoint(at, prop::addEmpty, "AE", point, true);
    }
}

void IshiPressReader::MarkLine() {
    const NodeRef at = EnsureRoot();
    // Labels already on the node stay; a label on a point that has one replaces it.
    std::vector<std::pair<std::string, std::string>> labels;  // point letters, label text
    bool labelsChanged = false;
    SgfTree& tree = Tree(at);
    const int oldLabels = tree.FindProp(at.node, "LB");
    if (oldLabels != SgfTree::kNone) {
        for (int v = tree.PropAt(oldLabels).firstValue; v != SgfTree::kNone;
             v = tree.ValueAt(v).next) {
            const std::string_view value = tree.Text(v);
            const size_t colon = value.find(':');
            if (colon == std::string_view::npos) continue;
            labels.emplace_back(value.substr(0, colon), value.substr(colon + 1));
        }
    }
    for (std::string_view word = NextWord(); !word.empty(); word = NextWord()) {
        size_t pointAt = 0;
        std::string_view label;
        char kind = 0;
        if (word.size() > 1 && word[1] == '@') {
            label = word.substr(0, 1);
            pointAt = 2;
        } else if (word.size() > 2 && word[2] == '@') {
            pointAt = 3;
            if (word[0] == '\\') {
                kind = textbytes::ToUpper(word[1]);
            } else {
                label = word.substr(0, 2);
            }
        } else {
            continue;
        }
        const int point = ParseWordPoint(word.substr(pointAt));
        if (IsSpecialPoint(point)) continue;
        if (!label.empty()) {
            const std::string letters = SgfLetters(point);
            bool replaced = false;
            for (auto& entry : labels) {
                if (entry.first != letters) continue;
                entry.second = std::string(label);
                replaced = true;
            }
            if (!replaced) labels.emplace_back(letters, std::string(label));
            labelsChanged = true;
            continue;
        }
        switch (kind) {
            case 'C':
                AddPoint(at, prop::cross, "MA", point, true);
                break;
            case 'D':
                AddPoint(at, prop::diamond, "RG", point, true);
                break;
            case 'S':
                AddPoint(at, prop::square, "SQ", point, true);
                break;
            case 'T':
                AddPoint(at, prop::triangle, "TR", point, true);
                break;
            default:
                break;  // other marks have no property
        }
    }
    if (!labelsChanged) return;
    if (oldLabels != SgfTree::kNone) tree.UnlinkProp(at.node, oldLabels);
    const int prop = tree.AddProp(at.node, prop::label, "LB");
    for (const auto& [letters, text] : labels) tree.AddValue(prop, letters + ":" + text);
}

void IshiPressReader::SetupLine() {
    const NodeRef at = EnsureRoot();
    int colour = Empty;
    for (std::string_view word = NextWord(); !word.empty(); word = NextWord()) {
        if (word.size() == 1) {
            const char c = textbytes::ToUpper(word[0]);
            if (c == 'B') colour = Black;
            if (c == 'W') colour = White;
            continue;
        }
        const int point = ParseWordPoint(word);
        if (colour == Empty || IsSpecialPoint(point)) continue;
        if (colour == Black) {
            AddPoint(at, prop::addBlack, "AB", point, true);
        } else {
            AddPoint(at, prop::addWhite, "AW", point, true);
        }
    }
}
