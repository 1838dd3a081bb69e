// A range of work split into contiguous shares, one a thread; the caller's
// thread takes the first share. Each element's result depends on nothing but
// its inputs, so the split never changes a result.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace azelo::python {

// The threads for `requested` (0: one a core) and `count` elements of which
// a thread should get at least `minimumShare`.
inline int ThreadsFor(int requested, std::ptrdiff_t count, std::ptrdiff_t minimumShare) {
    // Asked once: the C library reads the cores from /sys at every call, which
    // would cost a call of one instant more than its position.
    static const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = requested > 0 ? requested : cores;
    const std::ptrdiff_t useful =
        std::max<std::ptrdiff_t>(1, count / std::max<std::ptrdiff_t>(1, minimumShare));
    return static_cast<int>(std::min<std::ptrdiff_t>(wanted, useful));
}

// Calls work(begin, end) on `threads` threads over [0, count).
template <class Work>
void InParallel(std::ptrdiff_t count, int threads, Work work) {
    const std::ptrdiff_t n = std::max(threads, 1);
    std::vector<std::jthread> workers;
    for (std::ptrdiff_t i = 1; i < n; ++i)
        workers.emplace_back([&work, i, n, count] { work(count * i / n, count * (i + 1) / n); });
    work(0, count / n);
}

// Calls work(begin, end) over [0, count) in pieces of `piece` elements that
// `threads` threads take in turn: a thread held up on a busy machine leaves
// its pieces to the others instead of keeping the whole call waiting.
template <class Work>
void InPieces(std::ptrdiff_t count, int threads, std::ptrdiff_t piece, Work work) {
    if (threads <= 1) return work(0, count);
    std::atomic<std::ptrdiff_t> next{0};
    InParallel(count, threads, [&](std::ptrdiff_t, std::ptrdiff_t) {
        for (std::ptrdiff_t begin; (begin = next.fetch_add(piece)) < count;)
            work(begin, std::min(count, begin + piece));
    });
}

}  // namespace azelo::python
