// A Qt dialog built from a dialog template, showing a DialogModel: the
// program's puts reach the widgets through refresh(), the user's edits go
// straight into the model.
#pragma once

#include <map>
#include <set>
#include <vector>

#include <QDialog>

#include "kit/dialog_model.h"

class QButtonGroup;

namespace kit::qt {

class KitDialog : public QDialog {
public:
    explicit KitDialog(DialogModel& model, QWidget* parent = nullptr);

    // Shows the widgets the model's control (0: every control and the title).
    void mark_changed(int control);
    // Shows the dialog; Modal runs a local event loop and returns the id of
    // the button that closed the dialog (0: closed otherwise).
    int show_as(Show mode, int x, int y);
    // The model is about to go: the dialog touches it no more.
    void detach();

    void reject() override;

    // The widget of each template control, in template order (nullptr: none).
    const std::vector<QWidget*>& control_widgets() const { return by_index_; }

protected:
    bool eventFilter(QObject* target, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool edits_text(QObject* target);
    void build();
    QWidget* build_control(const Control& c);
    // Lays the controls out at the template's sizes, grown where their texts
    // need more room (see dialog_layout.h).
    void lay_out();
    int needed_width(std::size_t index) const;
    int needed_height(std::size_t index, int width) const;
    // A control whose new content does not fit lays the dialog out again.
    void fit(int control);
    void refresh(int control);
    void refresh_grid(int control, FieldModel& f);
    void flush();
    void apply_state(QWidget* w, FieldState s);
    void button_pressed(int id, bool closes);
    void edited(int control);
    double px_x(int du) const;
    double px_y(int du) const;

    DialogModel* model_;
    std::map<int, QWidget*> widgets_;
    std::vector<QWidget*> by_index_;  // in template order; nullptr where none was built
    std::vector<int> widest_;         // the largest width each control has needed
    bool relayout_queued_ = false;
    std::set<int> dirty_;
    bool flush_queued_ = false;
    double base_x_ = 6.0;   // pixels per 4 horizontal dialog units
    double base_y_ = 13.0;  // pixels per 8 vertical dialog units
    bool modal_running_ = false;
    bool finished_ = false;
    int result_ = 0;
};

}  // namespace kit::qt
