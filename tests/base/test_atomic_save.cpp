/*
 * Checks that a save either puts the whole new file in place of the target or leaves the target as
 * it was. Each test hands atomic_save a writer that fills a stream and returns whether it
 * succeeded, then compares the status, the reported text and the files left in a folder made for
 * that test. The program also defines its own fsync, which notes what was synced and what the
 * target held just then, so that one test can prove the order of sync and rename. That recording
 * is shared by the whole process and runs only while syncs_seen is set.
 */
#include "base/atomic_save.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every fsync of this test program comes here: the test sees which file or
// folder was synced and what the target held at that moment.
struct SyncSeen {
    std::filesystem::path synced;
    std::string target_then;
};
// Null means no recording: fsync then only passes the call on. Whoever sets it must clear it
// before the vector it points to goes away.
std::vector<SyncSeen>* syncs_seen = nullptr;
std::filesystem::path sync_target;

// A missing file gives an empty string, just like an empty one, so this cannot tell the two apart.
std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The C linkage gives this the library function's name, so the program's own calls bind here. It
// has to reach the kernel through syscall, since calling fsync would recurse.
extern "C" int fsync(int fd) {
    if (syncs_seen) {
        // With an error code, a failed link lookup yields an empty path instead of an exception
        // thrown through the code that is being saved.
        std::error_code ec;
        const auto synced = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
        syncs_seen->push_back({synced, contents(sync_target)});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("atomic_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left files here, which would upset the
        // counts of files_in_dir.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int files_in_dir() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
        return n;
    }
    fs::path dir_;
};

TEST_F(AtomicSave, WritesANewFile) {
    // Starts non-empty so that the check below proves a successful save clears it.
    std::string error = "x";
    const fs::path target = dir_ / "new.avg";
    EXPECT_EQ(atomic_save(
                  target, [](std::ostream& out) { return static_cast<bool>(out << "line 1\nline 2\n"); }, error),
              0);
    EXPECT_EQ(read(target), "line 1\nline 2\n");
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(files_in_dir(), 1);
}

TEST_F(AtomicSave, ReplacesAnExistingFile) {
    const fs::path target = dir_ / "old.stc";
    std::ofstream(target) << "old contents";
    std::string error;
    EXPECT_EQ(atomic_save(
                  target, [](std::ostream& out) { return static_cast<bool>(out << "new"); }, error),
              0);
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(files_in_dir(), 1);
}

TEST_F(AtomicSave, AWriterFailingHalfWayLeavesTheOldFile) {
    const fs::path target = dir_ / "keep.avg";
    std::ofstream(target) << "precious";
    std::string error;
    const int status = atomic_save(
        target,
        [](std::ostream& out) {
            out << "half of the new";
            return false;
        },
        error);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read(target), "precious");
    EXPECT_NE(error.find("keep.avg"), std::string::npos);
    EXPECT_EQ(files_in_dir(), 1);  // no temporary file left behind
}

TEST_F(AtomicSave, AStreamErrorCountsAsFailure) {
    const fs::path target = dir_ / "bad.avg";
    std::string error;
    const int status = atomic_save(
        target,
        [](std::ostream& out) {
            // The writer claims success, so only a check of the stream's own state can catch this
            // failure.
            out.setstate(std::ios::badbit);
            return true;
        },
        error);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(files_in_dir(), 0);
}

TEST_F(AtomicSave, AMissingFolderIsReportedWithTheName) {
    const fs::path target = dir_ / "no_such_folder" / "x.avg";
    std::string error;
    EXPECT_EQ(atomic_save(
                  target, [](std::ostream& out) { return static_cast<bool>(out << "x"); }, error),
              1);
    EXPECT_NE(error.find("x.avg"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

// A power cut after the rename must find the whole new file: it is synced
// while the target still holds the old one, and the folder after the rename.
TEST_F(AtomicSave, TheNewFileIsOnTheDiskBeforeItReplacesTheOld) {
    // The links under /proc hold resolved paths; without canonical the comparisons would fail
    // where the temporary folder is itself reached through a link.
    const fs::path target = fs::canonical(dir_) / "synced.avg";
    std::ofstream(target) << "old";
    std::vector<SyncSeen> seen;
    syncs_seen = &seen;
    sync_target = target;
    std::string error;
    const int status = atomic_save(
        target, [](std::ostream& out) { return static_cast<bool>(out << "new"); }, error);
    // Cleared before the first ASSERT, which may leave the function and would otherwise keep a
    // pointer to the dead local vector.
    syncs_seen = nullptr;
    EXPECT_EQ(status, 0);
    // Two syncs exactly: first the temporary file, in the target's own folder, while the target
    // still reads "old"; then the folder itself, once the target reads "new".
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].synced.parent_path(), target.parent_path());
    EXPECT_EQ(seen[0].synced.filename().string().rfind("synced.avg.tmp-", 0), 0u) << seen[0].synced;
    EXPECT_EQ(seen[0].target_then, "old");
    EXPECT_EQ(seen[1].synced, target.parent_path());
    EXPECT_EQ(seen[1].target_then, "new");
}

// What a failed save's report ends with is true to what the save left.
TEST_F(AtomicSave, AFailureSaysWhetherAnOldFileWasKept) {
    struct Case {
        const char* name;
        bool old_file;
        const char* outcome;
    };
    const Case cases[] = {
        {"kept.avg", true, "The file was not saved; the old file is intact."},
        {"none.avg", false, "The file was not saved."},
    };
    // On the second pass kept.avg is still in the folder, so old_file must speak of the target
    // alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir_ / c.name;
        if (c.old_file) std::ofstream(target) << "old";
        SaveFailure failure;
        EXPECT_EQ(atomic_save(
                      target, [](std::ostream&) { return false; }, failure),
                  1);
        EXPECT_EQ(failure.old_file, c.old_file);
        EXPECT_EQ(failure.outcome(), c.outcome);
        EXPECT_NE(failure.error.find(c.name), std::string::npos);
        EXPECT_EQ(fs::exists(target), c.old_file);
    }
}

}  // namespace
}  // namespace kestrel
