/*
 * Turns a flat C-order index into byte offsets once, in the constructor, then only adds or takes
 * back strides, so a walk can start anywhere and be split among threads.
 */
#include "python/src/broadcast.hpp"

namespace azelo::python {

std::ptrdiff_t ElementCount(const Shape& shape) {
    std::ptrdiff_t n = 1;
    for (const std::ptrdiff_t extent : shape) n *= extent;
    return n;
}

Cursor::Cursor(const Shape& shape, const Operand* operands, std::size_t count, std::ptrdiff_t start)
    : shape_(shape), count_(count), index_(shape.size(), 0) {
    for (std::size_t k = 0; k < count; ++k) operands_[k] = &operands[k];
    // Last dimension first: start 4 in shape {2, 3} gives 4 % 3 = 1, then 4 / 3 = 1, so index {1,
    // 1}.
    for (std::size_t d = shape.size(); d-- > 0 && start > 0;) {
        index_[d] = shape[d] ? start % shape[d] : 0;
        start = shape[d] ? start / shape[d] : 0;
        for (std::size_t k = 0; k < count; ++k) offsets_[k] += index_[d] * operands[k].strides[d];
    }
}

void Cursor::Next() {
    for (std::size_t d = shape_.size(); d-- > 0;) {
        for (std::size_t k = 0; k < count_; ++k) offsets_[k] += operands_[k]->strides[d];
        if (++index_[d] < shape_[d]) return;
        // This dimension has run out: rewind it and carry into the one before.
        for (std::size_t k = 0; k < count_; ++k)
            offsets_[k] -= operands_[k]->strides[d] * shape_[d];
        index_[d] = 0;
    }
}

}  // namespace azelo::python
