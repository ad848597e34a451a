// The drawing value records: Color, Point, PointF, Size, SizeF, Rectangle and RectangleF as the
// managed wrapper classes read and write them through a pointer. A value never crosses as a handle:
// a value that goes in is a read-only pointer to its record, a value that comes out is caller
// storage that the managed side fills. Plain data without padding; the static_asserts pin the
// layouts that both sides rely on.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// A colour: the four 8-bit channels, then the state word. State 1 marks the empty colour (the only
// value the Python side writes); every other value is the managed side's and is only copied and
// compared by the Python side.
struct ShlColorObject {
    uint8_t a;
    uint8_t r;
    uint8_t g;
    uint8_t b;
    int32_t state;
};

struct ShlPointObject {
    int32_t x;
    int32_t y;
};

// The float records hold 64-bit floats, also where the managed entries take 32-bit scalars.
struct ShlPointFObject {
    double x;
    double y;
};

struct ShlSizeObject {
    int32_t width;
    int32_t height;
};

struct ShlSizeFObject {
    double width;
    double height;
};

struct ShlRectangleObject {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct ShlRectangleFObject {
    double x;
    double y;
    double width;
    double height;
};

}  // extern "C"

namespace brevon_abi {
// The state word of the empty colour.
constexpr int32_t kColorStateEmpty = 1;
}  // namespace brevon_abi

static_assert(sizeof(ShlColorObject) == 8 && offsetof(ShlColorObject, r) == 1 &&
                  offsetof(ShlColorObject, g) == 2 && offsetof(ShlColorObject, b) == 3 &&
                  offsetof(ShlColorObject, state) == 4,
              "ShlColorObject layout");
static_assert(sizeof(ShlPointObject) == 8 && offsetof(ShlPointObject, y) == 4,
              "ShlPointObject layout");
static_assert(sizeof(ShlPointFObject) == 16 && offsetof(ShlPointFObject, y) == 8,
              "ShlPointFObject layout");
static_assert(sizeof(ShlSizeObject) == 8 && offsetof(ShlSizeObject, height) == 4,
              "ShlSizeObject layout");
static_assert(sizeof(ShlSizeFObject) == 16 && offsetof(ShlSizeFObject, height) == 8,
              "ShlSizeFObject layout");
static_assert(sizeof(ShlRectangleObject) == 16 && offsetof(ShlRectangleObject, y) == 4 &&
                  offsetof(ShlRectangleObject, width) == 8 &&
                  offsetof(ShlRectangleObject, height) == 12,
              "ShlRectangleObject layout");
static_assert(sizeof(ShlRectangleFObject) == 32 && offsetof(ShlRectangleFObject, y) == 8 &&
                  offsetof(ShlRectangleFObject, width) == 16 &&
                  offsetof(ShlRectangleFObject, height) == 24,
              "ShlRectangleFObject layout");
