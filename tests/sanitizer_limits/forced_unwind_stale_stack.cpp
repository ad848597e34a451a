// A thread ended by pthread_exit from code built without AddressSanitizer, while instrumented
// frames are below it; nothing of brevon is used. Run it with run.sh beside this file.
//
// pthread_exit unwinds the thread with a forced unwind. The sanitizer unpoisons the stack when a
// C++ exception is thrown (it intercepts the throw), but nothing of that kind happens here, so a
// frame that the unwind leaves keeps its redzones poisoned. A frame that has a cleanup (a
// destructor to run) ends its landing pad with _Unwind_Resume, which does not return, and the
// instrumented landing pad first calls __asan_handle_no_return. That call first asks for the
// alternate signal stack, sigaltstack(nullptr, &local), through the runtime's own interceptor,
// which checks the 24 bytes of that local, and only then unpoisons the stack from below its own
// frame up to the thread's top.
//
// So when the innermost instrumented frame has its own cleanup, its landing pad clears it and all
// goes well (the "guarded" shape): the runtime's frames then lie over the uninstrumented code's,
// which nothing poisons. When it has none, the landing pad of the frame above runs the runtime's
// frames over the poisoned one: the interceptor reports a stack-buffer-overflow, "WRITE of size
// 24" in __interceptor_sigaltstack, on the frame that was left (the "wide" shape), or, when the
// runtime's frames have written over the left frame's header, describing the address fails
// "CHECK failed: asan_thread.cpp:... ((ptr[0] == kCurrentStackFrameMagic))" (the "short" shape).
// Which of the two comes depends on the frame's size and the runtime's frames; with GCC 12 at -O0
// each shape gets its report every run. Neither is a fault of the program.
//
// In brevon the innermost frame is the stream argument's converter, which has no cleanup and calls
// the io classes' isinstance, where the interpreter ends the thread at exit; the frames above with
// cleanups are the generated overload (a bytes argument's builder) or the overload loop.
#include <pthread.h>

#include <cstdio>
#include <cstring>

extern "C" void end_thread();

namespace {

struct Cleanup {
    int* counter;
    ~Cleanup() { ++*counter; }
};

// Locals the compiler must keep on the stack.
__attribute__((noinline)) void touch(void* memory) {
    std::memset(memory, 0, 1);
}

// Eight separate 8-byte locals: each lies between redzones, so any 24 bytes among them meet one.
#define EIGHT_LOCALS(name)                                                                     \
    char name##0[8], name##1[8], name##2[8], name##3[8], name##4[8], name##5[8], name##6[8],   \
        name##7[8];                                                                            \
    touch(name##0), touch(name##1), touch(name##2), touch(name##3), touch(name##4),            \
        touch(name##5), touch(name##6), touch(name##7)

// No cleanup: the runtime's frames write over this frame's header.
__attribute__((noinline)) void short_frame() {
    EIGHT_LOCALS(a);
    EIGHT_LOCALS(b);
    end_thread();
}

// No cleanup, a wider frame whose header the runtime's frames leave alone.
__attribute__((noinline)) void wide_frame() {
    EIGHT_LOCALS(a);
    EIGHT_LOCALS(b);
    EIGHT_LOCALS(c);
    EIGHT_LOCALS(d);
    EIGHT_LOCALS(e);
    end_thread();
}

// The same small frame with a cleanup of its own.
__attribute__((noinline)) void guarded_frame() {
    int ended = 0;
    Cleanup cleanup{&ended};
    EIGHT_LOCALS(a);
    EIGHT_LOCALS(b);
    end_thread();
}

void (*g_innermost)() = nullptr;

// The frame with a cleanup above the innermost one.
__attribute__((noinline)) void with_cleanup() {
    int ended = 0;
    Cleanup cleanup{&ended};
    g_innermost();
}

void* run(void*) {
    with_cleanup();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const char* shape = argc > 1 ? argv[1] : "";
    if (std::strcmp(shape, "short") == 0) {
        g_innermost = short_frame;
    } else if (std::strcmp(shape, "wide") == 0) {
        g_innermost = wide_frame;
    } else if (std::strcmp(shape, "guarded") == 0) {
        g_innermost = guarded_frame;
    } else {
        std::fprintf(stderr, "usage: %s short|wide|guarded\n", argv[0]);
        return 2;
    }
    pthread_t thread;
    if (pthread_create(&thread, nullptr, run, nullptr) != 0) return 2;
    pthread_join(thread, nullptr);
    std::puts("the thread ended cleanly");
    return 0;
}
