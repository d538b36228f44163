// Independent items worked on side by side and finished in their order. Each
// item's work runs on a worker thread (the calling thread is one of them)
// with its log captured; the calling thread finishes the items one after
// another in index order, with the records each left, as soon as it is done.
// Work must touch nothing that another item's work touches, but for the
// worker's own scratch (`worker` is the index of the worker thread,
// 0 <= worker < parallel_workers(count, threads), 0 the calling thread).
#pragma once

#include <functional>
#include <span>

#include "foundation/log_capture.h"

namespace kestrel {

// The cores this process may run on (at least 1).
int available_cores();

// The worker threads of parallel_in_order for `count` items, the calling
// thread among them: at most `threads`, at most `count`, at least 1.
int parallel_workers(int count, int threads);

// With one worker everything runs on the calling thread, in order. An
// exception of an item's work is rethrown when that item is finished; one of
// `finish` stops the workers after the items under way.
void parallel_in_order(int count, int threads, const std::function<void(int item, int worker)>& work,
                       const std::function<void(int item, std::span<const LogRecord> records)>& finish);

}  // namespace kestrel
