// Helpers of the book tests: reading every element of a text or file, writing elements back,
// and a one-line description of an element to compare in tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "book/BookElement.h"

using Elements = std::vector<std::unique_ptr<BookElement>>;

// Every element of source, cut and parsed as a book reader does.
Elements ReadElements(const std::string& source);
// Every element of the file at path; empty when it cannot be opened.
Elements ReadElementsFromFile(const std::string& path);
// The elements written one after the other.
std::string WriteElements(const Elements& elements);
// One element written alone.
std::string WriteElement(const BookElement& element);
// "tag_langs #id name#type_lang=value ... |body !errors": attributes standing on their own line
// are marked "^", error lines are joined with " / ". The neutral language shows as "0".
std::string Describe(const BookElement& element);
// The first element of source, described; "(none)" when there is none.
std::string DescribeFirst(const std::string& source);
// Why the two lists differ ("" when they hold the same elements by BookElement::SameAs).
std::string CompareElements(const Elements& a, const Elements& b);
