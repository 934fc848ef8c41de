// Display names of property numbers and the tag-id table.
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tree/PropertyRegistryData.h"

String8 Property::Name(PropID id) {
    if (prop::IsTagId(id)) return TagName(id);
    const int nameId = NameStringId(id);
    if (nameId == 0) return String8();
    // The two resignation columns of the player list have their own, shorter captions.
    if (id == prop::plRsgnWin) return Translate(kStrPropPlRsgnWinShort);
    if (id == prop::plRsgnLoss) return Translate(kStrPropPlRsgnLossShort);
    return Translate(nameId);
}

bool Property::NameWithId(PropID id, String8& out) {
    if (prop::IsTagId(id)) {
        out = TagName(id);
        while (out.RemoveTrailingChar(':')) {
        }
        out.Append(" (T)");
        return true;
    }
    out = Name(id);
    const PropChars chars = id >= 0 && id < prop::tableSize ? Registry().chars[id] : PropChars(0);
    if (out.IsEmpty() || chars == 0) return false;
    out.Append(" (");
    AppendChars(chars, out);
    out.AppendChar(')');
    return true;
}

PropID Property::IdFromNameWithId(const String8& text, String8& name) {
    name.Reset();
    const int open = text.FindLastChar('(');
    const int close = text.FindLastChar(')');
    if (open < 0 || close < 0 || close < open + 2) return prop::none;
    const char c1 = text[open + 1];
    const char c2 = open + 2 < close && text[open + 2] != ':' ? text[open + 2] : '\0';
    const PropID id = IdFromChars(MakePropChars(c1, c2));
    if (id != prop::tags) {
        name = Name(id);
        return id;
    }
    String8 tag;
    if (open + 2 < close && text[open + 2] == ':') {
        text.SubString(open + 3, close - 1, tag);  // "(T:name)"
    } else {
        text.SubString(0, open - 1, tag);  // "name (T)"
    }
    tag.TrimRight();
    while (tag.RemoveTrailingChar(':')) {
    }
    name = tag;
    tag.AppendChar(':');
    return TagId(tag);
}

PropID Property::TagId(const String8& name) {
    RegistryTables& t = Registry();
    for (int slot = 0; slot < t.numTags; ++slot) {
        if (t.tagName[slot] == name) return prop::firstTag + slot;
    }
    // Slots are never reused: a tag id stays the name of one tag for the whole process, so
    // ids kept in sort columns or search criteria cannot come to mean another tag.
    if (t.numTags >= prop::numTags) return prop::none;
    t.tagName[t.numTags] = name;
    return prop::firstTag + t.numTags++;
}

String8 Property::TagName(PropID id) {
    if (!prop::IsTagId(id)) return String8();
    const RegistryTables& t = Registry();
    const int slot = id - prop::firstTag;
    return slot < t.numTags ? t.tagName[slot] : String8();
}
