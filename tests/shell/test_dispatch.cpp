/*
 * Checks how dispatch_command turns a command's status into a changed-data mark, a save or the end
 * of the program. The expected rule of each id is written out by hand and compared with the real
 * table; the same map then drives the tests that run commands. Those tests swap the real handlers
 * for a stub returning a chosen status, so that only the rule is exercised. Answers to dialogs are
 * queued before the dispatch, since the dialogs run inside it.
 */
#include <map>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "shell/dispatch.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

// The rule of every id from 40002 to 40038, as the main loop must apply it.
const std::map<int, After> ExpectedRules = {
    {40002, After::Itself},
    {40003, After::EndsOn3},
    {40004, After::Itself},
    {40005, After::EndsOn3},
    {40006, After::Ignored},
    {40007, After::EndsOn3},
    {40008, After::EndsOn3},
    {40009, After::EndsOn3},
    {40010, After::EndsOn3},
    {40011, After::Itself},
    {40012, After::BackToLoop},
    {40013, After::ChangedOnSuccess},
    {40014, After::EndsOn3},
    {40015, After::BackToLoop},
    {40016, After::EndsOn3},
    {40017, After::BackToLoop},
    {40018, After::EndsOn3ElseChanged},
    {40019, After::Ignored},
    {40020, After::EndsOn3},
    {40021, After::EndsOn3},
    {40022, After::Ignored},
    {40023, After::ChangedOnSuccess},
    {40024, After::EndsOn3ElseChanged},
    {40025, After::BackToLoop},
    {40026, After::BackToLoop},
    {40027, After::EndsOn3},
    {40028, After::EndsOn3},
    {40029, After::EndsOn3ElseChanged},
    {40030, After::EndsOn3},
    {40031, After::AlwaysChanged},
    {40032, After::Ignored},
    {40033, After::Ignored},
    {40034, After::Ignored},
    {40035, After::Ignored},
    {40036, After::Ignored},
    {40037, After::Ignored},
    {40038, After::SaveOnSuccess},
};

TEST(DispatchTable, EveryCommandFrom40002To40038HasItsRule) {
    // 40002 to 40038 inclusive is 37 ids. The same count in the map and the table shows that
    // neither has an entry the other lacks.
    EXPECT_EQ(DispatchTableSize, 37);
    ASSERT_EQ(ExpectedRules.size(), 37u);
    for (const auto& [id, rule] : ExpectedRules) EXPECT_EQ(dispatch_entry(dispatch_table(), id).after, rule) << id;
}

TEST(DispatchTable, IgnoredIdsHaveNoHandler) {
    for (const auto& [id, rule] : ExpectedRules)
        if (rule == After::Ignored) {
            EXPECT_EQ(dispatch_entry(dispatch_table(), id).handler, nullptr) << id;
        }
    // Ids outside the table, on both sides of its range, must also yield an entry without a
    // handler.
    for (int id : {40001, 40039, 40043, 0, -1}) EXPECT_EQ(dispatch_entry(dispatch_table(), id).handler, nullptr) << id;
}

TEST(DispatchTable, TheCommandsOfThisBuildAreWired) {
    for (int id : {40002, 40003, 40004, 40005, 40007, 40008, 40009, 40010, 40011, 40012, 40013, 40014, 40015, 40016,
                   40017, 40018, 40020, 40021, 40023, 40024, 40025, 40026, 40027, 40028, 40029, 40030, 40031, 40038})
        EXPECT_NE(dispatch_entry(dispatch_table(), id).handler, nullptr) << id;
}

// Every rule-bearing entry with a stub command that returns a given status:
// what the loop then does with DataChanged and whether the program ends.
class AfterRules : public testing::ShellTest {
protected:
    // Static because the stub is a plain function with no fixture to reach. The value outlives a
    // test, so every test sets it before dispatching.
    static inline int stub_status = 0;
    static void stub(Program&, int, int& ErrorFlag) { ErrorFlag = stub_status; }

    // Changes a copy, leaving the program's own table as it is. Ignored entries keep their null
    // handler and Itself entries keep their real command, so the status loop must skip the latter.
    DispatchTable stubbed() const {
        DispatchTable t = dispatch_table();
        for (auto& e : t)
            if (e.after != After::Ignored && e.after != After::Itself) e.handler = stub;
        return t;
    }

    std::unique_ptr<Program> program = std::make_unique<Program>();
};

struct Outcome {
    bool ends;
    int changed;  // DataChanged afterwards, starting from 0
};

// Status 3 ends the program after every command that has a handler, through
// the save question when data changed.
Outcome expected(After rule, int status) {
    const bool ends = rule != After::Ignored && status == 3;
    switch (rule) {
        case After::ChangedOnSuccess: return {ends, status == 0 ? 1 : 0};
        // Changed even at status 3, so here the end goes through the save question;
        // ChangedOnSuccess at status 3 ends without it.
        case After::EndsOn3ElseChanged: return {ends, 1};
        case After::AlwaysChanged: return {ends, 1};
        default: return {ends, 0};
    }
}

TEST_F(AfterRules, StatusesZeroOneAndThreeOfEveryEntry) {
    const DispatchTable table = stubbed();
    for (const auto& [id, rule] : ExpectedRules) {
        // Itself entries are not stubbed, and a successful SaveOnSuccess opens the save dialog,
        // which has its own tests below.
        if (rule == After::Itself || rule == After::SaveOnSuccess) continue;
        for (int status : {0, 1, 3}) {
            stub_status = status;
            program->run.DataChanged = 0;
            int ErrorFlag = 0;
            const Outcome want = expected(rule, status);
            // Queued only for the cases that ask, such as AlwaysChanged with status 3. No lets the
            // program end without a save.
            if (want.ends && want.changed) ui().answer(kit::AnswerNo);  // the save question
            if (want.ends) {
                EXPECT_THROW(dispatch_command(*program, id, ErrorFlag, table), ProgramStop) << id << " " << status;
            } else {
                EXPECT_NO_THROW(dispatch_command(*program, id, ErrorFlag, table)) << id << " " << status;
                // An ignored id runs no stub, so the status never reaches ErrorFlag.
                if (rule != After::Ignored) {
                    EXPECT_EQ(ErrorFlag, status) << id;
                }
            }
            // Checked after a ProgramStop as well: the mark must already be set when the exception
            // leaves the dispatch.
            EXPECT_EQ(program->run.DataChanged, want.changed) << id << " status " << status;
        }
    }
}

TEST_F(AfterRules, ChangedDataStaysChangedAfterAFailedCommand) {
    const DispatchTable table = stubbed();
    stub_status = 1;
    // Two BackToLoop and two ChangedOnSuccess ids. Starting from 1 shows that a failure does not
    // clear a mark left by an earlier command.
    for (int id : {40012, 40013, 40023, 40026}) {
        program->run.DataChanged = 1;
        int ErrorFlag = 0;
        dispatch_command(*program, id, ErrorFlag, table);
        EXPECT_EQ(program->run.DataChanged, 1) << id;
    }
}

TEST_F(AfterRules, ASuccessfulSynchronizationReviewSavesAtOnce) {
    const DispatchTable table = stubbed();
    program->run.DataFile = path("survey.avg");
    stub_status = 0;
    cancel_save();
    int ErrorFlag = 0;
    dispatch_command(*program, 40038, ErrorFlag, table);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    EXPECT_EQ(ui().dialogs_shown()[0].id, 111);
    // The 2 comes from the cancelled save and replaces the stub's 0. As nothing was written, the
    // data stay marked as changed.
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(program->run.DataChanged, 1);
}

TEST_F(AfterRules, AFailedSynchronizationReviewDoesNotSave) {
    const DispatchTable table = stubbed();
    stub_status = 1;
    int ErrorFlag = 0;
    dispatch_command(*program, 40038, ErrorFlag, table);
    EXPECT_EQ(ErrorFlag, 1);
    stub_status = 3;
    // DataChanged is still 0 here, so the program ends with no save question and no answer is
    // queued.
    EXPECT_THROW(dispatch_command(*program, 40038, ErrorFlag, table), ProgramStop);
    EXPECT_TRUE(ui().dialogs_shown().empty());
    EXPECT_EQ(program->run.DataChanged, 0);
}

// A close of the main window inside a command whose rule looks only at
// success (D+, Load Stn File) still ends the program, after the save question.
TEST_F(AfterRules, ACloseInsideAnyCommandIsNeverLost) {
    const DispatchTable table = stubbed();
    stub_status = 3;
    for (int id : {40017, 40028}) {
        program->run.DataChanged = 1;
        ui().answer(kit::AnswerNo);
        int ErrorFlag = 0;
        EXPECT_THROW(dispatch_command(*program, id, ErrorFlag, table), ProgramStop) << id;
        // The boxes add up over the loop: one after 40017, two after 40028.
        EXPECT_EQ(boxes_titled("Changes to data have not been saved."), id == 40017 ? 1 : 2);
    }
}

}  // namespace
}  // namespace kestrel
