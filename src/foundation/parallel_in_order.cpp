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
    std::atomic<int> next{0};
    // Worker 0 is the calling thread: it works on the next item not taken
    // whenever the item it is to finish is not done yet.
    auto take_one = [&](int worker) {
        const int i = next++;
        if (i >= count) return false;
        run_item(items[i], i, worker, work);
        items[i].done.store(true, std::memory_order_release);
        items[i].done.notify_one();
        return true;
    };
    std::vector<std::jthread> pool;
    // Declared after the pool, so destroyed first: when finishing throws, the
    // workers take no further item before the pool joins them.
    struct StopTaking {
        std::atomic<int>& next;
        int count;
        ~StopTaking() { next.store(count); }
    } stop_taking{next, count};
    for (int w = 1; w < parallel_workers(count, threads); ++w)
        pool.emplace_back([&take_one, w] {
            while (take_one(w)) {
            }
        });
    for (int i = 0; i < count; ++i) {
        while (!items[i].done.load(std::memory_order_acquire))
            if (!take_one(0)) items[i].done.wait(false, std::memory_order_acquire);
        finish_item(items[i], i, finish);
    }
}

}  // namespace kestrel
