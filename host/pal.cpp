/*
 * Wraps the POSIX calls and small text helpers that the host uses to find and load its libraries.
 * The runtime search lists the subfolders of a base folder, parses each name as a version, sorts
 * the matches and takes the highest one that contains the wanted file. The application search uses
 * the same folder walk but keeps names of any form. Failures come back as false, null or an empty
 * text, and no state is kept between calls.
 */
#include "pal.hpp"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pal {

bool getenv(const char* name, string_t& out) {
    const char* value = ::getenv(name);
    if (value == nullptr) {
        out.clear();
        return false;
    }
    out = value;
    return !out.empty();
}

// Text without a leading number gives 0, so a switch variable set to "on" reads the same as "0".
int to_int(const string_t& text) { return ::atoi(text.c_str()); }

string_t to_error_string(int code) { return ::strerror(code); }

string_t to_error_string_with_status_code(const string_t& prefix, int value, const string_t& suffix) {
    // A 32-bit value needs at most eight hexadecimal digits and the ending NUL; -1 prints as
    // "ffffffff".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%x", static_cast<uint32_t>(value));
    return prefix + "0x" + digits + suffix;
}

void out_vprintf(const char* format, va_list args) {
    std::vfprintf(stdout, format, args);
    std::fputs("\r\n", stdout);
}

void err_vprintf(const char* format, va_list args) {
    std::vfprintf(stderr, format, args);
    std::fputs("\r\n", stderr);
}

string_t join(const std::vector<string_t>& list, char separator, bool unique) {
    string_t result;
    // Points into list instead of copying the items. It also decides when a separator is due, so
    // an empty first item is still followed by one. With unique set, a, b, a joined by ':' gives
    // "a:b".
    std::vector<const string_t*> written;
    for (const string_t& item : list) {
        if (unique && std::any_of(written.begin(), written.end(),
                                  [&](const string_t* seen) { return *seen == item; })) {
            continue;
        }
        if (!written.empty()) result.push_back(separator);
        result += item;
        written.push_back(&item);
    }
    return result;
}

string_t join_unique(const std::vector<string_t>& list, char separator) {
    return join(list, separator, true);
}

string_t join_to_full_path(const string_t& base, const std::vector<string_t>& list, char separator) {
    string_t result;
    for (const string_t& item : list) {
        result += path_is_relative(item) ? build_path(base, item) : item;
        result.push_back(separator);
    }
    // The loop ends each item with a separator, so the tail is trimmed: base "/app" with "lib" and
    // "/opt" first gives "/app/lib:/opt:", then "/app/lib:/opt".
    const auto last = result.find_last_not_of(separator);
    if (last != string_t::npos) result.erase(last + 1);
    return result;
}

void path_append(string_t& path, const string_t& name) {
    if (path.empty()) {
        path = name;
    } else {
        // Added even when path already ends with a slash; child_path is the variant that checks.
        path.push_back('/');
        path += name;
    }
}

string_t path_get_directory(const string_t& path) {
    const auto slash = path.rfind('/');
    // A name without a slash and an entry directly below the root both give an empty text:
    // "/opt/app" gives "/opt", but "/app" gives "".
    if (slash == string_t::npos || slash == 0) return string_t();
    return path.substr(0, slash);
}

bool path_is_relative(const string_t& path) { return path.empty() || path[0] != '/'; }

string_t get_entry_point_exe() {
    char buffer[1024];
    // readlink does not write an ending NUL, so one byte is held back for it.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return string_t();
    buffer[length] = '\0';
    // realpath allocates its result with malloc, hence free as the deleter. If it fails, the link
    // text itself is returned.
    std::unique_ptr<char, decltype(&::free)> real(::realpath(buffer, nullptr), &::free);
    return real ? string_t(real.get()) : string_t(buffer);
}

bool is_file_exists(const string_t& path) {
    // Opening for reading also succeeds on a folder, which get_app_folders relies on for "debug".
    // An entry that exists but may not be read counts as absent.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_GLOBAL offers
// the library's symbols to libraries loaded later.
void* load_library(const string_t& path) { return ::dlopen(path.c_str(), RTLD_GLOBAL | RTLD_NOW); }

// RTLD_NOLOAD finds the library only if it is already loaded. A hit still adds a reference, which
// free_library gives back.
bool get_module(const string_t& path, void** handle) {
    *handle = ::dlopen(path.c_str(), RTLD_NOLOAD | RTLD_NOW);
    return *handle != nullptr;
}

void free_library(void* handle) { ::dlclose(handle); }

void* get_symbol(void* handle, const char* name) { return ::dlsym(handle, name); }

namespace {

// The listing's own answer; file systems that do not report entry types are asked with lstat, so
// that a symbolic link still does not count.
bool is_directory_entry(const string_t& base, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
    struct stat info;
    const string_t path = base + "/" + entry.d_name;
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Calls visit(name) for every entry of the folder that is a directory (links not followed) other
// than "." and "..", in listing order. False when the folder cannot be opened.
template <typename Visit>
bool for_each_subfolder(const string_t& base, Visit visit) {
    struct CloseDir {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(base.c_str()));
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!is_directory_entry(base, *entry)) continue;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        visit(string_t(entry->d_name));
    }
    return true;
}

// base + "/" (unless base ends with "/") + name.
string_t child_path(const string_t& base, const string_t& name) {
    if (!base.empty() && base.back() == '/') return base + name;
    return base + "/" + name;
}

}  // namespace

bool get_major_netcore_path(const string_t& base, const string_t& library_file, string_t& out) {
    std::vector<NetcoreFolder> folders;
    const bool opened = for_each_subfolder(base, [&](const string_t& name) {
        NetcoreFolder folder;
        if (try_parse(name, folder.version)) {
            folder.name = name;
            folders.push_back(std::move(folder));
        }
    });
    if (!opened) return false;
    // Versions compare as numbers, so netcore10.0 ranks above netcore9.0, which a text sort would
    // reverse. The loop below walks from the highest down and falls back to the next version when
    // the library file is missing; out changes only on success.
    std::sort(folders.begin(), folders.end(),
              [](const NetcoreFolder& a, const NetcoreFolder& b) { return a.version < b.version; });
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        const string_t candidate = child_path(base, it->name);
        if (is_file_exists(child_path(candidate, library_file))) {
            out = candidate;
            return true;
        }
    }
    return false;
}

void get_app_folders(const string_t& base, bool debug, std::vector<string_t>& list) {
    // The result is ignored, so a base that cannot be opened adds nothing to list.
    for_each_subfolder(base, [&](const string_t& name) {
        const string_t path = child_path(base, name);
        if (!debug) {
            list.push_back(path);
            return;
        }
        const string_t debug_path = child_path(path, "debug");
        if (is_file_exists(debug_path)) list.push_back(debug_path);
    });
}

}  // namespace pal

std::string pelmu_substr(const std::string& text, std::size_t position, std::size_t count) {
    std::string result;
    // A position past the end gives an empty text, where std::string::substr would throw.
    for (std::size_t i = position; i < text.size() && result.size() < count; ++i) {
        if (text[i] == '\0') break;
        result.push_back(text[i]);
    }
    return result;
}

bool pelmu_isdigitstr(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
}

bool split(const std::string& text, std::pair<std::string, std::string>& out) {
    const auto dot = text.find('.');
    // Refuses "8" and "8.0.1". A text such as ".5" passes with an empty first part, which
    // parse_version_part then rejects.
    if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos) return false;
    out.first = text.substr(0, dot);
    out.second = text.substr(dot + 1);
    return true;
}

namespace {

// A decimal number of digits only; false when it does not fit a 32-bit signed integer (such a
// folder is skipped).
bool parse_version_part(const std::string& digits, int& value) {
    if (!pelmu_isdigitstr(digits)) return false;
    long long number = 0;
    for (char c : digits) {
        number = number * 10 + (c - '0');
        // Checking after each digit keeps number at or below INT_MAX before the next
        // multiplication, so long long cannot overflow however long the text is.
        if (number > INT_MAX) return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace

bool try_parse(const std::string& folder_name, NetcoreVersion& version) {
    static const std::string prefix = "netcore";
    if (folder_name.size() < prefix.size() || folder_name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    std::pair<std::string, std::string> parts;
    if (!split(pelmu_substr(folder_name, prefix.size()), parts)) return false;
    // Parsing into a local leaves version untouched on failure. "netcore8.0" gives major 8 and
    // minor 0.
    NetcoreVersion parsed;
    if (!parse_version_part(parts.first, parsed.major) ||
        !parse_version_part(parts.second, parsed.minor)) {
        return false;
    }
    version = parsed;
    return true;
}
