// The call journal: lines kept in memory and, when the journal names a file, appended to it at once.
// Off (the default) it keeps nothing; callers test `enabled()` before they build a line.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "environment.hpp"

namespace si::runtime {

class Journal {
public:
    explicit Journal(const support::JournalTarget& target);

    bool enabled() const { return enabled_; }
    void write(std::string_view text);
    // The lines so far; the text stays valid until the next call of `text` or `clear`.
    const char* text();
    void clear();

private:
    const bool enabled_;
    int fd_ = -1;
    std::mutex mutex_;
    std::string lines_;
    std::string snapshot_;
};

}  // namespace si::runtime
