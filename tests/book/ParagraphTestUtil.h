// Helpers of the paragraph tests: runs written as text and read from text, the diagrams the
// board-coordinate cases need, and the checks every parsed paragraph must pass.
#pragma once

#include <memory>
#include <string>

#include "book/GoDiagram.h"
#include "book/Paragraph.h"

// The runs in list order, blank-separated: "s1[0,4)" style 1, "p304[0,1)" point 304,
// "l1:ch2[0,4)" link of kind 1 to ch2, "e:span: class=x[0,4)" element, "d[3,3)" diagram,
// "i:name[3,3)" image, "f:name[0,2)" font. A style value other than 1.0 follows as "*1.3".
std::string DescribeRuns(const Paragraph& paragraph);
// A paragraph of text with runs read from the same notation (styles, links, points, fonts;
// added through AddRun in the order written).
Paragraph MakeParagraph(const std::string& text, const std::string& runs);
// A diagram of size lines with the letter label "a" at D4 (of a 19-line board) when labelled.
GoDiagram LabelledDiagram(int size, bool labelled);
// Why the paragraph breaks the rules of a parsed paragraph ("" when it does not): runs in
// order, inside [0, length], no empty style run, no two style runs of one style overlapping,
// valid UTF-8.
std::string CheckParagraph(const Paragraph& paragraph);
// Whether every line of errors is one of the nine messages of the parser.
bool AllKnownMessages(const std::string& errors);
