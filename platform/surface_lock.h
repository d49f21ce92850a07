// SPDX-License-Identifier: GPL-3.0-or-later
// The counted lock of the table's drawing surface. There is one thread; the
// lock only keeps drawing routines apart when one is re-entered through
// the event handling of another.
#pragma once

namespace platform {

class SurfaceLock {
public:
    void Lock() { ++count_; }
    // Takes the lock only when nobody holds it.
    bool TryLock()
    {
        if (count_ != 0)
            return false;
        ++count_;
        return true;
    }
    void Unlock()
    {
        if (count_ > 0)
            --count_;
    }
    int LockCount() const { return count_; }

private:
    int count_ = 0;
};

} // namespace platform
