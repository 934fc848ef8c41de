// The hooks, properties, texts and options the reader tests need, set up once per process, and
// the base of the tests of a book view with real text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/Language.h"

class FakeSystemHooks;

void EnsureReaderEnvironment();
// The system hooks installed by it (the virtual clock of the timers).
FakeSystemHooks& ReaderSystemHooks();

// English alone.
LanguageSet EnglishOnly();

// Book source of count paragraphs of two lines each ("::p(#pN) ..."), enough for pages.
std::string PlainParagraphs(int count);
// Source of a book of several printed pages: a title, a heading, a diagram beside the first
// paragraphs and then PlainParagraphs(paragraphs).
std::string PrintedBookSource(const std::string& id, int paragraphs);

// Skips without the fonts; one column at 12 points; posted merges drained at the end.
class BookViewTestBase : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};
