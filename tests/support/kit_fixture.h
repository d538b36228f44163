// A test fixture that gives each test a fresh scripted kit with the program's
// resources, and a run log and error file in a temporary folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "kit/scripted.h"

namespace kestrel::testing {

class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    kit::ScriptedBackend& ui() { return *ui_; }
    // The test's own temporary folder (removed after the test).
    const std::filesystem::path& dir() const { return dir_; }
    // Text of a file, or "" when it does not exist.
    static std::string read_text(const std::filesystem::path& path);
    static void write_text(const std::filesystem::path& path, const std::string& text);
    // The run log's and the error file's text.
    std::string log_text() const;
    std::string err_text() const;
    // True when the run log or the error file holds the text.
    bool log_has(std::string_view text) const { return log_text().find(text) != std::string::npos; }
    bool err_has(std::string_view text) const { return err_text().find(text) != std::string::npos; }

private:
    kit::ScriptedBackend* ui_ = nullptr;
    std::filesystem::path dir_;
};

}  // namespace kestrel::testing
