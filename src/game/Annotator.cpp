// The search criteria of the find command: text and label tests, property tests.
#include "game/Annotator.h"

#include "foundation/List.h"
#include "game/GameRecord.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

std::unique_ptr<Annotator> TextSearchCriteria::Clone() const {
    return std::make_unique<TextSearchCriteria>(*this);
}

bool TextSearchCriteria::Matches(const Node* node, ViewData*) const {
    if (!inRegion && !outRegion) return Node::MatchProps(node, text, caseSensitive);
    const auto* labels = dynamic_cast<const TextListProperty*>(Node::Get(node, prop::label));
    if (labels == nullptr || !Node::HasProp(node, prop::diamond)) return false;
    PointSet region;
    (void)Node::GetPointSet(node, prop::diamond, region);
    if (text.IsEmpty()) {
        bool found = false;
        for (int i = 0; i < labels->Count() && !found; ++i)
            found = region.Contains(labels->KeyAt(i));
        if (inRegion && found) return true;
        return outRegion && !found;
    }
    bool outside = false;
    for (int i = 0; i < labels->Count(); ++i) {
        if (!labels->TextAt(i).Contains(text, caseSensitive)) continue;
        if (region.Contains(labels->KeyAt(i))) {
            if (inRegion) return true;
        } else {
            outside = true;
        }
    }
    return outRegion && outside;
}

std::unique_ptr<Annotator> PropSearchCriteria::Clone() const {
    return std::make_unique<PropSearchCriteria>(*this);
}

bool PropSearchCriteria::Matches(const Node* node, ViewData* view) const {
    if (searchChildren && (Property::Flags(id) & propflag::moveAnno) != 0) {
        const PropSearchCriteria onChild(id, testDegree, wantDegreeTwo, false);
        for (Node* child = Node::FirstChild(node); child != nullptr;
             child = Node::NextSibling(child)) {
            if (onChild.Matches(child, view)) return true;
        }
        return false;
    }
    if (id == prop::none) return true;
    if (!Node::Has(node, id)) return false;
    if (testDegree) {
        if (const auto* multiple = dynamic_cast<const MultipleProperty*>(Node::Get(node, id)))
            return (multiple->Get() == 2) == wantDegreeTwo;
    }
    return true;
}

std::unique_ptr<Annotator> PropSearchCriteria::ForRecord(const GameRecord& record) const {
    if (id != prop::branch && id != prop::atBranch) return Clone();
    const PropID wanted = prop::branch + (record.IsMarkupAlternate() ? 1 : 0);
    if (id == wanted) return Clone();
    return std::make_unique<PropSearchCriteria>(wanted, false, true, true);
}
