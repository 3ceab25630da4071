#include "tests/host/PluginHost.h"
#include "tests/processor/content/TestContent.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

// Ardour's own programs, run headless. They keep their libraries in a folder of their own.
constexpr auto ardourLibraries = "/usr/lib/ardour7";
constexpr std::chrono::minutes ardourPatience{5};

// Records a second of the Dummy backend's noise on a stereo track, moves it a second in, puts the plug-in on the track
// and bounces the track through it until two bounces agree, which they do once the plug-in has loaded its room and
// faded in; then bounces it once more with the plug-in inactive. Ardour writes each channel of a bounce to NAME%L.wav
// and NAME%R.wav in the session's folder of audio files, 32-bit float.
constexpr auto sessionScript = R"lua(
local out, rate = arg[1], tonumber(arg[2])
ARDOUR.config():set_hide_dummy_backend(false)
local backend = assert(AudioEngine:set_backend("None (Dummy)", "", ""))
backend:set_device_name("Gaussian White Noise")
local session = assert(create_session(out .. "/session", "hosted", rate))
local audioFiles = out .. "/session/interchange/session/audiofiles/"

-- front() refers into the list, which must outlive it.
local tracks = session:new_audio_track(2, 2, nil, 1, "Room", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true, false)
local track = tracks:front()
track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
session:maybe_enable_record(false)
session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
while session:transport_sample() < rate do ARDOUR.LuaAPI.usleep(10000) end
session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
while session:transport_rolling() do ARDOUR.LuaAPI.usleep(10000) end
track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)

-- The take reaches the playlist once the butler has written it.
local region
while not region do
  for each in track:playlist():region_list():iter() do region = each end
  ARDOUR.LuaAPI.usleep(10000)
end
region:set_position(Temporal.timepos_t(rate))
local finish = rate + region:length():samples()

local plugin = ARDOUR.LuaAPI.new_plugin(session, "Ambirex 2", ARDOUR.PluginType.VST3, "")
assert(not plugin:isnil(), "no plug-in")
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in was not added")

-- The samples of both channels, one after the other.
local function bounce(name)
  assert(track:bounceable(track:main_outs(), false), "the track cannot be bounced")
  local bounced = track:bounce_range(0, finish, ARDOUR.InterThreadInfo(), track:main_outs(), false, name)
  assert(not bounced:isnil(), "the bounce failed")

  local samples = {}
  for _, channel in ipairs({"%L.wav", "%R.wav"}) do
    local file = assert(io.open(audioFiles .. name .. channel, "rb"))
    local bytes = file:read("a")
    file:close()
    for offset = assert(bytes:find("data", 13, true)) + 8, #bytes - 3, 4 do
      samples[#samples + 1] = string.unpack("<f", bytes, offset)
    end
  end
  return samples
end

local function getLargestDifference(a, b)
  local largest = #a == #b and 0 or math.huge
  for i = 1, math.min(#a, #b) do largest = math.max(largest, math.abs(a[i] - b[i])) end
  return largest
end

-- Two bounces differ in rounding where the convolver's partitions fall differently.
local previous = bounce("wet0")
for take = 1, 100 do
  local this = bounce("wet" .. take)
  local difference = getLargestDifference(this, previous)
  print("take " .. take .. " differs by " .. difference)
  if difference < 1e-5 then
    print("settled at take " .. take)
    break
  end
  previous = this
end

plugin:deactivate()
bounce("dry")
close_session()
)lua";

class SlowArdour : public testing::Test
{
protected:
    SlowArdour() : home(juce::SystemStats::getEnvironmentVariable("HOME", {}))
    {
        installTestContent();
        writeStateFile("", {}, R"(<PARAM id="Auto-bypass on render" value="0"/>)");

        // Where Ardour looks for VST3 modules, as a user would link it.
        home.getChildFile(".vst3").createDirectory();
        getStagedPlugin().createSymbolicLink(module, true);
    }

    /** Runs one of Ardour's programs to its end, and returns what it printed. */
    static std::string run(const juce::StringArray& command)
    {
        juce::StringArray withLibraries{"env", juce::String("LD_LIBRARY_PATH=") + ardourLibraries};
        withLibraries.addArray(command);

        Process process(withLibraries);
        const auto status = process.wait(ardourPatience);
        EXPECT_EQ(status, 0) << command.joinIntoString(" ") << ":\n" << process.getOutput();
        return process.getOutput().toStdString();
    }

    /** A stereo bounce, from its two mono files. */
    Audio readBounce(const juce::String& name) const
    {
        const auto folder = out.getChildFile("session/interchange/session/audiofiles");
        Audio audio;

        for (const auto channel : {0, 1})
        {
            const auto file = folder.getChildFile(name + (channel == 0 ? "%L.wav" : "%R.wav"));
            const std::unique_ptr<juce::AudioFormatReader> reader(
                juce::WavAudioFormat().createReaderFor(file.createInputStream().release(), true));
            if (reader == nullptr || reader->numChannels != 1 || !reader->usesFloatingPointData)
                throw std::runtime_error("No mono float WAV: " + file.getFullPathName().toStdString());

            Audio mono(1, static_cast<int>(reader->lengthInSamples));
            reader->read(&mono, 0, mono.getNumSamples(), 0, true, false);
            if (channel == 0)
                audio.setSize(2, mono.getNumSamples());
            EXPECT_EQ(mono.getNumSamples(), audio.getNumSamples());
            audio.copyFrom(channel, 0, mono, 0, 0, std::min(mono.getNumSamples(), audio.getNumSamples()));
        }

        return audio;
    }

    const juce::File home;
    const juce::File module = home.getChildFile(".vst3").getChildFile(getStagedPlugin().getFileName());
    const juce::File out = getSandboxFolder().getChildFile("ardour");
};

TEST_F(SlowArdour, FindsThePlugInAndRendersATrackThroughIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP()
        << "A host without the sanitizer's runtime cannot load a sanitized module; the optimised build runs this.";
#endif
    EXPECT_THAT(run({juce::String(ardourLibraries) + "/ardour-vst3-scanner", "-f", module.getFullPathName()}),
                testing::HasSubstr("Found Plugin: Ambirex 2"));

    const auto script = getSandboxFolder().getChildFile("session.lua");
    writeText(script, sessionScript);
    const juce::String printed = run({"ardour7-lua", script.getFullPathName(), out.getFullPathName(), "48000"});
    ASSERT_TRUE(printed.contains("settled at take")) << printed;

    const auto dry = readBounce("dry");
    const auto wet = readBounce("wet"
                                + printed.fromFirstOccurrenceOf("settled at take ", false, false)
                                      .upToFirstOccurrenceOf("\n", false, false)
                                      .trim());

    // A second of silence, then a second of noise.
    ASSERT_GT(dry.getNumSamples(), 2 * 48000 - 1000);
    EXPECT_LT(dry.getMagnitude(0, 48000), 1.0e-9f);
    EXPECT_GT(dry.getRMSLevel(0, 48000, 48000), 0.01f);

    ASSERT_EQ(wet.getNumSamples(), dry.getNumSamples());
    EXPECT_LT(getErrorDb(wet, computeOutput(dry, {})), -80.0);
}

} // namespace
} // namespace ostrel::test
