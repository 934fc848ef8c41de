// FlowBuyBook: a store link as a flow of its own. The book reader turns "buy" elements into
// paragraphs instead (FlowPara), so nothing in the program makes one; the class is complete
// all the same (copy, clone, element type).
#pragma once

#include "book/Flow.h"

class FlowBuyBook : public Flow {
  public:
    // Element type buy; no item id.
    FlowBuyBook();
    FlowBuyBook(const FlowBuyBook& other) = default;
    Flow* Clone() const override;

    // sku = the "sku" attribute.
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // "sku" = sku, removed when empty.
    void WriteAttributes() override;
    // One centred buy block without flow, for sku or, without one, the book's id.
    void MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                    LanguageSet languages) override;
    bool IsContent() const override { return true; }

    String8 sku;  // the store's item id; empty: the book's own id
};
