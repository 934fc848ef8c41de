// Game-information panel: rows, groups and their layout.
#include "reader/GameInfoViews.h"

#include <algorithm>
#include <cmath>

#include "foundation/InterfaceColor.h"
#include "platform/ViewRectReport.h"
#include "platform/ViewText.h"
#include "reader/ProblemViews.h"
#include "shell/NSUILabel.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

constexpr double kGap = 8;          // between a label and its content
constexpr double kPlayerGap = 10;   // around a player's stone
constexpr double kStoneSide = 16;
constexpr double kMargin = 10;      // left and right of the column
constexpr double kTopBottom = 16;   // above the first row and below the last
constexpr double kRowGap = 2;       // between rows of a group
constexpr double kGroupGap = 14;    // between groups

// The rows in order; -1 marks the end of a group.
constexpr int kRowTable[] = {prop::playerWhite, prop::playerBlack, -1,
                             prop::event, prop::round, prop::place, prop::date, -1,
                             prop::gameName, prop::result, prop::komi, prop::handicap, prop::oldHand, prop::rules,
                             prop::autoLevel, prop::genre, prop::diffRank, prop::coolness, prop::tags,
                             prop::source, prop::analysis, prop::user, -1,
                             prop::gameComment, -1,
                             prop::copyright, -1};

std::string DisplayText(const Node* root, PropID id, bool* found = nullptr) {
    String8 out;
    const bool has = root && Node::GetDisplayText(root, id, out, false);
    if (found) *found = has;
    return has ? std::string(out.Text()) : std::string();
}

CanvasColor Palette13() {
    const KvColor c = PaletteColor(13);
    return CanvasColor{c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
}

NSUILabel* AddLabel(View& parent, const std::string& text, TextAlignment alignment, double size, bool bold) {
    auto* label = static_cast<NSUILabel*>(parent.addSubview(std::make_unique<NSUILabel>()));
    label->setText(text);
    label->setTextAlignment(alignment);
    label->setFontSize(size, bold);
    label->setTextColor(Palette13());
    return label;
}

ViewSize LabelSize(const NSUILabel* label, double size, bool bold, double maxWidth = 1e9) {
    if (!label) return ViewSize{0, 0};
    const ViewSize s = sizeWithFontOfSize(label->text(), size, bold);
    return ViewSize{std::min(s.width, maxWidth), s.height};
}

// A stone image of a colour at the view's size.
class StoneView : public NSUIView {
  public:
    explicit StoneView(int colour) : m_colour(colour) {}
    void drawRect(Canvas& canvas, const ViewRect&) override {
        (void)canvas.DrawImage(DAvProblemStatus::stoneImageName(m_colour), bounds());
    }

  private:
    int m_colour;
};

bool IsPlayer(PropID p) { return p == prop::playerBlack || p == prop::playerWhite; }

}  // namespace

// --- GameInfoPropView --------------------------------------------------------------------

bool GameInfoPropView::showLabelForProp(PropID p) {
    switch (p) {
        case 99: case 116: case 122: case 123: case 124: case 125: case 128: case 130:
        case 136: case 137: case 138: case 139: case 147: case 149: case 150: case 152:
            return true;
        default:
            return false;
    }
}

bool GameInfoPropView::showAsLinkForProp(PropID p) { return p == prop::gameName; }

std::string GameInfoPropView::GameNameLink(const std::string& name, int moveNumber) {
    // Appended, not "literal" + string: g++ 12 warns falsely (-Wrestrict) on that form.
    std::string link = "kirvano://games?id==";
    link += stringByAddingPercentEncodingForRFC3986(name);
    if (moveNumber != 0) {
        link += '#';
        link += std::to_string(moveNumber);
    }
    return link;
}

GameInfoPropView::GameInfoPropView(const ViewRect& frame, const Node* root, PropID p, int moveNumber)
    : NSUIView(frame), m_root(root), m_prop(p), m_moveNumber(moveNumber) {
    m_showLabel = showLabelForProp(p);
    if (p == prop::playerBlack || p == prop::playerWhite) {
        setupViewsForPlayer(p == prop::playerBlack ? 1 : 2);
        return;
    }
    bool found = false;
    std::string text = DisplayText(root, p, &found);
    if (!found) return;
    if (p == prop::komi && !text.empty()) {
        String8 komi;
        komi.AppendFraction(std::strtod(text.c_str(), nullptr));
        text = komi.Text();
    }
    if (m_showLabel) {
        m_label = AddLabel(*this, std::string(Property::Name(p).Text()) + ":", TextAlignment::kRight,
                           kLabelFontSize, false);
    }
    m_content = AddLabel(*this, text, m_showLabel ? TextAlignment::kLeft : TextAlignment::kCenter,
                         p == prop::copyright ? kLabelFontSize : kSystemFontSize, false);
    if (showAsLinkForProp(p)) m_content->setURL(GameNameLink(text, m_moveNumber));
}

void GameInfoPropView::setupViewsForPlayer(int colour) {
    const PropID nameRank = Property::IdForColor(prop::nameRankB, colour);
    const std::string name = DisplayText(m_root, nameRank);
    m_stone = addSubview(std::make_unique<StoneView>(colour));
    m_content = AddLabel(*this, name, TextAlignment::kLeft, kSystemFontSize + 3, true);
    std::string mark;
    double score = 0;
    bool byResign = false;
    if (m_root && Node::GetResult(m_root, score, byResign) == colour) {
        if (byResign) {
            mark = "\xE2\x9C\x93";  // a check mark
        } else if (score != 0) {
            String8 s;
            s.AppendFraction(score);
            mark = s.Text();
        } else {
            mark = DisplayText(m_root, prop::result);
        }
    }
    m_label = AddLabel(*this, mark, TextAlignment::kRight, kSystemFontSize + 3, true);
}

double GameInfoPropView::labelPartWidth() const {
    if (IsPlayer(m_prop)) return LabelSize(m_label, kSystemFontSize + 3, true).width + kPlayerGap + kStoneSide + kPlayerGap;
    if (m_label) return LabelSize(m_label, kLabelFontSize, false).width + kGap;
    return 0;
}

ViewSize GameInfoPropView::fittingSize() const {
    if (!m_content) return ViewSize{0, 0};
    const bool player = IsPlayer(m_prop);
    const double size = player ? kSystemFontSize + 3 : m_prop == prop::copyright ? kLabelFontSize : kSystemFontSize;
    const ViewSize content = LabelSize(m_content, size, player, m_showLabel ? 200 : 300);
    double height = content.height;
    if (player) height = std::max(height, kStoneSide);
    if (m_label && !player) height = std::max(height, LabelSize(m_label, kLabelFontSize, false).height);
    return ViewSize{labelPartWidth() + content.width, height};
}

void GameInfoPropView::reportRects(ViewReport& report) const {
    std::string text = m_label ? m_label->text() + " " : "";
    if (m_content) text += m_content->text();
    report.Add(*this, "gameinfo", ViewReport::Quote(text));
}

void GameInfoPropView::placeSubviews(double contentX) {
    const ViewRect b = bounds();
    if (!m_content) return;
    const bool player = IsPlayer(m_prop);
    const double size = player ? kSystemFontSize + 3 : m_prop == prop::copyright ? kLabelFontSize : kSystemFontSize;
    const ViewSize content = LabelSize(m_content, size, player, m_showLabel ? 200 : 300);
    if (!m_showLabel) {
        (void)m_content->setFrame(ViewRect{0, 0, b.width, b.height});
        return;
    }
    (void)m_content->setFrame(ViewRect{contentX, (b.height - content.height) / 2, std::max(0.0, b.width - contentX),
                                       content.height});
    if (player) {
        const double stoneX = contentX - kPlayerGap - kStoneSide;
        (void)m_stone->setFrame(ViewRect{stoneX, (b.height - kStoneSide) / 2, kStoneSide, kStoneSide});
        (void)m_label->setFrame(ViewRect{0, (b.height - content.height) / 2, std::max(0.0, stoneX - kPlayerGap),
                                         content.height});
    } else if (m_label) {
        // Same font size for label and content, so their tops give one baseline.
        const ViewSize label = LabelSize(m_label, kLabelFontSize, false);
        (void)m_label->setFrame(ViewRect{0, (b.height - label.height) / 2, std::max(0.0, contentX - kGap), label.height});
    }
}

// --- GameInfoView ------------------------------------------------------------------------

GameInfoView::GameInfoView(const ViewRect& frame, const Node* root, int moveNumber)
    : NSUIView(frame), m_root(root), m_moveNumber(moveNumber) {
    setupAllSubviews();
    const ViewSize size = fittingSize();
    (void)setFrame(ViewRect{frame.x, frame.y, size.width, size.height});
    layout();
}

bool GameInfoView::showProp(PropID p) const {
    if (!m_root) return false;
    bool found = false;
    const std::string text = DisplayText(m_root, p, &found);
    if (p == prop::result) {
        int kind = kResultEmpty;
        (void)ParseResult(String8(text.c_str()), kind, nullptr);
        if (kind == kResultScore || kind == kResultResign) return text.find(' ') != std::string::npos;
        return !text.empty();
    }
    if (p == prop::copyright && (Node::FlagsOf(m_root) & kNodeCollectionGame)) return false;
    if (p == prop::handicap) return Node::GetInt(m_root, prop::handicap) != 0;
    return found;
}

void GameInfoView::setupAllSubviews() {
    int group = 0;
    for (int entry : kRowTable) {
        if (entry < 0) {
            ++group;
            continue;
        }
        const PropID p = static_cast<PropID>(entry);
        if (!showProp(p)) continue;
        m_rows.push_back(static_cast<GameInfoPropView*>(
            addSubview(std::make_unique<GameInfoPropView>(ViewRect{}, m_root, p, m_moveNumber))));
        m_groups.push_back(group);
    }
}

void GameInfoView::removeAllSubviews() {
    for (GameInfoPropView* row : m_rows) (void)row->removeFromSuperview();
    m_rows.clear();
    m_groups.clear();
}

void GameInfoView::refreshAfterGameInfoChange() {
    removeAllSubviews();
    setupAllSubviews();
    setNeedsLayout();
}

ViewSize GameInfoView::fittingSize() const {
    if (m_rows.empty()) return ViewSize{kWidth, 0};
    double y = kTopBottom;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (i > 0) y += m_groups[i] != m_groups[i - 1] ? kGroupGap : kRowGap;
        y += m_rows[i]->fittingSize().height;
    }
    return ViewSize{kWidth, y + kTopBottom};
}

void GameInfoView::layout() {
    const double available = bounds().width - 2 * kMargin;
    double y = kTopBottom;
    for (size_t first = 0; first < m_rows.size();) {
        size_t end = first;
        while (end < m_rows.size() && m_groups[end] == m_groups[first]) ++end;
        // The group's labelled rows put their contents at one x; the group is as wide as its
        // widest row and centred.
        double contentX = 0, width = 0;
        for (size_t i = first; i < end; ++i)
            if (m_rows[i]->viewToLeftAlign()) contentX = std::max(contentX, m_rows[i]->labelPartWidth());
        for (size_t i = first; i < end; ++i) {
            const ViewSize s = m_rows[i]->fittingSize();
            const double shift = m_rows[i]->viewToLeftAlign() ? contentX - m_rows[i]->labelPartWidth() : 0;
            width = std::max(width, s.width + shift);
        }
        width = std::min(width, std::max(0.0, available));
        const double left = kMargin + std::max(0.0, (available - width) / 2);
        for (size_t i = first; i < end; ++i) {
            if (i > 0) y += i == first ? kGroupGap : kRowGap;
            const double h = m_rows[i]->fittingSize().height;
            (void)m_rows[i]->setFrame(ViewRect{left, y, width, h});
            m_rows[i]->placeSubviews(m_rows[i]->viewToLeftAlign() ? contentX : 0);
            y += h;
        }
        first = end;
    }
}

// --- GameInfoViewController --------------------------------------------------------------

void GameInfoViewController::setRootNode(Node* root, GamesTab* tab) {
    m_root = root;
    m_tab = tab;
    m_gameInfoMayHaveChanged = false;
    m_moveNumber = 0;
}

bool GameInfoViewController::canEditGameInfo() const {
    if (!m_root || !m_tab) return false;
    if (Node::FlagsOf(m_root) & kNodeCollectionGame) return false;
    return m_tab->Type() != GamesTab::kProblems && m_tab->Type() != GamesTab::kTutorial;
}

std::unique_ptr<GameInfoView> GameInfoViewController::loadView() const {
    return std::make_unique<GameInfoView>(ViewRect{0, 0, GameInfoView::kWidth, 1000}, m_root, m_moveNumber);
}

ViewSize GameInfoViewController::computeContentSize(const GameInfoView* view) {
    return ViewSize{GameInfoView::kWidth, view ? view->frame().height : 0};
}
