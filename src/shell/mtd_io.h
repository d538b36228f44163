// The load and save sequences of the shell: reading one survey line of a
// sounding file with its metadata side file, saving the survey through the
// output-format dialog in a fixed order of writers, and the static-correction
// file that a save writes when the static corrections changed.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "metadata/mdp_data.h"
#include "shell/program.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Loads one survey line of the sounding file `file` (the user picks the line
// when the file holds several) and prepares it for review. Status 0, or the
// non-zero status of the step that failed (which reported why).
int get_data(Survey& sv, MetadataRecords& md, const std::string& file);
// Station renumbering of a load: each curve's client station number from
// its receiver station number with the completed numbering of Stn_MD, a name
// for a curve without one, and the position and orientation of its station.
void get_data_renumber(Survey& sv, const StnMDRecord& Stn_MD);
// The Z direction of a load from the median phases of the Zxy and Zyx curves.
void get_data_zpositive(Survey& sv);

// Saves the survey: dialog 111 for the base name and formats, then the
// writers in their fixed order, stopping at the first that fails. DataFile
// becomes "<output folder><base name>.avg". DataChanged is cleared only when
// everything chosen was written, StaticsChanged only when "<base>.stc" was.
// Status 0, 2 when the dialog was cancelled, else that of the failed writer.
int put_data(Program& program);

// Dialog 111 "Select output file formats". Status 0 for "Continue" (the base
// name and switches read back), 2 for "Cancel" or any other close (nothing
// changed). A base name that is blank or would leave the output folder is
// refused with a message and the dialog stays open.
int FileOutput_Dialog(std::string& base_name, OutputFormatSwitches& switches);

// The distinct values among `values`, ascending, in `list` (at most
// list.size() of them): a value joins when it exceeds the last one listed by
// more than the spacing of floats there. When the list is full the larger
// values are left out (reported). `min_gap` becomes the smallest gap between
// listed values, 1 when at most one is listed. Returns the number listed.
int get_list(std::span<const float> values, std::span<float> list, float& min_gap);

// The static-correction file: the column labels, a line naming the program
// and the date (DD/MM/YY), the output title in double quotes (a double quote
// inside doubled), and one line "Station,Freq,SRes" per receiver station.
// A station beyond the end of a list gets a missing value there.
void stc_write(std::ostream& out, std::string_view OutputTitle, std::string_view date, int NCSRx,
               std::span<const double> dRxStn, std::span<const float> StnFreqN, std::span<const float> StnSResN);
// Writes "<base>.stc" after a backup of the file it replaces. Status 0, the
// backup's status when it refused, 1 when the file could not be written
// (reported; the file on disk is left as it was).
int STC_Write(const std::string& file, std::string_view OutputTitle, int NCSRx, std::span<const double> dRxStn,
              std::span<const float> StnFreqN, std::span<const float> StnSResN);

}  // namespace kestrel
