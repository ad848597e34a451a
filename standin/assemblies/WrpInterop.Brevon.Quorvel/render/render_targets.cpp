// The renderer and what its factory makes: a renderer comes with its factory, variables and asset
// folders; the factory makes render textures (with their target textures and a depth texture) and
// render windows of the size asked, texture units, and buffers; a target's viewports keep the
// camera, colour and rectangle they were made with; rendering into a target fills its textures
// with the background of its first enabled viewport. Each definition replaces the generated entry
// of the same name.
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "render_entries.hpp"
#include "render_objects.hpp"
#include "render_pixels.hpp"
#include "../live_record.hpp"
#include "../stored_lists.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;

namespace render_standin {

using quorvel_standin::fill;
using quorvel_standin::handle_of;

namespace {

constexpr const char* kRendererClass = "Brevon.Quorvel.Render.Renderer";
constexpr const char* kViewportClass = "Brevon.Quorvel.Render.Viewport";
constexpr const char* kRenderTextureClass = "Brevon.Quorvel.Render.RenderTexture";
constexpr const char* kRenderWindowClass = "Brevon.Quorvel.Render.RenderWindow";
constexpr const char* kCubeRenderTextureClass = "Brevon.Quorvel.Render.CubeRenderTexture";

// The concrete classes of the stand-in's render objects, in the process's type table (once).
void register_target_classes() {
    static const bool registered = [] {
        const char* texture = "Brevon.Quorvel.Render.IRenderTexture;Brevon.Quorvel.Render.IRenderTarget;"
                              "System.IDisposable";
        si::generic::register_type(kRenderTextureClass, "", texture);
        si::generic::register_type(kCubeRenderTextureClass, "", texture);
        si::generic::register_type(kRenderWindowClass, "",
                                   "Brevon.Quorvel.Render.IRenderWindow;Brevon.Quorvel.Render.IRenderTarget;"
                                   "System.IDisposable");
        return true;
    }();
    (void)registered;
}

struct LiveTargets {
    std::mutex mutex;
    quorvel_standin::LiveRecord targets;
};

LiveTargets& live() {
    static LiveTargets* const kLive = new LiveTargets();  // outlives every object released at exit
    return *kLive;
}

void interface_result(PyObjectOutArg* out, const Ref<>& object) {
    *out = PyObjectOutArg{};
    out->handle = handle_of(object);
    if (object) out->type_key = static_cast<int64_t>(std::hash<std::string>{}(object->type_name()));
}

// A new render target of the class and size; a render texture gets `targets` 2D textures of that
// size (a cube render texture one cube map) and a depth texture.
Ref<RenderTargetObject> new_target(const char* type_name, int32_t width, int32_t height, int32_t targets,
                                   int32_t texture_type) {
    register_target_classes();
    Ref<RenderTargetObject> target = si::make_object<RenderTargetObject>(type_name);
    target->targets().items.reserve(static_cast<std::size_t>(std::max(targets, 0)));
    for (int32_t i = 0; i < targets; ++i) {
        target->targets().items.push_back(Ref<>(new_texture(texture_type, width, height)));
    }
    if (targets > 0) target->store["DepthTexture"] = Ref<>(new_texture(texture_type, width, height));
    return target;
}

// Checks a size argument: ArgumentOutOfRangeException for a negative side; false after raising.
bool valid_size(int32_t width, int32_t height) {
    if (width >= 0 && height >= 0) return true;
    si::interop::raise("System.ArgumentOutOfRangeException", "The size of a render target cannot be negative.");
    return false;
}

// Checks that the memory of `count` textures of the kind and size is there before any is made:
// OutOfMemoryException for more than a list holds or than the process may have; false after
// raising.
bool textures_fit(int64_t count, int32_t texture_type, int32_t width, int32_t height) {
    return si::interop::fits_collection_length(0, count, 1) &&
           si::interop::fits_in_memory(count * texture_bytes(texture_type, width, height));
}

void make_target(const char* entry, void* factory, const char* type_name, int32_t targets, int32_t width,
                 int32_t height, int32_t texture_type, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (call_fails(quorvel_adapters::kRenderFactory, entry) || !si::generic::check_instance(factory) || !valid_size(width, height)) return;
    if (targets < 0) {
        si::interop::raise("System.ArgumentOutOfRangeException", "The number of targets cannot be negative.");
        return;
    }
    // The target textures and, with any, the depth texture.
    if (!textures_fit(targets > 0 ? int64_t{targets} + 1 : 0, texture_type, width, height)) return;
    Ref<RenderTargetObject> target = new_target(type_name, width, height, targets, texture_type);
    const si::interop::OwnedHandle handle(si::interop::new_handle(Ref<>(target)));
    si::generic::set_record(handle.get(), "Size", ShlSizeObject{width, height});
    interface_result(out, Ref<>(target));
}

RenderTargetObject* target_of(void* handle, Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    if (!*keep) return nullptr;
    auto* target = const_cast<RenderTargetObject*>(si::facet_cast<RenderTargetObject>(keep->get()));
    if (target == nullptr) si::interop::raise("System.InvalidCastException", "the object is no render target of the stand-in");
    return target;
}

// A new viewport of the target through the camera (null for None), with its colour and area.
void* create_viewport(const char* entry, void* self, void* camera, const ShlColorObject& color,
                      const VariantArg* area) {
    if (call_fails(quorvel_adapters::kIRenderTarget, entry)) return nullptr;
    Ref<> keep;
    RenderTargetObject* target = target_of(self, &keep);
    if (target == nullptr) return nullptr;
    si::interop::OwnedHandle viewport(si::generic::construct(kViewportClass));
    if (viewport.get() == nullptr) return nullptr;
    si::generic::set_object(viewport.get(), "Frustum", camera);
    si::generic::set_record(viewport.get(), "BackgroundColor", color);
    si::generic::set_scalar<bool>(viewport.get(), "Enabled", true);
    si::generic::set_scalar<double>(viewport.get(), "DepthClear", 1.0);
    if (area != nullptr) si::generic::set_variant(viewport.get(), "Area", area);
    const Ref<> object = si::interop::resolve(viewport.get());
    if (!object) return nullptr;
    target->viewports().add(object);
    return viewport.release();
}

// The background of the target's first enabled viewport, or black.
uint32_t background_of(RenderTargetObject& target) {
    for (const Ref<>& viewport : target.viewports().items) {
        const si::interop::OwnedHandle handle(handle_of(viewport));
        const bool enabled = si::generic::get_scalar<bool>(handle.get(), "Enabled", false);
        const ShlColorObject color = si::generic::get_record<ShlColorObject>(handle.get(), "BackgroundColor");
        if (enabled) return argb_of(color);
    }
    return argb_of(kDefaultBackground);
}

}  // namespace

RenderTargetObject::RenderTargetObject(const char* type_name)
    : GenericObject(type_name),
      viewports_(si::make_object<ViewportList>(this)),
      targets_(si::make_object<TextureList>(brevon_forms::Form_18BDDF85::kElementType,
                                            std::vector<Ref<>>{}, /*growable=*/true)) {
    std::lock_guard lock(live().mutex);
    live().targets.add(this);
}

RenderTargetObject::~RenderTargetObject() {
    viewports_->detach();  // the list, which Python code may still hold, stands for no target
    std::lock_guard lock(live().mutex);
    live().targets.remove(this);
}

// The targets whose viewports hold it, from the index of holders; of several (a viewport added to
// another target's list), the first made.
Ref<> target_of_viewport(const si::Object* viewport) {
    std::vector<Ref<>> holders = quorvel_standin::holders_of(viewport);
    std::erase_if(holders, [](const Ref<>& holder) { return si::facet_cast<RenderTargetObject>(holder.get()) == nullptr; });
    if (holders.size() <= 1) return holders.empty() ? Ref<>() : holders.front();
    std::lock_guard lock(live().mutex);
    for (si::Object* live_target : live().targets.in_order()) {
        for (const Ref<>& holder : holders) {
            if (holder.get() == live_target) return holder;
        }
    }
    return Ref<>();
}

}  // namespace render_standin

using namespace render_standin;

// ---- Renderer -------------------------------------------------------------------------------------

// A renderer with its factory, its variables, its shader set and an empty list of asset folders.
void* si_entry_3DBC2987_call_000_CreateRenderer() {
    if (call_fails(quorvel_adapters::kRenderer, "call_000_CreateRenderer")) return nullptr;
    si::interop::OwnedHandle renderer(si::generic::construct(kRendererClass));
    if (renderer.get() == nullptr) return nullptr;
    for (const auto& [property, type] : {std::pair{"RenderFactory", "Brevon.Quorvel.Render.RenderFactory"},
                                         {"Variables", "Brevon.Quorvel.Render.RendererVariableManager"},
                                         {"ShaderSet", "Brevon.Quorvel.Render.ShaderSet"}}) {
        const si::interop::OwnedHandle part(si::generic::construct(type));
        si::generic::set_object(renderer.get(), property, part.get());
    }
    const si::interop::OwnedHandle folders(si::generic_adapters::new_list<brevon_forms::Form_CBE911FC>({}));
    si::generic::set_object(renderer.get(), "AssetDirectories", folders.get());
    return renderer.release();
}

void si_entry_3DBC2987_get_AssetDirectories(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kRenderer, "get_AssetDirectories") || !si::generic::check_instance(self)) return;
    const si::interop::OwnedHandle folders(si::generic::get_object(self, "AssetDirectories"));
    fill(out, si::interop::resolve(folders.get()));
}

// Renders into a target of this assembly (None: ArgumentNullException), which becomes the
// renderer's current target.
void si_entry_3DBC2987_call_000_Render(void* self, VariantArg* target_arg) {
    if (call_fails(quorvel_adapters::kRenderer, "call_000_Render") || !si::generic::check_instance(self)) return;
    if (target_arg == nullptr || target_arg->value == nullptr) {
        si::interop::raise_argument_null("renderTarget");
        return;
    }
    Ref<> keep;
    RenderTargetObject* target = target_of(target_arg->value, &keep);
    if (target == nullptr) return;
    const uint32_t background = background_of(*target);
    const si::interop::OwnedHandle size_holder(handle_of(keep));
    const auto size = si::generic::get_record<ShlSizeObject>(size_holder.get(), "Size");
    // Every texture takes the target's size, so that size must fit them all before any changes.
    if (!valid_size(size.width, size.height)) return;
    long double bytes = 0;
    for (const Ref<>& item : target->targets().items) {
        if (const auto* texture = si::facet_cast<TextureObject>(item.get())) {
            bytes += texture_bytes(texture->type(), size.width, size.height);
        }
    }
    if (!si::interop::fits_in_memory(bytes)) return;
    // The faces of every texture and the renderer's record of its target are made first, then the
    // textures take their faces: a render that runs out of memory changes nothing.
    std::vector<std::pair<TextureObject*, TextureObject::Faces>> resized;
    resized.reserve(target->targets().items.size());
    for (const Ref<>& item : target->targets().items) {
        if (auto* texture = const_cast<TextureObject*>(si::facet_cast<TextureObject>(item.get()))) {
            resized.emplace_back(texture, texture->resized(size.width, size.height, background));
        }
    }
    if (!si::generic::store_all(self, {{"RenderTarget", keep}})) return;
    for (auto& [texture, faces] : resized) texture->take(size.width, size.height, std::move(faces));
}

// ---- Render factory -------------------------------------------------------------------------------

void si_entry_B6E02CC1_call_000_CreateRenderTexture(void* self, void*, int32_t targets, int32_t width,
                                                    int32_t height, PyObjectOutArg* out) {
    make_target("call_000_CreateRenderTexture", self, kRenderTextureClass, targets, width, height,
                texture_type_2d(), out);
}

void si_entry_B6E02CC1_call_001_CreateRenderTexture(void* self, void*, int32_t width, int32_t height,
                                                    PyObjectOutArg* out) {
    make_target("call_001_CreateRenderTexture", self, kRenderTextureClass, 1, width, height,
                texture_type_2d(), out);
}

void si_entry_B6E02CC1_call_000_CreateCubeRenderTexture(void* self, void*, int32_t width, int32_t height,
                                                        PyObjectOutArg* out) {
    make_target("call_000_CreateCubeRenderTexture", self, kCubeRenderTextureClass, 1, width, height,
                texture_type_cube_map(), out);
}

// A window of the size its parameters ask for (a null handle: ArgumentNullException); the stand-in
// has no native windows, so it is 0 by 0 until its size is set.
void si_entry_B6E02CC1_call_000_CreateRenderWindow(void* self, void*, void* window, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (window == nullptr) {
        if (!call_fails(quorvel_adapters::kRenderFactory, "call_000_CreateRenderWindow")) {
            si::interop::raise_argument_null("handle");
        }
        return;
    }
    make_target("call_000_CreateRenderWindow", self, kRenderWindowClass, 0, 0, 0, 0, out);
}

void si_entry_B6E02CC1_call_000_CreateTextureUnit(void* self, int32_t type, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (call_fails(quorvel_adapters::kRenderFactory, "call_000_CreateTextureUnit") || !si::generic::check_instance(self)) return;
    interface_result(out, Ref<>(new_texture(type, 0, 0)));
}

void si_entry_B6E02CC1_call_001_CreateTextureUnit(void* self, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (call_fails(quorvel_adapters::kRenderFactory, "call_001_CreateTextureUnit") || !si::generic::check_instance(self)) return;
    interface_result(out, Ref<>(new_texture(texture_type_2d(), 0, 0)));
}

// Buffers of the stand-in's classes, which keep what is loaded into them (buffers.cpp).
namespace {

// A vertex buffer keeps the declaration it was made for (`declaration`; null for the other kinds).
void make_buffer(const char* entry, void* factory, const char* type_name, const char* interfaces, int32_t size,
                 PyObjectOutArg* out, void* declaration = nullptr) {
    *out = PyObjectOutArg{};
    if (call_fails(quorvel_adapters::kRenderFactory, entry) || !si::generic::check_instance(factory)) return;
    if (size < 0) {
        si::interop::raise("System.ArgumentOutOfRangeException", "The size of a buffer cannot be negative.");
        return;
    }
    si::generic::register_type(type_name, "", interfaces);
    const si::interop::OwnedHandle buffer(si::generic::construct(type_name));
    if (buffer.get() == nullptr) return;
    si::generic::set_scalar<int32_t>(buffer.get(), "Size", size);
    if (declaration != nullptr) si::generic::set_object(buffer.get(), "VertexDeclaration", declaration);
    interface_result(out, si::interop::resolve(buffer.get()));
}

}  // namespace

void si_entry_B6E02CC1_call_000_CreateUniformBuffer(void* self, int32_t size, PyObjectOutArg* out) {
    make_buffer("call_000_CreateUniformBuffer", self, "Brevon.Quorvel.Render.UniformBuffer",
                "Brevon.Quorvel.Render.IBuffer;System.IDisposable", size, out);
}

void si_entry_B6E02CC1_call_000_CreateIndexBuffer(void* self, PyObjectOutArg* out) {
    make_buffer("call_000_CreateIndexBuffer", self, "Brevon.Quorvel.Render.IndexBuffer",
                "Brevon.Quorvel.Render.IIndexBuffer;Brevon.Quorvel.Render.IBuffer;System.IDisposable", 0, out);
}

void si_entry_B6E02CC1_call_000_CreateVertexBuffer(void* self, void* declaration, PyObjectOutArg* out) {
    make_buffer("call_000_CreateVertexBuffer", self, "Brevon.Quorvel.Render.VertexBuffer",
                "Brevon.Quorvel.Render.IVertexBuffer;Brevon.Quorvel.Render.IBuffer;System.IDisposable", 0, out,
                declaration);
}

// ---- Render targets and viewports -----------------------------------------------------------------

void* si_entry_BA5266A5_call_000_CreateViewport(void* self, void* camera, const ShlColorObject* color,
                                                 VariantArg* area) {
    return create_viewport("call_000_CreateViewport", self, camera, *color, area);
}

void* si_entry_BA5266A5_call_001_CreateViewport(void* self, void* camera, VariantArg* area) {
    return create_viewport("call_001_CreateViewport", self, camera, kDefaultBackground, area);
}

void* si_entry_BA5266A5_call_002_CreateViewport(void* self, void* camera) {
    return create_viewport("call_002_CreateViewport", self, camera, kDefaultBackground, nullptr);
}

void si_entry_BA5266A5_get_Viewports(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kIRenderTarget, "get_Viewports")) return;
    Ref<> keep;
    if (RenderTargetObject* target = target_of(self, &keep)) fill(out, Ref<>::share(&target->viewports()));
}

void si_entry_4C8E0F1B_get_Targets(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kIRenderTexture, "get_Targets")) return;
    Ref<> keep;
    if (RenderTargetObject* target = target_of(self, &keep)) fill(out, Ref<>::share(&target->targets()));
}

void si_entry_4C8E0F1B_get_DepthTexture(void* self, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (call_fails(quorvel_adapters::kIRenderTexture, "get_DepthTexture") || !si::generic::check_instance(self)) return;
    si::generic::get_interface(self, "DepthTexture", out);
}

void si_entry_F4822066_get_RenderTarget(void* self, PyObjectOutArg* out) {
    *out = PyObjectOutArg{};
    if (call_fails(quorvel_adapters::kViewport, "get_RenderTarget")) return;
    const Ref<> viewport = si::interop::resolve(self);
    if (viewport) interface_result(out, target_of_viewport(viewport.get()));
}

// ---- Render state -----------------------------------------------------------------------------------

// A render state with its two stencil states, which keep their values like the state itself.
void* si_entry_B5148C2C_ctor_000_RenderState() {
    if (call_fails(quorvel_adapters::kRenderState, "ctor_000_RenderState")) {
        return nullptr;
    }
    si::interop::OwnedHandle state(si::generic::construct("Brevon.Quorvel.Render.RenderState"));
    if (state.get() == nullptr) return nullptr;
    for (const char* face : {"StencilFrontFace", "StencilBackFace"}) {
        const si::interop::OwnedHandle stencil(si::generic::construct("Brevon.Quorvel.Render.StencilState"));
        si::generic::set_object(state.get(), face, stencil.get());
    }
    return state.release();
}
