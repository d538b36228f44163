// The MARE2DEM export of the save sequence: the station file read for the
// line's geometry, a profile along the line's trend, the model section
// confirmed in dialog 128 beside a map of transmitters and receivers, then
// the data file "<base>.EMdata" and the profile "<base>.prfl".
#pragma once

#include <string>

#include "export/mare_file.h"
#include "interaction/cft_data.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

// The profile and the transmitter ends from the geometry's trend; every
// receiver entry takes its station's slope along the line. Status 1 without
// transmitters or stations.
int dat_map_initialize(const Survey& sv, const StationFile& stn, MareGeometry& g);
// The map in the main window. Status 1 without transmitters or stations.
int Dat_Map_Plot(const Survey& sv, const MareGeometry& g);

// Dialog 128. Status 0 Continue, 1 nothing to show, 2 Cancel (the settings
// as they were), 3 main window closed. An output name holding a folder
// separator, ":" or ".." is refused with a message.
int Dat_Write_Verify(const Survey& sv, EMDataSettings& s, const MareGeometry& g, double& dModelY1, int& ZPositive,
                     std::string& name);

// The export. Status 0; 1 no station, station file refused or a file not
// written (the first failure); 2 Cancel; 3 main window closed.
int dat_write(Survey& sv, EMDataSettings& s, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile);

}  // namespace kestrel
