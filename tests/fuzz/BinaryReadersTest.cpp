/*
 * Feeds damaged bytes to the code that reads data from outside: render blocks, compensation
 * bundles, audio files, pictures, drawings, a host's saved state, archives and the memory shared
 * with the APO. Each test hands runMutations one or more whole seeds and a function that reads one
 * damaged case. A case may be refused; whatever is accepted has to keep the reader's promises,
 * such as finite samples, true lengths and ranges inside the input. Two tests also repair or aim
 * the damage in a finish step, and two count what was accepted, so that they cannot pass by
 * refusing nearly everything.
 */
#include "content/download/Archive.h"
#include "content/library/CompensationsBundleFile.h"
#include "dsp/headphones/ConvolutionDSPBase.h"
#include "dsp/headphones/HeadphoneResponseSource.h"
#include "dsp/render/RenderBlock.h"
#include "dsp/render/SpatialAudioPrerender.h"
#include "images/DrawingFile.h"
#include "images/DrawingWorker.h"
#include "images/ImageDecoder.h"
#include "images/ImageHeader.h"
#include "platform/InstallationValues.h"
#include "platform/SharedMemory.h"
#include "storage/WrapperStateTrailer.h"
#include "systemwide/JUCEAudioProcessorBridge.h"
#include "tests/content/items/TinyItems.h"
#include "tests/dsp/StageSignals.h"
#include "tests/fuzz/Mutator.h"
#include "tests/images/jpegs/JpegFiles.h"
#include "tests/images/pictures/PictureFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WrapperStates.h"
#include "tools/apo/WavInput.h"
#include "tools/blocks/BlockWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostrel::test
{
namespace
{
std::string toText(const juce::MemoryBlock& block)
{
    // The size is passed along because the data is binary and holds zero bytes, at which a bare
    // pointer would end the string.
    return {static_cast<const char*>(block.getData()), block.getSize()};
}

bool allFinite(std::span<const std::complex<float>> values)
{
    return std::all_of(values.begin(), values.end(),
                       [](auto value) { return std::isfinite(value.real()) && std::isfinite(value.imag()); });
}

/** A few taps that differ from channel to channel, so that no two spectra are alike. */
tools::Taps makeTaps(std::size_t length, float seed)
{
    tools::Taps taps(length);
    for (std::size_t i = 0; i < length; ++i)
        taps[i] = std::sin(seed + static_cast<float>(i)) / static_cast<float>(1 + i);
    return taps;
}

std::string makeLongEncoder()
{
    tools::EncoderFilters filters{.earlyPartitionCount = 2};
    filters.early.assign(2, {});
    // Two inputs with the 16 channels of order 3. The seed of each filter is input * 16 + channel,
    // so input 1, channel 2 gets 18 and none of the 32 share one. The late filters differ in
    // length too, 300 and 250 taps.
    for (int input = 0; input < 2; ++input)
        for (int channel = 0; channel < 16; ++channel)
            filters.early[input].push_back(makeTaps(100, static_cast<float>(input * 16 + channel)));
    filters.late = {makeTaps(300, 1.0f), makeTaps(250, 2.0f)};
    return toText(tools::writeEncoderBlock(filters));
}

/** Three times in four the CRC is made good again, so that the damage reaches past the check. */
std::string sealMostly(std::string bytes, Mutator& mutator)
{
    // Fewer than 12 bytes go on as they are, and the mutator is not asked for a number.
    if (bytes.size() < 12 || mutator.pick(4) == 0)
        return bytes;

    juce::MemoryBlock block(bytes.data(), bytes.size());
    tools::sealBlock(block);
    return toText(block);
}

void checkSpectra(const RenderBlock& block)
{
    // The loops trust the sizes that the block itself declares, so a damaged size which got past
    // the reader leads straight to the partitions it promises. Blocks of both roles go through all
    // three getters; an empty span counts as finite.
    const auto& sizes = block.getDimensions();

    for (int side = 0; side < 2; ++side)
    {
        for (int partition = 0; partition < sizes.earlyPartitionCount; ++partition)
            ASSERT_TRUE(allFinite(block.getEarlyPartition(side, partition)));
        for (int partition = 0; partition < sizes.latePartitionCount; ++partition)
            ASSERT_TRUE(allFinite(block.getLatePartition(side, partition)));
        ASSERT_TRUE(allFinite(block.getDecoderEar(side)));
    }
}

TEST(Mutations, RenderBlocksGiveFiniteRooms)
{
    const auto encoderSeeds = std::vector{makeEncoderBytes(0.5f), makeLongEncoder()};
    const auto decoderBytes = makeDecoderBytes(0.25f);
    // An unharmed block of each role, since a room takes both: a damaged encoder is rendered with
    // this decoder, and a damaged decoder with the long encoder. If either were refused here, the
    // cases below would have no partner.
    const auto decoder = RenderBlock::fromBytes(decoderBytes.data(), decoderBytes.size());
    const auto encoder = RenderBlock::fromBytes(encoderSeeds[1].data(), encoderSeeds[1].size());
    ASSERT_TRUE(decoder && encoder);

    auto seeds = encoderSeeds;
    seeds.push_back(decoderBytes);
    const SpatialAudioPrerender prerenderer(3);
    int rendered = 0;

    runMutations({.reader = "render-block",
                  .seeds = seeds,
                  .finish = sealMostly,
                  .read = [&](const std::string& bytes)
                  {
                      const auto block = RenderBlock::fromBytes(bytes.data(), bytes.size());
                      if (block == nullptr)
                          return;

                      // A failed assertion in checkSpectra leaves only checkSpectra, so the block
                      // is still rendered afterwards.
                      checkSpectra(*block);
                      const auto isEncoder = block->getRole() == RenderBlock::Role::encoder;
                      const auto room =
                          isEncoder ? prerenderer.prerender(*block, *decoder) : prerenderer.prerender(*encoder, *block);
                      // A block can be sound in itself and still give no room with its partner.
                      // Such a case counts as refused and is left out of the tally.
                      if (room)
                      {
                          ++rendered;
                          ASSERT_TRUE(isFinite((*room)[0]) && isFinite((*room)[1]));
                      }
                  }});

    // With the CRC made good, many damaged blocks get past the reader's checks and into a room.
    EXPECT_GT(rendered, getMutationCount() / 20);
}

TEST(Mutations, CompensationBundlesGivePlayableResponses)
{
    const auto bundle = makeBundle({7, 9}, 1, 3);
    const auto folder = getSandboxFolder().getChildFile("bundle");
    int accepted = 0;

    runMutations(
        {.reader = "compensations",
         .seeds = {bundle.at("compensations.bin")},
         .read = [&](const std::string& bytes)
         {
             // The whole bundle is written anew for each case, with the damage in
             // compensations.bin alone, so nothing carries over from the case before.
             writeItem(folder, withFile(bundle, "compensations.bin", bytes));

             // A refused bundle becomes an empty map, and the loop has nothing to check. value_or
             // returns the map by value, which keeps it alive for as long as the loop runs.
             for (const auto& [id, compensation] :
                  readCompensationsBundle(folder).value_or(ItemsById<HeadphoneCompensationData>{}))
             {
                 // Counts compensations, not bundles: a case that yields two of them adds two.
                 ++accepted;
                 ASSERT_NE(compensation->responses, nullptr) << id;
                 for (const auto* response : {&compensation->responses->at44100, &compensation->responses->at48000})
                     ASSERT_TRUE(ConvolutionDSPBase::isPlayable(*response) && isFinite(*response)) << id;
             }
         }});

    // Damage to a sample or a spare byte leaves a bundle that can be read, so many cases get past the checks.
    EXPECT_GT(accepted, getMutationCount() / 20);
}

std::string writeAudio(juce::AudioFormat&& format, int numChannels, int bitsPerSample)
{
    // Forty samples, with the sine running faster on each further channel, so that swapped or
    // merged channels would not look alike.
    juce::AudioBuffer<float> samples(numChannels, 40);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < samples.getNumSamples(); ++i)
            samples.setSample(channel, i, std::sin(static_cast<float>(i * (channel + 1))) * 0.5f);

    juce::MemoryBlock bytes;
    {
        // The writer owns the stream and completes the file's header and the block's size when it
        // is destroyed. The inner scope makes that happen before the bytes are copied out. The
        // format has to support the channels and bits asked for, because createWriterFor returns
        // null if it does not.
        const std::unique_ptr<juce::AudioFormatWriter> writer(
            format.createWriterFor(new juce::MemoryOutputStream(bytes, false), 48000.0,
                                   static_cast<unsigned>(numChannels), bitsPerSample, {}, 0));
        writer->writeFromAudioSampleBuffer(samples, 0, samples.getNumSamples());
    }
    return toText(bytes);
}

TEST(Mutations, ResponseFilesGivePlayableSamples)
{
    const auto file = getSandboxFolder().getChildFile("response.wav");

    runMutations({.reader = "wav",
                  .seeds = {makeWav({0.5f, -0.25f, 0.125f}, 44100), writeAudio(juce::WavAudioFormat(), 2, 24),
                            writeAudio(juce::WavAudioFormat(), 1, 16), writeAudio(juce::AiffAudioFormat(), 2, 16)},
                  .read = [&](const std::string& bytes)
                  {
                      // Every seed goes through the same file name, so the AIFF one also reaches
                      // the reader as a .wav.
                      file.replaceWithData(bytes.data(), bytes.size());
                      juce::AudioBuffer<float> response;

                      if (ConvolutionDSPBase::readAudioFile(file, response))
                      {
                          ASSERT_TRUE(ConvolutionDSPBase::isPlayable(response) && isFinite(response));
                      }
                  }});
}

TEST(Mutations, FilesToPlayAreReadToTheirRealEnd)
{
    const auto file = getSandboxFolder().getChildFile("input.wav");

    runMutations({.reader = "wav-input",
                  .seeds = {makeWav({0.5f, -0.25f, 0.125f}, 44100), writeAudio(juce::WavAudioFormat(), 2, 24),
                            writeAudio(juce::WavAudioFormat(), 1, 8)},
                  .read = [&](const std::string& bytes)
                  {
                      file.replaceWithData(bytes.data(), bytes.size());

                      try
                      {
                          tools::WavInput input(file);
                          std::vector<tools::Frame> frames(100);
                          juce::int64 total = 0;

                          // The loop ends on an empty result and not on a count of zero. A file of
                          // 40 frames fits in one read of up to 100; a longer one takes several,
                          // and the counts add up in total.
                          while (const auto count = input.read(frames))
                              total += static_cast<juce::int64>(*count);

                          // The length announced has to be the number of frames that were really
                          // read. A frame takes at least one byte, so a length above the size of
                          // the file could only come from a header that was believed. A Failure,
                          // from opening or from reading, is a proper refusal; any other exception
                          // gets past the catch.
                          ASSERT_EQ(total, input.getLength());
                          ASSERT_LE(input.getLength(), static_cast<juce::int64>(bytes.size()));
                      }
                      catch (const tools::Failure&)
                      {}
                  }});
}

/** The smallest GIF: one white pixel, its table of two colours and one code block. */
std::string makeSmallestGif()
{
    // The length is given because the bytes hold zeros: without it the string would end after the
    // first seven.
    return std::string("GIF89a\1\0\1\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\4\1\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 43);
}

TEST(Mutations, PicturesAreDecodedOrRefused)
{
    // Both gradients stay within a byte, at most 11 * 20 = 220 and 8 * 25 = 200, and the alpha of
    // 200 makes the PNG carry transparency.
    juce::Image gradient(juce::Image::ARGB, 12, 9, true);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            gradient.setPixelAt(x, y, juce::Colour::fromRGBA(juce::uint8(x * 20), 90, juce::uint8(y * 25), 200));

    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(gradient, png);

    // Beside the framework's PNG: 16 bits a sample, interlaced with a palette and its transparency, and a JPEG in
    // arithmetic codes, which is refused once its header is read.
    runMutations({.reader = "picture",
                  .seeds = {toText(png.getMemoryBlock()), makeJpeg(16, 8, 0xff406080), makeSmallestGif(),
                            writePng({.width = 12, .height = 9, .bitDepth = 16}),
                            writePng({.width = 12,
                                      .height = 9,
                                      .colours = PngColours::palette,
                                      .bitDepth = 4,
                                      .interlaced = true,
                                      .transparency = true}),
                            writeJpeg(16, 8, JpegScript::baseline, {.arithmetic = true}), writeGif(9, 7, true)},
                  .read =
                      [](const std::string& bytes)
                  {
                      const auto image = decodeImage({bytes.data(), bytes.size()});
                      if (image.isValid())
                      {
                          ASSERT_GT(image.getWidth() * image.getHeight(), 0);
                      }
                  },
                  // A picture may declare up to the largest size; the decoder allocates it before it reads on.
                  .largestRequest = static_cast<std::size_t>(PictureLimits::pixels) * 4});
}

TEST(Mutations, DrawingsAreParsedAndDrawnOrRefused)
{
    const std::string drawing =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)svg"
        R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#f80"/>)svg"
        R"svg(<stop offset="1" stop-color="rgb(10,20,30)" stop-opacity="0.5"/></linearGradient></defs>)svg"
        R"svg(<g transform="translate(2,3) rotate(15) scale(0.9)"><path d="M1 1 L39 1 Q20 15 39 29 C30 29 10 20 1 29 Z")svg"
        R"svg( fill="url(#g)" stroke="#123" stroke-width="1.5" stroke-dasharray="2,1"/>)svg"
        R"svg(<circle cx="20" cy="15" r="6" fill="none" stroke="blue"/><rect x="3" y="3" width="8" height="5" rx="2"/>)svg"
        R"svg(<polygon points="30,5 35,12 25,12"/><text x="4" y="26" font-size="6">Room</text></g></svg>)svg";

    // Pictures of every kind that a drawing may hold, a style sheet, a clip path and a reference, so that mutations
    // reach the picture decoders and the reference and style checks through the drawing.
    const std::string withPictures =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40")svg"
        R"svg( height="30"><style>.a{fill:#0a0;stroke-dasharray:3 1}.b{opacity:0.5}</style>)svg"
        R"svg(<defs><clipPath id="c"><circle cx="20" cy="15" r="12"/></clipPath><rect id="r" width="6" height="4"/>)svg"
        R"svg(</defs><g clip-path="url(#c)" transform="matrix(1 0 0 1 1 1)"><image x="0" y="0" width="20" height="15")svg"
        R"svg( xlink:href=")svg"
        + makeDataLink("image/png", makePng(8, 6, 0x80ff2040))
        + R"svg("/><image x="20" y="0" width="20" height="15" xlink:href=")svg"
        + makeDataLink("image/jpeg", makeJpeg(8, 6))
        + R"svg("/><image class="b" x="0" y="15" width="20" height="15" xlink:href=")svg"
        + makeDataLink("image/png", makeGif(4, 4))
        + R"svg("/></g><use xlink:href="#r" x="30" y="20" class="a"/><line x1="0" y1="29" x2="40" y2="29" class="a")svg"
          R"svg( stroke="red"/></svg>)svg";

    const auto file = getSandboxFolder().getChildFile("drawing.svg");
    // Both drawings have to load unharmed, or their mutations would start from something already
    // refused and reach little of the parser. The second one labels its GIF as image/png, which
    // takes a picture whose type and bytes disagree along the same path.
    for (const auto& seed : {drawing, withPictures})
    {
        file.replaceWithText(seed);
        ASSERT_NE(loadDrawingFile(file), nullptr) << seed;
    }

    // In the worker, as the product reads every drawing from outside: nothing bounds the framework's work in this
    // process, and a mutation may make a drawing that costs it far more than the worker's budget.
    DrawingWorker worker;
    const std::vector<MultiResImage::Size> sizes{{40, 30}};
    runMutations({.reader = "drawing",
                  .seeds = {drawing, withPictures},
                  .read = [&](const std::string& bytes)
                  {
                      file.replaceWithData(bytes.data(), bytes.size());
                      // What the worker returns is not looked at. A case passes when the call
                      // comes back, with a drawing or without one, and the same worker then has to
                      // serve the next case.
                      worker.draw(file, sizes, {});
                  }});
}

TEST(Mutations, AHostsStateIsSplitAndItsBypassReadWithinItsBytes)
{
    using namespace std::string_literals;

    const auto bypassTree = makeBypassTree(true);
    // The s suffix makes each piece a std::string that keeps its zero bytes; plain literals would
    // be cut at the first. Bypass stands behind another property here, so the reader has to step
    // over that one to find it.
    const auto twoProperties =
        "JUCEPrivateData\0"s + "\1\2"s + "Other\0"s + "\1\5\5abcd"s + "Bypass\0"s + "\1\1\3"s + "\0"s;

    const std::vector seeds{withTrailer("<state/>", bypassTree), withTrailer("", twoProperties),
                            withTrailer(std::string(40, 'x'), "")};
    const auto readBypass = [](const std::string& bytes)
    { return readWrapperBypass(findWrapperStateTrailer(std::as_bytes(std::span(bytes))).privateTree); };
    // The two trees hold opposite answers, so a reader that gave the same one for everything would
    // fail before the mutations begin.
    ASSERT_EQ(readBypass(seeds[0]), true);
    ASSERT_EQ(readBypass(seeds[1]), false);

    runMutations({.reader = "host-state",
                  .seeds = seeds,
                  .read = [](const std::string& bytes)
                  {
                      const auto block = std::as_bytes(std::span(bytes));
                      const auto trailer = findWrapperStateTrailer(block);
                      ASSERT_LE(trailer.processorBytes, block.size());

                      // An empty tree is let through, since its pointer need not lie in the block.
                      // Any other has to start at or behind the processor's part and end within
                      // the block: with 40 of 60 bytes given to the processor, it may cover only
                      // bytes 40 to 59.
                      if (!trailer.privateTree.empty())
                      {
                          ASSERT_GE(trailer.privateTree.data(), block.data() + trailer.processorBytes);
                          ASSERT_LE(trailer.privateTree.data() + trailer.privateTree.size(),
                                    block.data() + block.size());
                      }

                      (void)readWrapperBypass(trailer.privateTree);
                  }});
}

/** Whether the folder, or what lies below it, holds a symbolic link. */
bool holdsLink(const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator(
             folder, true, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        if (entry.getFile().isSymbolicLink())
            return true;

    return false;
}

TEST(Mutations, ArchivesUnpackWithinTheirFolder)
{
    const auto place = getSandboxFolder().getChildFile("place");
    const auto archive = getSandboxFolder().getChildFile("package.zip");
    const auto neverStop = [] { return false; };

    runMutations({.reader = "zip",
                  .seeds = {makeZip(makeHeadphones(4, "Cans")), makeZip({{"a/b/c.json", "{}"}, {"d.txt", "d"}}, "x/")},
                  .read = [&](const std::string& bytes)
                  {
                      // The folder is emptied for each case, so that what is found in it below was
                      // written by this archive. The archive itself lies beside the folder, where
                      // it neither gets deleted nor counted.
                      ASSERT_TRUE(place.deleteRecursively() && place.createDirectory());
                      archive.replaceWithData(bytes.data(), bytes.size());

                      if (const auto top = unpackArchive(archive, place.getChildFile("inside"), neverStop))
                      {
                          ASSERT_TRUE(top->isDirectory() && top->isAChildOf(place.getChildFile("inside")));
                      }

                      // Checked whether the archive was accepted or refused, since a refusal may
                      // come after some files were written. The one entry allowed is the folder
                      // "inside"; a second would be an entry that climbed out of it.
                      ASSERT_LE(place.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
                      ASSERT_FALSE(holdsLink(place));
                  }});
}

/** Notes what the exchange hands it, and plays it back as it came. */
struct CheckingBridge final : JUCEAudioProcessorBridge
{
    void processBridgeBlock(juce::dsp::AudioBlock<float> block) noexcept override
    {
        largestBlock = std::max(largestBlock, block.getNumSamples());
        mostChannels = std::max(mostChannels, block.getNumChannels());
    }

    // These maxima are never reset, so they cover all cases so far, and once a limit is broken the
    // later cases fail as well.
    size_t largestBlock = 0, mostChannels = 0;
};

TEST(Mutations, TheSharedBlockKeepsTheExchangeInItsRings)
{
    // Offsets that the APO shares with the program: the header and the two rings' indices.
    constexpr std::size_t blockSize = 0x80048, inWrite = 0x0C, outRead = 0x40018;
    CheckingBridge bridge;
    ASSERT_TRUE(bridge.initialize(48000.0));
    // A second view of the block that the bridge uses, held by the test itself. It stays mapped
    // while the bridge shuts down and starts again, which keeps the pointer below good for all
    // cases.
    platform::SharedMemory memory(platform::getSharedAudioNames().block, blockSize);
    ASSERT_NE(memory.getData(), nullptr);

    auto* const shared = static_cast<char*>(memory.getData());
    const juce::uint32 waiting = 300;
    // Input is put in wait before the seed is copied, so that even a lightly damaged case gives
    // the exchange frames to move.
    std::memcpy(shared + inWrite, &waiting, sizeof waiting);
    const std::string seed(shared, blockSize);

    const auto damageHeader = [](std::string bytes, Mutator& mutator)
    {
        // A mutation may lengthen or shorten the bytes, but exactly blockSize of them are copied
        // into the shared memory. Cutting or padding here keeps that copy within the string.
        bytes.resize(blockSize, '\0');
        // Most damage falls among the frames, so the words that steer the exchange get some of their own.
        for (const auto offset : {std::size_t{0}, std::size_t{4}, std::size_t{8}, inWrite, inWrite + 4, outRead - 4,
                                  outRead, std::size_t{0x80040}})
        {
            // Eight words with a chance of one in four each: two of them are hit in an average
            // case, on top of the mutation already made.
            if (mutator.pick(4) == 0)
            {
                auto word = mutator.mutate(bytes.substr(offset, 4));
                // The word is brought back to four bytes before it replaces four, so everything
                // behind it keeps its offset.
                word.resize(4, '\0');
                bytes.replace(offset, 4, word);
            }
        }
        return bytes;
    };

    int cases = 0;
    runMutations({.reader = "shared-block",
                  .seeds = {seed},
                  .finish = damageHeader,
                  .read = [&](const std::string& bytes)
                  {
                      std::memcpy(shared, bytes.data(), blockSize);

                      // A program that starts finds whatever the APO left.
                      if (++cases % 16 == 0)
                      {
                          bridge.shutdown();
                          // The bytes are laid down a second time because shutdown() has had the
                          // block in its hands; initialize() is to meet the damage itself. Every
                          // sixteenth case takes this way, and the others reach a bridge that is
                          // already running.
                          std::memcpy(shared, bytes.data(), blockSize);
                          ASSERT_TRUE(bridge.initialize(44100.0));
                      }

                      // Three in a row, because the first exchange may move the indices, and the
                      // next ones have to cope with what it left as well as with the damage.
                      for (int exchange = 0; exchange < 3; ++exchange)
                          ASSERT_LE(bridge.exchange(), size_t{JUCEAudioProcessorBridge::maxBridgeFrames});

                      // The return value above shows what the exchange says it moved; these two
                      // show what it really handed to the processor, in frames and in channels.
                      ASSERT_LE(bridge.largestBlock, size_t{JUCEAudioProcessorBridge::maxBridgeFrames});
                      ASSERT_LE(bridge.mostChannels, size_t{SharedAudioRing::maxChannels});
                  }});
}
} // namespace
} // namespace ostrel::test
