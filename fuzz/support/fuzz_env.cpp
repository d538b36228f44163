#include "support/fuzz_env.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

#include "foundation/log_file.h"
#include "kit/dialog_model.h"
#include "kit/scripted.h"
#include "resources/resource_table.h"

namespace kestrel::fuzz {

namespace {

constexpr int RunsPerLog = 256;

// A user who accepts every box, cancels every chooser, presses the default
// button of a modal dialog the first time it comes up in a run (and closes
// it after that, as a user whose answer was refused gives up) and never
// waits: a reader that waits for a message would hang the run, so that is a
// finding.
class UnattendedBackend : public kit::ScriptedBackend {
public:
    void new_run() { shown_.clear(); }

private:
    std::set<int> shown_;

    int message_box(const kit::BoxRequest&) override { return kit::AnswerOK; }
    std::optional<std::string> select_file(kit::FileMode, const std::string&, const std::string&,
                                           const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> select_directory(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    int dialog_show(kit::DialogModel& dialog, kit::Show mode, int, int) override {
        if (mode != kit::Show::Modal || !shown_.insert(dialog.tmpl.id).second) return 0;
        for (const kit::Control& c : dialog.tmpl.controls)
            if (c.type == kit::ControlType::PushButton && c.is_default) return c.id;
        return 0;
    }
    void wait_for_messages() override { throw std::logic_error("a reader waits for the user"); }
};

UnattendedBackend* user = nullptr;

std::string& folder() {
    static std::string dir;
    return dir;
}

}  // namespace

void fuzz_setup() {
    static int runs = 0;
    if (runs == 0) {
        folder() = (std::filesystem::temp_directory_path() / ("kestrel-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder());
        auto backend = std::make_unique<UnattendedBackend>();
        user = backend.get();
        kit::install(std::move(backend), resource_table());
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
    }
    user->new_run();
    if (runs++ % RunsPerLog == 0) {
        log_shutdown();
        log_initialize(folder() + "/kestrel");
    }
}

const std::string& fuzz_dir() { return folder(); }

std::string fuzz_file(const std::uint8_t* data, std::size_t size, std::string_view name) {
    const std::string path = folder() + "/" + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace kestrel::fuzz
