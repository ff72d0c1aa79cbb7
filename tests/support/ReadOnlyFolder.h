#pragma once
// A folder the test cannot write into, as a player's read-only data folder: mode 0555, and,
// while the object lives, the calling thread without the rights by which root writes anywhere
// (so the test means the same run as root or not). Everything is given back when it goes.
//
//   ReadOnlyFolder readOnly(dataDir().path());
//   EXPECT_FALSE(PlayerPrefs::Flush());
//   readOnly.MakeWritable();  // the player mends it

#include <string>

#include <linux/capability.h>

namespace tessera::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void MakeWritable();

private:
    std::string folder_;
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool lowered_ = false;
};

}  // namespace tessera::test
