// What every host method table shares: binding managed entry points one by one, in binding order,
// until the first one that is missing, and the text that names the missing one.
#pragma once

#include <string>

std::string missing_method_error_message(const char* assembly, const char* type_name,
                                         const char* method, int status);

// Binds the entries of one managed class into the slots of a table. After the first failure the
// binder records the missing-method text and leaves every later slot null.
class EntryBinder {
public:
    EntryBinder(const char* assembly, const char* type_name);

    template <typename Function>
    EntryBinder& operator()(const char* method, Function& slot) {
        void* address = nullptr;
        if (bind_address(method, &address)) slot = reinterpret_cast<Function>(address);
        return *this;
    }

    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    bool bind_address(const char* method, void** address);

    const char* assembly_;
    const char* type_name_;
    bool failed_ = false;
    std::string error_;
};
