/*
 * Takes the write bits off a folder and, if the calling thread holds root's overriding
 * capabilities, drops them from its effective set. The permitted set is left alone, which lets the
 * destructor raise them again; it must run on the same thread.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace tessera::test {

namespace {

// The rights that let root write, search and change the mode of a folder it does not own.
constexpr std::uint32_t kOverrides =
    1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

__user_cap_header_struct ThisThread() {
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
    EXPECT_EQ(chmod(folder_.c_str(), 0555), 0) << folder_;
    __user_cap_header_struct header = ThisThread();
    // With none of these rights in effect there is nothing to lower, and lowered_ stays false so
    // the destructor restores nothing.
    if (syscall(SYS_capget, &header, saved_) != 0 || (saved_[0].effective & kOverrides) == 0) {
        return;
    }
    __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(saved_), std::end(saved_), lowered);
    lowered[0].effective &= ~kOverrides;
    lowered_ = syscall(SYS_capset, &header, lowered) == 0;
    EXPECT_TRUE(lowered_) << "cannot give up root's rights to write anywhere";
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The rights come back before the chmod, which needs CAP_FOWNER when the folder belongs to
    // another user.
    if (lowered_) {
        __user_cap_header_struct header = ThisThread();
        syscall(SYS_capset, &header, saved_);
    }
    MakeWritable();
}

void ReadOnlyFolder::MakeWritable() {
    chmod(folder_.c_str(), 0755);
}

}  // namespace tessera::test
