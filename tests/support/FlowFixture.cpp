// A small book for tests that read elements into flows one by one.
#include "support/FlowFixture.h"

#include "book/BookElement.h"
#include "book/BookElementType.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"

namespace {

// The text of one element as a reader cuts it: without the empty lines a writer puts first.
String8 ElementText(const std::string& source) {
    // Byte for byte, NULs included.
    const size_t start = source.find_first_not_of('\n');
    String8 text;
    if (start != std::string::npos) text.AssignBytes(source.data() + start, int(source.size() - start));
    return text;
}

}  // namespace

void ReadInto(Flow& flow, const std::string& source, FlowBook* book) {
    BookElement parsed{ElementText(source)};
    flow.element.Swap(parsed);
    flow.ReadAttributes(flow.element, book);
}

FlowFixture::FlowFixture() {
    book.element.id = "b1";
    chapter = new FlowChapter();
    chapter->element.id = "ch";
    book.AddChild(chapter);
    book.currentChapter = chapter;
}

Flow* FlowFixture::Add(const std::string& source) {
    const BookElement probe{ElementText(source)};
    Flow* flow = nullptr;
    if (IsParagraphType(probe.type) || probe.type == bookelem::buy) {
        flow = new FlowPara();
    } else if (probe.type == bookelem::img) {
        flow = new FlowImage();
    } else {
        return nullptr;
    }
    chapter->AddFlow(flow);
    ReadInto(*flow, source, &book);
    return flow;
}

FlowPara* FlowFixture::AddPara(const std::string& source) {
    return dynamic_cast<FlowPara*>(Add(source));
}

