#pragma once

#include "tools/factory/pictures/Scene.h"

namespace ostrel::tools
{

struct HeadphonesLook
{
    enum class Build
    {
        openBack,
        closedBack,
        inEar
    };

    Build build;
    unsigned shell, backdrop; ///< colours
};

/** A studio photograph of headphones of no particular make. */
Scene makeHeadphonesScene(const HeadphonesLook& look);

} // namespace ostrel::tools
