#pragma once

#include "tools/factory/pictures/Scene.h"

#include <juce_core/juce_core.h>

namespace ostrel::tools
{

/** A rendering of a scene, in linear light. */
class Picture
{
public:
    /** Casts a ray through every pixel, and more along the edges. The sizes are even. Any thread. */
    Picture(const Scene& scene, int width, int height);

    /** At half the width and height. */
    Picture halved() const;

    juce::MemoryBlock toJpeg() const;

private:
    Picture(int width, int height);

    Vector3& at(int x, int y) { return pixels[y * width + x]; }
    const Vector3& at(int x, int y) const { return pixels[y * width + x]; }

    void addBloom();
    void blur(int radius);

    int width, height;
    std::vector<Vector3> pixels;
};

} // namespace ostrel::tools
