/*
 * Checks file names and moves whole files between the disk and byte vectors with POSIX calls. The
 * functions working on descriptors and bytes raise nothing and answer 0 or an errno value;
 * read_file and write_file turn that value into a managed exception. Names are meant to pass
 * file_path first, because the path later reaches open as a C string, which ends at its first null
 * character.
 */
#include "managed_files.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "managed_exception.hpp"
#include "standin/text.hpp"

namespace si::interop {
namespace {

bool is_surrogate(uint32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// Whether the units of a Python str hold a code point no file name can hold: a null character
// (the system would end the name there) or a surrogate (a str keeps code points, so any surrogate
// in it stands alone, paired in the str or not).
bool holds_illegal_code(const PyStringArg& name) {
    // The unit size picks the width of each read; a size other than 1 or 2 is read as 4 bytes.
    for (int32_t i = 0; i < name.length; ++i) {
        const uint32_t code = name.unit_size == 1   ? static_cast<const uint8_t*>(name.data)[i]
                              : name.unit_size == 2 ? static_cast<const uint16_t*>(name.data)[i]
                                                    : static_cast<const uint32_t*>(name.data)[i];
        if (code == 0 || is_surrogate(code)) return true;
    }
    return false;
}

// Whether UTF-16 text holds a null character or a surrogate that is not part of a pair.
bool holds_illegal_unit(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate followed by a low one is a pair, and the extra step over the low half
        // keeps it from being judged alone: D83D DE00 passes. A high surrogate at the very end has
        // no partner and falls through to the refusal.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (unit == 0 || is_surrogate(unit)) {
            return true;
        }
    }
    return false;
}

void raise_illegal_name() {
    raise("System.ArgumentException", "Illegal characters in path. (Parameter 'path')");
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    // A failed open and an earlier close() both leave a negative descriptor here, so nothing is
    // closed twice.
    if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::close() {
    const int result = ::close(fd_);
    // Forgotten even when the close failed: the number may already belong to a file opened
    // elsewhere, which a second close would hit.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

bool file_path(const PyStringArg* name, std::string_view parameter, std::string* path) {
    // A negative length counts as None, just as a null record does. An empty name has length 0 and
    // passes.
    if (name == nullptr || name->length < 0) {
        return raise_argument_null(parameter);
    }
    // Checked before converting, so a refused name leaves *path as it was.
    if (holds_illegal_code(*name)) {
        raise_illegal_name();
        return false;
    }
    *path = utf8_from_utf16(utf16_from_units(name->data, name->unit_size, name->length));
    return true;
}

bool file_path(std::u16string_view name, std::string* path) {
    if (holds_illegal_unit(name)) {
        raise_illegal_name();
        return false;
    }
    *path = utf8_from_utf16(name);
    return true;
}

void raise_file_error(int error, const std::string& path) {
    switch (error) {
    case ENOENT: raise("System.IO.FileNotFoundException", "Could not find file '" + path + "'."); return;
    // write_file_bytes also reports a missing folder with this value, to reach this message.
    case ENOTDIR:
        raise("System.IO.DirectoryNotFoundException", "Could not find a part of the path '" + path + "'.");
        return;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        raise("System.UnauthorizedAccessException", "Access to the path '" + path + "' is denied.");
        return;
    case ENAMETOOLONG:
        raise("System.IO.PathTooLongException",
              "The path '" + path + "' is too long, or a component of the specified path is too long.");
        return;
    default: raise("System.IO.IOException", std::string(std::strerror(error)) + " : '" + path + "'"); return;
    }
}

// Appends to *bytes, so what was there stays, and bytes read before a failure stay too.
int read_all(int descriptor, std::vector<uint8_t>* bytes) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return errno;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    // The size only saves regrowth. The loop below still reads until read answers 0, so a file
    // that grows meanwhile, or a pipe without a size, is read to its end.
    if (S_ISREG(status.st_mode)) bytes->reserve(bytes->size() + static_cast<std::size_t>(status.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) return 0;
        if (count < 0) {
            // A signal arrived before any byte was transferred, so trying again loses nothing.
            if (errno == EINTR) continue;
            return errno;
        }
        bytes->insert(bytes->end(), buffer, buffer + count);
    }
}

int write_all(int descriptor, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // One write may take fewer bytes than offered: if 60 of 100 are accepted, the span shrinks
        // to the last 40 and the loop goes on. After an error, the part already accepted stays
        // written.
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return 0;
}

int read_file_bytes(const std::string& path, std::vector<uint8_t>* bytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return errno;
    return read_all(file.get(), bytes);
}

int write_file_bytes(const std::string& path, std::span<const uint8_t> bytes) {
    // An existing file is emptied by the open itself, so its old contents are gone even if the
    // write then fails.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    // The change of value makes raise_file_error choose DirectoryNotFoundException over
    // FileNotFoundException.
    if (file.get() < 0) return errno == ENOENT ? ENOTDIR : errno;  // the folder is missing
    const int error = write_all(file.get(), bytes);
    // Closed by hand because the destructor would drop the result, and some systems report a
    // failed write only at close. An error from the write itself came first and takes precedence.
    const int closed = file.close();
    return error != 0 ? error : closed;
}

bool read_file(const std::string& path, std::vector<uint8_t>* bytes) {
    const int error = read_file_bytes(path, bytes);
    if (error != 0) raise_file_error(error, path);
    return error == 0;
}

bool write_file(const std::string& path, std::span<const uint8_t> bytes) {
    const int error = write_file_bytes(path, bytes);
    if (error != 0) raise_file_error(error, path);
    return error == 0;
}

}  // namespace si::interop
