// A readable text picture of a display content, for tests and diagnostics.
#pragma once

class String8;
class ViewContent;

// Writes content into out: a header line with the size and both rectangles ({left, right,
// top, bottom}), the caption and watermark when present, the board with one character per
// point (X black, O white, . empty, + empty star point, * black or white, x black or empty,
// o white or empty, ? any other colour field, ~ not shown), row numbers counted from the
// bottom and column letters; then, in point order, the further flag bits of each point by
// name, the labels, the numbers, the lines and the arrows. Star points follow the current
// star-point options.
void DumpViewData(const ViewContent& content, String8& out);
