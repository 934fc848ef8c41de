// The SGF writer: one game as SGF text with CR LF line ends, a line break once a line reaches
// 72 bytes, the game information first in a fixed order, and AP and CA set as written. The
// tree is written with an explicit stack, so no depth or length overflows the call stack.
#include <vector>

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "game/SgfRootMembers.h"
#include "tree/Property.h"
#include "tree/PropertyValueText.h"

namespace {

// The judgement of node's move written as a mark after it ('!' for TE, '?' for BM): present
// with a degree other than 2. Answers the property, or kNone.
int MoveMarkProp(const SgfTree& game, int node, const char* ident) {
    const int p = game.FindProp(node, ident);
    if (p == SgfTree::kNone || game.PropAt(p).firstValue == SgfTree::kNone) return SgfTree::kNone;
    return game.Text(game.PropAt(p).firstValue) == "2" ? SgfTree::kNone : p;
}

// After the game information, a root's properties in this order, then all others as listed.
constexpr const char* kRootOrder[] = {"ST", "WT", "BT", "TM", "OT", "OH", "SO",
                                      "AN", "ON", "AB", "AW", "AE", "PL", "GC"};

// Sets the values of the root's property ident to the one text value (adding it when absent).
void SetRootValue(SgfTree& game, PropID id, const char* ident, std::string_view value) {
    int p = game.FindProp(0, ident);
    if (p == SgfTree::kNone) p = game.AddProp(0, id, ident);
    game.ClearValues(p);
    game.AddValue(p, value);
}

// Charsets in which the bytes written (UTF-8, plain ASCII included) do not mean what they say:
// wide forms and stateful 7-bit forms whose escapes change how later bytes are read.
bool NamesNonAsciiCharset(const String8& charset) {
    for (const char* prefix : {"UTF-16", "UTF-32", "UCS", "ISO-2022", "UTF-7", "HZ"}) {
        if (charset.StartsWith(prefix, false)) return true;
    }
    return false;
}

}  // namespace

void GameFile::PutChar(char c) {
    m_stream.PutChar(c);
    ++m_column;
}

void GameFile::PutBytes(const char* bytes, size_t count) {
    if (count == 0) return;
    m_stream.PutBytes(bytes, int(count));
    m_column += int(count);
}

void GameFile::NewLine() {
    m_stream.PutChar('\r');
    m_stream.PutChar('\n');
    m_column = 0;
}

void GameFile::StartLine() {
    if (m_column > 0) NewLine();
}

void GameFile::WriteValueEscaped(std::string_view text, bool composed) {
    size_t start = 0;
    bool separatorSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        // A NUL cannot be kept in a text (the SGF reader drops it too): a value read from a
        // file of another format may hold one, and written it would end the text read back.
        if (text[i] == '\0') {
            PutBytes(text.data() + start, i - start);
            start = i + 1;
            continue;
        }
        if (composed && text[i] == ':' && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        if (text[i] != ']' && text[i] != '\\' && !(composed && text[i] == ':')) continue;
        PutBytes(text.data() + start, i - start);
        PutChar('\\');
        start = i;
    }
    PutBytes(text.data() + start, text.size() - start);
}

int GameFile::FileFormatToWrite(int fileFormatOverride, int gameFormat) {
    // A game without FF was read in format 4 (the reader's format for it): it is written so,
    // never in the format of the game written before it, which could leave out properties
    // (format 3 lacks some) without a word. The format chosen by the user overrides both.
    int fileFormat = 4;
    if (fileFormatOverride != 0) {
        fileFormat = fileFormatOverride;
    } else if (gameFormat != 0) {
        fileFormat = gameFormat;
    }
    return fileFormat >= 1 && fileFormat <= 4 ? fileFormat : 4;
}

bool GameFile::WriteGame(SgfTree& game, int fileFormatOverride, bool compact, bool writeAP,
                         bool allRootMembers) {
    if (game.NumNodes() == 0) return true;
    const uint64_t start = gSystemHooks != nullptr ? gSystemHooks->GetMilliseconds() : 0;
    m_annotationWithMove = Options::GetInt(kOptWriteAnnoWithMoveIndex) != 0;

    String8 application;
    if (gSystemHooks != nullptr) {
        String8 version;
        bool beta = false;
        gSystemHooks->GetAppName(application);
        gSystemHooks->GetAppVersion(version, beta);
        if (version.Length() > 0) {
            application.AppendChar(':');
            application.Append(version);
        }
    }
    const int ap = game.FindProp(0, "AP");
    if (writeAP && application.Length() > 0) {
        SetRootValue(game, prop::applic, "AP",
                     std::string_view(application.Text(), size_t(application.Length())));
    } else if (!writeAP && ap != SgfTree::kNone) {
        game.UnlinkProp(0, ap);
    }

    const std::string ff = game.FirstValue(0, "FF");
    const int fileFormat =
        FileFormatToWrite(fileFormatOverride, ff.empty() ? 0 : String8(ff.c_str()).ParseInt());
    // Properties that format 3 lacks are left out only when the game is written down to it; a
    // game read as format 3 keeps those it had, so that saving loses nothing.
    m_leaveOutNotFF3 = fileFormat == 3 && (ff.empty() || String8(ff.c_str()).ParseInt() != 3);
    m_fileFormat = fileFormat;
    const std::string sz = game.FirstValue(0, "SZ");
    bool rectangular = false;
    const int square = SquareOfSizeText(sz, &rectangular);
    if (!sz.empty()) m_boardSize = rectangular ? square : String8(sz.c_str()).ParseInt();
    // Letters and numbers count rows from the bottom, which a rectangle's square would not.
    m_lettersOnly = rectangular;
    const char ffText[2] = {char('0' + fileFormat), 0};
    SetRootValue(game, prop::format, "FF", ffText);
    SetRootValue(game, prop::game, "GM", "1");

    // Texts are written as stored, in UTF-8: whenever any of them (game information included)
    // has a byte above 127, CA must say UTF-8, whatever charset the file was read in. Texts kept
    // as read because they are not UTF-8 are written back byte for byte, and then no charset is
    // claimed: a CA naming UTF-8 (or the charset that could not read them) would be false.
    const std::string ca = game.FirstValue(0, "CA");
    m_charsetName = ca.c_str();
    m_encoding = ca.empty() ? 0x0201 : EncodingFromCharsetName(m_charsetName);
    if (game.HasInvalidUTF8()) {
        const int p = game.FindProp(0, "CA");
        if (p != SgfTree::kNone) game.UnlinkProp(0, p);
        m_charsetName.Clear();
        m_encoding = 0x0201;
    } else if ((m_encoding != String8::kEncodingUTF8 && game.HasNonAscii()) ||
               NamesNonAsciiCharset(m_charsetName)) {
        m_encoding = String8::kEncodingUTF8;
        CharsetNameOfEncoding(m_encoding, m_charsetName);
        if (m_charsetName.Length() == 0) m_charsetName = "UTF-8";
        SetRootValue(game, prop::encoding, "CA",
                     std::string_view(m_charsetName.Text(), size_t(m_charsetName.Length())));
    }

    WriteTree(game, 0, compact, allRootMembers);
    StartLine();
    NewLine();
    if (gSystemHooks != nullptr) gAllSaveFileTicks += gSystemHooks->GetMilliseconds() - start;
    return !m_stream.HasError();
}

void GameFile::WriteTree(const SgfTree& game, int node, bool compact, bool allRootMembers) {
    constexpr int kClose = -1;
    std::vector<int> pending{node};  // subtrees still to write; kClose writes a ')'
    std::vector<int> children;
    while (!pending.empty()) {
        int n = pending.back();
        pending.pop_back();
        if (n == kClose) {
            PutChar(')');
            continue;
        }
        StartLine();
        PutChar('(');
        for (;;) {
            PutChar(';');
            int child = SgfTree::kNone;
            if (!compact || !WriteMoveRun(game, n, child)) {
                WriteNode(game, n, allRootMembers);
                child = game.NodeAt(n).firstChild;
            }
            if (child == SgfTree::kNone) {
                PutChar(')');
                break;
            }
            if (game.NodeAt(child).nextSibling != SgfTree::kNone) {
                pending.push_back(kClose);
                children.clear();
                for (int c = child; c != SgfTree::kNone; c = game.NodeAt(c).nextSibling) {
                    children.push_back(c);
                }
                pending.insert(pending.end(), children.rbegin(), children.rend());
                break;
            }
            n = child;
        }
    }
}

namespace {

// A node a run of moves can hold: not the root, no properties, a move of colour on a point.
bool IsPlainMove(const SgfTree& game, int node, PropID colour) {
    return node > 0 && game.NodeAt(node).firstProp == SgfTree::kNone &&
           game.MoveId(node) == colour && game.MoveText(node).size() == 2;
}

}  // namespace

bool GameFile::WriteMoveRun(const SgfTree& game, int node, int& next) {
    const int first = game.NodeAt(node).firstChild;
    if (!IsPlainMove(game, node, prop::moveBlack) || first == SgfTree::kNone ||
        !IsPlainMove(game, first, prop::moveWhite) ||
        game.NodeAt(first).nextSibling != SgfTree::kNone) {
        return false;
    }
    PutBytes("S[", 2);
    PropID colour = prop::moveBlack;
    int n = node;
    while (n != SgfTree::kNone && IsPlainMove(game, n, colour) &&
           (n == node || game.NodeAt(n).nextSibling == SgfTree::kNone)) {
        const std::string_view letters = game.MoveText(n);
        PutBytes(letters.data(), letters.size());
        if (m_column >= kWrapColumn) NewLine();  // inside the value, where breaks are dropped
        n = game.NodeAt(n).firstChild;
        colour = colour == prop::moveBlack ? prop::moveWhite : prop::moveBlack;
    }
    PutChar(']');
    if (m_column >= kWrapColumn) NewLine();
    next = n;
    return true;
}

void GameFile::WriteNode(const SgfTree& game, int node, bool allRootMembers) {
    const bool skipUnknown = Options::GetInt(kOptSkipUnknownProps) != 0;
    const bool saveCaptures = Options::GetInt(kOptSaveCapturedStonesIndex) != 0;
    const auto writable = [&](int p) {
        const PropID id = game.PropAt(p).id;
        const PropertyFlags flags = Property::Flags(id);
        if (id == prop::fileOffset) return false;  // an offset into this file is never stored
        if ((flags & propflag::dontWrite) != 0) return false;
        if (m_leaveOutNotFF3 && (flags & propflag::notFF3) != 0) return false;
        if (id == prop::unknown && skipUnknown) return false;
        if (id == prop::captures && !saveCaptures) return false;
        // Written as a mark after the move (and not at all on a node without one).
        if (m_annotationWithMove && (id == prop::goodMove || id == prop::badMove) &&
            MoveMarkProp(game, node, id == prop::goodMove ? "TE" : "BM") == p) {
            return false;
        }
        return game.PropAt(p).firstValue != SgfTree::kNone;
    };
    const auto write = [&](int p) {
        const PropID id = game.PropAt(p).id;
        std::string_view ident = game.Ident(p);
        char idText[3] = {0, 0, 0};
        if (id != prop::unknown) {
            const PropChars chars = Property::IdText(id, m_fileFormat);
            idText[0] = char(chars & 0xFF);
            idText[1] = char(chars >> 8);
            ident = std::string_view(idText);
        }
        WriteProp(id, ident, game, p);
    };
    const SgfTree::NodeRec& rec = game.NodeAt(node);
    WriteMove(game, node);
    if (node != 0) {
        for (int p = rec.firstProp; p != SgfTree::kNone; p = game.PropAt(p).next) {
            if (writable(p)) write(p);
        }
        return;
    }
    // The root: game information in the fixed order, then the usual order of the rest.
    for (int i = 0; i < RootMemberCount(); ++i) {
        const std::string_view ident = RootMemberIdent(i);
        if (!allRootMembers && ident != "GN" && ident != "SZ") continue;
        if (m_onlyChanges && ident != "GN") continue;
        const int p = game.FindProp(0, ident);
        if (p != SgfTree::kNone && writable(p)) write(p);
    }
    if (!allRootMembers) return;
    for (const char* ident : kRootOrder) {
        const int p = game.FindProp(0, ident);
        if (p != SgfTree::kNone && writable(p)) write(p);
    }
    for (int p = rec.firstProp; p != SgfTree::kNone; p = game.PropAt(p).next) {
        const std::string_view ident = game.Ident(p);
        bool ordered = IsRootMemberIdent(ident);
        for (const char* first : kRootOrder) ordered = ordered || ident == first;
        if (!ordered && writable(p)) write(p);
    }
}

void GameFile::WriteMove(const SgfTree& game, int node) {
    const PropID id = game.MoveId(node);
    if (id == prop::none) return;
    static const char* const kIdents[] = {"B", "W", "RB", "RW"};
    const char* ident = kIdents[id - prop::moveBlack];
    std::string_view text = game.MoveText(node);
    // Pass and resignation are tt in format 3, but only where tt is no point of the board.
    if (text.empty() && m_fileFormat == 3 && m_boardSize <= kMaxBoardSize) text = "tt";
    String8 coordinates;
    if (m_fileFormat >= 4 && m_boardSize <= kMaxBoardSize && !m_lettersOnly &&
        Options::GetInt(kOptionGoCoordsInFile) != 0) {
        const int point = SgfLettersPoint(text, 0, m_boardSize);
        if (point != 0) {
            AppendPointToFileText(point, m_fileFormat, true, coordinates, m_boardSize);
            text = std::string_view(coordinates.Text(), size_t(coordinates.Length()));
        }
    }
    PutBytes(ident, ident[1] == 0 ? 1 : 2);
    PutChar('[');
    PutBytes(text.data(), text.size());
    if (m_annotationWithMove && MoveMarkProp(game, node, "TE") != SgfTree::kNone) PutChar('!');
    if (m_annotationWithMove && MoveMarkProp(game, node, "BM") != SgfTree::kNone) PutChar('?');
    PutChar(']');
    if (m_column >= kWrapColumn) NewLine();
}

void GameFile::WriteProp(PropID id, std::string_view ident, const SgfTree& game, int prop) {
    if ((Property::Flags(id) & propflag::newLine) != 0) StartLine();
    PutBytes(ident.data(), ident.size());
    const bool composed = IsComposedTextKind(id);
    for (int v = game.PropAt(prop).firstValue; v != SgfTree::kNone; v = game.ValueAt(v).next) {
        PutChar('[');
        WriteValueEscaped(game.Text(v), composed);
        PutChar(']');
    }
    if (m_column >= kWrapColumn) NewLine();
}
