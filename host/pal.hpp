// Platform helpers of the host: environment, numbers, strings, paths, files and dynamic loading.
// Nothing here throws on bad input or touches the interpreter.
#pragma once

#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

namespace pal {

using string_t = std::string;

// True with the value when the variable is set and not empty; an unset variable clears out.
bool getenv(const char* name, string_t& out);
int to_int(const string_t& text);
string_t to_error_string(int code);
// prefix, "0x", the value in lower-case hexadecimal (a negative value as its 32-bit two's
// complement), suffix.
string_t to_error_string_with_status_code(const string_t& prefix, int value, const string_t& suffix);

void out_vprintf(const char* format, va_list args);
void err_vprintf(const char* format, va_list args);

string_t join(const std::vector<string_t>& list, char separator, bool unique);
string_t join_unique(const std::vector<string_t>& list, char separator);
string_t join_to_full_path(const string_t& base, const std::vector<string_t>& list, char separator);

void path_append(string_t& path, const string_t& name);
string_t path_get_directory(const string_t& path);
bool path_is_relative(const string_t& path);

template <typename... Parts>
string_t build_path(const string_t& base, const Parts&... parts) {
    string_t path = base;
    (path_append(path, string_t(parts)), ...);
    return path;
}

string_t get_entry_point_exe();
bool is_file_exists(const string_t& path);

void* load_library(const string_t& path);
bool get_module(const string_t& path, void** handle);
void free_library(void* handle);
void* get_symbol(void* handle, const char* name);

// The runtime folder below base: the version folder ("netcore<major>.<minor>") of the highest
// version that holds the library file.
bool get_major_netcore_path(const string_t& base, const string_t& library_file, string_t& out);
// The subfolders of base (with debug: their "debug" entries) appended to list.
void get_app_folders(const string_t& base, bool debug, std::vector<string_t>& list);

}  // namespace pal

struct NetcoreVersion {
    int major = 0;
    int minor = 0;
    bool operator<(const NetcoreVersion& other) const {
        return major < other.major || (major == other.major && minor < other.minor);
    }
};

struct NetcoreFolder {
    NetcoreVersion version;
    std::string name;
};

// The characters from position, at most count of them; the copy ends early at a NUL character.
std::string pelmu_substr(const std::string& text, std::size_t position,
                         std::size_t count = std::string::npos);
// True when the text is not empty and every character is an ASCII decimal digit.
bool pelmu_isdigitstr(const std::string& text);
// Splits at the one "." the text must hold.
bool split(const std::string& text, std::pair<std::string, std::string>& out);
// Parses "netcore<major>.<minor>".
bool try_parse(const std::string& folder_name, NetcoreVersion& version);
