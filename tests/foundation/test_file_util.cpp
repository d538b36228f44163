/*
 * Checks the splitting of file names, the search for a file, the start-up file prompt and the
 * one-time backup of a data file. The name tests are pure string checks, while the others work on
 * real files below the fixture's dir(). Dialog and message box answers are queued before the call
 * that needs them, and the boxes shown are inspected afterwards. Backups are checked through their
 * contents, the returned status and the text reported to the user.
 */
#include "foundation/file_util.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/log_file.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

TEST(FileNames, IndexFunctions) {
    // Zero-based offsets: where the folder part ends, where the name starts, and where the
    // extension's dot stands. Without an extension the last one is the length without trailing
    // blanks, so "file" gives 4.
    struct Case {
        std::string path;
        int filedir, fname, fext;
    };
    const Case cases[] = {
        {"file.avg", 0, 0, 4},
        {"file", 0, 0, 4},
        {".avg", 0, 0, 4},             // a leading dot alone is no extension
        {"C:\\d\\file.avg", 5, 5, 9},  // backslashes from files written on Windows
        {"/d/e/file.avg", 5, 5, 9},
        {"/data/2026.survey/line1", 18, 18, 23},  // a dotted folder is no extension
        {"C:\\a.b\\file", 7, 7, 11},
        {"/a.b/c.d.e", 5, 5, 8},
        {"/dir/.hidden", 5, 5, 12},
        {"line1.avg   ", 0, 0, 5},  // trailing blanks are ignored
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index_filedir(c.path), c.filedir) << c.path;
        EXPECT_EQ(index_fname(c.path), c.fname) << c.path;
        EXPECT_EQ(index_fext(c.path), c.fext) << c.path;
    }
    EXPECT_EQ(file_name_part("/data/x/line1.avg  "), "line1.avg");
    // A name part longer than 64 characters is cut to 64.
    EXPECT_EQ(file_name_part("/d/" + std::string(100, 'a')).size(), 64u);
}

TEST(FileNames, BackupNames) {
    // The dollar sign goes in after the dot and at most four characters of the extension follow
    // it, so ".abcdef" becomes ".$abcd". A name without extension gets ".$".
    EXPECT_EQ(backup_file_name("/d/line1.avg"), "/d/line1.$avg");
    EXPECT_EQ(backup_file_name("line1o.avg"), "line1o.$avg");
    EXPECT_EQ(backup_file_name("/d/line1"), "/d/line1.$");
    EXPECT_EQ(backup_file_name("/d/a.abcdef"), "/d/a.$abcd");
    EXPECT_EQ(backup_file_name("/data/2026.survey/line1"), "/data/2026.survey/line1.$");
}

TEST(FileNames, LengthUnitAndDecimals) {
    // 2 stands for feet and 1 for metres; leading blanks are skipped, one letter is enough, and an
    // empty text falls back to metres.
    EXPECT_EQ(checklunit("  feet"), 2);
    EXPECT_EQ(checklunit("f"), 2);
    EXPECT_EQ(checklunit("metres"), 1);
    EXPECT_EQ(checklunit(""), 1);
    struct Case {
        float v;
        int d;
    };
    // The result is the number of decimals needed to show the value: 2.125 needs 3, and the sign
    // does not matter. The 1.0e12 entry pins 3 for a very large value.
    const Case cases[] = {{2.0f, 0}, {2.5f, 1}, {2.25f, 2}, {2.125f, 3}, {-2.5f, 1}, {1.0e12f, 3}, {0.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(nreqdec(c.v), c.d) << c.v;
}

// Runs a test body with PATH and the current directory changed, restoring both.
class FileSearch : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        const char* p = std::getenv("PATH");
        // An unset PATH is kept apart from an empty one, so that TearDown can unset it again
        // instead of setting it to "".
        old_path_ = p ? std::optional<std::string>(p) : std::nullopt;
        old_cwd_ = fs::current_path();
    }
    void TearDown() override {
        if (old_path_)
            ::setenv("PATH", old_path_->c_str(), 1);
        else
            ::unsetenv("PATH");
        // The process leaves the test's folder before the base class tears down.
        fs::current_path(old_cwd_);
        KitTest::TearDown();
    }
    // Folders that exist already are accepted, so dir() itself can be passed. The returned path is
    // the full one.
    fs::path make_file(const fs::path& folder, const std::string& name, const std::string& text = "x") {
        fs::create_directories(folder);
        write_text(folder / name, text);
        return folder / name;
    }
    std::optional<std::string> old_path_;
    fs::path old_cwd_;
};

// Files are added from the lowest search priority to the highest, so each new one must hide the
// one found before: folder b, then folder a, then the current directory. The empty entry between
// the two colons in PATH must not stop the search.
TEST_F(FileSearch, FindsAsNamedThenAlongPath) {
    const fs::path a = dir() / "a";
    const fs::path b = dir() / "b";
    make_file(b, "colours.clr");
    ::setenv("PATH", (a.string() + "::" + b.string()).c_str(), 1);
    int status = -1;
    EXPECT_EQ(find_file("colours.clr", status), (b / "colours.clr").string());
    EXPECT_EQ(status, 0);

    make_file(a, "colours.clr");  // the first folder of PATH wins
    EXPECT_EQ(find_file("colours.clr", status), (a / "colours.clr").string());

    fs::current_path(dir());
    make_file(dir(), "colours.clr");  // the name as given (current directory) wins
    // A file found under the name as given is returned under that name, without a folder in front.
    EXPECT_EQ(find_file("colours.clr", status), "colours.clr");
    EXPECT_EQ(status, 0);

    EXPECT_EQ(find_file("nowhere.clr", status), "");
    EXPECT_EQ(status, 1);
    // A blank name counts as not found: empty result and status 1.
    EXPECT_EQ(find_file("   ", status), "");
    EXPECT_EQ(status, 1);
    ::setenv("PATH", "", 1);
    EXPECT_EQ(find_file("nowhere.clr", status), "");
    EXPECT_EQ(status, 1);
}

TEST_F(FileSearch, FindsBesideTheExecutable) {
    const fs::path exe_dir = fs::read_symlink("/proc/self/exe").parent_path();
    // The process number keeps test programs running at the same time from using each other's
    // probe file.
    const std::string name = "find_file_probe_" + std::to_string(::getpid()) + ".clr";
    write_text(exe_dir / name, "x");
    ::setenv("PATH", "", 1);
    // With PATH empty and the current directory elsewhere, the executable's folder is the one
    // place left that holds the probe.
    fs::current_path(dir());
    int status = -1;
    const std::string found = find_file(name, status);
    // The probe lies outside the test's own folder, so it is removed here, before the results are
    // checked.
    fs::remove(exe_dir / name);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(found, (exe_dir / name).string());
}

class StartFile : public testing::KitTest {};

TEST_F(StartFile, AppendsTheExtensionToANameWithoutOne) {
    // The dot in the folder name must not pass for an extension, or ".avg" would not be added to
    // "line1".
    const fs::path folder = dir() / "2026.survey";
    fs::create_directories(folder);
    write_text(folder / "line1.avg", "x");
    std::string file = (folder / "line1").string();
    getfile(file, ".avg");
    EXPECT_EQ(file, (folder / "line1.avg").string());
    EXPECT_TRUE(ui().choosers().empty());

    // Trailing blanks are dropped and an extension that is present is not added twice.
    file = (folder / "line1.avg").string() + "  ";
    getfile(file, ".avg");
    EXPECT_EQ(file, (folder / "line1.avg").string());
}

TEST_F(StartFile, AsksWhenTheFileIsMissing) {
    // This file is never created: the chosen name is taken over without a check that it exists.
    const std::string chosen = (dir() / "other.avg").string();
    ui().answer_file(chosen);
    std::string file = (dir() / "missing").string();
    getfile(file, ".avg");
    EXPECT_EQ(file, chosen);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].mode, kit::FileMode::Open);
    EXPECT_EQ(ui().choosers()[0].filter, "KESTREL files|*.avg|");
    EXPECT_EQ(ui().choosers()[0].title, "Select *.avg file");

    // A blank name leads to the same question as a missing file.
    ui().answer_file(chosen);
    std::string blank;
    getfile(blank, ".avg");
    EXPECT_EQ(blank, chosen);
}

TEST_F(StartFile, CancelEndsTheProgram) {
    // An empty answer stands for Cancel in the file chooser.
    ui().answer_file(std::nullopt);
    std::string file;
    EXPECT_THROW(getfile(file, ".avg"), ProgramStop);
}

class Backup : public testing::KitTest {};

TEST_F(Backup, CopiesOnceAndNeverReplacesTheFirstCopy) {
    const fs::path file = dir() / "line1.avg";
    write_text(file, "original");
    EXPECT_EQ(Backup_File(file.string()), 0);
    EXPECT_EQ(read_text(dir() / "line1.$avg"), "original");
    EXPECT_NE(log_text().find("Saving original *.avg file as line1.$avg"), std::string::npos);

    // The second call still returns 0 but must leave the first copy alone; otherwise the backup
    // would hold "edited" and the original data would be lost.
    write_text(file, "edited");
    EXPECT_EQ(Backup_File(file.string()), 0);
    EXPECT_EQ(read_text(dir() / "line1.$avg"), "original");
    EXPECT_EQ(read_text(file), "edited");
}

TEST_F(Backup, NothingToDoForAMissingFile) {
    // A file that does not exist is no error, and no empty backup appears in its place.
    EXPECT_EQ(Backup_File((dir() / "none.avg").string()), 0);
    EXPECT_FALSE(fs::exists(dir() / "none.$avg"));
}

TEST_F(Backup, StaysInADottedFolder) {
    const fs::path folder = dir() / "2026.survey";
    fs::create_directories(folder);
    write_text(folder / "line1", "data");
    EXPECT_EQ(Backup_File((folder / "line1").string()), 0);
    EXPECT_EQ(read_text(folder / "line1.$"), "data");
}

TEST_F(Backup, WriteProtectedFileIsReportedEvenWithABackup) {
    const fs::path file = dir() / "ro.avg";
    write_text(file, "x");
    // With a backup in place there is nothing to copy, yet the call must return 1 and warn,
    // because the caller is about to update a file it cannot write.
    write_text(dir() / "ro.$avg", "old backup");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(Backup_File(file.string()), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("Backup_File.WARNING:"), std::string::npos);
    EXPECT_NE(ui().boxes()[0].text.find("is write protected and can not be updated."), std::string::npos);
    EXPECT_NE(err_text().find(file.string()), std::string::npos);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Backup, AFailedCopyIsReportedAndLeavesNoBackup) {
    const fs::path file = dir() / "line2.avg";
    write_text(file, "original");
    // The copy's working name is taken by a folder, so the copy cannot be made.
    const fs::path blocker = dir() / ("line2.$avg.tmp-" + std::to_string(::getpid()));
    // The folder is given contents because a plain remove would delete an empty one and free the
    // name.
    fs::create_directories(blocker / "inside");
    ui().answer(kit::AnswerOK);
    const int status = Backup_File(file.string());
    // The status is the system's error number, and the same number must appear in the message box.
    EXPECT_NE(status, 0);
    EXPECT_FALSE(fs::exists(dir() / "line2.$avg"));
    EXPECT_EQ(read_text(file), "original");
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("OS ERROR number " + std::to_string(status)), std::string::npos);
    EXPECT_NE(ui().boxes()[0].text.find("while backing up " + file.string()), std::string::npos);
    // A later call, once the obstacle is gone, makes the backup.
    fs::remove_all(blocker);
    // The failure leaves nothing behind that would make a later call believe the backup exists.
    EXPECT_EQ(Backup_File(file.string()), 0);
    EXPECT_EQ(read_text(dir() / "line2.$avg"), "original");
}

// A full disk while the copy is written is named as such, with the system's
// own error number, and leaves neither a backup nor a partial copy.
TEST_F(Backup, AFullDiskIsNamedAsSuch) {
    // The device is a Linux feature, so the test is skipped on systems without it.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const fs::path file = dir() / "line3.avg";
    write_text(file, "original");
    // The copy's working name leads to /dev/full, where every write fails as on a full disk.
    const fs::path full = dir() / ("line3.$avg.tmp-" + std::to_string(::getpid()));
    fs::create_symlink("/dev/full", full);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(Backup_File(file.string()), ENOSPC);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("OS ERROR number " + std::to_string(ENOSPC) + ": No space left on device"),
              std::string::npos)
        << ui().boxes()[0].text;
    EXPECT_FALSE(fs::exists(dir() / "line3.$avg"));
    // The link itself is tested, since exists() would follow it to /dev/full, which is there in
    // any case.
    EXPECT_FALSE(fs::is_symlink(full));
    EXPECT_EQ(read_text(file), "original");
}

}  // namespace
}  // namespace kestrel
