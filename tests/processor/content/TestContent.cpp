/*
 * Writes a small tree of spaces, profiles, headphone emulations and compensations to disk, and
 * computes by direct convolution what the processor must make of it. The two halves meet in the
 * seeds: writer and computation draw the same noise from an item's id and rate, so neither reads
 * the other's results. installTestContent runs the writers. computeOutput goes through
 * computeRoomResponse or the emulation's taps, then folds compensation and gain into one last
 * filter, and keeps its results in a map behind a lock. A failed write through writeBytes throws.
 */
#include "tests/processor/content/TestContent.h"

#include "images/EmbeddedResources.h"
#include "storage/Json.h"
#include "storage/Locations.h"
#include "storage/OXJSONFileHandler.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace ostrel::test
{
namespace
{

constexpr std::array rates{44100, 48000};

/** As the playback systems' files spell them. */
const RoomParameters roomParameters{0.4f, 90.0f, -3.0f, {0.5f, -1.0f, -2.0f, 0.25f, -1.5f, 3.0f}};
// The same values as in roomParameters, in the same order. This text goes into each playback
// system's file and the struct goes into shapeResponse, so a change to one needs the same change
// to the other.
constexpr auto roomParametersText =
    R"("T60": 0.4, "T60target_perc": 90, "DIFgain_dB": -3, "LoudnessModel_params": [0.5, -1, -2, 0.25, -1.5, 3])";

// Gives each pair of id and rate its own noise. Id 111 gives 111441 at 44100 and 111480 at 48000.
// The part from the rate stays below 1000, so neighbouring ids cannot meet.
int getSeed(juce::int64 id, int rate)
{
    return static_cast<int>(id) * 1000 + rate / 100;
}

// Used both for the files and for the expected sound, so the two agree by construction.
std::vector<float> makeHeadphoneResponse(juce::int64 id, int rate)
{
    const auto noise = makeNoise(1, 300, getSeed(id, rate));
    std::vector<float> taps;

    // Keeps every tap at least 0.02 away from zero, with the sign of the noise: 0.5 becomes 0.07
    // and -0.5 becomes -0.07.
    for (int i = 0; i < noise.getNumSamples(); ++i)
        taps.push_back(std::copysign(0.02f, noise.getSample(0, i)) + 0.1f * noise.getSample(0, i));

    return taps;
}

/** The filters of the decoder block that the product carries: the inverse transform of each of its spectra, computed
    here in full, and cut to the 128 taps that a decoder may have. */
tools::DecoderFilters readBuiltInDecoder(int rate)
{
    // As the block's header states them.
    constexpr int spectraStart = 256, earCount = 2, shChannelCount = 36, transformSize = 256, tapCount = 128;
    // A real signal of 256 samples has 129 distinct bins. The other 127 are their conjugates and
    // are not stored.
    constexpr int binCount = transformSize / 2 + 1;

    auto size = 0;
    const auto* bytes = getNamedResource(("DEC_nh999_default_VST_" + std::to_string(rate) + "_bin").c_str(), size);

    // Guards the copies below, which trust these constants. The expected size is 256 + 2 * 36 *
    // 129 * 8 = 74560 bytes, with 8 bytes for a complex pair of floats.
    if (size != spectraStart + earCount * shChannelCount * binCount * 8)
        throw std::runtime_error("The built-in decoder is not the size that its header gives");

    std::vector<std::complex<float>> spectrum(binCount);
    tools::DecoderFilters filters{.sampleRate = rate, .ears = {{}, {}}};

    // The offset runs on across both ears and is not reset: the second ear begins at 256 + 36 *
    // 1032 = 37408.
    for (int ear = 0, start = spectraStart; ear < earCount; ++ear)
    {
        for (int channel = 0; channel < shChannelCount; ++channel, start += binCount * 8)
        {
            // Copied rather than cast, since the bytes of a resource need not be aligned for
            // floats.
            std::memcpy(spectrum.data(), bytes + start, binCount * 8);
            auto& taps = filters.ears[static_cast<size_t>(ear)].emplace_back(tapCount);

            for (int n = 0; n < tapCount; ++n)
            {
                // The first and the last bin have no conjugate partner, so they count once. The
                // last one turns by half a circle per sample, hence its alternating sign.
                auto sum = double{spectrum.front().real()} + (n % 2 == 0 ? 1 : -1) * double{spectrum.back().real()};

                for (int k = 1; k < binCount - 1; ++k)
                {
                    // The remainder keeps the angle within one turn without changing its sine or
                    // cosine: k = 100 and n = 3 give 300, which becomes 44.
                    const auto phase = juce::MathConstants<double>::twoPi * (k * n % transformSize) / transformSize;
                    // The factor 2 stands for the conjugate bin at 256 - k, whose imaginary part
                    // cancels this one's.
                    sum += 2.0 * (spectrum[k].real() * std::cos(phase) - spectrum[k].imag() * std::sin(phase));
                }

                taps[static_cast<size_t>(n)] = static_cast<float>(sum / transformSize);
            }
        }
    }

    return filters;
}

/** The default profile plays the decoder that the product carries, whatever its own files hold. */
tools::DecoderFilters getDecoderOf(juce::int64 profile, int rate)
{
    // Each transform takes over a million sines and cosines, so both are computed once, on the
    // first call for any profile. Initialisation of a local static is safe across threads.
    static const auto builtIn44100 = readBuiltInDecoder(44100);
    static const auto builtIn48000 = readBuiltInDecoder(48000);

    if (profile == ids::defaultProfile)
        return rate == 44100 ? builtIn44100 : builtIn48000;

    // The arguments must stay those that installProfile uses, or the expected sound no longer
    // belongs to the files.
    return makeDecoderFilters(5, getSeed(profile, rate));
}

void writeBytes(const juce::File& file, const juce::MemoryBlock& bytes)
{
    // Creating the file first also creates its missing parent folders, which the callers rely on.
    if (file.create().failed() || !file.replaceWithData(bytes.getData(), bytes.getSize()))
        throw std::runtime_error("Cannot write " + file.getFullPathName().toStdString());
}

/** The keys that spaces and headphone emulations share. Their picture need only exist. */
juce::String describeListedItem(const juce::File& folder, juce::int64 id, int sort)
{
    // Writing the picture is a side effect: the returned text names the file, so both are made
    // together. The text has no braces, so that callers can add keys of their own.
    writeText(folder.getChildFile("Picture.jpg"), "-");
    return juce::String::formatted(R"("DescriptionType": 0, "ID": %lld, "Sort": %d, "Version": 1, "Name": "Item %lld",
        "TileImage": "Picture.jpg", "PreviewDialogImage": "Picture.jpg")",
                                   id, sort, id);
}

void installPlaybackSystem(const juce::File& folder, juce::int64 id, const RoomShape& shape)
{
    const auto name = "System" + juce::String(id);
    writeText(folder.getChildFile(name + ".json"), R"({"ID": )" + juce::String(id) + R"(, "Name": ")" + name
                                                       + R"(", "BinFileBaseName": ")" + name + R"(", )"
                                                       + roomParametersText + "}");

    for (const auto rate : rates)
    {
        // The seed and shape are those of computeRoomResponse. Each rate gets two files, such as
        // System111_DIR_44100.bin and System111_DIF_44100.bin.
        const SyntheticRoom room(getSeed(id, rate), shape);
        const auto ending = "_" + juce::String(rate) + ".bin";
        writeBytes(folder.getChildFile(name + "_DIR" + ending), tools::writeEncoderBlock(room.direct));
        writeBytes(folder.getChildFile(name + "_DIF" + ending), tools::writeEncoderBlock(room.diffuse));
    }
}

// The first playback system becomes the default one, so the list must not be empty.
void installSpace(juce::int64 id, int sort, const std::vector<juce::int64>& playbackSystems, const RoomShape& shape)
{
    const auto folder = getFactoryRootFolder().getChildFile("Spaces/" + juce::String(id) + "_Space");
    juce::StringArray files;

    for (const auto system : playbackSystems)
    {
        installPlaybackSystem(folder, system, shape);
        files.add(R"({"Name": "System)" + juce::String(system) + R"(.json"})");
    }

    // Built as text and then parsed, because the enciphering writer takes a value and not a
    // string.
    juce::var description;
    parseJson("{" + describeListedItem(folder, id, sort) + R"(, "DefaultPlaybackSystem": )"
                  + juce::String(playbackSystems.front()) + R"(, "PlaybackSystemsJSONs": [)" + files.joinIntoString(",")
                  + "]}",
              description);
    OXJSONFileHandler::saveEncipheredJSON(folder.getChildFile("Description.json"), description);
}

void installProfile(juce::int64 id)
{
    const auto folder = getFactoryRootFolder().getChildFile("BinauralProfiles/" + juce::String(id) + "_Head");
    writeText(folder.getChildFile("Description.json"),
              R"({"Name": "Head", "BinFileBaseName": "Head", "Version": 1, "ID": )" + juce::String(id)
                  + R"(, "isDefaultProfile": )" + (id == ids::defaultProfile ? "true}" : "false}"));

    for (const auto rate : rates)
        writeBytes(folder.getChildFile("Head_" + juce::String(rate) + ".bin"),
                   tools::writeDecoderBlock(makeDecoderFilters(5, getSeed(id, rate))));
}

void installEmulation(juce::int64 id)
{
    const auto folder = getFactoryRootFolder().getChildFile("Headphones/" + juce::String(id) + "_Model");
    writeText(folder.getChildFile("Description.json"),
              "{" + describeListedItem(folder, id, 1) + R"(, "BigImage": "Picture.jpg", "BinFileBaseName": "Model"})");

    // The folder exists by now, because the description has been written. Opening an output stream
    // would not create it.
    for (const auto rate : rates)
    {
        auto stream = folder.getChildFile("Model_" + juce::String(rate) + ".wav").createOutputStream();
        // The writer owns the stream from here and completes the WAV header when it is destroyed
        // at the end of each turn. At 32 bits JUCE stores floats, so the taps keep their exact
        // values.
        const std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::WavAudioFormat().createWriterFor(stream.release(), rate, 1, 32, {}, 0));
        const auto taps = makeHeadphoneResponse(id, rate);
        const auto* samples = taps.data();
        writer->writeFromFloatArrays(&samples, 1, static_cast<int>(taps.size()));
    }
}

void installCompensation(juce::int64 id)
{
    const auto folder = getFactoryRootFolder().getChildFile("Compensations");
    writeText(folder.getChildFile("CompensationsBundle.json"),
              R"({"ID": 1, "Version": 1, "compensations": [{"Name": "Own", "Brand": "Any", "ID": )" + juce::String(id)
                  + "}]}");

    juce::MemoryOutputStream bundle;
    // Each word is 4 bytes, little-endian.
    const auto writeWords = [&](std::initializer_list<int> words)
    {
        for (const auto word : words)
            bundle.writeInt(word);
    };

    bundle << "compensations";
    writeWords({0, 1});
    // Fills the header up to 64 bytes. The name takes 13 bytes, without a terminator, and the two
    // words take 8, which leaves 43 zeros.
    bundle.writeRepeatedByte(0, 64 - bundle.getDataSize());
    writeWords({static_cast<int>(id)});

    for (const auto rate : rates)
    {
        const auto taps = makeHeadphoneResponse(id, rate);
        // The last word is the length in bytes, not in taps: 300 taps give 1200.
        writeWords({0, 1, static_cast<int>(std::span(taps).size_bytes())});
        bundle.write(taps.data(), std::span(taps).size_bytes());
        writeWords({rate == 44100 ? 0x7777 : 0x9999, 0xFFFF});
    }

    writeBytes(folder.getChildFile("compensations.bin"), bundle.getMemoryBlock());
}

} // namespace

// The shape affects the spaces alone. computeOutput assumes the default shape, so after installing
// another one only computeRoomResponse, given that same shape, matches the files.
void installTestContent(const RoomShape& shape)
{
    installSpace(ids::studio, 1, {ids::studioNear, ids::studioFar}, shape);
    installSpace(ids::hall, 2, {ids::hallStage}, shape);
    installProfile(ids::defaultProfile);
    installProfile(ids::ownProfile);
    installEmulation(ids::emulation);
    installCompensation(ids::compensation);
}

BinauralResponse computeRoomResponse(const Sound& sound, const RoomShape& shape)
{
    SyntheticRoom room(getSeed(sound.playbackSystem, sound.sampleRate), shape);
    // Only the decoder is replaced. The encoder parts stay those that were written for the
    // playback system.
    room.decoder = getDecoderOf(sound.profile, sound.sampleRate);
    const auto parts = room.computeResponses(sound.order);

    // The real-time engine yields the direct part alone, so ambience and the room parameters have
    // no effect there.
    return sound.realTimeEngine ? parts.direct : shapeResponse(parts, roomParameters, sound.ambience, sound.sampleRate);
}

namespace
{
/** What computeOutput gives, computed every time. */
Audio computeOutputAnew(const Audio& input, const Sound& sound)
{
    const auto getTaps = [&](juce::int64 id)
    {
        const auto taps = makeHeadphoneResponse(id, sound.sampleRate);
        return std::vector<double>(taps.begin(), taps.end());
    };

    // The emulation is one response for all channels and replaces the room altogether, so playback
    // system, profile and order do not matter with it.
    const auto environment = sound.emulation ? convolveDirectly(input, getTaps(ids::emulation))
                                             : convolveDirectly(input, computeRoomResponse(sound));

    auto compensation = getTaps(ids::compensation);
    // At 0 dB this is 11 dB, a factor of about 3.55, with a space, and 10 dB, about 3.16, with an
    // emulation.
    const auto gain = std::pow(10.0, (sound.volumeDb + 12.0 + (sound.emulation ? -2.0 : -1.0)) / 20.0);

    for (auto& tap : compensation)
        tap *= gain * sound.compensationMix;

    // The uncompensated share is a single impulse added to the first tap, so one convolution
    // covers both paths. With a mix of 0 the other taps vanish and the first is gain * 0.562,
    // about 1.99 for a space at 0 dB.
    compensation.front() += gain * (1.0 - sound.compensationMix) * 0.562;
    // The latency enters here only, so that it counts once.
    return convolveDirectly(environment, compensation, sound.latency);
}
} // namespace

Audio computeOutput(const Audio& input, const Sound& sound)
{
    // A test that asks again for what it asked before gets it at once: a direct convolution takes seconds under a
    // sanitizer. Any thread.
    static std::mutex computedLock;
    // Every field of Sound takes part in the key through its defaulted comparison, a new one
    // included. Nothing is ever removed.
    static std::map<std::pair<Sound, std::string>, Audio> computed;

    // The channel count keeps apart inputs whose bytes are alike, such as one channel of 200
    // samples and two of 100.
    std::pair<Sound, std::string> key{sound, std::to_string(input.getNumChannels()) + " channels "};
    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        key.second.append(reinterpret_cast<const char*>(input.getReadPointer(channel)),
                          sizeof(float) * static_cast<std::size_t>(input.getNumSamples()));

    {
        // Held for the lookup only, so that a slow convolution does not block other threads.
        const std::scoped_lock lock(computedLock);
        if (const auto found = computed.find(key); found != computed.end())
            return found->second;
    }

    auto output = computeOutputAnew(input, sound);
    const std::scoped_lock lock(computedLock);
    // Two threads may have computed the same sound meanwhile. The first result stays, and both
    // callers get a copy of it.
    return computed.try_emplace(std::move(key), std::move(output)).first->second;
}

juce::File getStateFile()
{
    return getUserDocumentsFolder().getChildFile("OSTREL/Ambirex 2/Settings/PersistentState.xml");
}

void writeStateFile(const juce::String& nonParameterData, const juce::String& parameters,
                    const juce::String& privateParameters)
{
    // The arguments are pasted in as they are, so callers must pass text that is already valid
    // XML.
    writeText(getStateFile(), "<PlugInState><parameters>" + parameters + "</parameters><privateParameters>"
                                  + privateParameters + "</privateParameters><NonParData " + nonParameterData
                                  + "/></PlugInState>");
}

juce::File getSettingsFile()
{
    return getStateFile().getSiblingFile("Settings.json");
}

void writeText(const juce::File& file, const juce::String& text)
{
    // The byte count leaves out the terminating zero, so the file holds the text and nothing more.
    writeBytes(file, {text.toRawUTF8(), text.getNumBytesAsUTF8()});
}

} // namespace ostrel::test
