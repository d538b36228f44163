/*
 * Builds the table on the first call and returns that same const object from then on; of two
 * templates with one id, the later stays.
 */
#include "resources/resource_table.h"

#include "resources/dialogs.h"
#include "resources/menus.h"

namespace kestrel {

const kit::ResourceTable& resource_table() {
    static const kit::ResourceTable table = [] {
        kit::ResourceTable t;
        for (auto& m : program_menus()) t.menus[m.id] = std::move(m);
        for (auto& d : program_dialogs()) t.dialogs[d.id] = std::move(d);
        return t;
    }();
    return table;
}

}  // namespace kestrel
