// What every fuzz target needs before it hands bytes to a reader: the kit
// installed with the program's resources and an unattended user in front of
// it (every box accepted, every chooser and dialog cancelled, except that a
// modal dialog's default button is pressed), a main window, and the run log
// in a folder of its own, started afresh now and then so that it stays small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel::fuzz {

// Once per process, then on every call the log is renewed when due.
void fuzz_setup();
// The target's folder (created by fuzz_setup).
const std::string& fuzz_dir();
// Writes the bytes to a file of that name in the target's folder.
std::string fuzz_file(const std::uint8_t* data, std::size_t size, std::string_view name);
// The bytes as text.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kestrel::fuzz
