// FlowGoData: putting the game data back into its element, defaults removed.
#include <algorithm>
#include <vector>

#include "book/BookAttributeType.h"
#include "book/FlowGoData.h"
#include "book/GoData.h"
#include "board/PointCode.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

// The reading took the first attribute of each type (of each language for captions); the
// written element keeps only that one, or a repeat would be read in its place next time.
void KeepFirstOfEach(BookAttributeList& attributes) {
    std::vector<int> types;
    for (ListOf<BookAttribute>::Iterator it(attributes.Items()); it; ++it) {
        const int type = (*it)->type;
        if (type == bookattr::none || type == bookattr::notAPoint) continue;
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    for (const int type : types) attributes.RemoveRepeats(type, type == bookattr::ca);
}

}  // namespace

void FlowGoData::WriteAttributes() {
    BookAttributeList& attributes = element.attributes;
    KeepFirstOfEach(attributes);
    // Game data read from SGF text is written as that text.
    if (fromSgf || game == nullptr) return;
    const int size = game->BoardSize();
    List moves;
    game->MovesWithPasses(moves);
    if (base == nullptr || base->game == nullptr) {
        // "none" or an id that named no base stays, so the text reads back the same.
        attributes.SetString(bookattr::base, baseId);
        attributes.SetIntOrRemove(bookattr::sz, size, GoData::kDefaultSize);
        if (game->Setup().IsEmpty()) {
            attributes.SetColorOrRemove(bookattr::pl, game->SideToPlay(), Black);
        } else {
            attributes.SetValue(bookattr::pl, game->SideToPlay() == White ? "w" : "b");
        }
        attributes.SetPointSetOrRemove(bookattr::ab, game->Setup()[Black], size);
        attributes.SetPointSetOrRemove(bookattr::aw, game->Setup()[White], size);
        attributes.SetPointListOrRemove(bookattr::mv, moves, size);
        List ko;
        if (game->KoPoint() != 0) ko.Append(game->KoPoint());
        attributes.SetPointListOrRemove(bookattr::koPoint, ko, size);
    } else {
        attributes.SetString(bookattr::base, baseId);
        // Reading takes the base's first move number when "at" is absent.
        const int m = base->game->FirstMoveNumber();
        attributes.SetIntOrRemove(bookattr::at, at, m);
        attributes.SetIntOrRemove(bookattr::to, to, 0);
        if (to == 0) {
            // The side to play where the game data starts, as reading takes it.
            const int n = base->game->MoveCount();
            const int a = at == 0 ? m : at == kEnd ? m + n : at;
            const int side = base->game->ToPlayAfter(a - m + 1, nullptr);
            // The added stones do not change whose turn it is.
            attributes.SetColorOrRemove(bookattr::pl, game->SideToPlay(), side);
            attributes.SetPointListOrRemove(bookattr::mv, moves, size);
        }
        attributes.SetPointListOrRemove(bookattr::ab, AddedBlack(), size);
        attributes.SetPointListOrRemove(bookattr::aw, AddedWhite(), size);
        attributes.SetPointListOrRemove(bookattr::ae, AddedEmpty(), size);
    }
    WriteGameInfo();
}

void FlowGoData::WriteGameInfo() {
    BookAttributeList& attributes = element.attributes;
    const int size = game != nullptr ? game->BoardSize() : GoData::kDefaultSize;
    for (const GameInfoAttribute& entry : kGameInfoAttributes) {
        const Property* p = gameInfo.Find(entry.id);
        String8 value;
        if (const auto* text = dynamic_cast<const TextProperty*>(p)) {
            value = text->Text();
        } else if (p != nullptr) {
            (void)p->WriteValue(value, 4, size, String8::kEncodingUTF8);
        }
        if (entry.id == prop::handicap && value == "0") value.Clear();
        attributes.SetString(entry.type, value);
    }
}
