// SPDX-License-Identifier: GPL-3.0-or-later
// File modes that bind a test run as root.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tests {

// Root passes every check of file modes. While it lives, this takes from
// the calling thread the two capabilities behind that, reading and writing
// whatever the modes say; they stay permitted and are taken up again at
// the end. Files opened on the calling thread then meet the modes as a
// player's program does. (Checks made with access(), such as
// QFileInfo::isReadable, still answer for root: they look at the permitted
// capabilities.) For a user other than root it changes nothing.
class FileModesBind {
public:
    FileModesBind()
    {
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~FileModesBind()
    {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }
    FileModesBind(const FileModesBind&) = delete;
    FileModesBind& operator=(const FileModesBind&) = delete;

    bool Active() const { return active_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

} // namespace tests
