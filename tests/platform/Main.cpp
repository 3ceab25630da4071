#include "platform/NamedMutex.h"
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostrel::test
{
int workForParent(const char* parent);
}

namespace
{
/** The other process of the tests: takes the mutex, says so in the block, and waits to be killed. */
int holdMutex(const std::string& name)
{
    const ostrel::platform::SharedMemory block(name, sizeof(int));
    ostrel::platform::NamedMutex mutex(name + "_Mutex");
    mutex.lock();
    std::atomic_ref(*static_cast<int*>(block.getData())) = 42;
    std::this_thread::sleep_for(std::chrono::minutes(2));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "hold")
        return holdMutex(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "work")
        return ostrel::test::workForParent(argv[2]);

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
