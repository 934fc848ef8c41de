// The game-information panel of a diagram or game: GameInfoView, a column of GameInfoPropView
// rows in five groups (the players; event, round, place and date; the game details; the game
// comment; the copyright), laid out by our own code: every row of a group has the group's left
// and right edges, the group is centred, labelled rows align their contents, rows are 2 points
// apart, groups 14, the column 16 from the top and bottom. Player rows show the name beside a
// stone of that colour and the winner's mark; the game name is a link to the program's own
// handler. GameInfoViewController holds the root node and answers whether it may be edited.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/NSUIView.h"
#include "tree/PropertyIds.h"

class GamesTab;
class NSUILabel;
class Node;

class GameInfoPropView : public NSUIView {
  public:
    static constexpr double kSystemFontSize = 13;
    static constexpr double kLabelFontSize = 10;

    GameInfoPropView(const ViewRect& frame, const Node* root, PropID prop, int moveNumber);

    // The property numbers shown with a "name:" label; the one shown as a link (GN).
    static bool showLabelForProp(PropID prop);
    static bool showAsLinkForProp(PropID prop);
    // The address of the game-name link: the program's own scheme, the name percent-encoded,
    // "#" and the move number when it is not 0.
    static std::string GameNameLink(const std::string& name, int moveNumber);

    // The content label when the row has a label (the column aligns these), else null.
    NSUILabel* viewToLeftAlign() const { return m_showLabel ? m_content : nullptr; }
    NSUILabel* label() const { return m_label; }
    NSUILabel* content() const { return m_content; }
    View* stone() const { return m_stone; }
    PropID prop() const { return m_prop; }
    // The width of the label part (before the content) and of the whole row, and its height.
    double labelPartWidth() const;
    ViewSize fittingSize() const;
    // Places the subviews with the content at contentX (the label part right-aligned before it).
    void placeSubviews(double contentX);
    // "gameinfo" and the row's label and content texts in the view report.
    void reportRects(ViewReport& report) const override;

  private:
    void setupViewsForPlayer(int colour);

    const Node* m_root;  // not owned
    PropID m_prop;
    bool m_showLabel = false;
    int m_moveNumber;
    NSUILabel* m_label = nullptr;    // subviews; may be null
    NSUILabel* m_content = nullptr;
    View* m_stone = nullptr;
};

class GameInfoView : public NSUIView {
  public:
    static constexpr double kWidth = 320;

    // Builds the rows of root at move moveNumber and takes the height they need.
    GameInfoView(const ViewRect& frame, const Node* root, int moveNumber);

    // Whether the row of prop is built: RE only when its text says more than the winner's mark
    // (or is no score and no resignation), CP not for a game of a collection, HA when not 0,
    // others when the root has the property.
    bool showProp(PropID prop) const;
    // The rows in order, and the group each belongs to (0 to 4).
    const std::vector<GameInfoPropView*>& rows() const { return m_rows; }
    int groupOf(size_t row) const { return m_groups[row]; }
    // Rows built again from the root (after its information changed).
    void refreshAfterGameInfoChange();
    void layout() override;
    // The size the rows need.
    ViewSize fittingSize() const;

  private:
    void setupAllSubviews();
    void removeAllSubviews();

    const Node* m_root;  // not owned
    int m_moveNumber;
    std::vector<GameInfoPropView*> m_rows;  // subviews
    std::vector<int> m_groups;
};

class GameInfoViewController {
  public:
    void setRootNode(Node* root, GamesTab* tab);
    void setMoveNumber(int moveNumber) { m_moveNumber = moveNumber; }
    // A root and a tab, the root not a game of a collection, the tab neither problems nor a
    // tutorial.
    bool canEditGameInfo() const;
    // A new view of the panel (frame 320 wide) for the root and move number.
    std::unique_ptr<GameInfoView> loadView() const;
    // (320, the view's height); (320, 0) without a view.
    static ViewSize computeContentSize(const GameInfoView* view);

  private:
    Node* m_root = nullptr;      // not owned
    GamesTab* m_tab = nullptr;   // not owned
    bool m_gameInfoMayHaveChanged = false;
    int m_moveNumber = 0;
};
