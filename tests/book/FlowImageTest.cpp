// Image and buy flows: names and defaults, frames by file type, alignment, width and break
// values with their messages, writing back, and their blocks.
#include <gtest/gtest.h>

#include <string>

#include "FlowTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/FlowBuyBook.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "support/StdText.h"

namespace {

// "name b1 s1 f0 w0 a3 br:- scale1 link= ca=en:x" of an image flow.
std::string ImageFields(const FlowImage& flow) {
    const Image& image = flow.image;
    std::string out = Str(image.Name()) + " b" + std::to_string(image.Border()) + " s" +
                      std::to_string(image.Shadow()) + " f" + std::to_string(image.Fill()) +
                      " w" + std::to_string(image.WidthKind()) + " a" +
                      std::to_string(flow.align) + " br:" + (flow.pageBreak ? "p" : "") +
                      (flow.columnBreak ? "c" : "") + "-";
    String8 scale;
    scale.AppendReal(2, image.Scale());
    out += " scale" + Str(scale) + " link=" + Str(image.LinkTarget());
    const String8& caption = image.Caption().First();
    if (!caption.IsEmpty()) out += " ca=" + Str(caption);
    return out;
}

TEST(FlowImage, ReadsNamesFramesAlignmentWidthAndBreaks) {
    const struct {
        const char* cover;
        const char* source;
        const char* fields;
        const char* errors;
    } cases[] = {
        {"", "::img", "b1_cover.jpg b1 s1 f0 w0 a3 br:- scale1.00 link=", ""},
        {"front.png", "::img", "front.png b0 s0 f0 w0 a3 br:- scale1.00 link=", ""},
        {"", "::img url=\"a.png\"", "a.png b0 s0 f0 w0 a3 br:- scale1.00 link=", ""},
        {"", "::img url=\"a.jpeg\"", "a.jpeg b1 s1 f0 w0 a3 br:- scale1.00 link=", ""},
        {"", "::img url=\"a.JPG\"", "a.JPG b0 s0 f0 w0 a3 br:- scale1.00 link=", ""},
        {"", "::img url=\"a.png\" border=1 shadow=0 fill=1",
         "a.png b1 s0 f1 w0 a3 br:- scale1.00 link=", ""},
        {"", "::img url=\"a.jpg\" border=0 width=half align=right break=page",
         "a.jpg b0 s1 f0 w2 a2 br:p- scale1.00 link=", ""},
        {"", "::img url=\"a.jpg\" width=third align=left break=column scale=0.5 href=ch",
         "a.jpg b1 s1 f0 w3 a0 br:c- scale0.50 link=ch", ""},
        {"", "::img url=\"a.jpg\" width=full align=center break=line",
         "a.jpg b1 s1 f0 w0 a1 br:- scale1.00 link=", ""},
        {"", "::img url=\"a.jpg\" width=huge break=none ca=\"Cap\"",
         "a.jpg b1 s1 f0 w0 a3 br:- scale1.00 link= ca=Cap", ""},
        {"", "::img url=\"a.jpg\" align=middle break=later",
         "a.jpg b1 s1 f0 w0 a3 br:- scale1.00 link=", "align must be left, right, or center\nlater"},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        fixture.book.cover = c.cover;
        auto* flow = dynamic_cast<FlowImage*>(fixture.Add(c.source));
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(ImageFields(*flow), c.fields) << c.source;
        EXPECT_EQ(Str(flow->element.Errors()), c.errors) << c.source;
    }
    // Without a book the default name is empty.
    FlowImage alone;
    ReadInto(alone, "::img");
    EXPECT_EQ(Str(alone.image.Name()), "");
}

TEST(FlowImage, WritesBackOnlyWhatDiffers) {
    const struct {
        const char* source;
        const char* written;
    } cases[] = {
        {"::img", "\n\n::img"},
        {"::img url=\"b1_cover.jpg\"", "\n\n::img url=\"b1_cover.jpg\""},  // left as it stands
        {"::img url=\"a.png\" border=0 shadow=0 fill=0 scale=1",
         "\n\n::img url=\"a.png\""},
        {"::img url=\"a.jpg\" border=0 scale=2.5 width=half align=left break=page href=x",
         "\n\n::img url=\"a.jpg\" border=0 scale=\"2.500\" width=half align=left break=page href=x"},
        {"::img url=\"a.jpg\" break=line", "\n\n::img url=\"a.jpg\" break=line"},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        Flow* flow = fixture.Add(c.source);
        EXPECT_EQ(Written(*flow), c.written) << c.source;
    }
    // A width changed back to full keeps the element's old width; alignment 3 is removed.
    FlowFixture fixture;
    auto* flow = dynamic_cast<FlowImage*>(fixture.Add("::img url=\"a.jpg\" width=half align=left"));
    flow->image.SetWidthKind(0);
    flow->align = 3;
    flow->image.SetName("b1_cover.jpg");
    EXPECT_EQ(Written(*flow), "\n\n::img url=\"a.jpg\" width=half");
}

TEST(FlowImage, BlockAndCopy) {
    FlowFixture fixture;
    auto* flow = dynamic_cast<FlowImage*>(
        fixture.Add("::img url=\"a.jpg\" href=nowhere ca=\"Cap\" scale=-2 break=page align=right"));
    BookBlockList blocks;
    flow->MakeBlocks(blocks, false, nullptr, LanguageSet(1u << kLanguageEnglish));
    EXPECT_EQ(DescribeBlocks(blocks), "image link=- scale=1 a2 page counted seq0 L200\n");
    auto* block = static_cast<BookBlockImage*>(blocks[0].get());
    EXPECT_EQ(Str(block->GetCaption()), "Cap");
    EXPECT_EQ(Str(block->captionText), "Cap");  // made with the block, on the main thread
    flow->linkValid = true;
    flow->image.SetScale(3);
    flow->MakeBlocks(blocks, false, nullptr, LanguageSet(1u << kLanguageEnglish));
    EXPECT_EQ(Str(static_cast<BookBlockImage*>(blocks[1].get())->link), "nowhere");
    EXPECT_EQ(static_cast<BookBlockImage*>(blocks[1].get())->scale, 3.0f);
    flow->image.SetLinkTarget("");
    flow->MakeBlocks(blocks, false, nullptr, LanguageSet(1u << kLanguageEnglish));
    EXPECT_EQ(Str(static_cast<BookBlockImage*>(blocks[2].get())->link), "");

    std::unique_ptr<Flow> copy(flow->Clone());
    auto* image = dynamic_cast<FlowImage*>(copy.get());
    EXPECT_EQ(Str(image->image.Name()), "a.jpg");
    EXPECT_TRUE(image->linkValid);
    EXPECT_EQ(image->align, 2);
    EXPECT_FALSE(image->pageBreak);  // a copy starts without breaks
}

TEST(FlowBuyBook, ItemAndBlock) {
    FlowFixture fixture;
    auto* buy = new FlowBuyBook();
    fixture.chapter->AddFlow(buy);
    ReadInto(*buy, "::buy", &fixture.book);
    BookBlockList blocks;
    buy->MakeBlocks(blocks, false, nullptr, LanguageSet(1u << kLanguageEnglish));
    ReadInto(*buy, "::buy sku=kv_2", &fixture.book);
    buy->MakeBlocks(blocks, false, nullptr, LanguageSet(1u << kLanguageEnglish));
    EXPECT_EQ(DescribeBlocks(blocks), "buy item=b1 a1 counted seq-1 L200\n"
                                      "buy item=kv_2 a1 counted seq-1 L200\n");
    EXPECT_EQ(Written(*buy), "\n\n::buy sku=kv_2");
    buy->sku = "";
    EXPECT_EQ(Written(*buy), "\n\n::buy");
    std::unique_ptr<Flow> copy(buy->Clone());
    EXPECT_TRUE(copy->IsContent());
}

}  // namespace
