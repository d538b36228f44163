#include "base/atomic_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class AtomicSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("atomic_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

}  // namespace
}  // namespace kestrel
