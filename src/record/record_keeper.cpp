#include "record/record_keeper.h"

#include <utility>

#include "record/record_value.h"

namespace zobrik {

RecordKeeper::RecordKeeper(std::filesystem::path path, std::chrono::milliseconds first_record_retry)
    : path_(std::move(path)), worker_(path_), first_record_retry_(first_record_retry) {}

std::optional<RecordText> RecordKeeper::read_for_frame(std::string& log) {
    report_finished(log);
    RecordReading reading = read_record_text(path_);
    if (reading.missing) {
        if (!making_first_record_ && !worker_.is_busy() &&
            std::chrono::steady_clock::now() >= next_first_record_try_) {
            making_first_record_ = true;
            worker_.ask(std::nullopt);
        }
        if (first_record_failure_) {
            return no_record(log, "it is missing and cannot be created: " + *first_record_failure_);
        }
        reading.text = RecordText{"0"};
    } else {
        first_record_failure_.reset();
    }
    if (!reading.text) {
        return no_record(log, reading.why);
    }
    read_failure_reported_ = false;
    return reading.text;
}

void RecordKeeper::store_final_score(int score) {
    const RecordReading now = read_record_text(path_);
    const bool beaten = now.text ? new_record(now.text->line, score).has_value() : score > 0;
    if (beaten) {
        worker_.ask(score);
    }
}

void RecordKeeper::finish_stores(std::chrono::milliseconds patience, std::string& log) {
    worker_.wait_until_idle(std::chrono::steady_clock::now() + patience);
    report_finished(log);
    if (first_record_failure_) {
        no_record(log, "it is missing and cannot be created: " + *first_record_failure_);
    }
    const std::string waited = std::to_string(patience.count() / 1000) + " s";
    for (const UnfinishedStore& store : worker_.give_up()) {
        if (!store.request) {
            continue;
        }
        log += store.being_written
                   ? "zobrik: the score " + std::to_string(*store.request) +
                         " may not be stored (still being written after " + waited + ")\n"
                   : failed_store_message(store.request,
                                          "another game or the disk has held it up for " + waited) +
                         '\n';
    }
}

// A store that was given up (abandoned) was told of as the close gave it up.
void RecordKeeper::report_finished(std::string& log) {
    for (const FinishedStore& store : worker_.take_finished()) {
        if (!store.request) {
            making_first_record_ = false;
            if (store.outcome.result == StoreOutcome::Result::failed) {
                first_record_failure_ = store.outcome.why;
                next_first_record_try_ = std::chrono::steady_clock::now() + first_record_retry_;
            }
        } else if (store.outcome.result == StoreOutcome::Result::failed) {
            log += failed_store_message(store.request, store.outcome.why) + '\n';
        }
    }
}

std::optional<RecordText> RecordKeeper::no_record(std::string& log, const std::string& why) {
    if (!read_failure_reported_) {
        log += "zobrik: cannot read the record (" + why + "); playing on without a record\n";
        read_failure_reported_ = true;
    }
    return std::nullopt;
}

}  // namespace zobrik
