// What the imaging classes of the stand-in share with the images of the root namespace: the
// well-known image formats (shared with the other assemblies) and the managed objects that name
// them.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "raster_images.hpp"

namespace limnar_standin {

using si::images::image_format_guid;
using si::images::ImageFormatKind;
using si::images::same_guid;

// A new ImageFormat of the GUID, as a new handle.
void* new_image_format(const Guid& guid);

}  // namespace limnar_standin
