/*
 * Checks that objects with the same name share one block of memory, and that a mutex held by a
 * killed process can be taken again. The fixture gives each test a name of its own and removes the
 * block and the mutex under it afterwards.
 */
#include "platform/SharedMemory.h"

#include "platform/NamedMutex.h"
#include "tests/platform/System.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostrel::platform
{
class SharedMemoryTest : public testing::Test
{
protected:
    ~SharedMemoryTest() override
    {
        SharedMemory::remove(name);
        NamedMutex::remove(name + "_Mutex");
    }

    const std::string name = test::makeUniqueName();
};

TEST_F(SharedMemoryTest, TheFirstCreatesAndOthersOpenUnlessTheBlockIsTooSmall)
{
    const SharedMemory first(name, 4096);
    const SharedMemory second(name, 4096);
    ASSERT_EQ(first.getStatus(), SharedMemory::Status::Created);
    ASSERT_EQ(second.getStatus(), SharedMemory::Status::Opened);

    // Byte 4095 is the last of the 4096. Written through one object and read through the other, it
    // shows that both see the whole block, while byte 0 still has the zero of a new one.
    static_cast<char*>(first.getData())[4095] = 'x';
    EXPECT_EQ(static_cast<char*>(second.getData())[4095], 'x');
    EXPECT_EQ(static_cast<char*>(second.getData())[0], 0);

    const SharedMemory larger(name, 1 << 20);
    EXPECT_EQ(larger.getData(), nullptr);
    EXPECT_NE(larger.getError(), 0);
}

TEST_F(SharedMemoryTest, AKilledHolderLetsGoOfTheMutex)
{
    const SharedMemory block(name, sizeof(int));
    NamedMutex mutex(name + "_Mutex");
    ASSERT_TRUE(mutex.isValid());

    test::runOtherProcessUntil("hold", name,
                               [&]
                               {
                                   const std::atomic_ref word(*static_cast<int*>(block.getData()));
                                   // The other process writes 42 only after it has locked the
                                   // mutex, so seeing 42 means that try_lock must fail here. 60000
                                   // polls of 1 ms give up after about a minute, within the two
                                   // minutes for which the holder sleeps.
                                   for (int polls = 0; word != 42 && polls < 60000; ++polls)
                                       std::this_thread::sleep_for(std::chrono::milliseconds(1));

                                   EXPECT_EQ(word, 42);
                                   EXPECT_FALSE(mutex.try_lock());
                               });

    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
}
} // namespace ostrel::platform
