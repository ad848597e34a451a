/*
 * Builds the text of an exception on the first what() call and keeps it for later calls.
 */
#include "host_exception.hpp"

#include "pal.hpp"

const char* BaseException::what() const noexcept {
    if (text_.empty()) {
        std::string text = prefix_;
        if (!prefix_.empty() && code_ != 0) text += ": ";
        text += pal::to_error_string(static_cast<int>(code_));
        text_ = std::move(text);
    }
    return text_.c_str();
}
