#include "kit/qt/renderer.h"

#include "kit/marker_shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QStaticText>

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
        if (stroke.closed)
            p.drawPolygon(poly);
        else
            p.drawPolyline(poly);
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
// whatever the font engine does with stretch factors. The last font made is
// kept: a picture's texts mostly share one.
class TextFonts {
public:
    const QFont& font(const GraphicsState& st, const Surface& s) {
        const double cell = std::max(1.0, st.char_height * s.height);
        if (!made_ || st.font_family != family_ || st.bold != bold_ || st.italic != italic_ || cell != cell_) {
            family_ = st.font_family;
            bold_ = st.bold;
            italic_ = st.italic;
            cell_ = cell;
            QFont f(QString::fromStdString(st.font_family));
            f.setBold(st.bold);
            f.setItalic(st.italic);
            f.setPixelSize(100);
            const QFontMetricsF probe(f);
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(100.0 * cell / probe.height()))));
            font_ = f;
            metrics_.emplace(font_);
            made_ = true;
            laid_out_.clear();
        }
        return font_;
    }
    const QFontMetricsF& metrics() const { return *metrics_; }
    // The text laid out once in the current font: labels repeat.
    const QStaticText& laid_out(const QString& text) {
        auto it = laid_out_.find(text);
        if (it == laid_out_.end()) {
            QStaticText st(text);
            st.setTextFormat(Qt::PlainText);
            st.prepare(QTransform(), font_);
            it = laid_out_.emplace(text, std::move(st)).first;
        }
        return it->second;
    }

private:
    bool made_ = false;
    std::string family_;
    bool bold_ = false, italic_ = false;
    double cell_ = 0.0;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    std::map<QString, QStaticText> laid_out_;
};

void paint_text(QPainter& p, const Command& c, const Surface& s, TextFonts& fonts) {
    const QString text = QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
    set_tools(p, c.state, s, false);
    p.setFont(fonts.font(c.state, s));
    const QFontMetricsF& fm = fonts.metrics();
    const double wanted = c.state.char_width * s.width;
    const double stretch = wanted > 0.0 && fm.averageCharWidth() > 0.0 ? wanted / fm.averageCharWidth() : 1.0;
    const double w = fm.horizontalAdvance(text);
    double x = 0.0;
    if (c.state.justify == Justify::Centre)
        x = -w / 2.0;
    else if (c.state.justify == Justify::Right)
        x = -w;
    // A transform of its own for the text, set and taken back without saving
    // the whole painter state.
    const QTransform before = p.worldTransform();
    QTransform t = before;
    t.translate(s.at(c.points.front()).x(), s.at(c.points.front()).y());
    t.rotate(-c.state.angle);
    t.scale(stretch, 1.0);
    p.setWorldTransform(t);
    // drawStaticText places the top of the line where drawText places the baseline.
    p.drawStaticText(QPointF(x, -fm.descent() - fm.ascent()), fonts.laid_out(text));
    p.setWorldTransform(before);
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
    TextFonts fonts;
    Clip clip;
    bool first = true;
    for (const Command& c : list.commands()) {
        if (c.points.empty()) continue;
        // The clip changes seldom along a list: set it only when it does.
        if (first || !(c.state.clip == clip)) {
            clip = c.state.clip;
            first = false;
            if (clip.on)
                p.setClipRect(QRectF(s.at(clip.lo), s.at(clip.hi)).normalized());
            else
                p.setClipping(false);
        }
        const bool fill = c.state.fill == Fill::Solid;
        switch (c.shape) {
            case Shape::Polyline: {
                set_tools(p, c.state, s, false);
                QPolygonF poly;
                for (const auto& pt : c.points) poly << s.at(pt);
                if (poly.size() == 1)
                    p.drawPoint(poly.front());
                else
                    p.drawPolyline(poly);
                break;
            }
            case Shape::Polygon: {
                set_tools(p, c.state, s, fill);
                QPolygonF poly;
                for (const auto& pt : c.points) poly << s.at(pt);
                // A filled polygon is one of many that tile an area (a colour
                // fill): without an outline or smoothed edges they meet
                // without seams, at a fraction of the cost.
                if (fill) {
                    p.setPen(Qt::NoPen);
                    p.setRenderHint(QPainter::Antialiasing, false);
                }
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
            case Shape::Text: paint_text(p, c, s, fonts); break;
        }
    }
    p.restore();
}

}  // namespace kit::qt
