#include "kit/qt/renderer.h"

#include "kit/marker_shapes.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

namespace kit::qt {
namespace {

struct Surface {
    double width;
    double height;
    double line_scale;  // pixels here per pixel of the window that drew the list

    QPointF at(const Point& p) const { return {p.x * width, (1.0 - p.y) * height}; }
};

Qt::PenStyle pen_style(LineStyle s) {
    switch (s) {
        case LineStyle::Dotted: return Qt::DotLine;
        case LineStyle::Dashed: return Qt::DashLine;
        case LineStyle::DashDot: return Qt::DashDotLine;
        default: return Qt::SolidLine;
    }
}

void set_tools(QPainter& p, const GraphicsState& st, const Surface& s, bool fill) {
    const QColor colour = to_qcolor(st.colour);
    QPen pen(colour);
    pen.setStyle(pen_style(st.line_style));
    pen.setWidthF(std::max(1.0, st.line_width * s.line_scale));
    p.setPen(pen);
    p.setBrush(fill ? QBrush(colour) : Qt::NoBrush);
    const bool xor_mode = st.mode == PlotMode::Xor;
    p.setCompositionMode(xor_mode ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, !xor_mode);
}

void paint_marker(QPainter& p, const Command& c, const Surface& s) {
    const QPointF at = s.at(c.points.front());
    const double r = std::max(1.0, c.size * s.width / 2.0);
    for (const MarkerStroke& stroke : marker_strokes(c.marker)) {
        set_tools(p, c.state, s, stroke.filled);
        QPolygonF poly;
        for (const Point& q : stroke.points) poly << QPointF(at.x() + r * q.x, at.y() - r * q.y);
        if (stroke.closed) p.drawPolygon(poly);
        else p.drawPolyline(poly);
    }
}

void paint_arrow(QPainter& p, const Command& c, const Surface& s) {
    const QPointF tail = s.at(c.points[0]);
    const QPointF head = s.at(c.points[1]);
    set_tools(p, c.state, s, true);
    p.drawLine(tail, head);
    const QPointF d = head - tail;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0.0) return;
    const double h = (c.size > 0.0 ? c.size : 0.1) * length;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPointF base = head - u * h;
    p.drawPolygon(QPolygonF({head, base + n * (h / 3.0), base - n * (h / 3.0)}));
}

// A font whose line height is the command's character height. The width is
// set by scaling the painter across, so glyphs stretch or squeeze evenly
// whatever the font engine does with stretch factors.
QFont text_font(const GraphicsState& st, const Surface& s) {
    QFont font(QString::fromStdString(st.font_family));
    font.setBold(st.bold);
    font.setItalic(st.italic);
    font.setPixelSize(100);
    const QFontMetricsF probe(font);
    const double cell = std::max(1.0, st.char_height * s.height);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(100.0 * cell / probe.height()))));
    return font;
}

void paint_text(QPainter& p, const Command& c, const Surface& s) {
    const QString text = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
    set_tools(p, c.state, s, false);
    const QFont font = text_font(c.state, s);
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double wanted = c.state.char_width * s.width;
    const double stretch = wanted > 0.0 && fm.averageCharWidth() > 0.0 ? wanted / fm.averageCharWidth() : 1.0;
    const double w = fm.horizontalAdvance(text);
    double x = 0.0;
    if (c.state.justify == Justify::Centre) x = -w / 2.0;
    else if (c.state.justify == Justify::Right) x = -w;
    p.save();
    p.translate(s.at(c.points.front()));
    p.rotate(-c.state.angle);
    p.scale(stretch, 1.0);
    p.drawText(QPointF(x, -fm.descent()), text);
    p.restore();
}

}  // namespace

QColor to_qcolor(std::int32_t packed) { return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF); }

void paint_display_list(QPainter& p, const DisplayList& list, QSize size) {
    const Size ref = list.reference();
    const Surface s{static_cast<double>(size.width()), static_cast<double>(size.height()),
                    ref.width > 0 ? static_cast<double>(size.width()) / ref.width : 1.0};
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(QPoint(0, 0), size), to_qcolor(list.background()));
    for (const Command& c : list.commands()) {
        if (c.points.empty()) continue;
        if (c.state.clip.on) p.setClipRect(QRectF(s.at(c.state.clip.lo), s.at(c.state.clip.hi)).normalized());
        else p.setClipping(false);
        const bool fill = c.state.fill == Fill::Solid;
        switch (c.shape) {
            case Shape::Polyline: {
                set_tools(p, c.state, s, false);
                QPolygonF poly;
                for (const auto& pt : c.points) poly << s.at(pt);
                if (poly.size() == 1) p.drawPoint(poly.front());
                else p.drawPolyline(poly);
                break;
            }
            case Shape::Polygon: {
                set_tools(p, c.state, s, fill);
                QPolygonF poly;
                for (const auto& pt : c.points) poly << s.at(pt);
                p.drawPolygon(poly);
                break;
            }
            case Shape::Rectangle: {
                if (c.points.size() < 2) break;
                set_tools(p, c.state, s, fill);
                const QRectF r = QRectF(s.at(c.points[0]), s.at(c.points[1])).normalized();
                if (fill) {
                    p.setPen(Qt::NoPen);
                    p.drawRect(r);
                } else {
                    p.drawRect(r);
                }
                break;
            }
            case Shape::Circle: {
                set_tools(p, c.state, s, fill);
                const double r = c.size * s.width;
                p.drawEllipse(s.at(c.points.front()), r, r);
                break;
            }
            case Shape::Marker: paint_marker(p, c, s); break;
            case Shape::Arrow:
                if (c.points.size() >= 2) paint_arrow(p, c, s);
                break;
            case Shape::Text: paint_text(p, c, s); break;
        }
    }
    p.restore();
}

}  // namespace kit::qt
