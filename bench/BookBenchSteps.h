// The timed steps shared by the whole-book benchmarks: a book text read and made into blocks
// for English, and a book read once and written back as text.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "book/BookBlock.h"
#include "book/FlowBook.h"

// Reads text and makes its blocks on every iteration; counters MB, blocks, diagram blocks.
inline void TimeBookReadAndBlocks(benchmark::State& state, const std::string& source) {
    const String8 text(source.c_str());
    size_t blocks = 0;
    size_t diagrams = 0;
    for (auto _ : state) {
        std::unique_ptr<FlowBook> book(ReadFlowBookFromString(text));
        BookBlockList list;
        book->MakeBlocks(list, false, false, false, LanguageSet(1u << kLanguageEnglish));
        blocks = list.size();
        diagrams = 0;
        for (const auto& block : list) diagrams += block->GetFlowDiagram() != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["MB"] = double(text.Length()) / 1e6;
    state.counters["blocks"] = double(blocks);
    state.counters["diagrams"] = double(diagrams);
}

// Writes the book of source on every iteration; bytes per second.
inline void TimeBookWrite(benchmark::State& state, const std::string& source) {
    std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(source.c_str())));
    String8 written;
    for (auto _ : state) {
        (void)WriteFlowToString(*book, written);
        benchmark::DoNotOptimize(written.Text());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * written.Length());
}
