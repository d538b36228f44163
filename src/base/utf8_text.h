// Text that may hold bytes that are not UTF-8 (a file name from an old disk)
// made fit to show: the program keeps the bytes themselves to open and save
// files, and shows each byte that is not part of a well-formed UTF-8
// character as the replacement character U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrel {

// The length of the well-formed UTF-8 character of two to four bytes at the
// start of `s`, or 0.
std::size_t utf8_length(std::string_view s);

// `text` with every byte from 0x80 up that starts no well-formed UTF-8
// character replaced by U+FFFD; anything else as it is.
std::string utf8_display(std::string_view text);

}  // namespace kestrel
