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
std::string repeatPiece(std::size_t count, std::string_view piece)
{
    std::string text;
    text.reserve(count * piece.size());
    text.append(piece);

    // Doubles what is there while that fits, then adds the rest of it once.
    while (text.size() * 2 <= count * piece.size())
        text.append(text.data(), text.size());
    text.append(text.data(), count * piece.size() - text.size());
    return count == 0 ? std::string() : text;
}
} // namespace ostrel::test
