// The dialog templates, one function per dialog (each in dialog_<id>.cpp).
#pragma once

#include <vector>

#include "kit/resources.h"

namespace kestrel {

// Builds the templates below anew on each call. resource_table() calls it once and stores each
// result under the id set inside the template, not under the number in the function's name. A new
// dialog needs both a declaration here and an entry in this function's list.
std::vector<kit::DialogTemplate> program_dialogs();

// One declaration per dialog template, in id order.
kit::DialogTemplate dialog_101();
// The numbers have gaps, 102 and 105 for example, so they cannot serve as a running index.
kit::DialogTemplate dialog_103();
kit::DialogTemplate dialog_104();
kit::DialogTemplate dialog_106();
kit::DialogTemplate dialog_108();
kit::DialogTemplate dialog_109();
kit::DialogTemplate dialog_111();
kit::DialogTemplate dialog_112();
kit::DialogTemplate dialog_114();
kit::DialogTemplate dialog_115();
kit::DialogTemplate dialog_116();
kit::DialogTemplate dialog_117();
kit::DialogTemplate dialog_119();
kit::DialogTemplate dialog_120();
kit::DialogTemplate dialog_122();
kit::DialogTemplate dialog_123();
kit::DialogTemplate dialog_124();
kit::DialogTemplate dialog_125();
kit::DialogTemplate dialog_126();
kit::DialogTemplate dialog_128();
kit::DialogTemplate dialog_129();
kit::DialogTemplate dialog_130();
kit::DialogTemplate dialog_131();
kit::DialogTemplate dialog_132();
kit::DialogTemplate dialog_133();
kit::DialogTemplate dialog_134();
kit::DialogTemplate dialog_136();
kit::DialogTemplate dialog_137();
kit::DialogTemplate dialog_140();
kit::DialogTemplate dialog_141();
kit::DialogTemplate dialog_142();

}  // namespace kestrel
