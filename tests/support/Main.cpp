#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

#include <optional>

namespace
{
/** Gives every test a sandbox, from before its fixture is made until after it is gone. */
class SandboxForEachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { sandbox.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { sandbox.reset(); }

    std::optional<ostrel::test::Sandbox> sandbox;
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SandboxForEachTest);
    return RUN_ALL_TESTS();
}
