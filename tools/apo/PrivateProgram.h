#pragma once

#include "tools/apo/BlockClient.h"

#include <string>

namespace ostrel::tools
{
/** The standalone program, started for one render on a shared block that nobody else knows. It ends with this object,
    or with this process however that ends. */
class PrivateProgram
{
public:
    /** Returns once the program has settled; throws what it said if it gave up. Renames the shared block in this
        process's environment. */
    PrivateProgram(const std::string& executable, int sampleRate);
    ~PrivateProgram();

    PrivateProgram(const PrivateProgram&) = delete;
    PrivateProgram& operator=(const PrivateProgram&) = delete;

    BlockClient& getBlock() { return *block; }

    /** By how many frames the output is late. */
    int getDelay() const { return delay; }

    /** For how many frames after the delay it rings on. */
    int getTail() const { return tail; }

private:
    PrivateProgram() = default;

    void start(const std::string& executable, int sampleRate);
    void awaitReadiness();
    std::optional<std::string> readLine() const;

    int processId = 0;
    int connection = -1; ///< To all three of the program's standard streams.
    int delay = 0, tail = 0;
    std::optional<BlockClient> block;
};
} // namespace ostrel::tools
