#include <system_error>

#include "record/stored_file.h"

namespace zobrik {

// Windows gives no cheap, sure way to tell whose a link and its file are, and a link is rare
// there (making one takes an administrator's rights or the developer mode): the store is refused
// and the link and its file are kept, rather than the link being replaced by a file.
std::optional<std::filesystem::path> stored_file(const std::filesystem::path& record,
                                                 std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(record, error))) {
        return record;
    }
    why = record.string() + " is a symbolic link: the game stores no record through a link here";
    return std::nullopt;
}

}  // namespace zobrik
