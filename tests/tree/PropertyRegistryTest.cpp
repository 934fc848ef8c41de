// The property registry: every row registered, identifiers found both ways, the flag words
// agreeing with the meaning of each flag, names, colour partners and the tag table.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "foundation/AlertQueue.h"
#include "foundation/TextModule.h"
#include "tree/ListProperty.h"
#include "tree/PropertyTestUtil.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

PropChars Chars(const char* id) {
    return MakePropChars(id[0], id[0] != '\0' ? id[1] : '\0');
}

PropID Id(const char* id) {
    return Property::IdFromChars(Chars(id));
}

// The numbers named by a list such as "B RB #145": identifiers, or '#' and a number.
std::set<PropID> Numbers(const char* list) {
    std::set<PropID> ids;
    std::istringstream words(list);
    std::string w;
    while (words >> w) {
        const PropID id = w[0] == '#' ? std::stoi(w.substr(1)) : Id(w.c_str());
        EXPECT_NE(id, prop::none) << "unknown identifier " << w;
        ids.insert(id);
    }
    return ids;
}

// The numbers 0..258 whose flags carry bit.
std::set<PropID> Carriers(PropertyFlags bit) {
    std::set<PropID> ids;
    for (PropID id = 0; id <= prop::lastRegistered; ++id) {
        if ((Property::Flags(id) & bit) != 0) ids.insert(id);
    }
    return ids;
}

class PropertyRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureProperties();
        AlertQueue::Clear();
    }
};

TEST_F(PropertyRegistryTest, StartUpRegistersEveryNumberWithoutAssertion) {
    EXPECT_EQ(EnsureProperties().count, 258);
    EXPECT_EQ(EnsureProperties().alerts, 0);
    EXPECT_EQ(Property::Flags(0), propflag::group);
}

// Regression: a second start in one process used to number every row past the table and post
// an assertion for each, leaking the prototypes of the first start.
TEST_F(PropertyRegistryTest, RestartRegistersTheSameNumbers) {
    const PropID komi = Id("KM");
    Property::UnregisterAll();
    ASSERT_TRUE(Property::RegisterAll());
    ASSERT_TRUE(Property::RegisterAll());  // again without an exit in between
    EXPECT_EQ(AlertQueue::Count(), 0);
    EXPECT_EQ(Id("KM"), komi);
    EXPECT_NE(Property::Flags(komi), 0);
}

TEST_F(PropertyRegistryTest, EveryIdentifierIsFoundBothWays) {
    int withIdentifier = 0;
    for (PropID id = 1; id <= prop::lastRegistered; ++id) {
        const PropChars chars = Property::IdText(id, 4);
        if (chars == 0) continue;
        ++withIdentifier;
        EXPECT_EQ(Property::IdFromChars(chars), id) << "number " << id;
        if (Property::Prototype(id) != nullptr) {
            std::unique_ptr<Property> made(Property::Create(id, 0));
            EXPECT_EQ(made->IdChars(), chars) << "number " << id;
            EXPECT_EQ(made->ID(), id) << "number " << id;
        }
    }
    EXPECT_EQ(withIdentifier, 204);  // every row of the table with an SGF identifier
}

TEST_F(PropertyRegistryTest, LookupEdgeCases) {
    EXPECT_EQ(Id("B"), prop::moveBlack);
    EXPECT_EQ(Id("W"), prop::moveWhite);
    EXPECT_EQ(Id("SC"), prop::square);
    EXPECT_EQ(Id("ZZ"), prop::none);
    EXPECT_EQ(Id("b"), prop::none);
    EXPECT_EQ(Id("_+"), prop::winner);  // found by the scan of all numbers
    EXPECT_EQ(Id("~U"), prop::langColumn239);
    EXPECT_EQ(Property::IdFromChars(0), prop::unknown);  // the first row without identifier
    EXPECT_EQ(Property::IdFromText(String8("GN")), Chars("GN"));
    EXPECT_EQ(Property::IdFromText(String8("C")), Chars("C"));
    EXPECT_EQ(Property::IdFromText(String8()), 0);
    EXPECT_EQ(Property::IdText(prop::square, 4), Chars("SQ"));
    EXPECT_EQ(Property::IdText(prop::square, 3), Chars("SC"));
    EXPECT_EQ(Property::IdText(prop::square, 1), Chars("SC"));
    EXPECT_EQ(Property::IdText(prop::comment, 1), Chars("C"));
}

TEST_F(PropertyRegistryTest, ClassOfEachNumber) {
    struct Case {
        PropID id;
        bool (*isClass)(const Property*);
    };
    const Case cases[] = {
        {prop::moveBlack,
         [](const Property* p) { return dynamic_cast<const MoveProperty*>(p) != nullptr; }},
        {prop::addEmpty,
         [](const Property* p) { return dynamic_cast<const AddStoneProperty*>(p) != nullptr; }},
        {prop::illegal,
         [](const Property* p) { return dynamic_cast<const IllegalProperty*>(p) != nullptr; }},
        {prop::line,
         [](const Property* p) { return dynamic_cast<const PairListProperty*>(p) != nullptr; }},
        {prop::value,
         [](const Property* p) { return dynamic_cast<const ValueProperty*>(p) != nullptr; }},
        {prop::timeUsed,
         [](const Property* p) { return dynamic_cast<const MSecProperty*>(p) != nullptr; }},
        {prop::time,
         [](const Property* p) { return dynamic_cast<const TimeTextProperty*>(p) != nullptr; }},
        {prop::result,
         [](const Property* p) { return dynamic_cast<const ResultProperty*>(p) != nullptr; }},
        {prop::label,
         [](const Property* p) { return dynamic_cast<const TextListProperty*>(p) != nullptr; }},
        {prop::figure,
         [](const Property* p) { return dynamic_cast<const IntTextProperty*>(p) != nullptr; }},
        {prop::coupon,
         [](const Property* p) { return dynamic_cast<const CouponProperty*>(p) != nullptr; }},
        {prop::player,
         [](const Property* p) { return dynamic_cast<const PlayerProperty*>(p) != nullptr; }},
        {prop::check,
         [](const Property* p) { return dynamic_cast<const MultipleProperty*>(p) != nullptr; }},
        {prop::mvNumber,
         [](const Property* p) { return dynamic_cast<const MvNumberProperty*>(p) != nullptr; }},
        {prop::guessDone,
         [](const Property* p) { return dynamic_cast<const SimpleProperty*>(p) != nullptr; }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::unique_ptr<Property> p(Property::Create(cases[i].id, Property::kUserFlag));
        ASSERT_NE(p, nullptr) << "case " << i;
        EXPECT_TRUE(cases[i].isClass(p.get())) << "case " << i;
        EXPECT_TRUE(p->IsUserAdded()) << "case " << i;
        std::unique_ptr<Property> copy(p->Clone());
        EXPECT_EQ(copy->ID(), cases[i].id) << "case " << i;
        EXPECT_TRUE(copy->IsUserAdded()) << "case " << i;
    }
    // Prototypes 1..20 are the 20 classes, each once.
    std::set<const Property*> prototypes;
    for (PropID id = prop::unknown; id <= prop::lastPrototype; ++id) {
        ASSERT_NE(Property::Prototype(id), nullptr) << id;
        prototypes.insert(Property::Prototype(id));
        EXPECT_EQ(Property::Flags(id), 0u) << id;
    }
    EXPECT_EQ(prototypes.size(), 20u);
}

TEST_F(PropertyRegistryTest, GroupRowsAreExactlyTheRowsWithoutAClass) {
    for (PropID id = prop::move; id <= prop::lastRegistered; ++id) {
        const bool group = (Property::Flags(id) & propflag::group) != 0;
        EXPECT_EQ(group, Property::Prototype(id) == nullptr) << "number " << id;
    }
    // Creating a group is a caller's mistake: refused with an assertion, no crash.
    EXPECT_EQ(Property::Create(prop::marks, 0), nullptr);
    EXPECT_EQ(Property::Create(prop::firstTag, 0), nullptr);
    EXPECT_EQ(AlertQueue::Count(), 1);
}

TEST_F(PropertyRegistryTest, FlagsAnswerPerRowAsEachFlagIsCarried) {
    struct Case {
        PropertyFlags bit;
        const char* carriers;
    };
    const Case cases[] = {
        {propflag::black, "B RB AB TB KB BL OB GB PB BR BT #145"},
        {propflag::white, "W RW AW TW KW WL OW GW PW WR WT #146"},
        {propflag::annotate, "C N CH SI HO T GB GW DM UC TE BM IT DO #92 #100 #105"},
        {propflag::count, "V TU NN NL MD DE PD MO MM PN DN #76"},
        {propflag::root, "FF SZ GM AP CA ST BK FI OM OP OV LT EG #83"},
        {propflag::moveAnno, "TE BM IT DO #105"},
        {propflag::posAnno, "GB GW DM UC #100"},
        {propflag::move, "B W RB RW #21"},
        {propflag::marks, "SL MA TR SQ RG CR DD LB LN AR M L QE QB QW #249 #250 #251 #253 #51"},
        {propflag::times, "BL WL OB OW OM OP OV LT #67"},
        {propflag::newLine,
         "AB AW AE PL DS TB TW TY TZ TK KB KW TX TH TC TP DB DW C N T FG GN GC EV DT PC PB PW RE "
         "US TM SO CP AN ON RU HA KM OH WV WX"},
        {propflag::oldMarkup, "M L WV WX"},  // first-version and GoWrite markup
        {propflag::setup, "AB AW AE IL #29"},
        {propflag::dontWrite, "FI GT NO NM KG #64 #65 #66 #246 #249 #250 #251 #252 #253"},
        {propflag::emptyList, "E IL TB TW DD VW"},
        {propflag::inherit, "DD PM VW"},
        {propflag::squareAsSC, "SQ"},
        {propflag::pointShape, "SL MA TR SQ RG CR"},
        {propflag::figPrint, "FG PM MN VW #110"},
        {propflag::multiLine, "C GC"},
        {propflag::singleLine,
         "AP CA N T GN EV RO DT PC PB PW RE US OT SO CP AN BR WR BT WT ON RU OH WV WX MO MM"},
        {propflag::terr, "DS TB TW TY TZ TK KB KW TX TH TC TP DB DW #37"},
        {propflag::multi, "CH SI HO GB GW DM UC TE BM #93"},
        {propflag::subGroup, "#93 #100 #105"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Carriers(cases[i].bit), Numbers(cases[i].carriers)) << "case " << i;
    }
    std::set<PropID> columns;
    for (PropID id = 164; id <= 178; ++id) columns.insert(id);
    for (PropID id = 182; id <= 239; ++id) columns.insert(id);
    EXPECT_EQ(Carriers(propflag::listColumn), columns);
    // notFF3: OB, OW, SI and every row carrying all of 0xe000.
    for (PropID id = 0; id <= prop::lastRegistered; ++id) {
        const PropertyFlags f = Property::Flags(id);
        const bool expected =
            (f & 0xe000) == 0xe000 || id == Id("OB") || id == Id("OW") || id == Id("SI");
        EXPECT_EQ((f & propflag::notFF3) != 0, expected) << "number " << id;
    }
}

TEST_F(PropertyRegistryTest, ColourPartners) {
    EXPECT_EQ(Property::OtherColorId(prop::moveBlack), prop::moveWhite);
    EXPECT_EQ(Property::OtherColorId(prop::moveWhite), prop::moveBlack);
    EXPECT_EQ(Property::OtherColorId(prop::comment), prop::comment);
    EXPECT_TRUE(Property::IsColored(prop::nameRankB));
    EXPECT_FALSE(Property::IsColored(prop::addEmpty));
    EXPECT_EQ(Property::IdForColor(prop::playerBlack, 2), prop::playerWhite);
    EXPECT_EQ(Property::IdForColor(prop::playerWhite, 1), prop::playerBlack);
    EXPECT_EQ(Property::IdForColor(prop::playerWhite, 2), prop::playerWhite);
    // Every black row's partner is the next number, and it is white.
    for (PropID id = 1; id <= prop::lastRegistered; ++id) {
        if (Property::ColorOf(id) != 1) continue;
        EXPECT_EQ(Property::ColorOf(id + 1), 2) << "number " << id;
        EXPECT_EQ(Property::OtherColorId(Property::OtherColorId(id)), id) << "number " << id;
    }
    std::unique_ptr<Property> p(Property::Create(prop::otBlack, 1));
    p->SwapColors();
    EXPECT_EQ(p->ID(), prop::otWhite);
    EXPECT_EQ(p->FlagByte(), 1);
}

TEST_F(PropertyRegistryTest, LanguagesAndLocalizedTexts) {
    EXPECT_EQ(Property::LanguageOf(prop::plNameEn), 9);
    EXPECT_EQ(Property::LanguageOf(prop::plNameTw), 23);
    EXPECT_EQ(Property::LanguageOf(prop::langColumn212), 0);
    EXPECT_EQ(Property::LanguageOf(prop::langColumn216), 4);
    EXPECT_EQ(Property::LanguageOf(prop::langColumn239), 31);
    EXPECT_EQ(Property::LanguageOf(prop::plObserv), 0);
    EXPECT_EQ(Property::LanguageOf(prop::motive), 0);
    EXPECT_EQ(Property::LanguageOf(-5), 0);
    int localized = 0;
    for (PropID id = 0; id <= prop::lastTag; ++id) localized += Property::IsLocalizedText(id);
    EXPECT_EQ(localized, 11);
    EXPECT_TRUE(Property::IsLocalizedText(prop::genre));
    EXPECT_FALSE(Property::IsLocalizedText(prop::gameName));
}

TEST_F(PropertyRegistryTest, NamesWithIdentifiers) {
    // Display names come from the translation table, which may be empty in a test program:
    // what is expected is built from the same translations.
    String8 text;
    const String8 comment = Translate(3363);
    EXPECT_EQ(Property::NameWithId(prop::comment, text), !comment.IsEmpty());
    String8 name;
    if (!comment.IsEmpty()) {
        EXPECT_EQ(text, String8(comment).Append(" (C)"));
        EXPECT_EQ(Property::IdFromNameWithId(text, name), prop::comment);
        EXPECT_EQ(name, comment);
    }
    // The identifier alone decides, whatever the name before it.
    EXPECT_EQ(Property::IdFromNameWithId(String8("Comment (C)"), name), prop::comment);
    EXPECT_EQ(name, comment);
    EXPECT_EQ(Property::IdFromNameWithId(String8("Game name (GN)"), name), prop::gameName);
    EXPECT_EQ(Property::IdFromNameWithId(String8("(B)"), name), prop::moveBlack);

    EXPECT_FALSE(Property::NameWithId(prop::findMove, text));  // no display name
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(Property::NameWithId(prop::move, text));  // no identifier
    EXPECT_EQ(text, Translate(3301));
    EXPECT_EQ(Property::Name(prop::plRsgnWin), Translate(4595));
    EXPECT_EQ(Property::Name(prop::plRsgnLoss), Translate(4596));
    EXPECT_EQ(Property::Name(prop::comment), comment);
    EXPECT_TRUE(Property::Name(prop::temporary).IsEmpty());
    EXPECT_TRUE(Property::Name(prop::none).IsEmpty());

    const char* refused[] = {"Comment", "Comment (", "Comment )(", "Comment ()", "(ZZ)"};
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(Property::IdFromNameWithId(String8(refused[i]), name), prop::none)
            << "case " << i;
        EXPECT_TRUE(name.IsEmpty()) << "case " << i;
    }
}

TEST_F(PropertyRegistryTest, TagNamesRoundTrip) {
    const PropID opening = Property::TagId(String8("Opening:"));
    ASSERT_GE(opening, prop::firstTag);
    ASSERT_LE(opening, prop::lastTag);
    EXPECT_EQ(Property::TagId(String8("Opening:")), opening);
    EXPECT_EQ(Property::TagName(opening), "Opening:");
    EXPECT_EQ(Property::Name(opening), "Opening:");
    String8 text;
    EXPECT_TRUE(Property::NameWithId(opening, text));
    EXPECT_EQ(text, "Opening (T)");
    String8 name;
    EXPECT_EQ(Property::IdFromNameWithId(text, name), opening);
    EXPECT_EQ(name, "Opening");
    EXPECT_EQ(Property::IdFromNameWithId(String8("whatever (T:Opening)"), name), opening);
    EXPECT_EQ(name, "Opening");
    EXPECT_EQ(Property::IdFromNameWithId(String8("Opening::  (T)"), name), opening);
    EXPECT_TRUE(Property::TagName(prop::comment).IsEmpty());
}

// The tag table used to wrap after 32 names and hand an old id to a new name, so that a sort
// column or search kept by id silently switched to another tag. Ids now stay unique.
TEST_F(PropertyRegistryTest, TagIdsAreNeverReused) {
    std::map<PropID, std::string> given;
    for (PropID id = prop::firstTag; id <= prop::lastTag; ++id) {
        const String8 name = Property::TagName(id);
        if (!name.IsEmpty()) given[id] = name.Text();
    }
    for (int i = 0; i < 40; ++i) {
        const std::string name = "filler" + std::to_string(i) + ":";
        const PropID id = Property::TagId(String8(name.c_str()));
        if (id == prop::none) continue;  // the table is full
        ASSERT_EQ(given.count(id), 0u) << "id " << id << " reused for " << name;
        given[id] = name;
    }
    EXPECT_EQ(given.size(), size_t(prop::numTags));
    // Every name still has its own id.
    for (const auto& [id, name] : given) {
        EXPECT_EQ(Property::TagId(String8(name.c_str())), id) << name;
        EXPECT_EQ(Property::TagName(id), name.c_str());
    }
    String8 out;
    EXPECT_EQ(Property::IdFromNameWithId(String8("brand new (T)"), out), prop::none);
}

TEST_F(PropertyRegistryTest, RegistrationPastTheLastRowStoresNothing) {
    ASSERT_EQ(Property::RegisteredCount(), prop::lastRegistered);
    // 259 is stored (the last row of the tables) but differs from the expected number.
    EXPECT_EQ(Property::Register(prop::lastRegistered, nullptr, "", 0, propflag::group), 259);
    EXPECT_EQ(AlertQueue::Count(), 1);
    EXPECT_EQ(Property::Register(0, nullptr, "QQ", 0, propflag::group), 0);
    EXPECT_EQ(Id("QQ"), prop::none);
    EXPECT_EQ(Property::Flags(prop::tableSize), 0u);
}

TEST_F(PropertyRegistryTest, HeaderWord) {
    std::unique_ptr<Property> p(Property::Create(prop::comment, 0xFF));
    EXPECT_EQ(p->FlagByte(), 0xFF);
    std::unique_ptr<Property> copy(p->Clone());
    EXPECT_EQ(copy->FlagByte(), Property::kUserFlag);  // a copy keeps the user flag only
    EXPECT_EQ(copy->ID(), prop::comment);
    p->SetID(-1);
    EXPECT_EQ(p->ID(), -1);  // read back sign-extended from 24 bits
    EXPECT_EQ(p->FlagByte(), 0xFF);
    p->SetID(0x1234567);
    EXPECT_EQ(p->ID(), 0x234567);
}

// Shut-down deletes the prototypes; a later Create must not clone a deleted one. Run in a
// child process, since the registry is not rebuilt within a process.
TEST(PropertyRegistryDeathTest, CreateAfterShutDownIsRefused) {
    EXPECT_EXIT(
        {
            EnsureProperties();
            Property::UnregisterAll();
            const bool refused = Property::Create(prop::comment, 0) == nullptr;
            const bool movesFound = Property::IdFromChars(MakePropChars('B', 0)) == prop::moveBlack;
            std::exit(refused && movesFound ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
