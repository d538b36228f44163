/*
 * Builds a dialog from its template and reports as text what does not fit: controls reaching
 * outside it, contents too large for their control, and controls that overlap. Each widget is
 * measured by its type, with its own font and size hints, so the outcome depends on the fonts and
 * style Qt is running with. An empty list means that none of these checks found anything.
 */
#include "kit/dialog_check.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "kit/dialog_layout.h"
#include "kit/dialog_model.h"
#include "kit/qt/application.h"
#include "kit/qt/kit_dialog.h"

namespace kit {
namespace {

// The least room a text keeps from the edges of its control.
constexpr int TextMargin = 2;
// A grid of this many rows or fewer shows them all.
constexpr int ShownGridRows = 16;

Box box_of(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

std::string quoted(const QString& s) { return "\"" + s.toStdString() + "\""; }

// What does not fit in one control; empty when all does.
std::string text_fault(const QWidget& w) {
    // Returns at the first thing found, so a widget gives at most one message however many of its
    // texts are too large. Types not handled below give an empty result.
    const QFontMetrics fm(w.font());
    auto too_wide = [&](const QString& text, int room) {
        // room is the space kept free around the text: 70 px of text with room 2 needs 72, which
        // is a fault in a width of 71 but not in 72.
        const int needed = fm.horizontalAdvance(text) + room;
        return needed > w.width() ? "text " + quoted(text) + " needs " + std::to_string(needed) + " px, has " +
                                        std::to_string(w.width())
                                  : std::string();
    };
    if (auto* l = qobject_cast<const QLabel*>(&w)) {
        if (!l->wordWrap()) return too_wide(l->text(), TextMargin);
        // Lines are taken to break at spaces, so each word must fit the width by itself before the
        // wrapped height is worth measuring.
        for (const QString& word : l->text().split(' '))
            if (auto f = too_wide(word, 0); !f.empty()) return f;
        // The rectangle is made far taller than any label, so the result is the height the text
        // needs at this width.
        const int h = fm.boundingRect(QRect(0, 0, w.width(), 1 << 20), Qt::TextWordWrap, l->text()).height();
        if (h > w.height())
            return "text " + quoted(l->text()) + " wraps to " + std::to_string(h) + " px, has " +
                   std::to_string(w.height());
        return {};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        // The size hint covers the button's indicator as well as its text, which the font metrics
        // alone would miss.
        if (w.sizeHint().width() > w.width())
            return "text " + quoted(static_cast<const QAbstractButton&>(w).text()) + " needs " +
                   std::to_string(w.sizeHint().width()) + " px, has " + std::to_string(w.width());
        return {};
    }
    if (auto* b = qobject_cast<const QPushButton*>(&w)) return too_wide(b->text(), 2 * TextMargin + 4);
    if (auto* g = qobject_cast<const QGroupBox*>(&w)) return g->title().isEmpty() ? "" : too_wide(g->title(), 12);
    if (auto* table = qobject_cast<const QTableWidget*>(&w)) {
        for (int col = 0; col < table->columnCount(); ++col) {
            const int hint = table->horizontalHeader()->sectionSizeHint(col);
            if (!table->horizontalHeader()->isHidden() && hint > table->columnWidth(col))
                return "column " + std::to_string(col + 1) + " title needs " + std::to_string(hint) + " px, has " +
                       std::to_string(table->columnWidth(col));
        }
        // Frame on both sides, row header if shown, then all columns: 2 + 20 + 100 + 80 = 202 px
        // does not fit a width of 200.
        int across = 2 * table->frameWidth();
        if (!table->verticalHeader()->isHidden()) across += table->verticalHeader()->sizeHint().width();
        for (int col = 0; col < table->columnCount(); ++col) across += table->columnWidth(col);
        if (across > w.width())
            return "columns need " + std::to_string(across) + " px, has " + std::to_string(w.width());
        int down = 2 * table->frameWidth();
        if (!table->horizontalHeader()->isHidden()) down += table->horizontalHeader()->sizeHint().height();
        for (int r = 0; r < table->rowCount(); ++r) down += table->rowHeight(r);
        // Longer grids may be taller than their control; their rows are not held against it.
        if (table->rowCount() <= ShownGridRows && down > w.height())
            return std::to_string(table->rowCount()) + " rows need " + std::to_string(down) + " px, has " +
                   std::to_string(w.height());
    }
    return {};
}

}  // namespace

std::vector<std::string> dialog_layout_faults(const DialogTemplate& t) {
    // Qt needs its application object before the first widget is made.
    qt::application();
    DialogModel model(t);
    qt::KitDialog dialog(model);
    // Applies the final style and fonts, on which the measurements below depend.
    dialog.ensurePolished();
    const auto& widgets = dialog.control_widgets();
    const std::string name = "dialog " + std::to_string(t.id) + " (" + t.caption + ")";
    auto control_name = [&](std::size_t i) {
        const Control& c = t.controls[i];
        return "control " + std::to_string(c.id) + (c.text.empty() ? "" : " \"" + c.text + "\"");
    };
    const Box whole{0, 0, dialog.width(), dialog.height()};
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // Widgets and template controls are matched by index; an entry without a widget is skipped
        // here and in the inner loop.
        if (!widgets[i]) continue;
        const Box b = box_of(*widgets[i]);
        if (b.x < 0 || b.y < 0 || b.right() > whole.width || b.bottom() > whole.height)
            faults.push_back(name + ", " + control_name(i) + ": outside the dialog");
        if (auto f = text_fault(*widgets[i]); !f.empty()) faults.push_back(name + ", " + control_name(i) + ": " + f);
        // Starting at i + 1 compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (!widgets[j] || !overlap(b, box_of(*widgets[j]))) continue;
            const bool group_i = t.controls[i].type == ControlType::Group;
            const bool group_j = t.controls[j].type == ControlType::Group;
            // A control inside a group box is meant to be there.
            if (group_i && !group_j) {
                const Box g = b, c = box_of(*widgets[j]);
                // Only a control wholly within the frame is excused. With a group spanning x
                // 10..110, a control at 100..130 crosses its edge and is reported below. The next
                // branch does the same with the roles swapped, since either may come first in the
                // template.
                if (g.x <= c.x && g.y <= c.y && g.right() >= c.right() && g.bottom() >= c.bottom()) continue;
            } else if (group_j && !group_i) {
                const Box g = box_of(*widgets[j]);
                if (g.x <= b.x && g.y <= b.y && g.right() >= b.right() && g.bottom() >= b.bottom()) continue;
            } else if (group_i && group_j) {
                continue;  // nested frames
            }
            faults.push_back(name + ": " + control_name(i) + " overlaps " + control_name(j));
        }
    }
    return faults;
}

}  // namespace kit
