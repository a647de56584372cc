#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "record/record_file.h"
#include "support/game_folder.h"

namespace zobrik {
namespace {

void write(const char* content) {
    std::ofstream("record", std::ios::binary) << content;
}

// The read that every frame makes of the real record file.
void BM_GetRecord(benchmark::State& bench) {
    const testing::GameFolder folder;
    write("123456\n");
    RecordFile file{"record"};
    std::ostringstream log;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(get_record(file, log));
    }
}
BENCHMARK(BM_GetRecord);

// A first line far longer than what is read of it costs no more than a short one.
void BM_GetRecordOfAHugeFirstLine(benchmark::State& bench) {
    const testing::GameFolder folder;
    write(std::string(1 << 20, '9').c_str());
    RecordFile file{"record"};
    std::ostringstream log;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(get_record(file, log));
    }
}
BENCHMARK(BM_GetRecordOfAHugeFirstLine);

}  // namespace
}  // namespace zobrik
