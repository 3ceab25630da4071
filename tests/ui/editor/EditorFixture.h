#pragma once

#include "tests/support/Sandbox.h"
#include "tests/support/SanitizedBuild.h"
#include "tests/support/Waiting.h"
#include "tests/ui/driver/User.h"
#include "ui/editor/VeridomeAudioProcessorEditor.h"
#include "ui/editor/browser/ContentTile.h"
#include "ui/widgets/panels/OXTooltipComponent.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
/** The real processor on the factory content, and its editor open in a window with a user in front of it. */
class EditorFixture : public testing::Test
{
protected:
    EditorFixture() { useFactoryContent(); }
    ~EditorFixture() override { close(); }

    /** Builds the processor, which loads the library. */
    void start()
    {
        processor =
            std::make_unique<VeridomeAudioProcessor>(VeridomeAudioProcessor::Role::plugIn, [](auto& owner)
                                                     { return std::make_unique<VeridomeAudioProcessorEditor>(owner); });
    }

    /** Builds the processor, unless there is one, and opens its editor. */
    void open()
    {
        if (processor == nullptr)
            start();

        editor.reset(processor->createEditorIfNeeded());
        user.emplace(*editor);

        // What the processor posted for the editor before it opened arrives with the processor's next tick. Under load
        // that can come while a choice is still on its way to the editor, and set the control back from under it.
        const auto caughtUp = std::make_shared<bool>(false);
        processor->postToEditor([caughtUp](EditorListener&) { *caughtUp = true; });
        waitFor([&] { return *caughtUp; });
    }

    void close()
    {
        user.reset();
        editor.reset();
        deliverMessages();
    }

    /** As a host reopens a project: the editor, then the processor, end, and both come back. */
    void restart()
    {
        juce::MemoryBlock block;
        processor->getStateInformation(block);
        close();
        processor.reset();
        open();
    }

    /** Lets the editor's and the processor's timers run until the condition holds. A sign-in's start-up routine with
        pictures at their full size takes some 8 s in the optimised build and 40 s under a sanitizer, which a busy
        machine may double: the patience stays below the test's own limit. */
    void waitFor(const std::function<bool()>& condition)
    {
        ASSERT_TRUE(pumpUntil(condition, isSanitizedBuild ? 3 * patience : patience));
    }

    /** Runs the timers of both for a little while: long enough for a tick of each. */
    void tick()
    {
        const auto until = juce::Time::getMillisecondCounter() + 250;
        (void)pumpUntil([until] { return juce::Time::getMillisecondCounter() > until; });
    }

    juce::int64 getSelected(NonParameterKey key) const { return processor->getNonParamValue(key); }

    /** The id of the installed space or headphone emulation of that name. */
    juce::int64 idOf(const juce::String& name) const
    {
        auto& library = processor->getContentLibrary();
        for (const auto& [id, space] : library.getAllSpaces())
            if (space->Name == name)
                return id;
        for (const auto& [id, headphones] : library.getAllHeadphones())
            if (headphones->description.Name == name)
                return id;

        throw std::runtime_error("No item is called " + name.toStdString());
    }

    ContentTile& tile(const juce::String& name) { return get<ContentTile>(*editor, name); }

    /** Scrolls the tile into view with the wheel, as a user would, and clicks it. */
    void clickTile(const juce::String& name)
    {
        auto& target = tile(name);
        auto& viewport = *target.findParentComponentOfClass<juce::Viewport>();
        for (int notch = 0; notch < 1000 && !viewport.getViewArea().contains(target.getBounds()); ++notch)
            user->scroll(viewport, target.getY() < viewport.getViewPositionY() ? 1.0f : -1.0f);

        user->click(target);
    }

    /** The text of the visible label of that component id, as the room view names what plays. */
    juce::String labelText(const juce::String& componentId)
    {
        for (auto* component : listVisible(*editor))
            if (auto* label = dynamic_cast<juce::Label*>(component); label && label->getComponentID() == componentId)
                return label->getText();

        return {};
    }

    /** The tooltip line of the editor itself, below its views. */
    OXTooltipComponent& editorsTipLine()
    {
        for (auto* component : listVisible(*editor))
            if (auto* line = dynamic_cast<OXTooltipComponent*>(component);
                line != nullptr && line->getParentComponent()->getParentComponent() == editor.get())
                return *line;

        throw std::runtime_error("The editor shows no tooltip line");
    }

    /** Draws the editor at both scales and waits until the content pictures that it asked for are decoded, and it has
        heard so: until then it draws them as plain motifs. */
    void awaitPictures()
    {
        for (const auto scale : {1.0f, 2.0f})
            (void)render(*editor, scale);

        waitFor([this] { return !processor->getContentLibrary().getImages().isDecoding(); });
        deliverMessages();
    }

    /** Checks the controls in the editor, and leaves a picture of it at both scales. */
    void inspect(const juce::String& pictureName)
    {
        EXPECT_EQ(findControlFaults(*editor).joinIntoString("\n"), "") << pictureName;
        awaitPictures();
        saveScreenshots(*editor, "editor-" + pictureName);
    }

    Screen screen;
    std::unique_ptr<VeridomeAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::optional<User> user;
};
} // namespace ostrel::test
