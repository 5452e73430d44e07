// ULock: a lock that does nothing.
#pragma once

// A lock that does nothing, for code paths that take a lock object but need no exclusion.
class ULock {
  public:
    virtual int Lock() { return 0; }
    virtual int Unlock() { return 0; }
    virtual ~ULock() = default;
};
