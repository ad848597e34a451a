/* Built without the sanitizer, as the interpreter is: ends the calling thread the way the
   interpreter ends a daemon thread that waits for its lock at exit. */
#include <pthread.h>

void end_thread(void) {
    pthread_exit(NULL);
}
