// What the render namespace of the 3D assembly keeps beyond the generic property store: textures
// with their pixels (a flat image per face), and render targets (render textures and windows) with
// their viewports and, for a render texture, its target textures. No GPU is involved: rendering
// fills a target's textures with the background colour of its first enabled viewport.
#pragma once

#include <cstdint>
#include <vector>

#include "brevon_abi.hpp"
#include "drawing_values.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "list_holders.hpp"
#include "quorvel_generic_forms.hpp"

namespace render_standin {

// A render target's viewports: listed in the index of holders under each viewport, so that a
// viewport finds its target without a walk of the live targets.
class ViewportList final : public quorvel_standin::HolderList {
public:
    explicit ViewportList(si::Object* target)
        : HolderList(brevon_forms::Form_F4822066::kElementType, target, quorvel_standin::Listing::by_holder) {}
};
using TextureList = si::generic_adapters::ArrayOf<brevon_forms::Form_18BDDF85>;

// The values of the render enumerations that the stand-in itself uses, as the assembly's own
// enumeration entries answer them.
int32_t texture_type_1d();
int32_t texture_type_2d();
int32_t texture_type_cube_map();
int32_t pixel_format_a8r8g8b8();

// A texture unit: its kind (a TextureType value), its size and one image per face (six for a cube
// map), each as ARGB words row by row from the top. Its other properties stay in the store.
class TextureObject final : public si::generic::GenericObject {
public:
    static constexpr si::Facet kFacet = si::Facet::texture;
    TextureObject(const char* type_name, int32_t type);
    const void* facet(si::Facet facet) const override {
        return facet == kFacet ? this : GenericObject::facet(facet);
    }
    int32_t type() const { return type_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t face_count() const { return static_cast<int32_t>(faces_.size()); }  // one, or six for a cube map
    std::vector<uint32_t>& face(int32_t index) { return faces_[static_cast<std::size_t>(index)]; }
    using Faces = std::vector<std::vector<uint32_t>>;
    // Gives every face the size, filled with the colour: the faces of `resized`, then `take`, which
    // cannot fail (a call that resizes several textures makes all their faces first).
    void resize(int32_t width, int32_t height, uint32_t argb) { take(width, height, resized(width, height, argb)); }
    Faces resized(int32_t width, int32_t height, uint32_t argb) const;
    void take(int32_t width, int32_t height, Faces faces) noexcept;

private:
    int32_t type_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    Faces faces_;
};

// A new texture of a TextureType value and size (0 by 0 until it is loaded or rendered into).
si::Ref<TextureObject> new_texture(int32_t type, int32_t width, int32_t height);
// The memory a texture of a TextureType value and size takes, with the reference that holds it.
long double texture_bytes(int32_t type, int32_t width, int32_t height);
// The texture behind a handle (kept alive by *keep), or null after raising.
TextureObject* texture_of(void* handle, si::Ref<>* keep);

// A render texture or render window: its size stays in the store ("Size"), its viewports and target
// textures in lists. A viewport finds its target through the index of holders, without a
// reference back (the target owns its viewports).
class RenderTargetObject final : public si::generic::GenericObject {
public:
    static constexpr si::Facet kFacet = si::Facet::render_target;
    explicit RenderTargetObject(const char* type_name);
    ~RenderTargetObject() override;
    const void* facet(si::Facet facet) const override {
        return facet == kFacet ? this : GenericObject::facet(facet);
    }
    ViewportList& viewports() { return *viewports_; }
    TextureList& targets() { return *targets_; }

private:
    si::Ref<ViewportList> viewports_;
    si::Ref<TextureList> targets_;
};

// The target whose viewports hold the viewport, or an empty reference.
si::Ref<> target_of_viewport(const si::Object* viewport);

// The ARGB word of a colour record.
inline uint32_t argb_of(const ShlColorObject& color) {
    return uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
}
// Opaque black, the background of a viewport made without a colour.
inline constexpr ShlColorObject kDefaultBackground{255, 0, 0, 0, 0};

}  // namespace render_standin
