// The two exception classes that the host environment throws. The host start catches them at its
// boundary; they never reach the interpreter.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class BaseException : public std::exception {
public:
    explicit BaseException(uint32_t code) : code_(code) {}
    BaseException(uint32_t code, std::string text) : code_(code), text_(std::move(text)) {}
    explicit BaseException(std::string text) : text_(std::move(text)) {}
    BaseException(std::string prefix, uint32_t code) : prefix_(std::move(prefix)), code_(code) {}
    ~BaseException() override = default;

    // The text when one was given; otherwise built once from the prefix (": " after it when the
    // code is not 0) and the platform's text for the code.
    const char* what() const noexcept override;
    uint32_t error_code() const { return code_; }

private:
    std::string prefix_;
    uint32_t code_ = 0;
    mutable std::string text_;
};

class HostException : public BaseException {
public:
    using BaseException::BaseException;
};
