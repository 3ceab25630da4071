/*
 * Command-line entry that writes the catalogue and reports any exception as a message and exit
 * code 1.
 */
#include "tools/factory/FactoryCatalogue.h"
#include "tools/factory/FactoryTree.h"

#include <iostream>

/** Writes the factory content into the given folder. */
int main(int argc, char** argv)
try
{
    using namespace ostrel::tools;

    if (argc != 2)
        throw std::runtime_error("Usage: ambirex_make_factory FOLDER");

    // A relative argument is resolved against the working directory; an absolute one is used as it
    // is.
    writeFactoryTree(getFactoryCatalogue(),
                     juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1])));
    return 0;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return 1;
}
