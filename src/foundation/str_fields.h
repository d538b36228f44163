// Splitting of text lines into fields.
//
// Every routine resizes the field array to hold at least `max_fields` entries,
// empties all of them, stores fields cut at `width` characters and sets
// `nfld` to the number stored. Double quotes protect a stretch from splitting
// and never appear in a field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The widest field the program's readers keep.
inline constexpr std::size_t MaxFieldWidth = 128;

// Splits at runs of blanks and TABs and at single commas with or without
// blanks around them; fields beyond the maximum are dropped silently.
void str_parse_fld(std::string_view line, int max_fields, int& nfld, std::vector<std::string>& fld,
                   std::size_t width = MaxFieldWidth);
// Splits at every character of `delimiters`; more fields than the maximum
// give a two-line warning through logerr and are dropped.
void str_to_fld(std::string_view line, std::string_view delimiters, int max_fields, int& nfld,
                std::vector<std::string>& fld, std::size_t width = MaxFieldWidth);
// str_to_fld that leaves fld holding just the fields found (no blank
// entries up to the maximum).
void str_split_fld(std::string_view line, std::string_view delimiters, int max_fields, std::vector<std::string>& fld,
                   std::size_t width = MaxFieldWidth);
// str_to_fld at every comma.
void csv_to_fld(std::string_view line, int max_fields, int& nfld, std::vector<std::string>& fld,
                std::size_t width = MaxFieldWidth);

}  // namespace kestrel
