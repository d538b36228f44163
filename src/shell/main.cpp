// The program's entry point: the Qt kit, then start-up and the main loop,
// which end through ProgramStop.
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "kit/qt_backend.h"
#include "resources/resource_table.h"
#include "shell/kestrel_main.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        kit::install_qt(kestrel::resource_table());
        kestrel::run_program(arguments);
    } catch (const kestrel::ProgramStop&) {
    }
    return 0;
}
