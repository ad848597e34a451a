/*
 * Turns text into a single stored line and appends it to a file through POSIX calls.
 * append_to_journal_file runs the whole path for one line, from reading the environment to closing
 * the file, and gives up silently when the file cannot be opened.
 */
#include "journal_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "environment.hpp"

namespace si::support {

std::string journal_line(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    line.push_back('\n');
    return line;
}

int open_journal_file(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void write_journal_line(int fd, std::string_view line) {
    // A short write continues with the rest: 10 of 24 bytes written leaves 14. An interrupted call
    // is repeated with the same bytes.
    while (!line.empty()) {
        const ssize_t written = ::write(fd, line.data(), line.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a journal must never take the process down
        line.remove_prefix(static_cast<std::size_t>(written));
    }
}

void append_to_journal_file(std::string_view text) {
    const JournalTarget target = journal_target();
    if (target.file.empty()) return;
    const int fd = open_journal_file(target.file);
    if (fd < 0) return;
    write_journal_line(fd, journal_line(text));
    ::close(fd);
}

}  // namespace si::support
