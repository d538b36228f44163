/*
 * Paints a display list into an off-screen image of the asked pixel size and writes it as a PNG
 * file. The public functions share one painting helper: one only reports whether painting gave an
 * image, the others go on to convert, encode and save it. A null image stands for a failed
 * painting all the way through.
 */
#include "kit/png_render.h"

#include <cerrno>
#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "kit/hardcopy.h"
#include "kit/page_file.h"
#include "kit/qt/application.h"
#include "kit/qt/renderer.h"

namespace kit {

bool render_png(const DisplayList& list, const std::string& path, int width_px, int height_px, int& os_code) {
    return render_png(list, path, width_px, height_px, std::string(), os_code);
}

namespace {

// Painted in 32 bits (exclusive-or needs it).
QImage painted(const DisplayList& list, int width_px, int height_px) {
    qt::application();  // fonts need a running application
    QImage image(width_px, height_px, QImage::Format_RGB32);
    // A size that is not positive, or memory running out, gives a null image, which a QPainter
    // cannot draw on.
    if (image.isNull()) return image;
    QPainter painter(&image);
    qt::paint_display_list(painter, list, image.size());
    return image;
}

}  // namespace

bool render_image(const DisplayList& list, int width_px, int height_px) {
    return !painted(list, width_px, height_px).isNull();
}

bool render_png(const DisplayList& list, const std::string& path, int width_px, int height_px, const std::string& title,
                int& os_code) {
    // Painting and encoding failures return false with this still 0; only the file write is handed
    // os_code to set.
    os_code = 0;
    const QImage image = painted(list, width_px, height_px);
    if (image.isNull()) return false;
    // Stored as 24-bit RGB.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // PNG stores its resolution per metre, hence the factor 100: 40 units per centimetre would
    // become 4000.
    const int dots_per_metre = static_cast<int>(std::lround(100.0 * PngUnitsPerCm));
    rgb.setDotsPerMeterX(dots_per_metre);
    rgb.setDotsPerMeterY(dots_per_metre);
    // Encoded in memory, then saved as every file of the program is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!title.empty()) writer.setText("Title", QString::fromStdString(title));
    if (!writer.write(rgb)) return false;
    if (!write_file_atomically(
            path, [&](std::ostream& out) { out.write(bytes.constData(), bytes.size()); }, os_code))
        return false;
    return true;
}

}  // namespace kit
