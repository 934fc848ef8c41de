// Checks that the comments of a problem collection are standard texts, so that the program can
// show them in every language it has translations for.
#pragma once

#include "tabs/Command.h"

class String8;

// Over every node of the listed games: HO and RO are removed first; then a comment that is
// none of the standard problem texts (English, string ids from 3600 up to the first without a
// text) gets HO and counts in its root's RO; a root without a comment gets HO of degree 2. A
// letter right after a "^" in a comment stands for a colour and is left out of the comparison.
class CheckTranslateTextCmd : public Command {
  public:
    CheckTranslateTextCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "CheckTranslateTextCmd"; }

    // Whether comment, with the letter after each "^" left out, is a standard problem text.
    static bool IsStandardText(const String8& comment);
};
