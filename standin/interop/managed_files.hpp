// Files named by a managed string, read and written whole, with every failure raised as the
// managed exception the managed file classes raise ("Could not find file '...'.", "Access to the
// path '...' is denied.", ...). Every entry that takes a file name goes through these, so a folder,
// a missing file, a refused permission or a failed read never reaches an entry as anything else.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevon_abi.hpp"

namespace si::interop {

// The file-system form (UTF-8) of a file name lent by the module: the one check of every name the
// stand-in turns into a local path. False after raising System.ArgumentNullException for None
// (naming `parameter`) or System.ArgumentException "Illegal characters in path." for a name that
// holds a surrogate code point or a null character, which no file name can hold (replacing the
// one, or ending the name at the other, would let two different names reach one file).
bool file_path(const PyStringArg* name, std::string_view parameter, std::string* path);
// The same for a name already in UTF-16 (its surrogates must pair).
bool file_path(std::u16string_view name, std::string* path);

// A file descriptor, closed when its owner goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }
    // Closes now: 0, or the errno value of a close that failed (a write that did not land).
    int close();

private:
    int fd_;
};

// Raises the managed exception for the system error `error` (an errno value) met on `path`.
void raise_file_error(int error, const std::string& path);

// 0 and the whole file in *bytes, or the errno value of the failure (EISDIR for a folder).
int read_file_bytes(const std::string& path, std::vector<uint8_t>* bytes);
// Everything left to read from an open descriptor; 0 or the errno value.
int read_all(int descriptor, std::vector<uint8_t>* bytes);
// 0 once the file holds exactly `bytes` (created or truncated first), or the errno value.
int write_file_bytes(const std::string& path, std::span<const uint8_t> bytes);
// Writes every byte to an open descriptor; 0 or the errno value.
int write_all(int descriptor, std::span<const uint8_t> bytes);

// read_file_bytes and write_file_bytes that raise on failure; false after raising.
bool read_file(const std::string& path, std::vector<uint8_t>* bytes);
bool write_file(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace si::interop
