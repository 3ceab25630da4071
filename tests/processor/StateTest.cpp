/*
 * Saves and restores the processor's state through the state file, the host's block and a restart,
 * and checks what comes back. A test sets values on a running processor or writes a state file by
 * hand, calls start() to bring up a processor that reads it, then looks at parameters, stored
 * settings, sound or the raw text of the file. Since the file outlives the processor, the order of
 * writing, starting and resetting is what a test is about. The role given to start() decides
 * whether changes are saved unasked.
 */
#include "constants/DefaultEQ.h"
#include "storage/Locations.h"
#include "storage/Xml.h"
#include "storage/XmlBounds.h"
#include "storage/XmlVocabularies.h"
#include "tests/processor/ProcessorFixture.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{

using enum ParameterIndex;

class State : public ProcessorFixture
{
protected:
    /** Runs the message loop for as many of the processor's ticks. */
    void waitForTicks(int count)
    {
        // One callback is posted per pass, and the next not before the last is gone, so
        // waitForTicks(7) needs seven deliveries one after another and cannot be served by one.
        for (int i = 0; i < count; ++i)
        {
            // The pointer is moved into the callback, so the queue holds the sole reference and
            // the weak one expires when the callback is destroyed. A copy kept here would make the
            // wait below run out.
            auto held = std::make_shared<int>();
            const std::weak_ptr queued = held;
            processor->postToEditor([held = std::move(held)](EditorListener&) {});
            // A failure here returns from this helper alone; the calling test goes on.
            ASSERT_TRUE(pumpUntil([&] { return queued.expired(); }));
        }
    }
};

// Fixes the saved form of an untouched processor, so a renamed key, another order, a new default
// or another way to write a number fails here.
TEST_F(State, IsWrittenToTheFileAndTheHostsBlockInItsFixedForm)
{
    start();
    const auto block = saveState();

    // The literal is parsed and written out again before the comparison, so its own line breaks
    // and indents do not count. DefaultEQText is put in unescaped and must hold nothing that ends
    // or breaks a double-quoted attribute.
    const auto expected = parseXml(R"(
        <PlugInState ProductName="Ambirex 2" ProductVersion="131074">
          <LastPresetInfo Name="" Edited="1"/>
          <parameters>
            <PARAM id="InternalState" value="0.0"/> <PARAM id="Plugin State" value="1.0"/>
            <PARAM id="Safe headroom" value="0.0"/> <PARAM id="Volume" value="0.0"/>
          </parameters>
          <privateParameters>
            <PARAM id="Auto-bypass on render" value="1.0"/> <PARAM id="Balance" value="0.0"/>
            <PARAM id="Compensation mix" value="100.0"/> <PARAM id="Output EQ" value="1.0"/>
            <PARAM id="Selected View" value="0.0"/>
          </privateParameters>
          <NonParData kHeadphoneCompensation="0" kHeadtrackerOnOff="0" kOutputEQ=")"
                                       + juce::String(DefaultEQText) + R"("
                      kRoomEQs="" kRoominess="" kSelectedBinauralprofile="0" kSelectedEnvironment="11"
                      kSelectedHeadphonesFilter="1" kSelectedHeadphonesOrder="1" kSelectedHeadphonesOrderDirection="0"
                      kSelectedSpacePlaybackSystem="111" kSelectedSpacesFilter="1" kSelectedSpacesOrder="1"
                      kSelectedSpacesOrderDirection="0" kSpatialEngineOn="0" kSpatialEngineOrder="3"/>
        </PlugInState>)",
                                   getStateVocabulary());

    EXPECT_EQ(block->toString(), expected->toString());
    // The file is compared as text, not parsed, so its declaration and layout count too.
    EXPECT_EQ(getStateFile().loadFileAsString(), expected->toString());
}

TEST_F(State, SurvivesARestart)
{
    start();
    set(PluginState, 0.0f);
    set(Volume, -7.3f);
    set(SelectedView, 2.0f);
    set(Balance, -0.25f);
    processor->selectPlaybackSystem(ids::studioFar);
    processor->selectBinauralProfile(ids::ownProfile);
    processor->setRoominess(1.25f);
    processor->setOutputEQBand(0, 80.0f, 0.5f, 3.0f);
    processor->setHeadtrackerOn(true);
    processor->setSpacesFilter(6);
    processor->setHeadphonesOrderDirection(true);
    const auto before = saveState()->toString();

    // This start has nothing but the saved file to take the settings from.
    start();
    EXPECT_EQ(saveState()->toString(), before);
    // A setting that was never saved would be missing from both texts and they would still agree.
    // These two checks therefore read live values.
    EXPECT_FLOAT_EQ(get(Volume), -7.3f);
    EXPECT_EQ(processor->getOutputEQBands()[0].gain, 3.0f);
}

TEST_F(State, AParameterThatIsNotListedKeepsItsValueAndOneWithoutAValueTakesItsDefault)
{
    start();
    set(Volume, 5.0f);
    set(Balance, 0.5f);
    // Volume is not in the list at all, while Balance is listed without a value.
    writeStateFile("", R"(<PARAM id="Unknown" value="3"/>)", R"(<PARAM id="Balance"/>)");
    // With no block from the host the state comes from the file. The processor is the same one, so
    // Volume can keep its 5 from memory, while Balance falls from 0.5 to 0.
    processor->setStateInformation(nullptr, 0);

    EXPECT_FLOAT_EQ(get(Volume), 5.0f);
    EXPECT_EQ(get(Balance), 0.0f);
}

TEST_F(State, ADamagedFileLeavesSoundDefaults)
{
    const auto withData = [](const juce::String& data)
    { return "<PlugInState><NonParData " + data + "/></PlugInState>"; };
    const auto withParameters = [](const juce::String& value)
    {
        // Each question mark gives way to the same bad value, so it reaches three parameters at
        // once, beside stray text between the elements.
        return juce::String(
                   R"(<PlugInState><parameters>text<PARAM id="Volume" value="?"/><PARAM id="Plugin State" value="?"/>
            </parameters><privateParameters><PARAM id="Balance" value="?"/></privateParameters></PlugInState>)")
            .replace("?", value);
    };

    // The text keeps its syntax while its fields of 0.00 become 900, so nothing but a look at the
    // values themselves can refuse it.
    const auto deafeningEQ = juce::String(DefaultEQText).replace(",0.00,", ",900,");

    // The cases go from no XML, a cut-off file and 100,000 nested elements, which would exhaust
    // the stack of a careless recursion, to well-formed files with a wrong root, a path that
    // climbs upwards, numbers that are not finite, unknown IDs and broken JSON.
    for (const auto& text : std::vector<juce::String>{
             "", "<PlugInState><parameters>", juce::String::repeatedString("<PlugInState>", 100000),
             R"(<PluginState><NonParData kSelectedEnvironment="12"/></PluginState>)",
             R"(<PlugInState><LastPresetInfo Name="../x"/></PlugInState>)", withParameters("nan"),
             withParameters("-inf"), withParameters("1e30"), withParameters("loud"),
             withData(R"(kSelectedEnvironment="-9999999999999999999999" kSpatialEngineOrder="4")"),
             withData(R"(kSelectedSpacePlaybackSystem="121" kSelectedBinauralprofile="7" kHeadphoneCompensation="31")"),
             withData(R"(kOutputEQ="[[1]]" kRoomEQs="{" kRoominess="[[[" kSelectedSpacesFilter="7")"),
             withData(R"(kRoominess='{"roominessBundle": [{"ID": 11, "rm": 1e300}]}')"),
             withData("kOutputEQ='" + deafeningEQ + R"(' kRoomEQs='{"roomEQs": [{"ID": 11, "eq_on": true, "eq": ")"
                      + deafeningEQ + R"("}]}')")})
    {
        // The nested case alone is 1,300,000 characters long, so the trace is cut.
        SCOPED_TRACE(text.substring(0, 200));
        writeText(getStateFile(), text);
        startPlaying();

        EXPECT_TRUE(soundsLike({}));
        // Order 4, compensation 31 and filter 7 from the cases above must give way to 3, 0 and 1.
        EXPECT_EQ(getId(kSpatialEngineOrder), 3);
        EXPECT_EQ(getId(kHeadphoneCompensation), 0);
        EXPECT_EQ(getId(kSelectedSpacesFilter), 1);
    }
}

TEST_F(State, AFileWithAGreatManyAttributesIsReadOrLeavesTheDefaultsWithoutAHang)
{
    // 100,000 attributes are still read, so environment 12 is restored. The second count equals
    // the bound, and kSelectedEnvironment comes on top of it, so the file is refused and the
    // default stays.
    for (const auto& [count, environment] :
         {std::pair(100'000, ids::hall), {static_cast<int>(XmlBounds::attributes), ids::studio}})
    {
        SCOPED_TRACE(count);
        std::string attributes;
        // The names differ because XML forbids the same attribute twice in an element. A reader
        // that compared every pair would need about five billion comparisons for 100,000 names.
        for (int i = 0; i < count; ++i)
            attributes += " x" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
        writeStateFile("kSelectedEnvironment=\"12\"" + attributes);

        const auto started = std::chrono::steady_clock::now();
        start();
        EXPECT_LT(std::chrono::steady_clock::now() - started, hangLimit);
        EXPECT_EQ(getId(kSelectedEnvironment), environment);
    }
}

TEST_F(State, ATagWithASuffixIsRestoredAndTheEditedFlagReadsAsAnXmlBoolean)
{
    // An absent flag and a word that is no XML boolean both read as false.
    const std::pair<const char*, bool> cases[] = {
        {R"(Edited="true")", true},
        {R"(Edited="1")", true},
        {R"(Edited="0")", false},
        {R"(Edited="no")", false},
        {"", false},
    };

    for (const auto& [edited, isEdited] : cases)
    {
        SCOPED_TRACE(edited);
        writeText(getStateFile(), R"(<PlugInState:2 ProductName="Other"><LastPresetInfo Name="/Presets/Warm.xml" )"
                                      + juce::String(edited)
                                      + R"(/><NonParData kSelectedEnvironment="12"/></PlugInState:2>)");
        start();

        // The environment shows that the root was accepted despite its suffix and the foreign
        // product name.
        EXPECT_EQ(getId(kSelectedEnvironment), ids::hall);
        EXPECT_EQ(processor->getPresetsManager().isEdited(), isEdited);
    }
}

TEST_F(State, TheProgramSavesEachChangeOnceAndThePlugInOnlyWhenAsked)
{
    const auto isSaved = [](const char* text) { return getStateFile().loadFileAsString().contains(text); };

    start(Role::plugIn);
    processor->selectEnvironment(ids::hall);
    // Time enough for a save by timer to show itself, if a plug-in made one.
    waitForTicks(7);
    start(Role::program);
    EXPECT_FALSE(getStateFile().exists());

    set(Volume, -3.0f);
    ASSERT_TRUE(pumpUntil([&] { return isSaved(R"(id="Volume" value="-3.0")"); }));

    // The file is changed behind the program's back. With nothing changed in the program since its
    // last save, the ticks that follow must not write its own state over it.
    writeStateFile(R"(kSelectedEnvironment="31")");
    waitForTicks(7);
    EXPECT_TRUE(isSaved(R"(kSelectedEnvironment="31")")) << "What another instance saved must stay";

    processor->selectEnvironment(ids::hall);
    // No tick passes between the change and the end, so the processor must save as it goes.
    processor.reset();
    EXPECT_TRUE(isSaved(R"(kSelectedEnvironment="12")"));
}

TEST_F(State, AnOfflineRenderPlaysTheSavedStateAndWritesNoFile)
{
    writeStateFile(R"(kSelectedEnvironment="12")");
    // A factory preset gives the start something that it could copy to the user's folder, which
    // must not appear.
    writeText(getFactoryRootFolder().getChildFile("Presets/Any.xml"), "<PlugInPreset/>");
    const auto saved = getStateFile().loadFileAsString();

    start(Role::offlineRender);
    prepare(*processor, 48000.0);
    EXPECT_TRUE(soundsLike({.playbackSystem = ids::hallStage}));
    saveState();
    processor.reset();

    // The one file is the state written above; neither the start, saveState() nor the end of the
    // processor may add another.
    EXPECT_EQ(getUserDocumentsFolder().findChildFiles(juce::File::findFiles, true).size(), 1);
    EXPECT_FALSE(getPresetsFolder().exists());
    EXPECT_EQ(getStateFile().loadFileAsString(), saved);
}

TEST_F(State, TheHostIsToldOfChangesThatItCannotSee)
{
    struct Host : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { touched = index; }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // Each notice overwrites the last, and it counts only if it speaks of state outside
            // the parameters and arrives on the message thread, even when the change was made on
            // another.
            isDirty = details.nonParameterStateChanged && juce::MessageManager::existsAndIsCurrentThread();
        }

        int touched = -1;
        bool isDirty = false;
    };

    start();

    for (const auto& change :
         std::vector<std::function<void()>>{[&] { set(Balance, 1.0f); }, [&] { processor->setRoominess(0.0f); },
                                            [&]
                                            { std::jthread([&] { processor->selectEnvironment(ids::hall); }).join(); }})
    {
        // A new listener for each change, so that an earlier notice cannot satisfy a later wait.
        Host host;
        processor->addListener(&host);
        change();
        EXPECT_TRUE(pumpUntil([&] { return host.isDirty; }));
        // The host also sees parameter index 3 touched, whichever setting was changed. These
        // checks do not end the test on failure, so the listener is removed before it goes out of
        // scope.
        EXPECT_EQ(host.touched, 3);
        processor->removeListener(&host);
    }
}

TEST_F(State, TheEditorIsGivenEachChangedParameterOnceInIndexOrder)
{
    start();
    std::vector<ParameterIndex> changed;
    // Takes away whatever the start itself left marked as changed.
    processor->takeParameterChanges([](ParameterIndex) {});

    set(Balance, 1.0f);
    set(Volume, 1.0f);
    set(Volume, 2.0f);

    // The second poll must add nothing. Balance was set first and Volume twice, yet the result is
    // Volume, then Balance.
    for (int poll = 0; poll < 2; ++poll)
        processor->takeParameterChanges([&](ParameterIndex index) { changed.push_back(index); });

    EXPECT_THAT(changed, testing::ElementsAre(Volume, Balance));
}

} // namespace
} // namespace ostrel::test
