// The metadata side file "<base>.mde" of a sounding file: metadata lines that
// describe the survey line and its transmitters at a lower weight (source
// level 1) than the metadata inside the sounding file. mde_read loads it into
// the metadata records, the transmitter table and the line header;
// Mde_Update rewrites it from the line header and the transmitters, keeping
// the old lines that the new records do not replace.
#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Reads the side file at source level 1. When it does not exist the user may
// choose another one, whose name replaces `path`. Status 0; -1 when no file
// was chosen.
int mde_read(Survey& sv, MetadataRecords& md, std::string& path);
// The same on an open stream; `path` names the file in messages.
int mde_read(Survey& sv, MetadataRecords& md, std::istream& in, std::string_view path);

// True when an old line of a side file stays in its rewrite: it is dropped
// when its key (legacy keys through their aliases) is among the upper-case
// keys `written` anew, or when `tx_blocks` (the rewrite holds transmitter
// blocks, which describe the transmitters whole) and it is a key of what a
// block describes: station, type, centre, length, azimuth, heading or point.
bool mde_keep_line(std::string_view line, const std::set<std::string, std::less<>>& written, bool tx_blocks);
// Writes the new records and then the old lines to keep (`old` may be null:
// no old file). False when reading the old lines failed (reported).
bool mde_write(const Survey& sv, std::istream* old, std::string_view path, std::ostream& out, int& status);

// Rewrites the side file all or nothing. Status 0; 1 when the path is blank
// or the file cannot be read or written (reported); -1 when the line header
// did not fit the record buffers.
int Mde_Update(const Survey& sv, const std::string& path);

}  // namespace kestrel
