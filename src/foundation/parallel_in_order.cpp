#include "foundation/parallel_in_order.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace kestrel {

namespace {

struct Item {
    std::vector<LogRecord> records;
    std::exception_ptr error;
    std::atomic<bool> done{false};
};

void run_item(Item& item, int index, int worker, const std::function<void(int, int)>& work) {
    LogCapture capture(item.records);
    try {
        work(index, worker);
    } catch (...) {
        item.error = std::current_exception();
    }
}

void finish_item(Item& item, int index, const std::function<void(int, std::span<const LogRecord>)>& finish) {
    finish(index, item.records);
    if (item.error) std::rethrow_exception(item.error);
}

}  // namespace

int available_cores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int parallel_workers(int count, int threads) { return std::max(1, std::min(threads, count)); }

void parallel_in_order(int count, int threads, const std::function<void(int item, int worker)>& work,
                       const std::function<void(int item, std::span<const LogRecord> records)>& finish) {
    if (count < 1) return;
    std::vector<Item> items(count);
    const int workers = parallel_workers(count, threads);
    if (workers == 1) {
        for (int i = 0; i < count; ++i) {
            run_item(items[i], i, 0, work);
            finish_item(items[i], i, finish);
        }
        return;
    }
    std::atomic<int> next{0};
    std::vector<std::jthread> pool;
    // Declared after the pool, so destroyed first: when finishing throws, the
    // workers take no further item before the pool joins them.
    struct StopTaking {
        std::atomic<int>& next;
        int count;
        ~StopTaking() { next.store(count); }
    } stop_taking{next, count};
    for (int w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (int i = next++; i < count; i = next++) {
                run_item(items[i], i, w, work);
                items[i].done.store(true, std::memory_order_release);
                items[i].done.notify_one();
            }
        });
    }
    for (int i = 0; i < count; ++i) {
        items[i].done.wait(false, std::memory_order_acquire);
        finish_item(items[i], i, finish);
    }
}

}  // namespace kestrel
