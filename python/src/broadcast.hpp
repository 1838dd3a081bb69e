// Arrays seen through numpy's broadcasting without copying them: each input
// keeps its own data and gets a byte stride per output dimension (0 where it
// is stretched), and a cursor walks the output in C order.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace azelo::python {

using Shape = std::vector<std::ptrdiff_t>;
inline constexpr std::size_t kMaxOperands = 10;

// One input: its first element and its byte strides over the shape it is walked in.
struct Operand {
    const char* data = nullptr;
    std::vector<std::ptrdiff_t> strides;
};

std::ptrdiff_t ElementCount(const Shape& shape);

// Walks the flat C-order indices of a shape from `start`, keeping each
// operand's byte offset; a few additions a step.
class Cursor {
  public:
    Cursor(const Shape& shape, const Operand* operands, std::size_t count, std::ptrdiff_t start);
    // The current element of operand k.
    const char* At(std::size_t k) const { return operands_[k]->data + offsets_[k]; }
    void Next();
    // The current multi-index (for messages).
    const Shape& index() const { return index_; }

  private:
    const Shape& shape_;
    std::array<const Operand*, kMaxOperands> operands_{};
    std::size_t count_;
    Shape index_;
    std::array<std::ptrdiff_t, kMaxOperands> offsets_{};
};

// The flat C-order index of the first element of `operand` (walked over its
// own shape) for which `bad` holds, or -1. T is the element type.
template <class T, class Bad>
std::ptrdiff_t FirstBad(const Shape& ownShape, const Operand& operand, Bad bad) {
    const std::ptrdiff_t n = ElementCount(ownShape);
    Cursor cursor(ownShape, &operand, 1, 0);
    for (std::ptrdiff_t i = 0; i < n; ++i, cursor.Next())
        if (bad(*reinterpret_cast<const T*>(cursor.At(0)))) return i;
    return -1;
}

}  // namespace azelo::python
