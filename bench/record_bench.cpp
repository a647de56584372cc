#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "record/record_keeper.h"
#include "support/game_folder.h"

namespace zobrik {
namespace {

void write(const char* content) {
    std::ofstream("record", std::ios::binary) << content;
}

// The read that every frame makes of the real record file.
void BM_ReadRecordForFrame(benchmark::State& bench) {
    const testing::GameFolder folder;
    write("123456\n");
    RecordKeeper record{"record"};
    std::string log;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record.read_for_frame(log));
    }
}
BENCHMARK(BM_ReadRecordForFrame);

// A first line far longer than what is read of it costs no more than a short one.
void BM_ReadRecordForFrameOfAHugeFirstLine(benchmark::State& bench) {
    const testing::GameFolder folder;
    write(std::string(1 << 20, '9').c_str());
    RecordKeeper record{"record"};
    std::string log;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record.read_for_frame(log));
    }
}
BENCHMARK(BM_ReadRecordForFrameOfAHugeFirstLine);

}  // namespace
}  // namespace zobrik
