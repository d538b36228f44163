// File-chooser filters as the program writes them ("CSAMT/MT file|*.avg|",
// descriptions and patterns between vertical bars, patterns joined by ';')
// turned into Qt's form ("CSAMT/MT file (*.avg)", ";;" between filters).
#pragma once

#include <string>

#include <QString>

namespace kit::qt {

QString qt_file_filter(const std::string& filter);

}  // namespace kit::qt
