// Reading PDF files back in tests with poppler-utils: pdfinfo's values and every page rendered
// by pdftoppm at 72 pixels per inch (one pixel a point).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ImageSurface.h"

// Whether pdfinfo and pdftoppm are installed.
bool HavePdfTools();
// The value pdfinfo gives for key ("Pages", "Page size"), blanks trimmed; empty when it has
// none or the file does not read.
std::string PdfInfoValue(const std::string& pdfPath, const std::string& key);
// Every page of the file as a picture, rendered into folder; empty with error when it fails.
std::vector<std::unique_ptr<ImageSurface>> RenderPdfPages(const std::string& pdfPath,
                                                          const std::string& folder,
                                                          std::string& error);
// A pixel darker than light grey.
bool IsInk(uint32_t pixel);
// Expects a printed sheet (margins 36): ink between the margins above the foot, and in the
// foot only the page number, small and centred between the margins.
void ExpectPrintedPage(ImageSurface& page);
