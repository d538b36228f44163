// Reading static corrections saved earlier (".stc"): per receiver station a
// static-correction frequency and a corrected apparent resistivity.
#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// The rows of a static-correction file in ascending station order, rows of
// one station merged: their mean station, the means of ln frequency and of
// ln resistivity (geometric means of the values).
struct StcRows {
    std::vector<double> station;
    std::vector<double> log_freq;
    std::vector<double> log_sres;
    int size() const { return static_cast<int>(station.size()); }
};

// Reads a static-correction file. When `path` does not name a file the user
// may choose one, whose name replaces it. Status 0; 1 when no file is chosen,
// on a read error, a frequency or resistivity of 0 or below, or a file
// without a data row (each reported).
int stc_read(StcRows& rows, std::string& path);
// The same on an open stream; `path` names the file in messages.
int stc_read(StcRows& rows, std::istream& in, std::string_view path);

// Reads the file and gives every receiver station (dRxStn) the frequency and
// resistivity interpolated linearly in station number between the rows (in
// their logarithms; the end rows' values beyond the ends). On a failed read
// the lists are left as they were and the reader's status returned.
int get_stc_sresn(std::string& path, int NCSRx, std::span<const double> dRxStn, std::span<float> StnFreqN,
                  std::span<float> StnSResN);

}  // namespace kestrel
