// FlowGoData: reading the game-data attributes: SGF, base, size, stones, moves, move numbers,
// ko point and game information.
#include <algorithm>

#include "book/BookAttributeType.h"
#include "book/FlowBook.h"
#include "book/FlowDiagram.h"
#include "book/FlowGoData.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "book/GoData.h"
#include "foundation/VisibleText.h"
#include "board/PointCode.h"
#include "tree/Property.h"

namespace {

// Move numbers read are kept to this range, so sums of them cannot overflow.
constexpr int kMoveNumberLimit = 1000000;

int ClampMoveNumber(int value) {
    return std::clamp(value, -kMoveNumberLimit, kMoveNumberLimit);
}

// The line of the move-number messages: text, a, " max: " or " min: ", b.
String8 RangeMessage(const char* text, int value, const char* bound, int limit) {
    String8 message(text);
    message.AppendInt(value);
    message << bound;
    message.AppendInt(limit);
    return message;
}

}  // namespace

// The attribute of each game-information property, in reading order.
const GameInfoAttribute kGameInfoAttributes[kGameInfoAttributeCount] = {
    {bookattr::gn, prop::gameName},    {bookattr::pb, prop::playerBlack},
    {bookattr::pw, prop::playerWhite}, {bookattr::br, prop::rankBlack},
    {bookattr::wr, prop::rankWhite},   {bookattr::km, prop::komi},
    {bookattr::ha, prop::handicap},    {bookattr::re, prop::result},
    {bookattr::tm, prop::time},        {bookattr::dt, prop::date},
    {bookattr::pc, prop::place},       {bookattr::ev, prop::event},
    {bookattr::ro, prop::round},       {bookattr::us, prop::user},
    {bookattr::an, prop::analysis},    {bookattr::cp, prop::copyright},
    {bookattr::so, prop::source},
};

FlowGoData* FlowGoData::ImplicitBase(FlowBook* /*book*/) const {
    return nullptr;
}

void FlowGoData::ReadAttributes(const BookElement& source, FlowBook* book) {
    ReadGameData(source, book);
}

void FlowGoData::ReadGameData(const BookElement& source, FlowBook* book) {
    const BookAttributeList& attributes = source.attributes;
    if (game == nullptr) {
        game = new GoData();
        ownsGame = true;
    }
    fromSgf = false;
    if (attributes.Has(bookattr::sgf) && ReadSGF(attributes.GetString(bookattr::sgf))) {
        fromSgf = true;
        base = nullptr;
        baseId.Reset();
        at = 0;
        to = 0;
        mn = game->FirstMoveNumber();
        SetAdded({}, {}, {});
        return;
    }

    // The base.
    baseId = attributes.GetString(bookattr::base);
    if (baseId.IsEmpty()) {
        if (base == nullptr) base = ImplicitBase(book);
    } else if (baseId == "none") {
        base = nullptr;
    } else {
        auto* found = dynamic_cast<FlowGoData*>(FlowPara::FindGoDataRef(book, baseId));
        // A flow cannot continue itself: its own id names no base.
        if (found == nullptr || found == this) {
            String8 message(flowmsg::noSuchBase);
            AppendQuotedText(baseId, message);
            AddError(message);
        } else {
            base = found;
        }
    }
    if (base != nullptr && base->game == nullptr) base = nullptr;

    // The board size.
    int size = GoData::kDefaultSize;
    if (base != nullptr) {
        size = base->game->BoardSize();
        if (attributes.Has(bookattr::sz) && attributes.GetInt(bookattr::sz, size) != size) {
            AddError(flowmsg::sizeNotBase);
            base = nullptr;
            // Written back, the base stays dropped.
            baseId = "none";
        }
    } else {
        size = attributes.GetInt(bookattr::sz, GoData::kDefaultSize);
        if (size < kMinBoardSize || size > kMaxBoardSize) {
            String8 message(flowmsg::badSize);
            AppendQuotedText(attributes.GetString(bookattr::sz), message);
            AddError(message);
            size = GoData::kDefaultSize;
        }
    }

    // Stones, side, move numbers and moves.
    PointSet black;
    PointSet white;
    attributes.GetPointSet(bookattr::ab, size, black);
    attributes.GetPointSet(bookattr::aw, size, white);
    black &= PointSet::BoardMask(size);
    white &= PointSet::BoardMask(size);
    List emptied;
    attributes.GetPointList(bookattr::ae, size, emptied);
    const int side = attributes.GetColor(bookattr::pl);
    const int m = base != nullptr ? base->game->FirstMoveNumber() : 1;
    at = ClampMoveNumber(attributes.GetInt(bookattr::at, m));
    to = ClampMoveNumber(attributes.GetInt(bookattr::to, 0));
    mn = ClampMoveNumber(attributes.GetInt(bookattr::mn, FirstMoveNumber()));
    List points;
    attributes.GetPointList(bookattr::mv, size, points);

    SetAdded({}, {}, {});
    if (base != nullptr) {
        const int n = base->game->MoveCount();
        const int a = at == 0 ? m : at == kEnd ? m + n : at;
        const int t = to == kEnd ? n + m - 1 : to;
        List blackList;
        List whiteList;
        black.ToList(blackList);
        white.ToList(whiteList);
        SetAdded(blackList, whiteList, emptied);
        if (a > m + n) {
            AddError(RangeMessage(flowmsg::atTooLarge, a, " max: ", m + n));
        } else if (a < m) {
            AddError(RangeMessage(flowmsg::atTooSmall, a, " min: ", m));
        }
        // A copy: the base may be this flow's own game when a program made it so.
        const GoData from(*base->game);
        GoDataCursor* cursor = book != nullptr ? book->ReadingCursorOn(from, a - m + 1) : nullptr;
        if (t != 0) {
            if (t > n + m - 1) AddError(RangeMessage(flowmsg::toTooLarge, t, " max: ", n + m - 1));
            game->SubRange(from, a - m + 1, black, white, t - m + 1, cursor);
        } else {
            game->FromPosition(from, a - m + 1, black, white, points, side, cursor);
        }
        game->SetFirstMoveNumber(mn);
        game->RemoveStones(AddedEmpty());
    } else {
        BWSet setup;
        setup[Black] = black;
        setup[White] = white;
        game->SetPosition(size, setup, side == White ? White : Black, points);
        game->SetFirstMoveNumber(mn);
    }

    if (attributes.Has(bookattr::koPoint)) {
        List ko;
        attributes.GetPointList(bookattr::koPoint, size, ko);
        if (!ko.IsEmpty()) game->SetKoPoint(int(ko.First()));
    }
    ReadGameInfo(source);
}

void FlowGoData::ReadGameInfo(const BookElement& source) {
    gameInfo.DeleteAll();
    for (const GameInfoAttribute& entry : kGameInfoAttributes) {
        const String8& value = source.attributes.GetString(entry.type);
        if (value.IsEmpty()) continue;
        Property* p = Property::Create(entry.id, 0);
        if (p == nullptr) continue;
        if (p->ReadValue(value, 4, 19, String8::kEncodingUTF8)) {
            gameInfo.Add(p);
        } else {
            delete p;
        }
    }
}
