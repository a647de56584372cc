#include "record/store_turn.h"
#include "record/stored_file.h"

namespace zobrik {

StoreOutcome store_record(const std::filesystem::path& record, StoreRequest request,
                          const std::function<bool()>& go_on) {
    std::string why;
    std::optional<StoreTurn> turn = StoreTurn::wait(record, why);
    if (!turn) {
        return StoreOutcome::failure(why);
    }
    if (!go_on()) {
        return {StoreOutcome::Result::abandoned, {}};
    }
    // Looked at in the turn: a link made or changed meanwhile is seen as it is now.
    const std::optional<std::filesystem::path> file = stored_file(record, why);
    if (!file) {
        return StoreOutcome::failure(why);
    }
    const StoreOutcome outcome = store_in_turn(*file, request);
    if (outcome.result == StoreOutcome::Result::stored && !turn->commit(*file, why)) {
        return StoreOutcome::failure(why);
    }
    return outcome;
}

}  // namespace zobrik
