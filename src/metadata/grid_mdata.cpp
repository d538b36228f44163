/*
 * Reads one line of the Grid group into a GridMDRecord: labelled points, a labelled offset and an
 * azimuth. The value's fields are first flattened by grid_items, so numbers separated by ":" and
 * numbers in separate fields are handled alike. For points and the offset the leading items are
 * numbers and the item after them is the label. The azimuth takes the plain-key path, on a copy of
 * the line that holds only the first item.
 */
#include "metadata/grid_mdata.h"

#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = GridMDRecord;

constexpr std::string_view Line1 = "Grid_MD_Read.WARNING:";
// Unlike the UTM coordinates of the Gps group, a value outside is moved to the nearer limit: 1E10
// becomes 9.9E9.
constexpr Range Coordinate = clamp(-9.9E9, 9.9E9);

enum Special { SRef1 = 1, SRef2, SCalc, SXYOffset };

// XAZIMUTH gives the same slot for level and warning, because this record's nWarn is indexed by
// Slot and has no list of its own.
const MdKey<R> GridKeys[] = {
    special_key<R>("REF1", SRef1),
    special_key<R>("REF2", SRef2),
    special_key<R>("CALC", SCalc),
    special_key<R>("XYOFFSET", SXYOffset),
    num_key<R>("XAZIMUTH", KeyKind::Azimuth, R::LXAzimuth, R::LXAzimuth, &R::XAzimuth, 90.0,
               clamp(-360, 360, "{k} ={v} < {lo} or > {hi}", "G12.4", "F0.1")),
};

// The value's items: each field split at ":" or taken whole, 16 characters
// each, while the list holds at most 13 items.
std::vector<std::string> grid_items(const MetadataLine& ln) {
    // For the fields 0:0, 100:0 and Base the list is 0, 0, 100, 0, Base, which puts the label at
    // index 4. The size is tested once per field, so a split field adds all its parts even when
    // the list already holds 13.
    std::vector<std::string> items;
    for (int i = 0; i < ln.nFld() && items.size() <= 13; ++i) {
        const std::string_view f = ln.fld(i);
        if (f.find(':') != std::string_view::npos) {
            std::vector<std::string> parts;
            int n = 0;
            str_to_fld(f, ":", 3, n, parts, 16);
            for (int k = 0; k < n; ++k) items.push_back(md_text(parts[k], 16));
        } else {
            items.push_back(md_text(f, 16));
        }
    }
    return items;
}

// Trimming follows the removal of quotes so that blanks before a closing quote go too. The item
// was cut to 16 characters earlier, so any quotes counted towards that width.
std::string label_item(std::string text) {
    str_strip_quotes(text);
    return std::string(str_rtrim(text));
}

int read_elements(const MetadataLine& ln, const std::vector<std::string>& items, std::span<double* const> elements,
                  std::span<const std::string> names, int& counter) {
    int status = 0;
    // The shorter list ends the loop, so elements without an item keep their earlier values: a
    // line with three numbers leaves the fourth element as it was.
    for (std::size_t e = 0; e < elements.size() && e < items.size(); ++e) {
        double value = *elements[e];
        status = md_convert(ln, items[e], names[e], KeyKind::R8, 0.0, 1, value);
        range_check(Coordinate, Line1, ln.nline, names[e], value, counter);
        *elements[e] = value;
    }
    return status;
}

int read_points(const MetadataLine& ln, int level, R& rec, int slot, std::string_view name, R::Points& points,
                std::string& label) {
    if (!take_level(rec.KeyLevel[slot], level)) return 0;
    const auto items = grid_items(ln);
    // A line with four numbers and no fifth item keeps the label already stored.
    if (items.size() > 4) label = label_item(items[4]);
    // Element order (1,1), (2,1), (1,2), (2,2).
    double* const elements[] = {&points[0][0], &points[1][0], &points[0][1], &points[1][1]};
    // The names follow the same order as the element pointers, so a warning names the element it
    // changed. The items 10, 20, 30, 40 land in [1,1], [2,1], [1,2] and [2,2].
    const std::string n(name);
    const std::string names[] = {n + "[1,1]", n + "[2,1]", n + "[1,2]", n + "[2,2]"};
    return read_elements(ln, items, elements, names, rec.nWarn[slot]);
}

int read_offset(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LXYOffset], level)) return 0;
    const auto items = grid_items(ln);
    // Only two numbers come before the label here, hence index 2.
    if (items.size() > 2) rec.XYOffsetLabel = label_item(items[2]);
    double* const elements[] = {&rec.XYOffset[0], &rec.XYOffset[1]};
    const std::string names[] = {"Grid.XYOffset[1]", "Grid.XYOffset[2]"};
    return read_elements(ln, items, elements, names, rec.nWarn[R::LXYOffset]);
}

}  // namespace

void grid_md_initialize(GridMDRecord& rec, int mode) { md_reset(rec, mode); }

int Grid_MD_Read(const MetadataLine& ln, int level, GridMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(GridKeys, ln.sKeyword);
    if (!row) return 3;
    switch (row->special) {
        case SRef1: return read_points(ln, level, rec, R::LRef1, "Grid.Ref1", rec.Ref1, rec.Ref1Label);
        case SRef2: return read_points(ln, level, rec, R::LRef2, "Grid.Ref2", rec.Ref2, rec.Ref2Label);
        case SCalc: return read_points(ln, level, rec, R::LCalc, "Grid.Calc", rec.Calc, rec.CalcLabel);
        case SXYOffset: return read_offset(ln, level, rec);
        default: break;
    }
    // The azimuth is the first item of the value, which may hold ":".
    const auto items = grid_items(ln);
    // The min keeps the end iterator valid when the line has no items; the azimuth is then read
    // from an empty text.
    const std::vector<std::string> first(items.begin(), items.begin() + std::min<std::size_t>(1, items.size()));
    // item_line holds only a view of `first`, which must stay alive until read_plain_key has
    // returned.
    const MetadataLine item_line{ln.nline, ln.line, ln.sKey, ln.sKeyword, first, ln.answers};
    return read_plain_key(*row, Line1, item_line, level, rec, rec.KeyLevel, rec.nWarn);
}

}  // namespace kestrel
