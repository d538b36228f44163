/*
 * Walks the bar-separated parts two at a time; a pair without a pattern is dropped.
 */
#include "kit/qt/file_filter.h"

#include <QStringList>

namespace kit::qt {

QString qt_file_filter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // An unpaired last part, such as the empty one after a closing bar, is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1].trimmed().replace(';', ' ');
        if (pattern.isEmpty()) continue;
        const QString description = parts[i].trimmed();
        filters << (description.isEmpty() ? pattern : description) + " (" + pattern + ")";
    }
    return filters.join(";;");
}

}  // namespace kit::qt
