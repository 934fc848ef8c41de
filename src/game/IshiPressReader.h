// IshiPressReader: reads Ishi Press text, a line-oriented format for game records and commented
// diagrams. Each line begins with a keyword ("BOARDSIZE", "EVENT", "B", "W", "COM" ... "ENDCOM",
// "VAR" ... "ENDVAR" and others) followed by its arguments. The reader fills the same flat game
// records the SGF reader fills (game information as root properties, moves as SGF letters,
// comments as C or GC, variations as further children, setup as AB/AW), so everything that
// takes a game read from a file takes these too.
//
// One text may hold several games: each "EVENT" line starts a new one. Reading stops at the
// first line that is in error; what was read up to there is kept. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/StringIds.h"
#include "game/SgfTree.h"
#include "tree/PropertyIds.h"

class GameFile;
class ProgressDialog;
class String8;

class IshiPressReader {
  public:
    // Error codes of a read: 0 when the text was read to its end without a fault.
    static constexpr int kErrorException = 2;       // an exception while reading
    static constexpr int kErrorCommentOpen = 9;     // "COM" inside a comment, or text ends in one
    static constexpr int kErrorUserClosed = 11;     // "ENDUSER" outside a user section
    static constexpr int kErrorUserOpen = 12;       // "USER" inside one, or text ends in one
    static constexpr int kErrorNoVariation = 14;    // "ENDVAR" with no variation open
    static constexpr int kErrorVariationOpen = 15;  // the text ends with variations open
    static constexpr int kErrorMovePoint = 18;      // a move whose point word is not a point
    // String id of the alert that tells the user the file could not be read whole.
    static constexpr int kErrorAlertStringId = kStrAlertFileReadIncomplete;
    static constexpr int kKeywordCount = 37;

    // progress, when set, is the progress object of the reads this reader serves: errors are
    // told to the user through an alert only then.
    explicit IshiPressReader(ProgressDialog* progress);
    IshiPressReader(const IshiPressReader&) = delete;
    IshiPressReader& operator=(const IshiPressReader&) = delete;

    // The reader shared by every game file: made on first use, and made anew whenever the
    // progress object asked for differs from the one it was made with.
    static IshiPressReader& Shared(ProgressDialog* progress);
    // Deletes the shared reader (the core's shut-down).
    static void FreeShared();

    // True when the line at the file's read position (after blanks) starts with a keyword that
    // may begin Ishi Press text. The read position is unchanged.
    bool Recognizes(const GameFile& file) const;
    // Reads lines from the file's read position to the end of the input or to the first line in
    // error, appending every game started to roots; the read position ends after the last line
    // read. True when a node was made. On an error an alert naming the file is posted when the
    // reader has a progress object.
    bool ReadGame(GameFile& file, std::vector<SgfTree>& roots);

    // What the last ReadGame met: its error code (0 for none) and the 1-based number of the line
    // that set it (0 when the error was found at the end of the text).
    int Error() const { return m_error; }
    int ErrorLine() const { return m_errorLine; }
    // A short description of an error code, for the reader's problem reports.
    static const char* ErrorText(int error);
    ProgressDialog* Progress() const { return m_progress; }

  private:
    enum class Handler : uint8_t {
        None,
        EndComment,
        EndUser,
        Information,
        Move,
        BoardSize,
        BeginComment,
        Diagram,
        EndVariation,
        Event,
        Hide,
        Mark,
        Setup,
        BeginUser,
        BeginVariation,
    };
    struct Keyword {
        const char* text;   // compared with ASCII letters folded to upper case
        PropID id;          // property the line sets, prop::none for none
        const char* ident;  // its SGF identifier, or null
        Handler handler;
        bool inComment;  // recognised only inside a comment (else only outside one)
        bool numeric;    // the value is a decimal integer
    };
    // A node of one of the games read: game index into the roots and node index in that game.
    struct NodeRef {
        int game = SgfTree::kNone;
        int node = SgfTree::kNone;
        bool Exists() const { return game != SgfTree::kNone; }
    };
    static const Keyword kKeywords[kKeywordCount + 1];  // entry 0 not used

    // Reads the lines; answers how many were read.
    int DoRead();
    // Reads the next line of the text into m_line: blanks before it are skipped; CR, LF or a
    // CR LF pair ends it. False when the line ended at the end of the text.
    bool ReadLine();
    void DoLine();
    // Entry of word for the comment state given (inComment), 0 when none.
    static int FindKeyword(std::string_view word, bool inComment);
    static bool SameWord(std::string_view word, const char* keyword);
    // Line routines: they work on m_line and the position m_at.
    void SkipBlanks();
    std::string_view NextWord();
    std::string_view RestOfLine() const { return RestOfLineFrom(m_at); }
    std::string_view RestOfLineFrom(size_t at) const;
    std::string ReadPlayerName();
    // The point a word names (A1 form, the first letter taken as a capital), or 381.
    int ParseWordPoint(std::string_view word) const;
    // The current node, after making a new game when there is none.
    NodeRef EnsureRoot();
    // Appends a game whose root has SZ set to the board size and makes its root current.
    void NewGame();

    // Handlers.
    void Run(int entry);
    void EndComment();
    void Information(const Keyword& keyword);
    void Move(const Keyword& keyword);
    void BoardSizeLine();
    void EventLine();
    void HideLine();
    void MarkLine();
    void SetupLine();

    // Record helpers on the games read.
    SgfTree& Tree(NodeRef ref) { return (*m_roots)[size_t(ref.game)]; }
    // Sets ident on node to text, replacing any value it had.
    void SetText(NodeRef ref, PropID id, const char* ident, std::string_view text);
    // Appends the SGF form of point to the list ident of node; unique refuses a point the list
    // holds already.
    void AddPoint(NodeRef ref, PropID id, const char* ident, int point, bool unique);
    // Where game information goes: the game's root for the root's members and root-only
    // properties, the node itself for anything else.
    NodeRef InfoTarget(NodeRef ref, PropID id) const;

    const char* m_text = nullptr;  // the input of the file being read (valid during a read)
    size_t m_length = 0;           // its length in bytes
    size_t m_pos = 0;              // read position in it
    std::vector<SgfTree>* m_roots = nullptr;  // receives the games read (valid during a read)
    ProgressDialog* m_progress = nullptr;     // fixed for the life of the reader
    int m_boardSize = 19;                     // for reading points and for SZ
    std::vector<NodeRef> m_variations;        // nodes saved by "VAR", the most recent last
    bool m_inComment = false;                 // between "COM" and "ENDCOM"
    bool m_inUser = false;                    // between "USER" and "ENDUSER"
    NodeRef m_current;                        // none until the first game is started
    int m_error = 0;                          // 0, or the code of the line that stopped reading
    int m_errorLine = 0;                      // the line that set m_error
    int m_lineNumber = 0;                     // lines read so far in this read
    std::string m_comment;                    // text collected since the last "COM"
    std::string m_line;                       // the current line, without its line end
    size_t m_at = 0;                          // read position in m_line
};
