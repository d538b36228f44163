#include "kit/display_list.h"

#include <algorithm>

namespace kit {

void DisplayList::clear(std::int32_t background) {
    commands_.clear();
    background_ = background;
}

void DisplayList::add(Command command) {
    if (command.state.mode == PlotMode::Xor) {
        auto twin = std::find(commands_.rbegin(), commands_.rend(), command);
        if (twin != commands_.rend()) {
            commands_.erase(std::next(twin).base());
            return;
        }
    }
    commands_.push_back(std::move(command));
}

}  // namespace kit
