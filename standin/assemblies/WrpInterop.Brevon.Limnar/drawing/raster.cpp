// The drawing classes' stream arguments and colour properties (the rasters and their BMP files are
// the shared raster_images.hpp's).
#include <cstring>

#include "callback_tables.hpp"
#include "protocol_callback_tables.hpp"
#include "callbacks.hpp"
#include "drawing_objects.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "stream_bytes.hpp"
#include "standin/text.hpp"

namespace limnar_standin {

bool read_stream(const VariantArg* stream, std::vector<uint8_t>* bytes) {
    return si::interop::read_stream(stream, bytes);
}

void set_color(void* handle, const char* property, const ShlColorObject& color) {
    uint64_t word = 0;
    std::memcpy(&word, &color, sizeof color);
    si::generic::set_scalar<uint64_t>(handle, property, word);
}

ShlColorObject get_color(void* handle, const char* property) {
    const uint64_t word = si::generic::get_scalar<uint64_t>(handle, property, 0);
    ShlColorObject color{};
    std::memcpy(&color, &word, sizeof color);
    return color;
}

}  // namespace limnar_standin
