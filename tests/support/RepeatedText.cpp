#include "tests/support/RepeatedText.h"

namespace ostrel::test
{
std::string repeatText(int count, const std::function<std::string(int)>& make, const std::string& between)
{
    std::string text;

    for (int i = 0; i < count; ++i)
        text += (i > 0 ? between : std::string()) + make(i);

    return text;
}
} // namespace ostrel::test
