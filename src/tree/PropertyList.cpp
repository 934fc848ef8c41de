// Property list of a node: search by number or group, replacement on add, removal, the order
// the SGF writer wants, and the move-judgement symbol.
#include "tree/PropertyList.h"

#include "foundation/String8.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"

namespace {

int64_t AsValue(const Property* p) {
    return reinterpret_cast<int64_t>(p);
}

// The group whose members a property of these flags replaces; 0 when only its own number.
PropID ReplacedGroup(PropertyFlags f) {
    if (f & propflag::move) return prop::move;
    if (f & propflag::moveAnno) return prop::moveAnno;
    if (f & propflag::posAnno) return prop::posAnno;
    return prop::none;
}

// The SGF writer's order, reversed: each is moved to the front in turn.
constexpr PropID kWriteOrderReversed[] = {
    prop::gameComment, prop::player,      prop::addEmpty,  prop::addWhite,    prop::addBlack,
    prop::rules,       prop::opening,     prop::analysis,  prop::user,        prop::copyright,
    prop::source,      prop::result,      prop::komi,      prop::oldHand,     prop::handicap,
    prop::overtime,    prop::time,        prop::place,     prop::date,        prop::round,
    prop::event,       prop::teamBlack,   prop::rankBlack, prop::playerBlack, prop::teamWhite,
    prop::rankWhite,   prop::playerWhite, prop::gameName,  prop::style,       prop::encoding,
    prop::applic,      prop::size,        prop::format,    prop::game,
};

}  // namespace

bool Property::MatchesId(PropID id) const {
    if (ID() == id) return true;
    const PropertyFlags f = Flags(id);
    if ((f & propflag::group) == 0) return false;
    const PropertyFlags mask = f & ~(propflag::group | propflag::subGroup);
    return mask != 0 && (Flags(ID()) & mask) == mask;
}

void PropertyList::DeleteAll() {
    for (ListIterator it(m_items); it; ++it) delete reinterpret_cast<Property*>(*it);
    m_items.Clear();
}

Property* PropertyList::Find(PropID id) const {
    for (PropertyIterator it(*this); it; ++it)
        if ((*it)->MatchesId(id)) return *it;
    return nullptr;
}

bool PropertyList::IsOnly(PropID id) const {
    return m_items.LengthUpTo(2) == 1 &&
           reinterpret_cast<Property*>(m_items.First())->MatchesId(id);
}

void PropertyList::Add(Property* p, bool fresh) {
    if (!IsEmpty() && p->ID() != prop::unknown) {
        const PropID group = ReplacedGroup(Property::Flags(p->ID()));
        RemoveId(group != prop::none ? group : p->ID(), p);
    }
    if (fresh || !m_items.Contains(AsValue(p))) m_items.Append(AsValue(p));
}

bool PropertyList::RemoveId(PropID id, const Property* keep) {
    List removed;
    for (PropertyIterator it(*this); it; ++it) {
        Property* p = *it;
        if (p != keep && p->MatchesId(id)) {
            delete p;
            removed.Append(AsValue(p));
        }
    }
    // The cells still hold the deleted addresses; they only serve as keys here.
    return m_items.RemoveAll(removed);
}

bool PropertyList::RemoveCell(const Property* p) {
    return m_items.Remove(AsValue(p));
}

bool PropertyList::Delete(Property* p) {
    if (!RemoveCell(p)) return false;
    delete p;
    return true;
}

bool PropertyList::Detach(Property* p) {
    return RemoveCell(p);
}

bool PropertyList::DeleteSome(const List& others) {
    bool any = false;
    for (ListIterator it(others); it; ++it) {
        auto* p = reinterpret_cast<Property*>(*it);
        if (RemoveCell(p)) {
            delete p;
            any = true;
        }
    }
    return any;
}

void PropertyList::MoveToFront(PropID id) {
    Property* p = Find(id);
    if (p == nullptr) return;
    RemoveCell(p);
    m_items.Prepend(AsValue(p));
}

void PropertyList::SortForWriting() {
    for (PropID id : kWriteOrderReversed) {
        for (PropertyIterator it(*this); it; ++it) {
            if ((*it)->ID() != id) continue;
            Property* p = *it;
            RemoveCell(p);
            m_items.Prepend(AsValue(p));
            break;
        }
    }
}

Property* PropertyList::FindMatchingText(const String8& text, bool caseSensitive) const {
    for (PropertyIterator it(*this); it; ++it)
        if ((*it)->MatchText(text, caseSensitive)) return *it;
    return nullptr;
}

bool PropertyList::InsertAnnotationText(String8& text) const {
    const Property* p = Find(prop::moveAnno);
    if (p == nullptr) return false;
    const auto* degree = dynamic_cast<const IntProperty*>(p);
    String8 symbol;
    if (!MoveAnnotationText(p->ID(), degree ? degree->Get() : 1, symbol)) return false;
    const int colon = text.FindChar(':');
    if (colon >= 0)
        text.InsertText(colon, symbol);
    else
        text.Append(symbol);
    return true;
}

bool MoveAnnotationText(PropID id, int degree, String8& out) {
    switch (id) {
        case prop::goodMove:
            out = degree == 2 ? "!!" : "!";
            return true;
        case prop::badMove:
            out = degree == 2 ? "??" : "?";
            return true;
        case prop::interest:
            out = "!?";
            return true;
        case prop::doubtful:
            out = "?!";
            return true;
        default:
            return false;
    }
}
