/*
 * Command-line tool that designs the default decoder for each content rate and writes it to a file
 * of its own in the given folder. Any failure ends as a message on stderr and exit code 1.
 */
#include "tools/factory/profile/Decoder.h"

#include <iostream>

/** Writes the two decoder blocks that the product embeds into the given folder. */
int main(int argc, char** argv)
try
{
    using namespace ostrel::tools;

    if (argc != 2)
        throw std::runtime_error("Usage: ambirex_make_decoders FOLDER");

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String::fromUTF8(argv[1]));
    for (const auto rate : contentRates)
    {
        const auto file = folder.getChildFile("DEC_nh999_default_VST_" + juce::String(rate) + ".bin");
        const auto block = Decoder::getDefault(rate).toBlock();
        // createDirectory also succeeds when the folder already exists, so asking again for each
        // rate does no harm.
        if (folder.createDirectory().failed() || !file.replaceWithData(block.getData(), block.getSize()))
            throw std::runtime_error("Could not write " + file.getFullPathName().toStdString());
    }
    return 0;
}
catch (const std::exception& error)
{
    std::cerr << error.what() << '\n';
    return 1;
}
