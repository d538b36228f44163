/*
 * Builds Qt widgets from a dialog template and keeps them in step with a DialogModel both ways.
 * Puts into the model arrive through mark_changed, which collects control ids until flush hands
 * them to refresh; a control that has outgrown its widget then has the whole dialog laid out
 * again. User edits run the other way: a signal handler stores the value with a core::user_ call,
 * then edited reports the field. Signals are blocked during refresh, so the two paths do not feed
 * each other. Once detach has cleared model_, handlers and refreshes do nothing.
 */
#include "kit/qt/kit_dialog.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTimer>

#include "kit/core.h"
#include "kit/dialog_layout.h"
#include "kit/fortran_format.h"
#include "kit/qt/kit_window.h"

namespace kit::qt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Static text shows '&' as the resource scripts mean it: a mnemonic marker,
// "&&" for an ampersand.
QString label_text(const std::string& s) {
    QString out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += QChar::fromLatin1(s[i]);
    }
    return out;
}

// Clamping comes before the cast, since casting a double outside int's range is undefined; 1e12
// becomes 2000000000.
int to_int(double v) { return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9)); }

QStringList entries_of(const std::vector<std::string>& entries) {
    QStringList list;
    for (const auto& e : entries) list << qs(e);
    return list;
}

}  // namespace

// The dialog points to the model without owning it, so detach must come before the model is
// destroyed. A template point size of 0 keeps the application's font. The unit sizes are measured
// from the chosen font and must be set before build, which uses them.
KitDialog::KitDialog(DialogModel& model, QWidget* parent) : QDialog(parent), model_(&model) {
    QFont font = QApplication::font();
    if (model.tmpl.font_points > 0) font.setPointSize(model.tmpl.font_points);
    setFont(font);
    const QFontMetricsF fm(font);
    base_x_ = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    base_y_ = fm.height();
    build();
}

// Four horizontal units are one average letter wide, eight vertical units one line high. With a
// base of 6 pixels, 50 units across give 50 * 6 / 4 = 75 pixels.
double KitDialog::px_x(int du) const { return du * base_x_ / 4.0; }
double KitDialog::px_y(int du) const { return du * base_y_ / 8.0; }

void KitDialog::build() {
    setWindowTitle(qs(model_->title));
    QButtonGroup* radios = nullptr;
    for (const Control& c : model_->tmpl.controls) {
        QWidget* w = build_control(c);
        // An entry is added even where no widget was built, so that positions in by_index_ match
        // the template's controls.
        by_index_.push_back(w);
        if (!w) continue;
        // Radio buttons that follow one another form one exclusive set, and another kind of widget
        // ends the run. Without groups Qt would make all radio buttons under this parent exclude
        // each other. In radio, radio, label, radio the last one stands alone.
        if (c.type == ControlType::Radio) {
            if (!radios) radios = new QButtonGroup(this);
            radios->addButton(static_cast<QRadioButton*>(w));
        } else {
            radios = nullptr;
        }
        // Siblings stack in the order they are made, so a frame built after its contents would
        // cover them.
        if (c.type == ControlType::Group) w->lower();
        w->installEventFilter(this);
        widgets_[c.id] = w;
    }
    // lay_out writes to widest_ and measures the texts in the widgets, so the sizing and the first
    // refresh must precede it. It also clears any relayout that fit asked for meanwhile.
    widest_.assign(by_index_.size(), 0);
    for (const auto& [id, w] : widgets_) refresh(id);
    lay_out();
}

namespace {

// Room beside a text inside its control: a label's text keeps clear of the
// field after it, a button's text of its frame.
constexpr int LabelPad = 6;
constexpr int ButtonPad = 14;
constexpr int GroupPad = 20;
constexpr int FieldPad = 10;
// A grid grows to show at most this many rows (every component of a
// sounding); more scroll.
constexpr int GrownGridRows = 16;

QString widget_text(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

// isHidden is asked rather than isVisible, because a header is not visible before its dialog is
// shown, yet will take room.
int grid_width(const QTableWidget& t) {
    // Two pixels spare: a viewport one pixel short shows a scroll bar.
    int w = 2 * t.frameWidth() + 2 + (!t.verticalHeader()->isHidden() ? t.verticalHeader()->sizeHint().width() : 0);
    for (int col = 0; col < t.columnCount(); ++col) w += t.columnWidth(col);
    return w;
}

int grid_height(const QTableWidget& t, int rows) {
    int h =
        2 * t.frameWidth() + 2 + (!t.horizontalHeader()->isHidden() ? t.horizontalHeader()->sizeHint().height() : 0);
    for (int r = 0; r < rows; ++r) h += t.rowHeight(r);
    return h;
}

}  // namespace

// Returns the pixels the present content needs across, or 0 where the template's width can stand:
// no widget, an empty field or list, or a kind not measured here, such as a slider.
int KitDialog::needed_width(std::size_t index) const {
    const QWidget* w = by_index_[index];
    if (!w) return 0;
    const QFontMetrics fm(w->font());
    const QString text = widget_text(w);
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->wordWrap()) return fm.horizontalAdvance(text) + LabelPad;
        // A wrapping label breaks only between words, so its longest word sets the least width.
        int longest = 0;
        for (const QString& word : text.split(' ')) longest = std::max(longest, fm.horizontalAdvance(word));
        return longest + LabelPad;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) return w->sizeHint().width();
    if (qobject_cast<const QPushButton*>(w)) return fm.horizontalAdvance(text) + ButtonPad;
    if (qobject_cast<const QGroupBox*>(w)) return text.isEmpty() ? 0 : fm.horizontalAdvance(text) + GroupPad;
    if (qobject_cast<const QLineEdit*>(w)) return text.isEmpty() ? 0 : fm.horizontalAdvance(text) + FieldPad;
    if (auto* b = qobject_cast<const QComboBox*>(w)) {
        int longest = b->isEditable() ? fm.horizontalAdvance(b->currentText()) : 0;
        for (int i = 0; i < b->count(); ++i) longest = std::max(longest, fm.horizontalAdvance(b->itemText(i)));
        if (longest == 0) return 0;
        QStyleOptionComboBox option;
        option.initFrom(b);
        option.editable = b->isEditable();
        return b->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(longest, fm.height()), b).width();
    }
    if (auto* l = qobject_cast<const QListWidget*>(w)) {
        if (l->count() == 0) return 0;
        int rows_height = 0;
        for (int i = 0; i < l->count(); ++i) rows_height += l->sizeHintForRow(i);
        const bool scrolls = rows_height + 2 * l->frameWidth() > l->height();
        const int bar = scrolls ? l->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, l) : 0;
        return l->sizeHintForColumn(0) + 2 * l->frameWidth() + bar + LabelPad;
    }
    if (auto* t = qobject_cast<const QTableWidget*>(w)) {
        // needed_height stops at GrownGridRows, so a grid of 20 rows shows 16 and needs room for a
        // scroll bar.
        const bool scrolls = t->rowCount() > GrownGridRows;
        return grid_width(*t) + (scrolls ? t->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t) : 0);
    }
    return 0;
}

// The width must be the one the control will really get, since a wrapping label grows higher as it
// gets narrower. A missing widget matches neither cast and gives 0.
int KitDialog::needed_height(std::size_t index, int width) const {
    const QWidget* w = by_index_[index];
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        const QFontMetrics fm(l->font());
        if (!l->wordWrap()) return l->text().isEmpty() ? 0 : fm.height();
        return fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, l->text()).height();
    }
    if (auto* t = qobject_cast<const QTableWidget*>(w)) return grid_height(*t, std::min(t->rowCount(), GrownGridRows));
    return 0;
}

// Widths are settled before heights, because a wrapped label's height depends on its final width.
// model_ is read without a test: build and flush call this only while there is a model.
void KitDialog::lay_out() {
    relayout_queued_ = false;
    const auto& controls = model_->tmpl.controls;
    DialogBoxes boxes = template_boxes(model_->tmpl, base_x_, base_y_);
    // A drop-down's template height includes its open list; closed, it is one
    // line high, and lies in its row only.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlType type = controls[i].type;
        if (by_index_[i] && (type == ControlType::DropDown || type == ControlType::ComboBox))
            boxes.controls[i].height = std::min(boxes.controls[i].height, by_index_[i]->sizeHint().height());
    }
    std::vector<bool> groups;
    std::vector<int> widths;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        groups.push_back(controls[i].type == ControlType::Group);
        // The needed width never falls below an earlier one, so a control that once showed a long
        // text keeps its room when a shorter one follows. Heights are measured afresh.
        widest_[i] = std::max(widest_[i], needed_width(i));
        widths.push_back(widest_[i]);
    }
    make_room(boxes, widths, groups, Direction::Across);
    std::vector<int> heights;
    for (std::size_t i = 0; i < controls.size(); ++i) heights.push_back(needed_height(i, boxes.controls[i].width));
    make_room(boxes, heights, groups, Direction::Down);

    for (std::size_t i = 0; i < controls.size(); ++i) {
        QWidget* w = by_index_[i];
        if (!w) continue;
        const Box& b = boxes.controls[i];
        w->setGeometry(b.x, b.y, b.width, b.height);
    }
    setFixedSize(boxes.dialog.width, boxes.dialog.height);
    // A dialog that grew while shown stays on the screen.
    if (isVisible()) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::right is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a
        // dialog 400 wide starts at 1520 at most. The inner max keeps the upper limit from falling
        // below the lower, which std::clamp does not allow, when the dialog is larger than the
        // screen.
        move(std::clamp(x(), screen.left(), std::max(screen.left(), screen.right() + 1 - width())),
             std::clamp(y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - height())));
    }
}

// Only raises the flag; the layout itself is done once, after the whole batch of refreshes.
void KitDialog::fit(int control) {
    if (relayout_queued_ || by_index_.empty()) return;
    for (std::size_t i = 0; i < by_index_.size(); ++i) {
        if (model_->tmpl.controls[i].id != control || !by_index_[i]) continue;
        const QWidget* w = by_index_[i];
        if (needed_width(i) > w->width() || needed_height(i, w->width()) > w->height()) {
            relayout_queued_ = true;
            return;
        }
    }
}

// Makes an empty widget and connects its signals; texts, ranges and entries come later through
// refresh. The handlers test model_, as they can still run after detach.
QWidget* KitDialog::build_control(const Control& c) {
    const int id = c.id;
    switch (c.type) {
        case ControlType::Label: {
            // A label two text lines high or more wraps its words from the top, as a
            // dialog's static text does; a one-line label keeps Qt's single line.
            auto* l = new QLabel(this);
            const Qt::Alignment across = c.align == Align::Centre  ? Qt::AlignHCenter
                                         : c.align == Align::Right ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
            // Eight units make one text line, so 16 is the height of two.
            if (c.height >= 16) {
                l->setWordWrap(true);
                l->setAlignment(across | Qt::AlignTop);
            } else {
                l->setAlignment(across | Qt::AlignVCenter);
            }
            return l;
        }
        case ControlType::Group: return new QGroupBox(this);
        case ControlType::TextField:
        case ControlType::RealField:
        case ControlType::IntegerField: {
            auto* e = new QLineEdit(this);
            if (c.type == ControlType::TextField) {
                if (c.length > 0) e->setMaxLength(c.length);
            } else {
                // The pattern limits which characters can be typed, D as an exponent letter
                // included, but not their order.
                static const QRegularExpression number(R"([-+0-9.eEdD ]*)");
                e->setValidator(new QRegularExpressionValidator(number, e));
                const int width = kestrel::edit_field(c.format).width;
                if (width > 0) e->setMaxLength(width);
            }
            // textEdited fires for typing but not for setText, so the model follows each keystroke
            // without hearing refresh. The field is reported as changed only at editingFinished,
            // when Return is pressed or the focus leaves.
            connect(e, &QLineEdit::textEdited, this, [this, id](const QString& t) {
                if (model_) core::user_text(*model_, id, t.toStdString());
            });
            connect(e, &QLineEdit::editingFinished, this, [this, id] { edited(id); });
            return e;
        }
        case ControlType::IntegerSpin: {
            auto* s = new QSpinBox(this);
            // valueChanged also fires when code calls setValue; the blocker in refresh keeps such
            // values from coming back as user input.
            connect(s, &QSpinBox::valueChanged, this, [this, id](int v) {
                if (!model_) return;
                core::user_text(*model_, id, std::to_string(v));
                edited(id);
            });
            return s;
        }
        case ControlType::Trackbar: {
            auto* s = new QSlider(c.height > c.width ? Qt::Vertical : Qt::Horizontal, this);
            if (c.ticks > 0) {
                s->setTickInterval(c.ticks);
                s->setTickPosition(QSlider::TicksBelow);
            }
            s->setSingleStep(std::max(1, c.step));
            s->setPageStep(std::max(1, c.step));
            connect(s, &QSlider::valueChanged, this, [this, id](int v) {
                if (!model_) return;
                core::user_text(*model_, id, std::to_string(v));
                edited(id);
            });
            return s;
        }
        case ControlType::DropDown:
        case ControlType::ComboBox: {
            auto* b = new QComboBox(this);
            b->setEditable(c.type == ControlType::ComboBox);
            // Qt counts entries from 0 and the model from 1, so the third entry, index 2, is
            // stored as 3.
            connect(b, &QComboBox::activated, this, [this, id](int index) {
                if (!model_) return;
                core::user_choose(*model_, id, index + 1);
                edited(id);
            });
            if (b->lineEdit()) {
                connect(b->lineEdit(), &QLineEdit::textEdited, this, [this, id](const QString& t) {
                    if (model_) core::user_text(*model_, id, t.toStdString());
                });
                connect(b->lineEdit(), &QLineEdit::editingFinished, this, [this, id] { edited(id); });
            }
            return b;
        }
        case ControlType::ListBox: {
            auto* l = new QListWidget(this);
            // Row -1, Qt's value for no current row, arrives as 0, and refresh turns 0 back into
            // -1.
            connect(l, &QListWidget::currentRowChanged, this, [this, id](int row) {
                if (!model_) return;
                core::user_choose(*model_, id, row + 1);
                edited(id);
            });
            return l;
        }
        case ControlType::CheckBox: {
            auto* b = new QCheckBox(this);
            // clicked comes from the user only, whereas toggled would also report setChecked.
            connect(b, &QCheckBox::clicked, this, [this, id](bool on) {
                if (!model_) return;
                core::user_check(*model_, id, on);
                edited(id);
            });
            return b;
        }
        case ControlType::Radio: {
            auto* b = new QRadioButton(this);
            connect(b, &QRadioButton::clicked, this, [this, id] {
                if (!model_) return;
                core::user_option(*model_, id);
                edited(id);
            });
            return b;
        }
        case ControlType::PushButton: {
            auto* b = new QPushButton(this);
            b->setDefault(c.is_default);
            // Push buttons in a QDialog are auto-default unless told otherwise, and the focused
            // one would take over Return; this leaves Return with the template's default button.
            b->setAutoDefault(c.is_default);
            connect(b, &QPushButton::clicked, this, [this, id, closes = c.closes] { button_pressed(id, closes); });
            return b;
        }
        case ControlType::Grid: {
            auto* t = new QTableWidget(this);
            t->setColumnCount(static_cast<int>(c.columns.size()));
            for (int i = 0; i < static_cast<int>(c.columns.size()); ++i)
                t->setColumnWidth(i, static_cast<int>(px_x(c.columns[i].width)));
            t->verticalHeader()->setDefaultSectionSize(static_cast<int>(px_y(10)));
            // The signal does not say what changed in the item, so the checkable flag decides
            // whether the tick or the text is passed on. Drop-down cells have their own handler,
            // made in refresh_grid.
            connect(t, &QTableWidget::itemChanged, this, [this, id](QTableWidgetItem* item) {
                if (!model_) return;
                const int column = item->column() + 1, row = item->row() + 1;
                if (item->flags() & Qt::ItemIsUserCheckable)
                    core::user_cell_check(*model_, id, column, row, item->checkState() == Qt::Checked);
                else
                    core::user_cell(*model_, id, column, row, item->text().toStdString());
                edited(id);
            });
            return t;
        }
    }
    return nullptr;
}

void KitDialog::mark_changed(int control) {
    if (control == 0) {
        setWindowTitle(qs(model_->title));
        for (const auto& [id, w] : widgets_) dirty_.insert(id);
    } else {
        dirty_.insert(control);
    }
    // Many puts in a row (a grid filled cell by cell) are shown at once.
    if (!flush_queued_) {
        // The zero timer fires once control is back in the event loop. Until then further calls
        // only add ids to the set, so 500 puts into one grid cost one refresh.
        flush_queued_ = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void KitDialog::flush() {
    // Cleared first, so that a put made during the refreshes queues a new flush.
    flush_queued_ = false;
    if (!model_) return;
    // The loop runs over a local set, which ids added meanwhile cannot disturb. The clear is
    // needed because a moved-from set has unspecified contents.
    const std::set<int> dirty = std::move(dirty_);
    dirty_.clear();
    for (int id : dirty) refresh(id);
    if (relayout_queued_) lay_out();
}

// A state that is neither Hidden nor Enabled leaves the widget in view but disabled.
void KitDialog::apply_state(QWidget* w, FieldState s) {
    w->setVisible(s != FieldState::Hidden);
    w->setEnabled(s == FieldState::Enabled);
}

void KitDialog::refresh(int control) {
    auto wit = widgets_.find(control);
    FieldModel* f = model_ ? model_->field(control) : nullptr;
    if (wit == widgets_.end() || !f) return;
    QWidget* w = wit->second;
    // Setting a spin box, slider, list or grid cell from code emits the signal a user's edit does;
    // unblocked, it would write back to the model and report a change nobody made.
    const QSignalBlocker block(w);
    const Control& c = *f->control;
    switch (c.type) {
        case ControlType::Label: static_cast<QLabel*>(w)->setText(label_text(f->text)); break;
        case ControlType::Group: static_cast<QGroupBox*>(w)->setTitle(label_text(f->text)); break;
        case ControlType::TextField:
        case ControlType::RealField:
        case ControlType::IntegerField: {
            auto* e = static_cast<QLineEdit*>(w);
            // An equal text is left alone, because setText would move the cursor to the end while
            // the user is typing.
            if (e->text() != qs(f->text)) e->setText(qs(f->text));
            break;
        }
        case ControlType::IntegerSpin: {
            auto* s = static_cast<QSpinBox*>(w);
            // The range goes in before the value, as setValue clamps to the range in force: under
            // an old range of 0 to 10, a new value of 50 would be cut to 10. Text that is no
            // number reads as 0.
            s->setRange(to_int(f->min), to_int(f->max));
            s->setValue(std::atoi(f->text.c_str()));
            break;
        }
        case ControlType::Trackbar: {
            auto* s = static_cast<QSlider*>(w);
            s->setRange(to_int(f->min), to_int(f->max));
            s->setValue(std::atoi(f->text.c_str()));
            if (f->ticks > 0) {
                s->setTickInterval(f->ticks);
                s->setTickPosition(QSlider::TicksBelow);
            }
            s->setPageStep(std::max(1, f->page));
            break;
        }
        case ControlType::DropDown:
        case ControlType::ComboBox: {
            auto* b = static_cast<QComboBox*>(w);
            b->clear();
            b->addItems(entries_of(f->entries));
            b->setCurrentIndex(f->selected - 1);
            // Must follow setCurrentIndex, which puts the chosen entry's text into the edit line
            // and would overwrite a typed one.
            if (b->isEditable()) b->setEditText(qs(f->text));
            break;
        }
        case ControlType::ListBox: {
            auto* l = static_cast<QListWidget*>(w);
            l->clear();
            l->addItems(entries_of(f->entries));
            l->setCurrentRow(f->selected - 1);
            break;
        }
        case ControlType::CheckBox:
        case ControlType::Radio: {
            auto* b = static_cast<QAbstractButton*>(w);
            b->setText(qs(f->text));
            b->setChecked(f->checked);
            break;
        }
        case ControlType::PushButton: static_cast<QPushButton*>(w)->setText(qs(f->text)); break;
        case ControlType::Grid: refresh_grid(control, *f); break;
    }
    apply_state(w, f->state);
    // Comes last, since it measures the content just set.
    fit(control);
}

// Runs under the blocker in refresh, without which each item set here would come back through
// itemChanged as a user's edit. Rows of cells are indexed unchecked, so each must hold an entry
// per template column.
void KitDialog::refresh_grid(int control, FieldModel& f) {
    auto* t = static_cast<QTableWidget*>(widgets_[control]);
    const auto& columns = f.control->columns;
    const int rows = static_cast<int>(f.cells.size());
    t->setRowCount(rows);
    QStringList headers;
    bool any_header = false;
    for (const auto& h : f.headers) {
        headers << qs(h);
        any_header = any_header || !h.empty();
    }
    t->setHorizontalHeaderLabels(headers);
    // A grid whose columns have no titles shows no title row.
    t->horizontalHeader()->setVisible(any_header);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
            const CellModel& cell = f.cells[r][col];
            const GridColumn& gc = columns[col];
            const bool hidden = cell.state == FieldState::Hidden;
            const bool editable = !gc.read_only && cell.state == FieldState::Enabled;
            if (gc.type == GridColumnType::DropDown) {
                auto* box = qobject_cast<QComboBox*>(t->cellWidget(r, col));
                // A box is made once and reused by later refreshes; the table owns it once it is
                // set. setRowCount adds and removes rows at the bottom, so the row and column
                // captured by the handler stay right.
                if (!box) {
                    box = new QComboBox();
                    const int id = control, column = col + 1, row = r + 1;
                    connect(box, &QComboBox::activated, this, [this, id, column, row](int index) {
                        if (!model_) return;
                        core::user_cell_choose(*model_, id, column, row, index + 1);
                        edited(id);
                    });
                    t->setCellWidget(r, col, box);
                }
                const QSignalBlocker block(box);
                box->clear();
                box->addItems(entries_of(cell.entries));
                box->setCurrentIndex(cell.selected - 1);
                box->setEnabled(editable);
                box->setVisible(!hidden);
                continue;
            }
            QTableWidgetItem* item = t->item(r, col);
            if (!item) {
                item = new QTableWidgetItem();
                t->setItem(r, col, item);
            }
            // A greyed cell loses ItemIsEnabled. In a read-only column an enabled text cell can
            // still be selected but not edited.
            Qt::ItemFlags flags = Qt::ItemIsSelectable;
            if (cell.state != FieldState::Greyed) flags |= Qt::ItemIsEnabled;
            if (gc.type == GridColumnType::CheckBox) {
                if (!hidden) {
                    flags |= Qt::ItemIsUserCheckable;
                    item->setCheckState(cell.checked ? Qt::Checked : Qt::Unchecked);
                }
                // An enabled checkable item toggles on a click, so a tick that may not change must
                // be disabled altogether.
                if (!editable) flags &= ~Qt::ItemIsEnabled;
            } else {
                item->setText(hidden ? QString() : qs(cell.text));
                if (editable) flags |= Qt::ItemIsEditable;
            }
            item->setFlags(flags);
        }
    }
    // A column is as wide as the template says, or as its title and cells need.
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        const int header = any_header ? t->horizontalHeader()->sectionSizeHint(col) : 0;
        // QTableView makes sizeHintForColumn protected while QAbstractItemView has it public,
        // hence the cast; the call still reaches the table's override.
        const int cells = rows > 0 ? static_cast<QAbstractItemView*>(t)->sizeHintForColumn(col) : 0;
        // With 60 pixels from the template, 75 for the title and 52 for the cells, the column gets
        // 75. needed_width adds these widths up, so the dialog can grow with them.
        t->setColumnWidth(col, std::max({static_cast<int>(px_x(columns[col].width)), header, cells}));
    }
}

// Called after the new value is in the model, so that whatever reacts to the change finds it
// there.
void KitDialog::edited(int control) {
    if (model_) core::field_changed(*model_, control);
}

void KitDialog::button_pressed(int id, bool closes) {
    if (!model_) return;
    // In a modal run a closing button only sets the result that ends the loop in show_as, and
    // posts no message. Other presses are posted and leave the dialog open.
    if (modal_running_ && closes) {
        result_ = id;
        finished_ = true;
        return;
    }
    Message m;
    m.kind = PushButton;
    m.value1 = id;
    m.dialog = model_->tmpl.id;
    core::post(m);
}

// A modeless dialog closed by ESC or its close box stays on the screen: the
// program decides what the close means.
void KitDialog::reject() {
    // Result 0 tells the caller of show_as that no button closed the dialog; show_as itself hides
    // it after the loop.
    if (modal_running_) {
        result_ = 0;
        finished_ = true;
        return;
    }
    if (!model_) return;
    Message m;
    m.kind = DialogClosed;
    m.value1 = model_->tmpl.id;
    m.dialog = model_->tmpl.id;
    core::post(m);
}

// A key typed into a text field, a spin box or an editable list stays there.
bool KitDialog::edits_text(QObject* target) {
    if (qobject_cast<QLineEdit*>(target) || qobject_cast<QAbstractSpinBox*>(target)) return true;
    if (auto* box = qobject_cast<QComboBox*>(target)) return box->isEditable();
    return false;
}

// While a modeless or semi-modeless dialog has the focus, the keys the kit
// reports go to the window it belongs to, as if that window had the focus;
// typing into a field still types.
bool KitDialog::eventFilter(QObject* target, QEvent* event) {
    if (event->type() != QEvent::KeyPress || modal_running_ || !model_ || edits_text(target))
        return QDialog::eventFilter(target, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = key_code(*key);
    // Return still presses the default button.
    if (code == 0 || code == KeyReturn) return QDialog::eventFilter(target, event);
    Message m;
    m.kind = KeyDown;
    m.window = model_->owner;
    m.value1 = code;
    // Shift is left out, as it already shows in the character: Shift with a gives the code of A.
    m.value3 = modifier_bits(key->modifiers() & ~Qt::ShiftModifier);
    core::post(m);
    return true;
}

void KitDialog::keyPressEvent(QKeyEvent* event) {
    // Keys that a child widget ignored end up here and take the same test; what the filter passes
    // over goes to QDialog, which presses the default button on Return.
    if (!eventFilter(this, event)) QDialog::keyPressEvent(event);
}

int KitDialog::show_as(Show mode, int x, int y) {
    // Pending puts are shown first, because they can change the dialog's size, on which centring
    // depends.
    flush();
    if (x == Centred || y == Centred) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    } else {
        move(x, y);
    }
    // Modes other than Modeless block the application's other windows, but only Modal waits here
    // for the end.
    setWindowModality(mode == Show::Modeless ? Qt::NonModal : Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    if (mode != Show::Modal) return 0;

    // The loop ends by a closing button, by reject, or by detach, which clears model_. The dialog
    // object must outlive it, as members are used afterwards.
    modal_running_ = true;
    finished_ = false;
    result_ = 0;
    while (!finished_ && model_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    modal_running_ = false;
    hide();
    return result_;
}

// Clearing the pointer disarms the handlers, flush and refresh, and ends a modal loop; the widgets
// stay until the dialog is destroyed.
void KitDialog::detach() {
    model_ = nullptr;
    hide();
}

}  // namespace kit::qt
