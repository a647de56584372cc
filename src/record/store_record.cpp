#include "record/store_turn.h"

namespace zobrik {

StoreOutcome store_record(const std::filesystem::path& record, StoreRequest request) {
    std::string why;
    std::optional<StoreTurn> turn = StoreTurn::wait(record, why);
    if (!turn) {
        return {false, false, why};
    }
    const StoreOutcome outcome = store_in_turn(record, request);
    if (outcome.written && !turn->commit(why)) {
        return {false, true, why};
    }
    return outcome;
}

}  // namespace zobrik
