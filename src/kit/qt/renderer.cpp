#include "kit/qt/renderer.h"

#include "kit/marker_shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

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

// The pen, brush and modes a command draws with. The painter keeps the last
// ones set: along a list most commands share them, and setting them again
// costs more than many a small shape.
struct Tools {
    std::int32_t colour = PackedBlack;
    LineStyle line_style = LineStyle::Solid;
    double pen_width = 1.0;
    bool pen = true;
    bool brush = false;
    bool xor_mode = false;
    bool antialias = true;
    bool operator==(const Tools&) const = default;
};

Tools tools_for(const GraphicsState& st, const Surface& s, bool fill) {
    Tools t;
    t.colour = st.colour;
    t.line_style = st.line_style;
    t.pen_width = std::max(1.0, st.line_width * s.line_scale);
    t.brush = fill;
    t.xor_mode = st.mode == PlotMode::Xor;
    t.antialias = !t.xor_mode;
    return t;
}

class Painter {
public:
    explicit Painter(QPainter& p) : p_(p), base_(p.worldTransform()) {}
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    QPainter* operator->() { return &p_; }

    void set(const Tools& t) {
        if (set_ && t == tools_) return;
        const QColor colour = to_qcolor(t.colour);
        if (!set_ || t.pen != tools_.pen ||
            (t.pen &&
             (t.colour != tools_.colour || t.line_style != tools_.line_style || t.pen_width != tools_.pen_width))) {
            if (t.pen) {
                QPen pen(colour);
                pen.setStyle(pen_style(t.line_style));
                pen.setWidthF(t.pen_width);
                p_.setPen(pen);
            } else {
                p_.setPen(Qt::NoPen);
            }
        }
        if (!set_ || t.brush != tools_.brush || (t.brush && t.colour != tools_.colour))
            p_.setBrush(t.brush ? QBrush(colour) : QBrush(Qt::NoBrush));
        if (!set_ || t.xor_mode != tools_.xor_mode)
            p_.setCompositionMode(t.xor_mode ? QPainter::RasterOp_SourceXorDestination
                                             : QPainter::CompositionMode_SourceOver);
        if (!set_ || t.antialias != tools_.antialias) p_.setRenderHint(QPainter::Antialiasing, t.antialias);
        tools_ = t;
        set_ = true;
    }
    void set(const GraphicsState& st, const Surface& s, bool fill) { set(tools_for(st, s, fill)); }

    // A text's own placement on top of the surface's transform. It stays
    // until a command that is not a text comes (texts follow each other in
    // long runs).
    const QTransform& base() const { return base_; }
    void transform(const QTransform& t) {
        p_.setWorldTransform(t);
        transformed_ = true;
    }
    void untransform() {
        if (!transformed_) return;
        p_.setWorldTransform(base_);
        transformed_ = false;
    }

private:
    QPainter& p_;
    Tools tools_;
    bool set_ = false;
    QTransform base_;
    bool transformed_ = false;
};

void paint_marker(Painter& p, const Command& c, const Surface& s) {
    const QPointF at = s.at(c.points.front());
    const double r = std::max(1.0, c.size * s.width / 2.0);
    for (const MarkerStroke& stroke : marker_strokes(c.marker)) {
        p.set(c.state, s, stroke.filled);
        QPolygonF poly;
        for (const Point& q : stroke.points) poly << QPointF(at.x() + r * q.x, at.y() - r * q.y);
        if (stroke.closed)
            p->drawPolygon(poly);
        else
            p->drawPolyline(poly);
    }
}

void paint_arrow(Painter& p, const Command& c, const Surface& s) {
    const QPointF tail = s.at(c.points[0]);
    const QPointF head = s.at(c.points[1]);
    p.set(c.state, s, true);
    p->drawLine(tail, head);
    const QPointF d = head - tail;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0.0) return;
    const double h = (c.size > 0.0 ? c.size : 0.1) * length;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPointF base = head - u * h;
    p->drawPolygon(QPolygonF({head, base + n * (h / 3.0), base - n * (h / 3.0)}));
}

// A font whose line height is the command's character height. The width is
// set by scaling the painter across, so glyphs stretch or squeeze evenly
// whatever the font engine does with stretch factors. The last font made is
// kept: a picture's texts mostly share one.
class TextFonts {
public:
    // A text laid out once in the current font, with its advance: labels repeat.
    struct Laid {
        QStaticText text;
        double advance = 0.0;
    };

    // Makes the font for `st` current; true when it is another than before.
    bool choose(const GraphicsState& st, const Surface& s) {
        const double cell = std::max(1.0, st.char_height * s.height);
        if (made_ && st.font_family == family_ && st.bold == bold_ && st.italic == italic_ && cell == cell_)
            return false;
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
        average_width_ = metrics_->averageCharWidth();
        line_top_ = -metrics_->descent() - metrics_->ascent();
        made_ = true;
        laid_out_.clear();
        return true;
    }
    const QFont& font() const { return font_; }
    // The font's measures, asked of it once: each question looks the font
    // engine up again.
    double average_width() const { return average_width_; }
    // From the baseline up to the top of the line.
    double line_top() const { return line_top_; }
    const Laid& laid_out(const std::string& text) {
        auto it = laid_out_.find(text);
        if (it == laid_out_.end()) {
            const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            Laid laid{QStaticText(q), metrics_->horizontalAdvance(q)};
            laid.text.setTextFormat(Qt::PlainText);
            laid.text.prepare(QTransform(), font_);
            it = laid_out_.emplace(text, std::move(laid)).first;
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
    double average_width_ = 0.0;
    double line_top_ = 0.0;
    std::unordered_map<std::string, Laid> laid_out_;
};

void paint_text(Painter& p, const Command& c, const Surface& s, TextFonts& fonts) {
    p.set(c.state, s, false);
    if (fonts.choose(c.state, s)) p->setFont(fonts.font());
    const TextFonts::Laid& laid = fonts.laid_out(c.text);
    const double wanted = c.state.char_width * s.width;
    const double stretch = wanted > 0.0 && fonts.average_width() > 0.0 ? wanted / fonts.average_width() : 1.0;
    double x = 0.0;
    if (c.state.justify == Justify::Centre)
        x = -laid.advance / 2.0;
    else if (c.state.justify == Justify::Right)
        x = -laid.advance;
    QTransform t = p.base();
    t.translate(s.at(c.points.front()).x(), s.at(c.points.front()).y());
    t.rotate(-c.state.angle);
    t.scale(stretch, 1.0);
    p.transform(t);
    // drawStaticText places the top of the line where drawText places the baseline.
    p->drawStaticText(QPointF(x, fonts.line_top()), laid.text);
}

}  // namespace

QColor to_qcolor(std::int32_t packed) { return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF); }

void paint_commands(QPainter& painter, const DisplayList& list, QSize size, std::size_t first, std::size_t last) {
    const Size ref = list.reference();
    const Surface s{static_cast<double>(size.width()), static_cast<double>(size.height()),
                    ref.width > 0 ? static_cast<double>(size.width()) / ref.width : 1.0};
    painter.save();
    Painter p(painter);
    TextFonts fonts;
    Clip clip;
    bool clip_set = false;
    const std::vector<Command>& commands = list.commands();
    last = std::min(last, commands.size());
    QPolygonF poly;
    for (std::size_t i = first; i < last; ++i) {
        const Command& c = commands[i];
        if (c.points.empty()) continue;
        const bool fill = c.state.fill == Fill::Solid;
        if (c.shape == Shape::Polygon || c.shape == Shape::Polyline) {
            poly.clear();
            for (const auto& pt : c.points) poly << s.at(pt);
        }
        // The clip changes seldom along a list: set it only when it does.
        const bool new_clip = !clip_set || !(c.state.clip == clip);
        if (c.shape != Shape::Text || new_clip) p.untransform();
        if (new_clip) {
            clip = c.state.clip;
            clip_set = true;
            if (clip.on)
                p->setClipRect(QRectF(s.at(clip.lo), s.at(clip.hi)).normalized());
            else
                p->setClipping(false);
        }
        switch (c.shape) {
            case Shape::Polyline: {
                p.set(c.state, s, false);
                if (poly.size() == 1)
                    p->drawPoint(poly.front());
                else
                    p->drawPolyline(poly);
                break;
            }
            case Shape::Polygon: {
                // A filled polygon is one of many that tile an area (a colour
                // fill): without an outline or smoothed edges they meet
                // without seams, at a fraction of the cost.
                Tools t = tools_for(c.state, s, fill);
                if (fill) {
                    t.pen = false;
                    t.antialias = false;
                }
                p.set(t);
                p->drawPolygon(poly);
                break;
            }
            case Shape::Rectangle: {
                if (c.points.size() < 2) break;
                Tools t = tools_for(c.state, s, fill);
                if (fill) t.pen = false;
                p.set(t);
                p->drawRect(QRectF(s.at(c.points[0]), s.at(c.points[1])).normalized());
                break;
            }
            case Shape::Circle: {
                p.set(c.state, s, fill);
                const double r = c.size * s.width;
                p->drawEllipse(s.at(c.points.front()), r, r);
                break;
            }
            case Shape::Marker: paint_marker(p, c, s); break;
            case Shape::Arrow:
                if (c.points.size() >= 2) paint_arrow(p, c, s);
                break;
            case Shape::Text: paint_text(p, c, s, fonts); break;
        }
    }
    painter.restore();
}

void paint_display_list(QPainter& p, const DisplayList& list, QSize size, std::size_t last) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(QPoint(0, 0), size), to_qcolor(list.background()));
    p.restore();
    paint_commands(p, list, size, 0, last);
}

void paint_display_list(QPainter& p, const DisplayList& list, QSize size) {
    paint_display_list(p, list, size, list.size());
}

}  // namespace kit::qt
