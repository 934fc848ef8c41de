// Image: the two ways of making one (a book picture draws border and shadow, an icon or inline
// picture made from a name draws neither) and copies that keep every field.
#include "book/Image.h"
#include "support/ShortLanguages.h"

#include <gtest/gtest.h>

namespace {

Image FullImage() {
    Image image;
    image.SetName(String8("board.jpg"));
    image.Caption().Set(kEn, String8("The board"));
    image.Caption().Set(kJa, String8("\xe7\x9b\xa4"));
    image.SetLinkTarget(String8("chapter2"));
    image.SetScale(0.75);
    image.SetBorder(false);
    image.SetShadow(true);
    image.SetFill(true);
    image.SetWidthKind(kImageWidthThird);
    return image;
}

void ExpectSameAsFull(const Image& image) {
    EXPECT_STREQ(image.Name().Text(), "board.jpg");
    EXPECT_STREQ(image.Caption().Get(kEn).Text(), "The board");
    EXPECT_STREQ(image.Caption().Get(kJa).Text(), "\xe7\x9b\xa4");
    EXPECT_STREQ(image.LinkTarget().Text(), "chapter2");
    EXPECT_EQ(image.Scale(), 0.75);
    EXPECT_FALSE(image.Border());
    EXPECT_TRUE(image.Shadow());
    EXPECT_TRUE(image.Fill());
    EXPECT_EQ(image.WidthKind(), kImageWidthThird);
}

TEST(Image, DefaultDrawsBorderAndShadowOneFromANameDrawsNeither) {
    const Image image;
    EXPECT_TRUE(image.Name().IsEmpty());
    EXPECT_TRUE(image.Caption().Languages().IsEmpty());
    EXPECT_TRUE(image.LinkTarget().IsEmpty());
    EXPECT_EQ(image.Scale(), 1.0);
    EXPECT_TRUE(image.Border());
    EXPECT_TRUE(image.Shadow());
    EXPECT_FALSE(image.Fill());
    EXPECT_EQ(image.WidthKind(), kImageWidthDefault);

    Image icon = Image::FromName(String8("bookmark-icon.png"));
    EXPECT_STREQ(icon.Name().Text(), "bookmark-icon.png");
    EXPECT_TRUE(icon.Caption().Languages().IsEmpty());
    EXPECT_TRUE(icon.LinkTarget().IsEmpty());
    EXPECT_EQ(icon.Scale(), 1.0);
    EXPECT_FALSE(icon.Border());
    EXPECT_FALSE(icon.Shadow());
    EXPECT_FALSE(icon.Fill());
    EXPECT_EQ(icon.WidthKind(), kImageWidthDefault);
    icon.SetBorder(true);  // until told
    EXPECT_TRUE(icon.Border());
}

TEST(Image, CopiesAssignmentAndSwapKeepEveryField) {
    const Image original = FullImage();
    const Image copy(original);
    ExpectSameAsFull(copy);

    Image assigned = Image::FromName(String8("x.png"));
    assigned = original;
    ExpectSameAsFull(assigned);
    ExpectSameAsFull(original);  // the source is untouched

    Image self = FullImage();
    const Image& alias = self;
    self = alias;
    ExpectSameAsFull(self);

    Image a = FullImage();
    Image b;
    a.Swap(b);
    ExpectSameAsFull(b);
    EXPECT_TRUE(a.Name().IsEmpty());
    EXPECT_TRUE(a.Border());
    EXPECT_EQ(a.Scale(), 1.0);

    // A copy owns its caption texts: changing the copy leaves the original alone.
    Image changed(original);
    changed.Caption().Set(kEn, String8("Another"));
    EXPECT_STREQ(original.Caption().Get(kEn).Text(), "The board");
}

}  // namespace
