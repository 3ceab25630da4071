#pragma once

#include "storage/OXJSONFileHandler.h"

#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

// Drawings and processes for the tests and benchmarks of the worker that draws drawings from outside.
namespace ostrel::test
{
/** How many pixels of a worker's image differ from those expected, or -1 where their sizes differ. */
inline int countUnlike(const juce::Image& made, const juce::Image& expected)
{
    if (made.getBounds() != expected.getBounds())
        return -1;

    int unlike = 0;
    for (int y = 0; y < made.getHeight(); ++y)
        for (int x = 0; x < made.getWidth(); ++x)
            unlike += made.getPixelAt(x, y) != expected.getPixelAt(x, y);
    return unlike;
}

/** A tile's drawing: a square, a circle and a word. */
inline std::string makePlainDrawing()
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">)"
           R"(<rect width="160" height="90" fill="#d02020"/><circle cx="80" cy="45" r="30" fill="#2040e0"/>)"
           R"(<text x="10" y="80" font-size="14" fill="#ffffff">Room</text></svg>)";
}

/** `groups` half-opaque groups, each turned a little and holding three squares across the view, which the reader
    admits whole: the framework fits the bounds of all the groups before again as each is added. 12,000 take it about
    10 s to read and to draw at a tile's two sizes, nearly all of it reading. */
inline std::string makeSlowDrawing(int groups = 12'000)
{
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000" viewBox="0 0 1000 1000">)";
    for (int i = 0; i < groups; ++i)
    {
        const auto x = std::to_string(i % 100 * 10), y = std::to_string(i / 100 % 100 * 10);
        const auto farX = std::to_string(990 - i % 100 * 10), farY = std::to_string(990 - i / 100 % 100 * 10);
        text += "<g opacity=\"0.5\" transform=\"rotate(" + std::to_string(i % 7) + " 500 500)\"><rect x=\"" + x
                + "\" y=\"" + y + "\" width=\"8\" height=\"8\" fill=\"#3366cc\"/><rect x=\"" + farX + "\" y=\"" + farY
                + "\" width=\"1\" height=\"1\" fill=\"#cc6633\"/><rect x=\"" + y + "\" y=\"" + x
                + "\" width=\"2\" height=\"2\" fill=\"#33cc66\"/></g>";
    }
    return text + "</svg>";
}

/** A path that crosses each row of the view 20,000 times, which the reader admits: the framework's table of edges for
    it takes 230 MB at 2560 x 1440, and more while it grows, so that a worker runs out of memory in a fraction of a
    second. */
inline std::string makeHungryDrawing()
{
    std::string path = "M0 0";
    for (int i = 1; i < 20'000; ++i)
        path += " L" + std::to_string(i * 160.0 / 20'000) + (i % 2 != 0 ? " 90" : " 0");
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90"><path d=")" + path
           + R"("/></svg>)";
}

/** Makes the tile of the item in `folder` a drawing of `text`. */
inline void useDrawingAsTile(const juce::File& folder, const std::string& text, bool enciphered = true)
{
    if (!folder.getChildFile("Tile.svg").replaceWithData(text.data(), text.size()))
        throw std::runtime_error("Cannot write the tile");

    const auto file = folder.getChildFile("Description.json");
    juce::var record;
    const auto read = enciphered ? OXJSONFileHandler::loadEncipheredJSON(file, record)
                                 : OXJSONFileHandler::loadJSONIfExists(file, record);
    if (read.failed() || record.getDynamicObject() == nullptr)
        throw std::runtime_error("Cannot read " + file.getFullPathName().toStdString());

    record.getDynamicObject()->setProperty("TileImage", "Tile.svg");
    const auto written = enciphered ? OXJSONFileHandler::saveEncipheredJSON(file, record)
                                    : OXJSONFileHandler::writeVarToFile(file, record);
    if (written.failed())
        throw std::runtime_error("Cannot write " + file.getFullPathName().toStdString());
}

/** The CPU time that a process has spent, by the system's account, which moves in ticks of 10 ms. */
inline std::chrono::milliseconds getCpuTime(long id)
{
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return {};

    // User and system time are the 12th and 13th fields after the name.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12)
            ticks += std::stol(field);
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

/** Whether the worker has been sent a drawing: it maps the block that its client lends it with the first. */
inline bool hasBeenSentADrawing(long id)
{
    std::ifstream maps("/proc/" + std::to_string(id) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("memfd:ambirex-lent") != std::string::npos)
            return true;
    return false;
}

/** For a worker: holds once it has spent `cpu` on drawings since the first was sent, which comes after its start and
    its look at the fonts. It keeps the CPU time at which it first saw the drawing sent, so it serves one worker. */
inline std::function<bool(long)> isDrawingFor(std::chrono::milliseconds cpu)
{
    return [cpu, since = std::optional<std::chrono::milliseconds>()](long id) mutable
    {
        if (!since && hasBeenSentADrawing(id))
            since = getCpuTime(id);
        return since && getCpuTime(id) >= *since + cpu;
    };
}

/** The ids of the running processes of the worker program whose parent is `parent`. */
inline std::vector<long> findWorkerProcesses(long parent)
{
    std::vector<long> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error))
    {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;

        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;

        // The name stands in parentheses, then the state and the parent's id.
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 > line.size())
            continue;
        const auto command = line.substr(open + 1, close - open - 1);
        const auto state = line[close + 2];
        const auto parentId = std::atol(line.c_str() + close + 4);
        if (command.starts_with("ambirex-drawin") && parentId == parent && state != 'Z')
            found.push_back(std::stol(name));
    }
    return found;
}
} // namespace ostrel::test
