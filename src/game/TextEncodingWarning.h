// The warning a game carries when some of its texts are not valid UTF-8. Such texts were kept
// byte for byte as read: a file without CA read in the encoding of option DefaultEncoding (UTF-8
// by default) while it was written in another, or texts its charset cannot read. They are shown
// with replacement characters and written back as read, with no charset named for them; set to
// the file's encoding, option DefaultEncoding reads such a file right.
#pragma once

class Node;
class String8;

// Whether the game of root holds text that is not valid UTF-8; when it does, out = the warning
// (string id kStrWarningTextsNotUtf8) in the user-interface language, else out is emptied.
bool TextEncodingWarning(const Node* root, String8& out);
