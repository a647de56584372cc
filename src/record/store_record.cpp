#include "record/store_turn.h"

namespace zobrik {

StoreOutcome store_record(const std::filesystem::path& record, StoreRequest request) {
    std::string why;
    std::optional<StoreTurn> turn = StoreTurn::wait(record, why);
    if (!turn) {
        return StoreOutcome::failure(why);
    }
    const StoreOutcome outcome = store_in_turn(record, request);
    if (outcome.result == StoreOutcome::Result::stored && !turn->commit(why)) {
        return StoreOutcome::failure(why);
    }
    return outcome;
}

}  // namespace zobrik
