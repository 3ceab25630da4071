/*
 * Pins the enciphered format from two sides: the block cipher against known vectors, and a whole
 * file against fixed bytes, first loaded and then saved. A change to byte order, padding, Base64
 * or JSON layout shows up here, as it would make existing files unreadable or new ones different.
 */
#include "storage/ContentCodec.h"

#include "storage/OXJSONFileHandler.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

namespace ostrel
{
namespace
{
juce::MemoryBlock fromHex(const char* hex)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString(hex);
    return bytes;
}

/** Turns both 32-bit halves of a block round: the published vectors are big-endian, our files little-endian. */
juce::MemoryBlock swapHalves(juce::MemoryBlock block)
{
    // Bytes 01 23 45 67 89 ab cd ef become 67 45 23 01 ef cd ab 89; doing it twice restores the
    // block.
    std::reverse(block.begin(), block.begin() + 4);
    std::reverse(block.begin() + 4, block.begin() + 8);
    return block;
}
} // namespace

TEST(ContentCodec, TheCipherIsBlowfishOnLittleEndianHalves)
{
    for (const auto& [key, plain, enciphered] : {std::tuple{"0000000000000000", "0000000000000000", "4ef997456198dd78"},
                                                 {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
                                                 {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"}})
    {
        auto block = swapHalves(fromHex(plain));
        juce::BlowFish(fromHex(key).getData(), 8).encrypt(block);
        // Encrypting a MemoryBlock adds padding, a whole extra block when the input is 8 bytes, so
        // only the first block is compared with the vector.
        block.setSize(8);
        EXPECT_EQ(swapHalves(block), fromHex(enciphered)) << key;
    }
}

TEST(ContentCodec, AFileHoldsTheBytesThatAnotherImplementationMakes)
{
    // {"ID": 12} on three lines, through OpenSSL's EVP_EncodeBlock and BF_encrypt.
    const auto expected = fromHex("0218bf5bf0292c0e496dfca7fc7ae5900b029cc6a918df29c47fab28f4fed2b6");
    // Neither call below passes a key, so this has to be set before them.
    test::setVariable("AMBIREX_CONTENT_KEY", "0123456789abcdefghijklmnopqrstuvwxyzAB");

    const auto file = test::getSandboxFolder().getChildFile("Description.json");
    file.replaceWithData(expected.getData(), expected.getSize());
    juce::var value;
    ASSERT_TRUE(OXJSONFileHandler::loadEncipheredJSON(file, value).wasOk());
    EXPECT_EQ(value["ID"], juce::var(12));

    // With the file gone, the bytes compared below can come only from the save. The JSON's 16
    // bytes, CRLF line ends included, make 24 Base64 characters, which padding brings to 32.
    file.deleteFile();
    ASSERT_TRUE(OXJSONFileHandler::saveEncipheredJSON(file, value).wasOk());
    juce::MemoryBlock written;
    file.loadFileAsData(written);
    EXPECT_EQ(written, expected);
}
} // namespace ostrel
