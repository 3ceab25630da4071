#pragma once

#include "ui/editor/settings/AudioStatus.h"
#include "ui/editor/settings/SettingsPage.h"

namespace ostrel
{

/** The pages that `SettingsTabNames` names, in that order. */
std::vector<std::unique_ptr<SettingsPage>> createSettingsPages(const ViewContext& context,
                                                               const AudioStatusSource& audioStatus);

} // namespace ostrel
