// What the imaging classes of the stand-in share with the images of the root namespace: the
// well-known image formats and the managed objects that name them.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"

namespace limnar_standin {

// The well-known image formats, in the order of ImageFormat's static members.
enum class ImageFormatKind : uint8_t { memory_bmp, bmp, emf, wmf, gif, jpeg, png, tiff, exif, icon };

// The GUID of a well-known format.
Guid image_format_guid(ImageFormatKind kind);

// A new ImageFormat of the GUID, as a new handle.
void* new_image_format(const Guid& guid);

// Whether two GUIDs are the same.
bool same_guid(const Guid& a, const Guid& b);

}  // namespace limnar_standin
