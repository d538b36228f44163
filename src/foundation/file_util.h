// File names and extensions, finding a file beside the executable or along
// PATH, the start file, and one-time backups of files before they are
// overwritten.
//
// Paths are split at the platform's separator; a backslash counts as a
// separator too, since paths may come from files written on Windows. Trailing
// blanks of a path are ignored.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Number of characters of the folder part including its last separator
// (0 when the path holds no separator): path.substr(0, index_filedir(path)).
int index_filedir(std::string_view path);
// 0-based position where the file name starts: path.substr(index_fname(path))
// is the file name.
int index_fname(std::string_view path);
// Number of characters before the extension's "." (the last "." of the file
// name, unless it is the name's first character); the trimmed length when the
// file name has no extension: path.substr(0, index_fext(path)) drops the
// extension, path.substr(index_fext(path)) is ".ext" or "".
int index_fext(std::string_view path);
// Empty when a typed base name can name files in the output folder (not
// blank; no "/", "\\", ":" or ".."), else why not.
std::string output_base_name_problem(std::string_view base_name);
// The file-name part of a path as the readers and writers quote it in their
// messages (cut at 64 characters).
std::string file_name_part(std::string_view path);

// The full name under which `name` exists: as given (a relative name against
// the current directory), then beside the executable, then in each folder of
// PATH in order (an empty PATH entry gives the root folder). status 0, or 1
// with "" when it was found nowhere. Never reports.
std::string find_file(std::string_view name, int& status);

// The start file: when `file` is not blank and, after appending `extension`
// (with its dot, e.g. ".avg") to a name without extension, names an existing
// file, it stays; otherwise the user chooses one with the open-file selector.
// Cancel or a blank choice ends the program (stop_program).
void getfile(std::string& file, std::string_view extension);

// Copies `file` once to its backup (line1.avg -> line1.$avg) before it is
// overwritten; an existing backup is never replaced. Returns 0 when there was
// nothing to do or the backup was made and checked; 1 when the file is write
// protected; otherwise the system's or the kit's error number of a failed copy.
// Every failure is reported through logerr; a failed copy leaves no backup.
int Backup_File(const std::string& file);
// The backup name of a file (line1.avg -> line1.$avg, line1 -> line1.$).
std::string backup_file_name(std::string_view file);

// 2 when the text, left-adjusted and upper-cased, begins with "F" (feet),
// 1 otherwise (metres).
int checklunit(std::string_view text);
// Decimals (0 to 3) needed to show the value exactly at three decimals.
int nreqdec(float value);

// Initialisation entry of the module; does nothing.
void file_util();

}  // namespace kestrel
