// The file systems of the 3D library open named files as streams. A memory file system keeps its
// files in memory, a local one in the folder it was made for, a dummy one nowhere (it reads empty
// files and forgets what is written); the zip archive file system stays generic. A file opened for
// writing is a memory stream whose contents become the file when the stream is closed.
//
// A local file system never reaches outside its folder: a name that is empty, absolute, holds a
// ".." part or a NUL character, or that leads through a link to a place outside the folder, is
// refused with System.ArgumentException. The name is resolved when the file is opened, and the file
// is opened along that resolved path one folder at a time without following any link, so neither a
// dangling link nor a link made after the check leads outside; a file opened for writing is
// created then and written through the same descriptor when its stream closes. Each definition
// replaces the generated entry of the same name.
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>

#include "callbacks.hpp"
#include "generic.hpp"
#include "generic_arrays.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "memory_stream.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_generic_forms.hpp"
#include "standin/text.hpp"
#include "trace.hpp"
#include "utilities/file_systems.hpp"
#include "utilities_entries.hpp"
#include "value_bytes.hpp"

using si::Ref;
using si::interop::call_fails;
using si::interop::FileDescriptor;
using si::interop::MemoryStream;
using quorvel_standin::file_name_argument;

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// The files of one file system; the three kinds differ in where the bytes go.
class FileStore final : public si::Object {
public:
    static constexpr si::Facet kFacet = si::Facet::file_store;
    enum class Kind { dummy, memory, local };

    FileStore(const char* type_name, Kind kind, fs::path folder = {})
        : Object(type_name), kind_(kind), folder_(std::move(folder)) {}

    const void* facet(si::Facet facet) const override { return facet == kFacet ? this : nullptr; }
    void dispose() override {
        std::lock_guard lock(mutex_);
        disposed_ = true;
    }

    // The file's bytes, or nothing after raising.
    std::optional<Bytes> read(const std::u16string& name) {
        if (!usable()) return std::nullopt;
        switch (kind_) {
        case Kind::dummy: return Bytes{};
        case Kind::memory: {
            std::lock_guard lock(mutex_);
            const auto found = files_.find(name);
            if (found != files_.end()) return found->second;
            break;
        }
        case Kind::local: {
            const std::unique_ptr<FileDescriptor> file = open_local(name, O_RDONLY);
            if (!file) return std::nullopt;
            Bytes bytes;
            const int error = si::interop::read_all(file->get(), &bytes);
            if (error == 0) return bytes;
            si::interop::raise_file_error(error, si::utf8_from_utf16(name));
            return std::nullopt;
        }
        }
        si::interop::raise("System.IO.FileNotFoundException",
                           "Could not find file '" + si::utf8_from_utf16(name) + "'.");
        return std::nullopt;
    }

    // Where a file written under the name goes, checked now so that a bad name fails at once: for
    // a local file system the file, created (or emptied) now; null for the others. False after
    // raising.
    bool open_for_writing(const std::u16string& name, std::shared_ptr<FileDescriptor>* file) {
        if (!usable()) return false;
        if (kind_ != Kind::local) return true;
        *file = open_local(name, O_WRONLY | O_CREAT | O_TRUNC);
        return *file != nullptr;
    }

    // Keeps the bytes written under the name (a local file system into the file opened for them);
    // false after raising.
    bool store(const std::u16string& name, FileDescriptor* file, const Bytes& bytes) {
        if (kind_ == Kind::memory) {
            std::lock_guard lock(mutex_);
            files_.insert_or_assign(name, bytes);  // a new name is added only with its bytes
        } else if (kind_ == Kind::local && file != nullptr) {
            int error = si::interop::write_all(file->get(), bytes);
            const int closed = file->close();
            if (error == 0) error = closed;
            if (error != 0) {
                si::interop::raise_file_error(error, si::utf8_from_utf16(name));
                return false;
            }
        }
        return true;
    }

    bool local() const { return kind_ == Kind::local; }

    std::vector<std::u16string> names() {
        std::lock_guard lock(mutex_);
        std::vector<std::u16string> result;
        for (const auto& entry : files_) result.push_back(entry.first);
        return result;
    }

private:
    bool usable() {
        std::lock_guard lock(mutex_);
        if (!disposed_) return true;
        si::interop::raise("System.ObjectDisposedException", "Cannot access a disposed file system.");
        return false;
    }

    // The named file of a local file system opened with `flags`, or null after raising. The name
    // is resolved and checked, then opened from the folder along the resolved path without
    // following links: a link met there (one that dangles, or one made since the check) is a way
    // out of the folder.
    std::unique_ptr<FileDescriptor> open_local(const std::u16string& name, int flags) const {
        std::string text;
        if (!si::interop::file_path(name, &text)) return nullptr;
        fs::path folder;
        const std::optional<fs::path> path = local_path(text, &folder);
        if (!path) return nullptr;
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int error = fd < 0 ? errno : 0;
        auto current = std::make_unique<FileDescriptor>(fd);
        const fs::path relative = path->lexically_relative(folder);
        for (auto part = relative.begin(); error == 0 && part != relative.end(); ++part) {
            const bool last = std::next(part) == relative.end();
            const int part_flags = (last ? flags : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC;
            fd = ::openat(current->get(), part->c_str(), part_flags, 0666);
            error = fd < 0 ? errno : 0;
            current = std::make_unique<FileDescriptor>(fd);
        }
        if (error == 0) return current;
        if (error == ELOOP) {
            raise_outside(text);
        } else {
            si::interop::raise_file_error(error == ENOENT && (flags & O_CREAT) != 0 ? ENOTDIR : error, text);
        }
        return nullptr;
    }

    static void raise_outside(const std::string& text) {
        si::interop::raise("System.ArgumentException",
                           "The path '" + text + "' is outside the file system's folder.");
    }

    // The file's place inside the folder (*folder: the folder's own resolved place), or nothing
    // after raising.
    std::optional<fs::path> local_path(const std::string& text, fs::path* folder_path) const {
        const fs::path relative(text);
        bool escapes = text.empty() || relative.is_absolute() || relative.has_root_name() ||
                       relative.has_root_directory();
        for (const fs::path& part : relative) escapes = escapes || part == "..";
        std::error_code error;
        const fs::path folder = fs::weakly_canonical(folder_, error);
        const fs::path path = escapes || error ? fs::path() : fs::weakly_canonical(folder / relative, error);
        if (!escapes && !error) {
            const auto mismatch = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
            escapes = mismatch.first != folder.end();
        }
        if (escapes || error) {
            raise_outside(text);
            return std::nullopt;
        }
        *folder_path = folder;
        return path;
    }

    Kind kind_;
    fs::path folder_;
    std::mutex mutex_;
    std::map<std::u16string, Bytes> files_;
    bool disposed_ = false;
};

// The file system of a handle, or null after raising (the handle's object is kept in `keep`).
FileStore* store_of(void* handle, Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    if (!*keep) return nullptr;
    FileStore* store = si::facet_cast<FileStore>(keep->get());
    if (store == nullptr) si::interop::raise("System.NotSupportedException", "The file system keeps no files.");
    return store;
}

// The name of a file in the store, or nothing after raising for None (or, for a local file
// system, for a name no file on disk can have).
std::optional<std::u16string> file_name(const FileStore& store, const PyStringArg* name) {
    std::string on_disk;
    if (store.local() && !si::interop::file_path(name, "fileName", &on_disk)) return std::nullopt;
    if (name == nullptr || name->length < 0) {
        si::interop::raise_argument_null("fileName");
        return std::nullopt;
    }
    return si::utf16_from_units(name->data, name->unit_size, name->length);
}

void hand_out(const Ref<>& object, PyCollectionArg* out) {
    out->kind = 0;
    out->object.handle = si::interop::new_handle(object);
    out->object.type_key = si::generic_adapters::type_key_of(*object);
}

void* new_store(FileStore::Kind kind, const char* type_name, fs::path folder = {}) {
    MemoryStream::register_types();
    return si::interop::new_handle(si::make_object<FileStore>(type_name, kind, std::move(folder)));
}

// ReadFile and WriteFile of every file-system table: the stream comes back in `out` (none after
// raising).
void open_file(void* handle, const PyStringArg* name, bool write, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    Ref<> keep;
    FileStore* store = store_of(handle, &keep);
    const std::optional<std::u16string> file = store != nullptr ? file_name(*store, name) : std::nullopt;
    if (!file) return;
    constexpr int32_t kAll = MemoryStream::kCanRead | MemoryStream::kCanWrite | MemoryStream::kCanSeek;
    if (write) {
        std::shared_ptr<FileDescriptor> target;
        if (!store->open_for_writing(*file, &target)) return;
        Ref<MemoryStream> stream = si::make_object<MemoryStream>(Bytes{}, kAll, 0);
        stream->on_close([owner = Ref<FileStore>::share(store), path = *file, target](const Bytes& bytes) {
            owner->store(path, target.get(), bytes);
        });
        hand_out(stream, out);
        return;
    }
    std::optional<Bytes> bytes = store->read(*file);
    if (bytes) hand_out(si::make_object<MemoryStream>(std::move(*bytes), MemoryStream::kCanRead | MemoryStream::kCanSeek, 0), out);
}

}  // namespace

void* si_entry_BF4EFED8_ctor_000_DummyFileSystem() {
    if (call_fails(quorvel_adapters::kDummyFileSystem, "ctor_000_DummyFileSystem")) return nullptr;
    return new_store(FileStore::Kind::dummy, "Brevon.Quorvel.Utilities.DummyFileSystem");
}

void* si_entry_52A4BD09_ctor_000_LocalFileSystem(PyStringArg* directory) {
    if (call_fails(quorvel_adapters::kLocalFileSystem, "ctor_000_LocalFileSystem")) return nullptr;
    std::string folder;
    if (!si::interop::file_path(directory, "directory", &folder)) return nullptr;
    return new_store(FileStore::Kind::local, "Brevon.Quorvel.Utilities.LocalFileSystem", fs::path(folder));
}

void* si_entry_1E3A88CD_ctor_000_MemoryFileSystem() {
    if (call_fails(quorvel_adapters::kMemoryFileSystem, "ctor_000_MemoryFileSystem")) return nullptr;
    return new_store(FileStore::Kind::memory, "Brevon.Quorvel.Utilities.MemoryFileSystem");
}

#define BREVON_FILE_ENTRIES(ID, TYPE)                                                              \
    void si_entry_##ID##_call_000_ReadFile(void* self, PyStringArg* name, void*, PyCollectionArg* out) { \
        if (call_fails(TYPE, "call_000_ReadFile")) return;                                         \
        open_file(self, name, false, out);                                                         \
    }                                                                                              \
    void si_entry_##ID##_call_000_WriteFile(void* self, PyStringArg* name, void*, PyCollectionArg* out) { \
        if (call_fails(TYPE, "call_000_WriteFile")) return;                                        \
        open_file(self, name, true, out);                                                          \
    }

BREVON_FILE_ENTRIES(C7845F14, quorvel_adapters::kFileSystem)
BREVON_FILE_ENTRIES(BF4EFED8, quorvel_adapters::kDummyFileSystem)
BREVON_FILE_ENTRIES(52A4BD09, quorvel_adapters::kLocalFileSystem)
BREVON_FILE_ENTRIES(1E3A88CD, quorvel_adapters::kMemoryFileSystem)

PyObject* si_entry_1E3A88CD_call_000_GetFileContent(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kMemoryFileSystem, "call_000_GetFileContent")) return nullptr;
    Ref<> keep;
    FileStore* store = store_of(self, &keep);
    const std::optional<std::u16string> file = store != nullptr ? file_name(*store, name) : std::nullopt;
    const std::optional<Bytes> bytes = file ? store->read(*file) : std::nullopt;
    if (!bytes) return nullptr;
    return reinterpret_cast<PyObject*>(si::generic::new_py_bytes(*bytes));
}

void si_entry_1E3A88CD_get_FileNames(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kMemoryFileSystem, "get_FileNames")) return;
    Ref<> keep;
    FileStore* store = store_of(self, &keep);
    if (store == nullptr) return;
    std::vector<std::optional<std::u16string>> items;
    for (std::u16string& name : store->names()) items.emplace_back(std::move(name));
    using Names = si::generic_adapters::ArrayOf<brevon_forms::Form_CBE911FC>;
    hand_out(si::make_object<Names>(brevon_forms::Form_CBE911FC::kElementType, std::move(items), true), out);
}

namespace quorvel_standin {

std::optional<std::u16string> file_name_argument(const PyStringArg* name) {
    if (name == nullptr || name->length < 0) {
        si::interop::raise_argument_null("fileName");
        return std::nullopt;
    }
    return si::utf16_from_units(name->data, name->unit_size, name->length);
}

std::optional<Bytes> read_from_file_system(void* file_system, const std::u16string& name) {
    Ref<> keep;
    FileStore* store = store_of(file_system, &keep);
    return store != nullptr ? store->read(name) : std::nullopt;
}

bool write_to_file_system(void* file_system, const std::u16string& name, const Bytes& bytes) {
    Ref<> keep;
    FileStore* store = store_of(file_system, &keep);
    std::shared_ptr<FileDescriptor> target;
    return store != nullptr && store->open_for_writing(name, &target) && store->store(name, target.get(), bytes);
}

}  // namespace quorvel_standin
