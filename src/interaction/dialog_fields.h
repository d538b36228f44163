// Reading a dialog's fields back into the settings they show.
#pragma once

namespace kestrel {

// The value of a real field; a field that cannot be read (the kit reports an
// error) leaves `value` as it was. True when the value was taken.
bool read_real_field(int control, float& value);

}  // namespace kestrel
