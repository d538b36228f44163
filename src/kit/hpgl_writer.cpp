/*
 * Turns a display list into plotter commands. page_strokes breaks the list into lines, areas and
 * labels in page fractions; write_hpgl picks a pen for each stroke, scales its points to plotter
 * units and hands them to Plotter, which writes the text. Plotter remembers the pen and line type
 * it last sent, so one instance has to write the whole file, from begin to end. Line type carries
 * over between strokes, which is why areas and labels set it back to solid.
 */
#include "kit/hpgl_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/page_geometry.h"

namespace kit {
namespace {

struct Pen {
    int number;
    int r, g, b;
};

constexpr Pen pens[] = {{1, 0, 0, 0},     {2, 255, 0, 0},   {3, 0, 255, 0},  {4, 0, 0, 255},
                        {5, 0, 255, 255}, {6, 255, 0, 255}, {7, 255, 255, 0}};

struct PlotterPoint {
    long x, y;
};

class Plotter {
public:
    // A page of 754 by 567 units becomes 10640 by 8001 plotter units: 754 * 1016 / 72 = 10639.8,
    // rounded.
    Plotter(std::ostream& out, Size page)
        : out_(out),
          width_(std::lround(page.width * HpglUnitsPerPageUnit)),
          height_(std::lround(page.height * HpglUnitsPerPageUnit)) {}

    long width() const { return width_; }
    long height() const { return height_; }

    // Points may lie up to half a page outside the sheet; the clamp bounds the numbers written. On
    // a width of 10640, x = 0.5 gives 5320 and x = 3 gives 15960.
    PlotterPoint at(Point f) const {
        return {std::lround(std::clamp(f.x, -0.5, 1.5) * width_), std::lround(std::clamp(f.y, -0.5, 1.5) * height_)};
    }

    void begin() { out_ << "IN;IP0,0," << width_ << ',' << height_ << ";PA;"; }
    void end() { out_ << "PU;SP0;\n"; }

    void pen(int number) {
        if (pen_ == number) return;
        out_ << "SP" << number << ';';
        pen_ = number;
    }

    void line_type(LineStyle style) {
        if (line_type_ == static_cast<int>(style)) return;
        switch (style) {
            case LineStyle::Dotted: out_ << "LT1;"; break;
            case LineStyle::Dashed: out_ << "LT2;"; break;
            case LineStyle::DashDot: out_ << "LT4;"; break;
            default: out_ << "LT;"; break;
        }
        line_type_ = static_cast<int>(style);
    }

    void path(const std::vector<PlotterPoint>& p) {
        if (p.empty()) return;
        out_ << "PU" << p[0].x << ',' << p[0].y << ";PD";
        // A lone point is repeated after PD, so the pen goes down and leaves a dot.
        if (p.size() == 1) out_ << p[0].x << ',' << p[0].y;
        for (std::size_t i = 1; i < p.size(); ++i) out_ << (i > 1 ? "," : "") << p[i].x << ',' << p[i].y;
        out_ << ';';
    }

    // Horizontal hatch lines across the polygon, even-odd, one pen width apart.
    void hatch(const std::vector<PlotterPoint>& p) {
        long lo = p[0].y, hi = p[0].y;
        for (const auto& q : p) {
            lo = std::min(lo, q.y);
            hi = std::max(hi, q.y);
        }
        bool forward = true;
        // Hatch lines sit on multiples of the step, not at the polygon's own edge, so neighbouring
        // areas share them: lo = 100 gives 113 / 14 = 8, first line at 112.
        const long first = (lo + HpglHatchStep - 1) / HpglHatchStep * HpglHatchStep;
        for (long y = std::max(first, lo); y <= hi; y += HpglHatchStep) {
            std::vector<double> xs;
            for (std::size_t i = 0; i < p.size(); ++i) {
                const PlotterPoint a = p[i], b = p[(i + 1) % p.size()];
                // An edge counts when its ends fall on different sides, with y itself counted as
                // below. A vertex on the line is thus not counted twice, level edges drop out, and
                // the division below never meets a zero height.
                if ((a.y <= y) == (b.y <= y)) continue;
                xs.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                long x1 = std::lround(xs[k]), x2 = std::lround(xs[k + 1]);
                if (!forward) std::swap(x1, x2);
                path({{x1, y}, {x2, y}});
            }
            forward = !forward;
        }
    }

    void label(const Command& c) {
        const GraphicsState& st = c.state;
        const double plu_per_cm = 400.0;
        const double line = st.char_height * height_;   // plotter units
        const double advance = st.char_width * width_;  // plotter units per character
        // The window paint's font: capitals about 0.62 of the line, the
        // baseline 0.18 of it above the line's bottom; HP-GL spaces characters
        // 1.5 widths apart.
        const double a = st.angle * M_PI / 180.0;
        const double ux = std::cos(a), uy = std::sin(a);
        // Byte 3 ends an LB label, so control characters must not reach the text.
        std::string text;
        for (char ch : c.text)
            if (static_cast<unsigned char>(ch) >= 32) text.push_back(ch);
        const double total = advance * static_cast<double>(text.size());
        const double shift = st.justify == Justify::Centre ? total / 2.0 : st.justify == Justify::Right ? total : 0.0;
        const PlotterPoint anchor = at(c.points[0]);
        // Steps back along the text direction (ux, uy) for the justification, then up along its
        // normal (-uy, ux) to the baseline.
        const double x = anchor.x - ux * shift - uy * 0.18 * line;
        const double y = anchor.y - uy * shift + ux * 0.18 * line;
        char buf[96];
        // SI takes centimetres: an advance of 120 plotter units is 120 / 1.5 / 400 = 0.2 cm of
        // character width.
        std::snprintf(buf, sizeof buf, "DI%.4f,%.4f;SI%.3f,%.3f;", ux, uy, advance / 1.5 / plu_per_cm,
                      0.62 * line / plu_per_cm);
        out_ << buf << "PU" << std::lround(x) << ',' << std::lround(y) << ";LB" << text << '\x03';
    }

private:
    std::ostream& out_;
    long width_;
    long height_;
    int pen_ = -1;
    int line_type_ = -1;
};

}  // namespace

int hpgl_pen(std::int32_t colour) {
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (r >= 240 && g >= 240 && b >= 240) return 0;
    int best = 1;
    long best_distance = -1;
    for (const Pen& p : pens) {
        const long d = (r - p.r) * (r - p.r) + (g - p.g) * (g - p.g) + (b - p.b) * (b - p.b);
        // Strictly less, so a tie stays with the earlier pen. Orange (255, 165, 0) is 27225 from
        // red and 8100 from yellow, and gets pen 7.
        if (best_distance < 0 || d < best_distance) {
            best = p.number;
            best_distance = d;
        }
    }
    return best;
}

void write_hpgl(std::ostream& out, const DisplayList& list, Size page) {
    Plotter p(out, page);
    p.begin();
    for (const PageStroke& s : page_strokes(list, page.width, page.height)) {
        const GraphicsState& st = s.command->state;
        const int pen = hpgl_pen(st.colour);
        if (pen == 0) continue;
        p.pen(pen);
        std::vector<PlotterPoint> pts;
        for (const Point& q : s.points) pts.push_back(p.at(q));
        switch (s.kind) {
            case PageStroke::Kind::Line:
                p.line_type(st.line_style);
                p.path(pts);
                break;
            case PageStroke::Kind::Area:
                p.line_type(LineStyle::Solid);
                p.hatch(pts);
                if (s.outlined) {
                    // hatch closes the polygon by itself, path does not: the first point is
                    // repeated after hatching.
                    pts.push_back(pts.front());
                    p.path(pts);
                }
                break;
            case PageStroke::Kind::Label:
                p.line_type(LineStyle::Solid);
                p.label(*s.command);
                break;
        }
    }
    p.end();
}

}  // namespace kit
