#include "foundation/AlertPresentation.h"

#include <gtest/gtest.h>

#include "TextModuleScope.h"
#include "foundation/MessageTexts.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

AlertRecord Record(int32_t stringId, const char* text, int32_t kind, GamesTab* context) {
    AlertRecord record;
    record.stringId = stringId;
    record.text = text;
    record.kind = kind;
    record.context = context;
    return record;
}

TEST(AlertPresentationTest, MessageButtonsStyleAndPlacement) {
    auto* tab = reinterpret_cast<GamesTab*>(0x1000);
    struct Case {
        AlertRecord record;
        const char* message;
        const char* firstButton;
        bool hasCancel;
        AlertStyle style;
        bool asSheet;
    };
    // A text module started without translation files answers "TODO: <id>" for every id but 0.
    TextModuleScope texts(9, "");
    const Case cases[] = {
        {Record(0, "detail only", 0, nullptr), "detail only", "OK", false,
         AlertStyle::kInformational, false},
        {Record(0, "", 0, nullptr), "", "OK", false, AlertStyle::kInformational, false},
        {Record(12, "a.sgf", 1, nullptr), "TODO: 12\na.sgf", "OK", false, AlertStyle::kCritical,
         false},
        {Record(12, "", 4, nullptr), "TODO: 12", "OK", false, AlertStyle::kWarning, false},
        {Record(578, "", 2, nullptr), "TODO: 578", "Merge", true, AlertStyle::kInformational,
         false},
        {Record(40, "", 3, tab), "TODO: 40", "OK", true, AlertStyle::kInformational, true},
        {Record(0, "f.cpp(1) m", 5, nullptr), "f.cpp(1) m", "OK", false, AlertStyle::kInformational,
         false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const AlertPresentation p = PresentAlert(cases[i].record);
        EXPECT_EQ(p.message, cases[i].message) << "case " << i;
        EXPECT_EQ(p.firstButton, cases[i].firstButton) << "case " << i;
        EXPECT_EQ(p.hasCancel, cases[i].hasCancel) << "case " << i;
        EXPECT_EQ(p.style, cases[i].style) << "case " << i;
        EXPECT_EQ(p.asSheet, cases[i].asSheet) << "case " << i;
    }
}

// A message with placeholders is posted filled in as the record's text: no placeholder shows,
// and the text is not said twice.
TEST(AlertPresentationTest, AFilledMessageShowsNoPlaceholder) {
    TextModuleScope texts;
    for (const int id : {kStrPasteTooLarge, kStrNotesTooLarge}) {
        ASSERT_GE(Translate(id).FindChar('^'), 0) << id;
        const String8 filled = FilledMessage(id, {"41000000", "8388608"});
        const AlertPresentation p = PresentAlert(Record(id, filled.Text(), kAlertWarning, nullptr));
        EXPECT_EQ(p.message, filled) << id;
        EXPECT_LT(p.message.FindChar('^'), 0) << p.message.Text();
    }
}

}  // namespace
