// FlowBuyBook: the "sku" attribute and the buy block.
#include "book/FlowBuyBook.h"

#include <memory>

#include "book/BookAttributeType.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"

FlowBuyBook::FlowBuyBook() : Flow(bookelem::buy) {}

Flow* FlowBuyBook::Clone() const {
    return new FlowBuyBook(*this);
}

void FlowBuyBook::ReadAttributes(const BookElement& source, FlowBook*) {
    sku = source.attributes.GetString(bookattr::sku);
}

void FlowBuyBook::WriteAttributes() {
    element.attributes.RemoveRepeats(bookattr::sku);
    element.attributes.SetString(bookattr::sku, sku);
}

void FlowBuyBook::MakeBlocks(BookBlockList& blocks, bool, Flow*, LanguageSet languages) {
    auto block = std::make_unique<BookBlockBuy>();
    const FlowBook* book = GetBook();
    block->storeItem = !sku.IsEmpty() ? sku : book != nullptr ? book->element.id.Get() : String8();
    block->languages = languages;
    block->SetFlow(nullptr);
    blocks.push_back(std::move(block));
}
