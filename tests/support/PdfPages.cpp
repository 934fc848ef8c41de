#include "support/PdfPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/ShellCommand.h"

bool HavePdfTools() { return HaveProgram("pdfinfo") && HaveProgram("pdftoppm"); }

std::string PdfInfoValue(const std::string& pdfPath, const std::string& key) {
    std::string info;
    if (RunCommand("pdfinfo '" + pdfPath + "'", info) != 0) return "";
    info = "\n" + info;
    const size_t at = info.find("\n" + key + ":");
    if (at == std::string::npos) return "";
    size_t from = at + key.size() + 2;
    while (from < info.size() && info[from] == ' ') ++from;
    return info.substr(from, info.find('\n', from) - from);
}

std::vector<std::unique_ptr<ImageSurface>> RenderPdfPages(const std::string& pdfPath,
                                                          const std::string& folder,
                                                          std::string& error) {
    std::vector<std::unique_ptr<ImageSurface>> pages;
    const int count = std::atoi(PdfInfoValue(pdfPath, "Pages").c_str());
    if (count < 1) {
        error = "pdfinfo reads no pages in " + pdfPath;
        return pages;
    }
    const std::string prefix = folder + "/page";
    std::string output;
    if (RunCommand("pdftoppm -r 72 -png '" + pdfPath + "' '" + prefix + "'", output) != 0) {
        error = "pdftoppm failed: " + output;
        return pages;
    }
    // pdftoppm pads the page numbers to the width of the last one.
    const int digits = int(std::to_string(count).size());
    for (int n = 1; n <= count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "-%0*d.png", digits, n);
        auto page = ImageSurface::LoadPng(prefix + name, error);
        if (!page) {
            pages.clear();
            return pages;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

bool IsInk(uint32_t pixel) {
    const int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
    return r + g + b < 3 * 200;
}

void ExpectPrintedPage(ImageSurface& page) {
    const int width = page.width(), height = page.height();
    int ink = 0;
    for (int y = 36; y < height - 92; y += 2)
        for (int x = 36; x < width - 36; x += 2) ink += IsInk(page.Pixel(x, y));
    EXPECT_GT(ink, 200) << "no text on the page";
    int left = width, right = -1, top = height;
    for (int y = height - 35; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsInk(page.Pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GE(right, left) << "no page number";
    EXPECT_NEAR((left + right) / 2.0, width / 2.0, 3);
    EXPECT_LT(right - left, 30);
    EXPECT_GT(top, height - 40);
}
