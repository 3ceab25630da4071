#pragma once

#include "ui/widgets/dialogs/OverlayDialog.h"

namespace ostrel
{

/** A notice with a title, a message and a "Close" button. */
class SmallDialog : public OverlayDialog
{
public:
    enum class Type
    {
        backendMaintenance = 0
    };

    explicit SmallDialog(const MRImagesContainer& images);

    /** A known type sets the title and the message to its fixed texts; any other is only stored. */
    void setType(Type newType);
    Type getType() const noexcept { return type; }

    void setMessage(const juce::String& message);

private:
    juce::Label titleLabel, messageLabel;
    OXComponentWithBackgroundImg cloud;
    OXKickButton closeButton;
    Type type = Type::backendMaintenance;
};

} // namespace ostrel
