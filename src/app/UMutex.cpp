// UMutex: the POSIX mutex calls.
#include "app/UMutex.h"

// Wraps one POSIX mutex that lives as long as the object; Lock and Unlock return its result codes
// unchanged.
UMutex::UMutex() {
    pthread_mutex_init(&mutex_, nullptr);
}

UMutex::~UMutex() {
    pthread_mutex_destroy(&mutex_);
}

int UMutex::Lock() {
    return pthread_mutex_lock(&mutex_);
}

int UMutex::Unlock() {
    return pthread_mutex_unlock(&mutex_);
}
