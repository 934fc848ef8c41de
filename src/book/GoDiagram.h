// GoDiagram: a diagram of a book: the game data plus what is needed to print, replay and solve
// it: the caption per language, the shown part of the board, marks and labels, the answer
// sequences of a problem, display flags, the width and the coordinate style.
//
// The diagram flows fill it from book attributes and the books made from game records fill it
// from figure nodes (ReadFigure); then it is shared read-only by the layout, the rendering and
// problem play. The printed-diagram cache (caption and labels per language set) is the only
// state that changes afterwards; it sits behind a lock (shared with other diagrams), so
// captions, labels and renderings may be asked for by several threads at once. Its entries
// are made once per language set and never rewritten: a reference to a cached caption stays
// good until the diagram itself changes. Every change of what the printed diagram shows (game
// data, labels, marks, caption texts, notes) drops the cache; changes happen on one thread while
// no other reads the diagram.
//
// Copies (text runs and diagram views hold them) keep everything but the problem text, which
// stays with the original; the choices text travels with the copy, so a problem made only of
// choices stays a problem in every copy.
//
// Problem sequences are stored flat in a List: an entry 0 ends a sequence; any other entry
// holds a point code in bits 0-9 and, from bit 10 up, the 1-based number of its comment among
// the TAB-separated sequence comments (0: none). Their colours alternate from the side to play.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "board/PointCode.h"
#include "board/PointRect.h"
#include "book/GoData.h"
#include "foundation/LangString.h"
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "tree/PropertyIds.h"

// The "width" of a diagram in the book.
enum DiagramWidthKind : int {
    kDiagramWidthFull = 0,
    kDiagramWidthDia = 1,
    kDiagramWidthHalf = 2,
    kDiagramWidthThird = 3,
};

// The "coord" style of a diagram's coordinates (values 1..5 are those of CoordStyle).
enum CoordinateKind : int {
    kCoordinateNone = 0,
    kCoordinateStandard = 1,
    kCoordinateJ1 = 2,
    kCoordinateSgf = 3,
    kCoordinateJ2 = 4,
    kCoordinateJ3 = 5,
    kCoordinateAuto = 6,
};

// The regions a replayed diagram may show, for a wanted size n (GoDiagram::Region).
enum RegionKind : int {
    kRegionTopLeft = 0,
    kRegionTopRight = 1,
    kRegionBottomLeft = 2,
    kRegionBottomRight = 3,
    kRegionTop = 4,
    kRegionLeft = 5,
    kRegionRight = 6,
    kRegionBottom = 7,
    kRegionCentre = 8,
    kRegionWholeBoard = 9,
};
constexpr int kRankedRegionCount = 9;  // kinds 0..8 take part in the ranking

// The point lists of a diagram's markup, in the order a node's properties are read.
enum class DiagramMarks : int {
    Triangles = 0,       // TR
    Crosses = 1,         // MA
    Squares = 2,         // SQ
    Diamonds = 3,        // RG
    Circles = 4,         // CR
    BlackTerritory = 5,  // TB
    WhiteTerritory = 6,  // TW
    Lines = 7,           // LN pairs, passed to the display content unchanged
    Arrows = 8,          // AR pairs, likewise
};
constexpr int kDiagramMarkListCount = 9;
// The property each list is read from and written to, indexed by DiagramMarks.
inline constexpr PropID kDiagramMarkProperties[kDiagramMarkListCount] = {
    prop::triangle,  prop::cross,     prop::square, prop::diamond, prop::circle,
    prop::terrBlack, prop::terrWhite, prop::line,   prop::arrow,
};

class BitBoard;
class ViewData;

// What the note of a printed diagram has collected so far: the note text, the pending ko
// retakes and whether a run of tenuki numbers is open.
struct MoveNotes {
    String8 text;         // the note, entries separated by "; "
    List koRetakes;       // move numbers of retakes at the ko point not yet written
    bool tenukiRunOpen;   // the last entry is a run of tenuki numbers without its text
    int language;         // language of the texts
};

class GoDiagram : public GoData {
  public:
    using RegionOrder = std::array<int, kRankedRegionCount>;

    // The GoData defaults, empty texts, lists and caption, an empty shown area, both caption
    // flags off, width kind 1, caption not valid, coordinate kind 6.
    GoDiagram();
    // The diagram part as in the default constructor, the game data copied from data.
    static GoDiagram FromGoData(const GoData& data);
    // Every field copied except the problem text, which starts empty; the caption cache and its
    // validity are copied.
    GoDiagram(const GoDiagram& other);
    // Copy, then swap: the target keeps its own problem text.
    GoDiagram& operator=(const GoDiagram& other);
    ~GoDiagram() override;
    // Exchanges every field except the problem text.
    void Swap(GoDiagram& other);

    // --- reading from a game tree (GoDiagramFigure.cpp) -------------------------------
    // GoData::FromNodes (start, end), then ReadFigure (start, none).
    void FromNodes(Node* start, Node* end);
    // Reads a figure node: caption, flags, width and first move number from its FG and MN, the
    // shown area from the nearest VW, the markup of end (or of start), then the initial caption.
    void ReadFigure(Node* start, Node* end);
    // The same with the nearest node at or above start that has VW (null: none), for callers
    // that walk down a line and know it.
    void ReadFigure(Node* start, Node* end, const Node* viewNode);
    // The nine mark lists and the labels of a node (replacing what the diagram had).
    void ReadMarkup(Node* node);
    // Appends the node's LB entries to labels ("A=D4" for a one-letter text, else "D4=text").
    void ReadLabels(Node* node, String8& labels) const;
    // Sets the caption cache to the first caption text with the move range and the side to play
    // in the preferred language of languages; the cache stays marked not valid. The text is
    // composed when it is first asked for (CachedCaption), from the diagram as it is then.
    void InitialCaption(LanguageSet languages);
    // The numbers of the first and last move of a figure node; false when it has no FG.
    static bool FigureRange(Node* node, int& outFirst, int& outLast);

    // --- labels (GoDiagramLabels.cpp) -------------------------------------------------
    // Appends "letter=point" (a TAB first when the label text is not empty).
    void AddLabel(char letter, int point);
    // The letter whose entry lists point; 0 when none.
    char LetterAt(int point) const;
    // The first point listed under letter; 0 when none.
    int PointForLetter(char letter) const;
    // The first capital A..Y that labels no point of the board; 'Z' when all are taken.
    char NextFreeLetter() const;

    // --- shown area (GoDiagramRegions.cpp) --------------------------------------------
    // Columns shown: right - left + 1, the board size when the area is empty.
    int ShownWidth() const;
    // Rows shown: bottom - top + 1, the board size when the area is empty.
    int ShownHeight() const;
    // One of ten regions for a wanted size n (n is taken into 1..size): corners, sides, centre
    // or the whole board; any kind outside 1..9 is the top-left corner.
    PointRect Region(int kind, int n) const;
    // The kinds 0..8 ordered by how well their regions of size n cover points (stable for
    // equal scores).
    void RankRegions(const List& points, int n, RegionOrder& out) const;
    // The region of size n to show when the first upTo moves are shown (at least one move is
    // looked at); the whole board when n is not smaller than the board.
    PointRect ChooseViewRect(int upTo, int n) const;
    // Bit k set when region k (0..8) of size n holds point.
    int RegionsContaining(int point, int n) const;
    // current when its region holds point, else the first kind of kinds whose region does,
    // else 0.
    int RegionForPoint(int point, int current, int n, const RegionOrder& kinds) const;

    // --- caption parts (GoDiagramCaption.cpp) -----------------------------------------
    // Appends the move-range text ("12-20", or in parentheses); for an empty text, the phrase
    // of the move or moves in language. False, nothing appended, when the range is not shown or
    // there are no moves.
    bool AppendMoveRange(String8& text, int language, bool parens) const;
    // When the side to play is shown: " - " (for a non-empty text), then "Black to play" or
    // "White to play" in language, for the side to play after all moves.
    void AppendToPlay(String8& text, int language) const;

    // --- rendering (GoDiagramRender.cpp, GoDiagramNotes.cpp) ---------------------------
    // Writes the diagram into content (reset to the board size): upTo < 0 the printed diagram
    // (every move a numbered stone, the rest told in the caption's note; added unused); upTo
    // >= 0 the replay view after the first upTo moves and then the moves of added (move words,
    // may be null). The printed diagram also stores its caption and labels in the cache.
    void FillViewData(ViewData& content, LanguageSet languages, int upTo,
                      const List* added) const;
    // The caption of the printed diagram in languages, composed once per language set; the
    // reference stays good until the diagram changes.
    const String8& CaptionText(LanguageSet languages) const;
    // out := the label letter of point when the label text has one, else the label the printed
    // diagram shows there in the diagram's languages (a move number or a label text); empty
    // when there is none. Renders at most once per language set.
    void LabelAt(int point, String8& out) const;
    // out := the points whose printed label is a single letter A..Z or a..z on an empty point,
    // in point order.
    void LetterLabelPoints(List& out) const;
    // out := a copy of the hidden-in-replay list.
    void GetHiddenPoints(List& out) const { out.Assign(Extra().hiddenInReplay); }
    // Appends to notes the note of the move numbered number of colour on point, which gets no
    // stone of its own; board is the position before the move, content the numbers and marks
    // written so far, shown the stones shown, koPoint the last ko point seen.
    void DescribeRepeatedMove(const BitBoard& board, const ViewData& content, int point,
                              int colour, int number, int koPoint, const BWSet& shown,
                              MoveNotes& notes) const;
    // Writes the pending ko retakes as one entry ("20: text" or "text: 20, 24, 28") and
    // empties the list; nothing when it is empty.
    static void FlushKoRetakes(MoveNotes& notes);
    // Appends "; " to a non-empty text.
    static void AppendSemicolonSeparator(String8& text);
    // When a tenuki run is open: ": " and its text; the run is closed.
    static void CloseTenukiRun(MoveNotes& notes);

    // --- leaving the book (GoDiagramExport.cpp) -----------------------------------------
    // A new one-line game tree of the diagram, owned by the caller (Node::DeleteTree): size,
    // side to play, setup, marks, letter labels (label texts stay in the book), the shown area
    // unless it is the whole board, GN "DIA_0007" for id 7 (none for id <= 0), FG with the
    // DiagramFlags option and the English caption on one line, MN unless the first move number
    // is 1, then one node per move.
    Node* ToGameTree(int id) const;
    // out := the SGF text (FF[4], with AP) of ToGameTree (id); empty when writing fails.
    void GetSGFText(String8& out, int id) const;
    // out := the SVG picture of the printed diagram's shown area (24 units a line); empty when
    // no writer can be opened.
    void WriteSVG(String8& out) const;

    // --- problems (GoDiagramProblem.cpp) ----------------------------------------------
    // True when there is a correct sequence or a choices text.
    bool IsProblem() const;
    // Appends one sequence entry: point, with the number of comment (appended to comments as a
    // new TAB field) when comment is not empty.
    static void AddMove(int point, const String8& comment, List& list, String8& comments);
    // The correct (wrong: the wrong) sequences become a copy of list; the sequence comments
    // become comments.
    void AddSequences(const List& list, const String8& comments, bool wrong);
    // out := the next point of every correct sequence that begins with the points of moves
    // (move words); whether out is not empty. A null moves gives an empty out.
    bool CorrectContinuations(const List* moves, List& out) const;
    // The same over the wrong sequences.
    bool WrongContinuations(const List* moves, List& out) const;
    // The same over the chosen sequences; comment := the comment at the reader's last move of
    // the first matching sequence that has one there (empty when none or no moves).
    bool ContinuationsWithComment(const List* moves, bool wrong, List& out,
                                  String8& comment) const;
    // False for a diagram that is no problem; else whether no correct sequence continues moves.
    bool NoCorrectContinuation(const List* moves) const;
    // False for a diagram that is no problem; else whether no sequence at all continues moves.
    bool NoContinuation(const List* moves) const;
    // out := the text under the problem: for step < 0 the problem text, else the comment of the
    // first correct (then wrong) sequence matching moves with a comment at the last move, else
    // the problem text. False (out empty) for a diagram that is no problem or an empty text.
    bool ProblemText(int step, const List* moves, String8& out) const;
    // out := the problem text; whether it is not empty.
    bool ProblemMainText(String8& out) const;
    void SetProblemText(const String8& text) {
        if (SetsExtra(text.IsEmpty())) MutableExtra().problemText = text;
    }
    // out := the sequence comments, then (TAB-separated) the problem text.
    void AllProblemTexts(String8& out) const;
    // Stores the choices text; with makeCorrect, the best choices become the correct sequences.
    void SetChoices(const String8& text, bool makeCorrect);
    const String8& Choices() const { return Extra().choices; }
    const List& CorrectSequences() const { return Extra().correct; }
    const List& WrongSequences() const { return Extra().wrong; }
    const String8& SequenceComments() const { return Extra().sequenceComments; }

    // --- the diagram's other fields ---------------------------------------------------
    // Writable caption texts: the printed-diagram cache is dropped.
    LangString& Caption() {
        DataChanged();
        return m_caption;
    }
    const LangString& Caption() const { return m_caption; }
    const String8& MovesNotShownText() const { return Extra().movesNotShown; }
    void SetMovesNotShownText(const String8& text) {
        if (SetsExtra(text.IsEmpty())) MutableExtra().movesNotShown = text;
        DataChanged();
    }
    const String8& Labels() const { return Extra().labels; }
    void SetLabels(const String8& labels) {
        if (SetsExtra(labels.IsEmpty())) MutableExtra().labels = labels;
        DataChanged();
    }
    LanguageSet Languages() const { return m_languages; }
    void SetLanguages(LanguageSet languages) { m_languages = languages; }
    const PointRect& ShownArea() const { return m_shownArea; }
    void SetShownArea(const PointRect& area) { m_shownArea = area; }
    bool ShowToPlay() const { return m_showToPlay; }
    void SetShowToPlay(bool on) {
        m_showToPlay = on;
        DataChanged();
    }
    bool ShowMoveRange() const { return m_showMoveRange; }
    void SetShowMoveRange(bool on) {
        m_showMoveRange = on;
        DataChanged();
    }
    int WidthKind() const { return m_widthKind; }
    void SetWidthKind(int kind) { m_widthKind = kind; }
    int Coordinates() const { return m_coordinates; }
    void SetCoordinates(int kind) { m_coordinates = kind; }
    const String8& LinkTarget() const { return Extra().link; }
    void SetLinkTarget(const String8& link) {
        if (SetsExtra(link.IsEmpty())) MutableExtra().link = link;
    }
    const List& MarkPoints(DiagramMarks kind) const { return Extra().marks[size_t(kind)]; }
    // A writable mark list: the printed-diagram cache is dropped.
    List& MarkPoints(DiagramMarks kind) {
        DataChanged();
        return MutableExtra().marks[size_t(kind)];
    }
    const List& HiddenInReplay() const { return Extra().hiddenInReplay; }
    List& HiddenInReplay() { return MutableExtra().hiddenInReplay; }
    // The mark list of kind, and the points hidden in replay, take points over (swapped); as
    // with the other rarely used parts, an empty list makes no room for them.
    void TakeMarkPoints(DiagramMarks kind, List& points) {
        if (SetsExtra(points.IsEmpty())) MarkPoints(kind).Swap(points);
    }
    void TakeHiddenInReplay(List& points) {
        if (SetsExtra(points.IsEmpty())) HiddenInReplay().Swap(points);
    }
    // The caption last composed by a printed diagram: its text, whether it is up to date, and
    // its languages (for the thread that builds the diagram; workers use CaptionText).
    const String8& CachedCaption() const;
    bool CaptionValid() const { return m_captionValid; }
    LanguageSet CaptionLanguages() const { return m_captionLanguages; }
    // Stores a composed caption for languages and marks it valid (or not).
    void SetCaptionCache(const String8& text, LanguageSet languages, bool valid);

  protected:
    // Drops the printed-diagram cache and marks the caption not valid.
    void DataChanged() override;

  private:
    // What most diagrams of a book made from games leave empty: marks, labels, hidden points,
    // the problem's sequences and texts, the link and the gaps text. Made on the first change,
    // so a diagram without any holds one pointer for them.
    struct Extras {
        std::array<List, kDiagramMarkListCount> marks;  // indexed by DiagramMarks
        List hiddenInReplay;                            // points without marks in replay
        List correct;                                   // correct sequences, flat
        List wrong;                                     // wrong sequences, flat
        String8 labels;                                 // TAB-separated "A=D4 E5" / "D4=text"
        String8 movesNotShown;                          // "gaps": "none" or a replacement note
        String8 sequenceComments;                       // TAB-separated, in order added
        String8 problemText;                            // text under the problem; not copied
        String8 choices;                                // "A|B=2|C!" answer choices
        String8 link;                                   // "href" of the diagram
    };
    // The lock that guards the caption cache and the printed-diagram cache (the four mutable
    // fields): one of a fixed set of locks shared by all diagrams, chosen by the diagram's
    // address, so that a book of many thousand diagrams holds no lock of its own for each.
    std::mutex& CacheLock() const;

    // The extras, or the shared empty ones when none were made (read-only).
    const Extras& Extra() const { return m_extras != nullptr ? *m_extras : EmptyExtras(); }
    // The extras, made when there are none.
    Extras& MutableExtra();
    // Whether a rarely used part set to a value (empty or not) goes into the extras: an empty
    // value makes none.
    bool SetsExtra(bool empty) const { return m_extras != nullptr || !empty; }
    static const Extras& EmptyExtras();

    // The printed diagram for one language set: its caption and, when asked for, the label at
    // each point. Every diagram a page measures keeps one for its caption, while the labels are
    // wanted only by the point names of paragraphs, so they are made only for those: a figure
    // of a whole game labels some 250 points. The labels are packed.
    struct PrintedCache {
        LanguageSet languages;                              // the set it was made for
        bool hasLabels = false;                             // the three label fields are filled
        String8 caption;                                    // composed caption
        std::vector<int16_t> labelPoints;                   // the labelled points, ascending
        std::vector<int32_t> labelEnds;                     // end of each point's label in text
        std::string labelText;                              // the labels one after the other
        std::shared_ptr<const PrintedCache> next;           // the entry made before it
    };
    using PrintedPtr = std::shared_ptr<const PrintedCache>;

    // The cache entry of languages (one with labels when labels), or null.
    PrintedPtr FindPrinted(LanguageSet languages, bool labels) const;
    // The cache entry of languages (with labels when labels), rendering the printed diagram
    // when there is none.
    PrintedPtr Printed(LanguageSet languages, bool labels) const;
    // Steps 1-9 of the printed diagram or the replay view into content; notes collects the
    // note of the printed diagram.
    void RenderPoints(ViewData& content, int upTo, const List* added, MoveNotes& notes) const;
    // out := the text InitialCaption stands for, in the preferred language of languages.
    void ComposeInitialCaption(LanguageSet languages, String8& out) const;
    // The caption in languages with the note of the printed diagram (empty for a replay).
    void ComposeCaption(LanguageSet languages, const String8& note, String8& out) const;
    // Stores the caption (and with labels the labels) of a printed content for languages and
    // returns the entry of that set. Entries stay once made, since callers may hold references
    // to their captions: a set has at most two, the one without labels and the one with.
    PrintedPtr StorePrinted(const ViewData& content, LanguageSet languages, bool labels) const;

    // " - " (for a non-empty text), then the text of blackId or whiteId in language for the
    // side to play after all moves.
    void AppendSideToPlay(String8& text, int language, int blackId, int whiteId) const;
    // Region (kind, n) with n already taken into 1..size.
    PointRect RegionOfSize(int kind, int n) const;
    // The first kind of kinds whose region of size n (in 1..size) holds point; 0 when none.
    int FirstRegionHolding(int point, int n, const RegionOrder& kinds) const;

    LangString m_caption;                              // caption text per language
    LanguageSet m_languages;                           // languages the diagram is shown in
    PointRect m_shownArea;                             // shown columns and rows; empty: all
    bool m_showToPlay;                                 // caption ends with the side to play
    bool m_showMoveRange;                              // caption names the moves shown
    mutable bool m_captionValid;                       // m_captionCache is up to date
    mutable bool m_initialCaptionPending;              // InitialCaption's text is still to make
    int m_widthKind;                                   // DiagramWidthKind
    // The last composed caption; null when empty. A printed diagram's points into its cache
    // entry, so that a diagram measured on a page holds its caption once.
    mutable std::shared_ptr<const String8> m_captionCache;
    mutable LanguageSet m_captionLanguages;            // languages m_captionCache was made for
    int m_coordinates;                                 // CoordinateKind
    mutable PrintedPtr m_printed;  // newest entry, chained to the older; entries immutable
    std::unique_ptr<Extras> m_extras;                  // null: all of them empty
    // (The fields are in this order so that no room is lost between them: a collection's book
    // holds over a hundred thousand diagrams.)
};

// out := the display text of a choices text: per "|" field its letter and, for "=v",
// " = v point(s)" and a line feed; trailing blanks and line feeds removed.
void ChoicesText(const String8& choices, String8& out);
