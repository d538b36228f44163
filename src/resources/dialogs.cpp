#include "resources/dialogs.h"

namespace kestrel {

std::vector<kit::DialogTemplate> program_dialogs() {
    return {
        // One entry per dialog template, in id order.
        dialog_108(),
        dialog_109(),
        dialog_132(),
        dialog_136(),
        dialog_142(),
    };
}

}  // namespace kestrel
