// GeneratedBook: book source text made from a seed for the layout's stress tests and
// benchmarks: chapters of sections that each begin with a page-breaking heading, holding text
// paragraphs of varied length, bullets, game data with diagrams of every width, problems and
// images. No column breaks, so sections are cut at page breaks only; and a dump of every page of
// a book layout, for comparing two layouts of one book.
#pragma once

#include <cstdint>
#include <string>

class FolianLayout;

struct GeneratedBookShape {
    int chapters = 3;              // chapters, each starting with an h1
    int sectionsPerChapter = 4;    // h2 headings (page breaks) after the chapter's first
    int flowsPerSection = 12;      // paragraphs, diagrams and images in each section
    uint32_t seed = 1;             // picks texts, lengths and the kinds of flows
};

// The book source text.
std::string GeneratedBookSource(const GeneratedBookShape& shape);

// A line per section ("section N state S pages P"), then its pages as DumpPageFrames gives
// them with the numbers of the layout's blocks.
std::string DumpLayoutPages(const FolianLayout& layout);
