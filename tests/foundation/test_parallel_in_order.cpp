/*
 * Checks that log messages made on worker threads come out as if the work had run on one thread.
 * While a LogCapture is alive, log calls on its thread end up as LogRecords in the caller's
 * vector, and log_replay later writes them to the real log, screen and message boxes.
 * parallel_in_order builds on this: the first callback works on an item on some thread, and the
 * second gets the item's number and its records in item order. The tests go from captures alone,
 * through the worker count, to the pool with success, a failing work step and a failing finish
 * step.
 */
#include "foundation/parallel_in_order.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_capture.h"
#include "foundation/log_file.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

class ParallelInOrderTest : public testing::KitTest {};

// ---------------------------------------------------------------- log capture

TEST_F(ParallelInOrderTest, CapturedMessagesReachTheLogOnlyWhenReplayed) {
    std::vector<LogRecord> records;
    {
        // The inner braces end the capture before the checks, so the log calls after them are no
        // longer recorded.
        const LogCapture capture(records);
        logtext("to both");
        logtext_file("to the file");
        MessageLines() = {"A.ERROR:", "first", "second"};
        // The count 2 cuts the three scratch lines to two, so the record ends with "first" and
        // "second" is never kept.
        logerr_file(2, MessageLines());
    }
    EXPECT_FALSE(log_has("to both"));
    EXPECT_FALSE(err_has("A.ERROR:"));
    EXPECT_TRUE(log_state().MessageLines[0].empty());  // the capture had its own scratch lines
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].lines, (std::vector<std::string>{"A.ERROR:", "first"}));

    log_replay(records);
    const std::string log = log_text();
    // find returns npos, the largest value, for a text that is not there, so this also fails when
    // "to both" was not written.
    EXPECT_LT(log.find("to both"), log.find("to the file"));
    // Two more records are replayed after "to both", yet it is still the last screen text: the
    // file-only calls do not reach the screen, even on replay.
    EXPECT_EQ(log_state().ScreenText[log_state().nScreenText - 1], "to both");
    EXPECT_TRUE(err_has("A.ERROR:"));
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(ParallelInOrderTest, AnErrorBoxWaitsForTheReplay) {
    std::vector<LogRecord> records;
    {
        const LogCapture capture(records);
        logerr({"B.ERROR:", "boxed"});
    }
    EXPECT_TRUE(ui().boxes().empty());
    // The answer has to be set before log_replay, because the box opens inside that call.
    ui().answer(kit::AnswerOK);
    log_replay(records);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_TRUE(err_has("boxed"));
}

TEST_F(ParallelInOrderTest, TheInnermostCaptureRecords) {
    std::vector<LogRecord> outer, inner;
    {
        const LogCapture a(outer);
        logtext("outer 1");
        {
            const LogCapture b(inner);
            logtext("inner");
        }
        // Once b is gone, a takes over again, so the outer vector holds the messages from before
        // and after the inner block but not "inner".
        logtext("outer 2");
    }
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_EQ(outer[1].lines.front(), "outer 2");
    ASSERT_EQ(inner.size(), 1u);
    logtext("direct");
    EXPECT_TRUE(log_has("direct"));
}

// ---------------------------------------------------------------- the pool

TEST(ParallelWorkers, AtMostTheThreadsAndTheItems) {
    // The result is the smaller of count and threads, but at least 1: 3 items on 8 threads need 3
    // workers, and 0 threads or 0 items still give 1.
    const struct {
        int count, threads, workers;
    } cases[] = {{100, 8, 8}, {3, 8, 3}, {100, 1, 1}, {100, 0, 1}, {0, 8, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(parallel_workers(c.count, c.threads), c.workers) << c.count << " " << c.threads;
    EXPECT_GE(available_cores(), 1);
}

TEST_F(ParallelInOrderTest, ItemsFinishInOrderWithTheirOwnMessages) {
    for (const int threads : {1, 2, 7}) {
        constexpr int count = 200;
        std::vector<int> finished;
        std::vector<int> value(count, -1);
        // Several workers may add to this at once, so it is atomic. The value vector needs no
        // lock, because each item writes just its own element.
        std::atomic<int> bad_worker{0};
        const int workers = parallel_workers(count, threads);
        parallel_in_order(
            count, threads,
            [&](int i, int worker) {
                if (worker < 0 || worker >= workers) ++bad_worker;
                // Later items finish first on a pool, so order is not luck.
                if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                logtext("item " + std::to_string(i));
                // Items 0, 50, 100 and 150 log twice, which shows that records are grouped by item
                // and not handed out one per call.
                if (i % 50 == 0) logtext("again " + std::to_string(i));
                value[i] = i * i;
            },
            [&](int i, std::span<const LogRecord> records) {
                EXPECT_EQ(value[i], i * i);
                // A failed ASSERT leaves only this lambda, so the item is not added to finished
                // and the size check after the run fails too.
                ASSERT_EQ(records.size(), i % 50 == 0 ? 2u : 1u);
                EXPECT_EQ(records[0].lines.front(), "item " + std::to_string(i));
                // This plain vector has no lock: the test relies on finish calls that never
                // overlap.
                finished.push_back(i);
            });
        EXPECT_EQ(bad_worker, 0) << threads;
        ASSERT_EQ(finished.size(), std::size_t(count)) << threads;
        EXPECT_TRUE(std::is_sorted(finished.begin(), finished.end())) << threads;
    }
}

TEST_F(ParallelInOrderTest, AFailedItemThrowsWhenItsTurnComesAfterTheItemsBefore) {
    for (const int threads : {1, 4}) {
        std::vector<int> finished;
        EXPECT_THROW(parallel_in_order(
                         50, threads,
                         [](int i, int) {
                             logtext("before the failure");
                             if (i == 20) throw std::runtime_error("item 20");
                         },
                         [&](int i, std::span<const LogRecord> records) {
                             EXPECT_EQ(records.size(), 1u);  // what the failed item logged is kept
                             finished.push_back(i);
                         }),
                     std::runtime_error);
        // Items 0 to 19 finish normally, and item 20 is finished as well, with its one record,
        // before its exception is thrown to the caller: 21 calls in all. Items after 20 may have
        // been worked on but are not finished.
        EXPECT_EQ(finished.size(), 21u) << threads;
    }
}

TEST_F(ParallelInOrderTest, AThrowingFinishStopsThePool) {
    std::atomic<int> worked{0};
    EXPECT_THROW(parallel_in_order(
                     10000, 4,
                     [&](int, int) {
                         ++worked;
                         // 10000 items sleep for at least 1 s in total, so item 5 is finished, and
                         // throws, long before the work could run out.
                         std::this_thread::sleep_for(std::chrono::microseconds(100));
                     },
                     [](int i, std::span<const LogRecord>) {
                         if (i == 5) throw ProgramStop{};
                     }),
                 ProgramStop);
    // All of them would take three threads a third of a second at least.
    EXPECT_LT(worked.load(), 10000);
}

}  // namespace
}  // namespace kestrel
