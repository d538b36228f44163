// A user who accepts every box, cancels every chooser, presses the default
// button of a modal dialog the first time it comes up in a run (and closes
// it after that, as a user whose answer was refused gives up) and never
// waits: a reader that waits for a message would hang the run, so that is
// an error. The texts of the boxes of the run are kept.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "kit/scripted.h"

namespace kestrel::fuzz {

class UnattendedUser : public kit::ScriptedBackend {
public:
    // Forgets the dialogs and boxes of the run before.
    void new_run();
    // "title: text" of each box shown since new_run.
    const std::vector<std::string>& box_texts() const { return boxes_; }

private:
    std::set<int> shown_;
    std::vector<std::string> boxes_;

    int message_box(const kit::BoxRequest& box) override;
    std::optional<std::string> select_file(kit::FileMode, const std::string&, const std::string&,
                                           const std::string&) override;
    std::optional<std::string> select_directory(const std::string&, const std::string&) override;
    int dialog_show(kit::DialogModel& dialog, kit::Show mode, int, int) override;
    void wait_for_messages() override;
};

// Installs the kit with the program's resources and an unattended user in
// front of it; the user, owned by the kit.
UnattendedUser& install_unattended_user();

}  // namespace kestrel::fuzz
