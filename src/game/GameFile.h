// GameFile: one game-record file opened for reading or writing. Reading takes every game of
// the file (choosing the reader by the first significant character: SGF, UGF, NGF, problem
// text, or Ishi Press text where the opener allows it; a fault in Ishi Press text is reported
// with its line), converts texts to UTF-8 and keeps what it learnt (file format, board size,
// charset, application, unregistered identifiers, problems met). Writing produces SGF with
// CR LF line ends, a break once a line reaches 72 bytes, AP naming this program and CA naming
// UTF-8 whenever a text needs it.
//
// The input's form is judged as TextProbe judges it for every opener: a byte-order mark is
// skipped, UTF-16 is re-coded to UTF-8 as a whole. Text holds no NUL: the NULs of the input (a
// few, or the file would have been refused as binary data) are left out, and one problem says
// how many.
//
// No byte of a text is ever replaced: a text that is not valid in the game's charset (a file
// without CA read in option DefaultEncoding's encoding while written in another) is kept as
// read, the game carries the warning of TextEncodingWarning.h, and writing it back writes those
// bytes unchanged with no CA.
//
// Reading and writing never recurse: lines of any length and variations of any depth are safe.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/FileStream.h"
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "game/SgfTree.h"

class Node;
class ProgressDialog;

class GameFile {
  public:
    static constexpr int kReadBufferReserve = 5000;
    static constexpr int kWrapColumn = 72;
    // Games of up to this many nodes give their size as the room reserved for the next game.
    static constexpr int kReserveLimit = 2048;
    // String id of the warning that a board above 19 was read with 19 for its points.
    static constexpr int kBoardTooLargeAlert = kStrAlertBoardTooLarge;

    // Opens the stream on path with mode (FileStream::kRead ...; the path "STRING" collects
    // output in memory). File format 4, board size 19, encoding ISO Latin-1.
    GameFile(const String8& path, int mode, bool ishiPressAllowed, bool append = false);
    // A game file that reads the NUL-terminated text (which must outlive it); no Ishi Press.
    explicit GameFile(const char* text);
    // Lets letters start Ishi Press text (a game file over memory refuses it by default).
    void SetIshiPressAllowed(bool allowed) { m_ishiPressAllowed = allowed; }
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;

    // --- Reading (GameFileRead.cpp, SgfReader.cpp) -----------------------------------------

    // Reads every game of the stream into games (emptied first). oldMarkup is set when a
    // property of the first file format's markup was read. textBefore, when given, receives
    // the text before the first game. rearmWarning re-arms the one-time board-size warning;
    // progress, when given, is attached to the stream. Answers whether any game was read.
    bool ReadGames(std::vector<SgfTree>& games, bool& oldMarkup, String8* textBefore = nullptr,
                   bool rearmWarning = false, ProgressDialog* progress = nullptr);
    // The same, handing back the program's game trees: roots (emptied first) receives the root
    // of each game read, which the caller owns (Node::DeleteTree). (SgfTreeNodes.cpp)
    bool ReadGames(std::vector<Node*>& roots, bool& oldMarkup, String8* textBefore = nullptr,
                   bool rearmWarning = false, ProgressDialog* progress = nullptr);
    // The same, one game at a time: take receives the root of each game as soon as it is read
    // and owns it, so a caller that is done with a game before the next needs room for one
    // game only. Answers whether any game was read. (SgfTreeNodes.cpp)
    bool ReadGames(const std::function<void(Node* root)>& take, bool& oldMarkup,
                   String8* textBefore = nullptr, bool rearmWarning = false,
                   ProgressDialog* progress = nullptr);
    // Reads the next game and appends it; false at the end of the input.
    bool ReadGame(std::vector<SgfTree>& games, bool& oldMarkup, String8* textBefore);
    // Reads the next game into game (emptied first, its room kept); false, game empty, when
    // no game is left. The caller checks the stream for cancelling.
    bool ReadNextGame(SgfTree& game, bool& oldMarkup, String8* textBefore);

    // Reads the game that starts at byte offset of the input (as the file's bytes count) and
    // returns it in out; false, out unchanged, when no game is read there.
    bool ReadGameAtOffset(int64_t offset, SgfTree& out);
    // The same as a game tree: the root of the game read there, which the caller owns; null
    // when no game is read there. (SgfTreeNodes.cpp)
    Node* ReadRootAtOffset(int64_t offset);

    // --- Writing (SgfWriter.cpp) -------------------------------------------------------------

    // Writes one game. fileFormatOverride 0 keeps the game's own FF (else the last one used);
    // writeAP sets AP to this program, otherwise AP is removed; allRootMembers false writes of
    // the game information only GN and SZ. The game's FF, GM, AP and CA are updated as written.
    // False when the stream failed (its failed flag is then set).
    // compact writes lines of plain alternating moves as one S value (collection files).
    bool WriteGame(SgfTree& game, int fileFormatOverride, bool compact, bool writeAP,
                   bool allRootMembers = true);
    // Writes the game tree of root (a root) as WriteGame above does its flat form, every value
    // as the format written has it. A node carrying dontSave is left out with everything below
    // it. onlyChanges writes the user's changes only (the companion file of a library file): a
    // game whose root is not user-changed is not written at all; of the game information only
    // GN; moves of user-changed nodes; properties with the user flag; an unchanged, unbranched
    // variation as "(;)"; never the compact form. Once the game is written whole, root's FF,
    // GM, AP and CA are what the file says (AP and CA removed when the file has none); when
    // writing fails, or only the changes are written, the tree is not changed.
    // (SgfNodeWriter.cpp)
    bool WriteGame(Node* root, int fileFormatOverride, bool compact, bool writeAP,
                   bool onlyChanges, bool allRootMembers);
    // Writes the subtree of node as "(" ... ")" (no recursion).
    void WriteTree(const SgfTree& game, int node, bool compact, bool allRootMembers);
    // Writes the run of plain alternating moves that starts at node as S[...], and sets next to
    // the node after the run (kNone at the end of the line); false, nothing written, when no
    // run starts there (a black move followed by a lone white one).
    bool WriteMoveRun(const SgfTree& game, int node, int& next);
    // Writes one node's properties.
    void WriteNode(const SgfTree& game, int node, bool allRootMembers);
    // Writes one property: identifier, then each value in brackets, escaped.
    void WriteProp(PropID id, std::string_view ident, const SgfTree& game, int prop);

    // --- State ------------------------------------------------------------------------------

    FileStream& Stream() { return m_stream; }
    int FileFormat() const { return m_fileFormat; }
    int BoardSize() const { return m_boardSize; }
    int Encoding() const { return m_encoding; }
    const String8& CharsetName() const { return m_charsetName; }
    const String8& Application() const { return m_application; }
    // The first kListedIdentifiers unregistered identifiers read, blank-separated.
    const String8& UnregisteredIdentifiers() const { return m_unregistered; }
    static constexpr size_t kListedIdentifiers = 1000;
    // Why reading the file stopped before its end (a limit, damaged compressed data, a read
    // error); kNone when the whole input was read. Games before that point are read as usual;
    // at the limit of unknown properties (kUnknownProperties) the game that met it is left out.
    ReadFailure InputFailure() const {
        return m_unknownLimitMet ? ReadFailure::kUnknownProperties : m_stream.Failure();
    }
    // Appends the message of InputFailure (nothing for kNone).
    void AppendFailureText(String8& out) const;
    // One line per problem met while reading (games not read, text ignored, values cut off),
    // each beginning with the 1-based game number.
    const std::vector<String8>& Problems() const { return m_problems; }
    // Whether the SGF input ended inside a game or a property value: it was cut short.
    bool EndedInsideGame() const { return m_endedInsideGame; }
    // Re-arms or disarms the process-wide one-time warning about boards above 19.
    static void SetBoardSizeWarningArmed(bool armed);
    static bool BoardSizeWarningArmed();

  private:
    friend class IshiPressReader;  // reads the loaded input from the read position on

    // Reading internals.
    bool LoadInput();
    // Adds the problem that says why the input ended early, once, when it did.
    void NoteInputFailure();
    // Takes the NULs out of the loaded input (a copy of it) and adds the problem that counts
    // them; nothing when it holds none.
    void DropNuls();
    // Counts bytes of memory for the unknown properties read (inputlimits::
    // UnknownPropertyBudget): heldBytes stay with the games read, recordBytes only while the
    // game being read is read. True while both together are within the file's budget; past it,
    // reading stops (the input ends here) with a note, and the game being read is left out.
    bool CountUnknown(int64_t heldBytes, int64_t recordBytes);
    // The common start and end of ReadGames: progress attached, warning re-armed, timing.
    bool BeginReading(bool& oldMarkup, bool rearmWarning, ProgressDialog* progress);
    void EndReading();
    // Adds a problem of the current game (of the game after it when ahead is 1).
    void Note(const char* message, int ahead = 0);
    // Adds a problem of the current game unless the game has it already.
    void NoteOnce(const char* message);
    // True for the characters that start the older formats read here: '[' (UGF), '$' (problem
    // text), 'F', 'O' and 'R' (NGF).
    bool OtherFormatStartsHere(int c) const;
    // True when an SGF game ("(;") starts at or after the read position.
    bool SgfGameFollows();
    // Ishi Press text (GameFileIshi.cpp). c was just read: true when it may begin such text.
    bool IshiPressMayStart(int c) const;
    // With the read position at a letter: reads the Ishi Press text there into the queue of
    // games read ahead. True when a game was queued; otherwise the position stays when the
    // text is not Ishi Press (which is then no longer tried in this file), or moves past the
    // lines read when they made no game.
    bool ReadIshiPressGames();
    // Moves the first game read ahead into game, finished as every game read; false when none.
    bool TakeQueuedGame(SgfTree& game);
    // The 1-based line of the input at byte position pos.
    int LineAt(size_t pos);
    static constexpr size_t kNoPosition = size_t(-1);
    // Position of the next "(" followed (after blanks) by ";" from from on; kNoPosition.
    size_t FindSgfStart(size_t from) const;
    bool ReadSgfTree(SgfTree& game);
    // True when the text at at is ";" and a node whose first property is GM or FF: a game.
    bool GameStartsAt(size_t at) const;
    int ReadPropIdent(SgfTree& game, int node, String8& ident, int first);
    void ReadPropValue(SgfTree& game, int& node, int& prop, String8& value);
    // Adds a value read to prop (number id) as a repeated value of a node is kept: texts
    // gather every value (joined by JoinRepeatedTexts), lists add it, others keep the last.
    void AddPropValue(SgfTree& game, int prop, PropID id, std::string_view text);
    // AddPropValue for a value of an unknown property, its memory counted (CountUnknown): past
    // the budget it is not added.
    void AddUnknownValue(SgfTree& game, int prop, std::string_view text);
    // Before a judgement of number id (ident as read) is added to node: takes out the one of
    // the same kind (of the move, of the position) node holds already, with a note naming it.
    void DropOtherJudgement(SgfTree& game, int node, PropID id, std::string_view ident);
    // Joins the values of each text given more than once in a node into one value.
    void JoinRepeatedTexts(SgfTree& game);
    // The node a move read now goes to: node, or a new node after it (which node becomes)
    // when node holds a move already.
    int NodeForMove(SgfTree& game, int& node);
    // Sets the move of node (or of the node after it, see NodeForMove) from its value text.
    void ApplyMove(SgfTree& game, int& node, PropID id, std::string_view text);
    // Adds TE ('!') or BM ('?') of degree 1 to node.
    void AddMoveMark(SgfTree& game, int node, char mark);
    // Writes node's move, if it has one.
    void WriteMove(const SgfTree& game, int node);
    void ApplySequence(SgfTree& game, int& node, std::string_view text);
    void ApplyRootMember(SgfTree& game, PropID id, const String8& value);
    // SZ and HA of the root whose number lies outside what the game can hold (InputLimits) are
    // taken out of game with a message naming the limit; true when prop was taken out.
    bool RefuseOutOfRange(SgfTree& game, int prop, PropID id, const String8& value);
    // Notes that what (as "the board size SZ") was given as value, outside low to high, and
    // what became of it.
    void NoteOutOfRange(const char* what, std::string_view value, int low, int high,
                        const char* outcome);
    // Adds SZ 19 and CA as the game needs them; convertValues re-codes the values from the
    // game's encoding (readers that deliver UTF-8 already pass false).
    void FinishGame(SgfTree& game, bool convertValues = true);
    // Counts a game begun and resets what each game read starts from (FF 4, size 19, no
    // charset, the default encoding).
    void StartGame();
    // Reads one game of an older format that starts with c (already read) into game; false,
    // nothing kept, when the text there is not such a game. (GameFileRead.cpp)
    bool ReadOlderFormat(SgfTree& game, int c);

    // Older formats (UgfReader.cpp, NgfReader.cpp, ProblemTextReader.cpp). Each fills game
    // (empty) with one game and answers true, or answers false; what it read stays consumed.

    // Reads the rest of the line into line: up to CR, LF or the end, consuming the one
    // line-break character. False, line empty, at the end of the input.
    bool ReadLine(String8& line);
    // Skips CR and LF characters.
    void SkipLineBreaks();
    // UGF, after its '[': a "[Header]" section of key=value lines, then the "[Data]" lines.
    bool ReadUgf(SgfTree& game);
    void ReadUgfHeaderLine(SgfTree& game, const String8& line);
    void ReadUgfKey(SgfTree& game, const String8& key, const String8& value);
    // One data line: the move of a new node below last (which becomes that node).
    void ReadUgfMove(SgfTree& game, int& last, const String8& line);
    // NGF, whose first line begins with first: eleven field lines, then "PM" move lines.
    bool ReadNgf(SgfTree& game, int first);
    bool IsNgfStart(int first);
    // Reads one field line into the root's ident (null: a field not used).
    void ReadNgfField(SgfTree& game, const char* ident);
    // Reads the "PM" lines; answers where the first line that is not one begins.
    size_t ReadNgfMoves(SgfTree& game);
    // Problem text, after its '$': name, diagram line and solution lines.
    bool ReadProblemText(SgfTree& game);
    // The next character of a problem's diagram or moves, skipping continuations (a '\' and
    // the run of '\', CR and LF after it) and, with skipLineBreaks, line breaks; -1 at the end.
    int NextProblemChar(bool skipLineBreaks);
    int NextChar() { return m_pos < m_inputLength ? uint8_t(m_data[m_pos++]) : -1; }
    int PeekChar() const { return m_pos < m_inputLength ? uint8_t(m_data[m_pos]) : -1; }

    // Writing internals.
    // The file format a game is written in (1 to 4): the override when not 0, else the game's
    // own FF when it has one (not 0), else 4, the format a game without FF is read in.
    static int FileFormatToWrite(int fileFormatOverride, int gameFormat);
    void PutChar(char c);
    void PutBytes(const char* bytes, size_t count);
    void NewLine();
    void StartLine();
    // Writes a value with ']' and '\' escaped; composed also escapes every ':' after the
    // first, which separates the two parts of a composed value (a label's point and text).
    void WriteValueEscaped(std::string_view text, bool composed);

    FileStream m_stream;
    int m_fileFormat = 4;               // FF in force
    bool m_lettersOnly = false;         // the game written is rectangular: moves as two letters
    int m_boardSize = 19;               // SZ in force: reading points (never above 19); writing
                                        // the game's SZ as written (may be above 19)
    int m_column = 0;                   // bytes on the current output line
    bool m_annotationWithMove = false;  // writing: TE and BM of degree 1 as '!' and '?'
    bool m_leaveOutNotFF3 = false;      // writing: properties new in format 4 are left out
    bool m_onlyChanges = false;         // writing: of the game information only GN
    String8 m_charsetName;              // CA of the game being read or written
    int m_encoding = 0x0201;            // encoding of values; ISO Latin-1 after construction
    bool m_oldMarkup = false;           // M or L read; never cleared
    String8 m_application;              // AP of the last game read
    bool m_ishiPressAllowed = false;
    String8 m_unregistered;  // the first unregistered identifiers read, blank-separated
    // Hashes a std::string and a view of one alike, so that a view is looked up without a copy.
    struct ViewHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // The same, for look-ups (by view: most properties repeat an identifier already listed).
    std::unordered_set<std::string, ViewHash, std::equal_to<>> m_unregisteredSeen;
    std::string m_lastUnregistered;  // the last one read, listed or past the list's end
    int64_t m_unknownBytes = 0;     // memory counted for the unknown properties read, held
    int64_t m_unknownRecordBytes = 0;  // the same in the reader's records of the game being read
    bool m_unknownLimitMet = false;  // they met their budget: reading stopped there
    std::vector<String8> m_problems;
    std::unordered_set<std::string> m_notedOnce;  // NoteOnce messages of the current game
    int m_gameNumber = 0;  // games read so far and the one being read (left-out games not
                           // counted): the number the notes give, as the listing numbers them

    // The whole input, loaded on the first read and decoded from UTF-16 when it is in that form.
    String8 m_input;
    const char* m_memoryText = nullptr;  // the text of a game file over memory, or null
    const char* m_data = nullptr;        // the input being read: m_memoryText or m_input
    String8 m_valueScratch;              // the value being read, reused for every value
    String8 m_identScratch;              // the identifier being read
    size_t m_inputLength = 0;
    size_t m_pos = 0;
    bool m_loaded = false;
    bool m_inputFailureNoted = false;      // NoteInputFailure added its problem
    bool m_endedInsideGame = false;        // the SGF input ended inside a game or a value
    bool m_inputIsUtf8 = false;            // the input was re-coded to UTF-8 as a whole
    bool m_nulsDropped = false;            // the input is the file's text without its NULs
    bool m_valueCutOff = false;            // the last value read ran to the end of the input
    bool m_oversize = false;               // the game's SZ is above 19
    bool m_textsToJoin = false;            // a text of the game read has values to join
    ProgressDialog* m_progress = nullptr;  // attached by ReadGames, or null
    uint64_t m_readStart = 0;              // when ReadGames began, in milliseconds
    size_t m_nextSgfAt = kNoPosition;      // a known start of an SGF game at or after m_pos
    size_t m_noSgfFrom = kNoPosition;      // no SGF game starts at or after this position
    std::deque<SgfTree> m_gamesAhead;      // games of one Ishi Press text not handed out yet
    size_t m_linesCountedTo = 0;           // LineAt: position up to which lines were counted
    int m_linesBefore = 1;                 // LineAt: the line at m_linesCountedTo
};
