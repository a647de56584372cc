#include "record/record_store.h"

#include "record/record_text.h"
#include "record/record_value.h"
#include "record/replace_file.h"

namespace zobrik {
namespace {

constexpr std::string_view FIRST_RECORD = "0";

}  // namespace

std::filesystem::path lock_path(const std::filesystem::path& record) {
    std::filesystem::path lock = record;
    lock += ".lock";
    return lock;
}

StoreOutcome store_in_turn(const std::filesystem::path& record, StoreRequest request) {
    remove_leftover_temporaries(record);
    const RecordReading now = read_record_text(record);
    if (!now.text && !now.missing) {
        if (request.value_or(0) == 0) {
            return {};  // nothing to store over it
        }
        return StoreOutcome::failure(now.why);
    }
    std::optional<std::string> content;
    if (now.missing) {
        content = request ? std::to_string(*request) : std::string(FIRST_RECORD);
    } else if (request) {
        content = new_record(now.text->line, *request);
    }
    std::string why;
    if (!content) {
        return {};
    }
    if (!replace_file(record, *content, why)) {
        return StoreOutcome::failure(why);
    }
    return {StoreOutcome::Result::stored, {}};
}

std::string failed_store_message(StoreRequest request, const std::string& why) {
    if (!request) {
        return "zobrik: the first record is not created (" + why + ")";
    }
    return "zobrik: the score " + std::to_string(*request) + " is not stored (" + why + ")";
}

}  // namespace zobrik
