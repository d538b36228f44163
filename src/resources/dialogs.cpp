/*
 * Calls the template functions one after another and gathers the results in a vector; the resource
 * table is filled from it, so a template left out here does not reach that table.
 */
#include "resources/dialogs.h"

namespace kestrel {

std::vector<kit::DialogTemplate> program_dialogs() {
    return {
        // One entry per dialog template, in id order.
        dialog_101(), dialog_103(), dialog_104(), dialog_106(), dialog_108(), dialog_109(), dialog_111(), dialog_112(),
        dialog_114(), dialog_115(), dialog_116(), dialog_117(), dialog_119(), dialog_120(), dialog_122(), dialog_123(),
        dialog_124(), dialog_125(), dialog_126(), dialog_128(), dialog_129(), dialog_130(), dialog_131(), dialog_132(),
        dialog_133(), dialog_134(), dialog_136(), dialog_137(), dialog_140(), dialog_141(), dialog_142(),
    };
}

}  // namespace kestrel
