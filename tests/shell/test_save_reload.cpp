// Every survey we ship, loaded, saved, loaded again and saved again: the two
// saves are the same byte for byte, so a save neither invents nor loses data.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avgfile/avg_count.h"
#include "avgfile/avg_write.h"
#include "avgfile/mde_file.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// KESTREL_SHARED_DATA_DIR has to come without a trailing slash: parent_path() of "a/b/" is "a/b",
// not "a", and the two folders below would not be found.
const fs::path ProjectDir = fs::path(KESTREL_SHARED_DATA_DIR).parent_path();

// Looks only at the top level of each folder; directory_iterator throws when a folder is missing,
// which fails the test.
std::vector<fs::path> shipped_surveys() {
    std::vector<fs::path> files;
    for (const fs::path& folder : {ProjectDir / "examples", ProjectDir / "tests" / "avgfile" / "data"})
        for (const auto& e : fs::directory_iterator(folder))
            // read_paths.avg holds the reader's error cases, one box each.
            if (e.path().extension() == ".avg" && e.path().filename() != "read_paths.avg") files.push_back(e.path());
    // directory_iterator gives no fixed order, so sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

struct Saved {
    std::string avg;
    std::string mde;
};

class SaveReload : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"test", -1, -1, 800, 600});
    }

    // Loads the first line of `file` (its ".mde" beside it when there is one)
    // and returns what a save writes.
    Saved load_and_save(const fs::path& file) {
        fs::path mde = file;
        mde.replace_extension(".mde");
        // Without a side file the load asks for one, so the answer has to be queued before
        // get_data runs.
        if (!fs::exists(mde)) no_side_file();
        {
            // A throwaway Program counts the lines first: the line dialog's answers are queued
            // only when there is a choice to make. Left over from a one-line file, they would
            // upset a later load and the pending_inputs check at the end.
            auto probe = std::make_unique<Program>();
            std::ifstream in(file, std::ios::binary);
            AVG_Count(probe->survey, probe->md, in, file.string());
            if (probe->survey.LineList.nLines > 1) {
                ui().choose(IDF_SELECT_LINE_LIST, 1);
                ui().push(IDF_SELECT_LINE_CONTINUE);
            }
        }
        auto p = std::make_unique<Program>();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(get_data(p->survey, p->md, file.string()), 0) << file;
        Saved saved;
        std::ostringstream avg;
        // Title and date are fixed, so they cannot make the two saves differ.
        avg_write_csamt(avg, p->survey, p->md, "Round trip", "2026-12-31");
        saved.avg = avg.str();
        std::ostringstream side;
        int status = 0;
        mde_write(p->survey, nullptr, mde.string(), side, status);
        saved.mde = side.str();
        return saved;
    }
};

TEST_F(SaveReload, EveryShippedSurveySavesTheSameTwice) {
    const auto files = shipped_surveys();
    // Keeps an empty or misplaced folder from passing with nothing compared.
    ASSERT_GE(files.size(), 5u);
    for (const fs::path& original : files) {
        const fs::path copy = dir() / "in.avg";
        fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
        fs::path mde = original;
        mde.replace_extension(".mde");
        // Each survey reuses the name "in", so the side file of the one before must go first: it
        // would be loaded with the wrong survey, and copy_file without overwrite throws on an
        // existing target.
        fs::remove(dir() / "in.mde");
        if (fs::exists(mde)) fs::copy_file(mde, dir() / "in.mde");
        const Saved first = load_and_save(copy);

        // The second load finds a side file for every survey, even where the original had none.
        write_text(dir() / "again.avg", first.avg);
        write_text(dir() / "again.mde", first.mde);
        const Saved second = load_and_save(dir() / "again.avg");
        EXPECT_EQ(first.avg, second.avg) << original.filename();
        // Set KESTREL_DUMP to a folder to keep both .avg saves for comparing by hand.
        if (std::getenv("KESTREL_DUMP")) {
            write_text(fs::path(std::getenv("KESTREL_DUMP")) / (original.stem().string() + "_1.avg"), first.avg);
            write_text(fs::path(std::getenv("KESTREL_DUMP")) / (original.stem().string() + "_2.avg"), second.avg);
        }
        EXPECT_EQ(first.mde, second.mde) << original.filename();
        // Comparing the two saves cannot show a value that the first one adds and the second
        // keeps, so this one is looked for by its text.
        EXPECT_EQ(first.avg.find("Survey.UTMZone=31"), std::string::npos) << original.filename();
    }
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

}  // namespace
}  // namespace kestrel
