#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "files/readable_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace zobrik::testing {

// store_scores on the folder with the scores, with the settings added to its environment.
inline std::unique_ptr<ChildProcess> start_storing(const std::filesystem::path& folder,
                                                   const std::vector<int>& scores,
                                                   const std::vector<std::string>& settings) {
    std::vector<std::string> command{STORE_SCORES, folder.string()};
    for (const int score : scores) {
        command.push_back(std::to_string(score));
    }
    return std::make_unique<ChildProcess>(command, settings);
}

// Several games storing at once into one folder while a reader watches the record all along.
inline void store_at_once_and_watch(const std::vector<std::string>& settings) {
    TempFolder folder;
    write_file(folder / "record", "0");
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> score(0, 100000);
    std::vector<std::unique_ptr<ChildProcess>> writers;
    int greatest = 0;
    for (int writer = 0; writer < 4; ++writer) {
        std::vector<int> scores(25);
        std::generate(scores.begin(), scores.end(), [&] { return score(rng); });
        greatest = std::max(greatest, *std::max_element(scores.begin(), scores.end()));
        writers.push_back(start_storing(folder.path, scores, settings));
    }

    const std::regex plain_number("0|[1-9][0-9]*");
    long previous = 0;
    long reads = 0;
    const auto all_done = [&] {
        return std::all_of(writers.begin(), writers.end(),
                           [](const auto& writer) { return writer->has_ended(); });
    };
    // Read for as long as the stores go on, however many reads a loaded machine fits in, and once
    // more after: a hung writer fails the test rather than holding it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (bool last = false; !last;) {
        last = all_done();
        if (std::chrono::steady_clock::now() > deadline) {
            for (const auto& writer : writers) {
                writer->kill();
            }
            FAIL() << "the stores had not ended after 120 s";
        }
        // Read as a game reads it. While Windows replaces a file, opening it can fail for a moment:
        // that is no partial record.
        ReadableFile file(folder / "record");
        std::array<char, 64> buffer;
        const std::optional<std::size_t> size =
            file.is_open() ? file.read_once(buffer) : std::nullopt;
        if (!size) {
            last = false;  // the read after the stores must find the record
            continue;
        }
        const std::string content(buffer.data(), *size);
        ASSERT_TRUE(std::regex_match(content, plain_number)) << "read " << reads << ": " << content;
        const long value = std::stol(content);
        ASSERT_GE(value, previous) << "read " << reads;
        previous = value;
        ++reads;
    }
    for (const auto& writer : writers) {
        EXPECT_EQ(writer->wait(), 0) << "stores reported failed";
    }
    EXPECT_EQ(read_file(folder / "record"), std::to_string(greatest));
    EXPECT_EQ(entries(folder.path), (std::set<std::string>{"record", "record.lock"}))
        << "no temporary file left";
}

}  // namespace zobrik::testing
