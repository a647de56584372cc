#include "record/record_place.h"

namespace zobrik {

std::filesystem::path prepare_record_place() {
    return "record";
}

}  // namespace zobrik
