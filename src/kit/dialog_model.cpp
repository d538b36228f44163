#include "kit/dialog_model.h"

#include <algorithm>

namespace kit {

DialogModel::DialogModel(const DialogTemplate& t) : tmpl(t), title(t.caption) {
    for (const auto& c : tmpl.controls) {
        FieldModel f;
        f.control = &c;
        f.min = c.min;
        f.max = c.max;
        f.ticks = c.ticks;
        f.page = std::max(1, c.step);
        f.checked = c.checked;
        switch (c.type) {
            case ControlType::Label:
            case ControlType::Group:
            case ControlType::PushButton:
            case ControlType::CheckBox:
            case ControlType::Radio: f.text = c.text; break;
            case ControlType::IntegerSpin:
            case ControlType::Trackbar:
                f.text = std::to_string(static_cast<long long>(c.min > -1.0e9 ? c.min : 0.0));
                break;
            default: break;
        }
        if (c.type == ControlType::Grid) {
            for (const auto& col : c.columns) f.headers.push_back(col.header);
        }
        fields.emplace(c.id, std::move(f));
        if (c.type == ControlType::Grid) set_grid_rows(c.id, c.rows);
    }
}

FieldModel* DialogModel::field(int control) {
    auto it = fields.find(control);
    return it == fields.end() ? nullptr : &it->second;
}

const FieldModel* DialogModel::field(int control) const {
    auto it = fields.find(control);
    return it == fields.end() ? nullptr : &it->second;
}

std::vector<int> DialogModel::radio_group(int control) const {
    const auto& cs = tmpl.controls;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (cs[i].id != control || cs[i].type != ControlType::Radio) continue;
        std::size_t first = i, last = i;
        while (first > 0 && cs[first - 1].type == ControlType::Radio) --first;
        while (last + 1 < cs.size() && cs[last + 1].type == ControlType::Radio) ++last;
        std::vector<int> group;
        for (std::size_t j = first; j <= last; ++j) group.push_back(cs[j].id);
        return group;
    }
    return {};
}

void DialogModel::select_option(int control) {
    for (int id : radio_group(control)) fields[id].checked = (id == control);
}

CellModel* DialogModel::cell(int control, int column, int row) {
    FieldModel* f = field(control);
    if (!f || row < 1 || column < 1 || row > static_cast<int>(f->cells.size())) return nullptr;
    auto& r = f->cells[row - 1];
    if (column > static_cast<int>(r.size())) return nullptr;
    return &r[column - 1];
}

void DialogModel::set_grid_rows(int control, int rows) {
    FieldModel* f = field(control);
    if (!f || !f->control || f->control->type != ControlType::Grid) return;
    f->cells.resize(rows > 0 ? rows : 0);
    for (auto& r : f->cells) r.resize(f->control->columns.size());
}

std::map<int, std::string> DialogModel::snapshot() const {
    std::map<int, std::string> out;
    for (const auto& [id, f] : fields) {
        const Control& c = *f.control;
        switch (c.type) {
            case ControlType::CheckBox:
            case ControlType::Radio: out[id] = std::string(1, f.checked ? '1' : '0'); break;
            case ControlType::DropDown:
            case ControlType::ListBox:
                out[id] = f.selected >= 1 && f.selected <= static_cast<int>(f.entries.size())
                              ? f.entries[f.selected - 1]
                              : "";
                break;
            default: out[id] = f.text; break;
        }
    }
    return out;
}

}  // namespace kit
