// Property registry and values on the path of every SGF property read: identifier look-up,
// creating a property and reading its value.
#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/String8.h"
#include "tree/Property.h"

namespace {

// Identifiers in the mix of a typical commented game record.
const PropChars kIdentifiers[] = {
    MakePropChars('B', 0),   MakePropChars('W', 0),   MakePropChars('C', 0),
    MakePropChars('L', 'B'), MakePropChars('T', 'R'), MakePropChars('A', 'B'),
    MakePropChars('K', 'M'), MakePropChars('X', 'X'), MakePropChars('_', '+'),
};

void EnsureRegistry() {
    static const bool registered = Property::RegisterAll();
    (void)registered;
}

void BM_IdFromChars(benchmark::State& state) {
    EnsureRegistry();
    for (auto _ : state) {
        for (PropChars chars : kIdentifiers) benchmark::DoNotOptimize(Property::IdFromChars(chars));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(std::size(kIdentifiers)));
}
BENCHMARK(BM_IdFromChars);

void BM_CreateAndReadMove(benchmark::State& state) {
    EnsureRegistry();
    const String8 value("pd");
    for (auto _ : state) {
        std::unique_ptr<Property> p(Property::Create(prop::moveBlack, 0));
        benchmark::DoNotOptimize(p->ReadValue(value, 4, 19, 0x08000100));
    }
}
BENCHMARK(BM_CreateAndReadMove);

void BM_ReadAndWritePointList(benchmark::State& state) {
    EnsureRegistry();
    const String8 value("aa:ss");
    String8 out;
    for (auto _ : state) {
        std::unique_ptr<Property> p(Property::Create(prop::terrBlack, 0));
        p->ReadValue(value, 4, 19, 0x08000100);
        benchmark::DoNotOptimize(p->WriteValue(out, 4, 19, 0x08000100));
    }
}
BENCHMARK(BM_ReadAndWritePointList);

}  // namespace
