/*
 * Answers the kit's prompts with fixed replies, while the dialog ids and box texts gathered since
 * new_run decide later answers and reports.
 */
#include "support/unattended_user.h"

#include <memory>
#include <stdexcept>

#include "kit/dialog_model.h"
#include "resources/resource_table.h"

namespace kestrel::fuzz {

void UnattendedUser::new_run() {
    shown_.clear();
    boxes_.clear();
}

int UnattendedUser::message_box(const kit::BoxRequest& box) {
    boxes_.push_back(box.title + ": " + box.text);
    return kit::AnswerOK;
}

std::optional<std::string> UnattendedUser::select_file(kit::FileMode, const std::string&, const std::string&,
                                                       const std::string&) {
    return std::nullopt;
}

std::optional<std::string> UnattendedUser::select_directory(const std::string&, const std::string&) {
    return std::nullopt;
}

int UnattendedUser::dialog_show(kit::DialogModel& dialog, kit::Show mode, int, int) {
    // The mode is tested first, so a dialog that is not modal never enters shown_. For a modal
    // one, insert reports true only the first time: id 7 gets its default button once, then 0
    // until new_run.
    if (mode != kit::Show::Modal || !shown_.insert(dialog.tmpl.id).second) return 0;
    for (const kit::Control& c : dialog.tmpl.controls)
        if (c.type == kit::ControlType::PushButton && c.is_default) return c.id;
    return 0;
}

void UnattendedUser::wait_for_messages() { throw std::logic_error("a reader waits for the user"); }

UnattendedUser& install_unattended_user() {
    auto backend = std::make_unique<UnattendedUser>();
    // Taken before the move, which hands over the pointer but leaves the object where it is.
    UnattendedUser& user = *backend;
    kit::install(std::move(backend), resource_table());
    return user;
}

}  // namespace kestrel::fuzz
