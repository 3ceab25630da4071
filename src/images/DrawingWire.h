#pragma once

#include "images/MultiResImage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostrel
{
/** What a drawing from outside may cost in the worker that draws it (see DrawingWorker): the system ends the worker
    past either. A tile's drawing takes some milliseconds, and the costliest drawings that are worth drawing about a
    second. Under a sanitizer the same work is slower, the reading and drawing of a drawing about three times under the
    address sanitizer and ten to twenty times under the thread sanitizer; there the time is longer by about as much, so
    that ordinary drawings still draw and those far over the budget are still refused. The memory is the same, as the
    heap that the worker holds, since a sanitizer's shadow spoils a cap on the address space (see WorkerLimits.h). */
struct DrawingBudget
{
#if defined(__SANITIZE_THREAD__)
    static constexpr int slowdown = 20;
#elif defined(__SANITIZE_ADDRESS__)
    static constexpr int slowdown = 4;
#else
    static constexpr int slowdown = 1;
#endif

    /** CPU time of one drawing, all its sizes together. */
    static constexpr std::chrono::milliseconds cpuTime{2'000 * slowdown};

    /** Memory that the worker may take beyond what it holds at rest, before it reads a drawing. */
    static constexpr std::size_t memoryBytes = std::size_t{256} << 20;

    /** How long the drawing of a worker may take by the clock, its start included, before the client kills it: a
        little over its CPU time, for a machine that is busy with more. */
    static constexpr std::chrono::milliseconds deadline = cpuTime * 3 / 2 + std::chrono::milliseconds(500);
};

/** How a client and the worker program talk, over the worker's standard input and output, in this machine's order of
    bytes. The worker writes `hello` once its budget is set. Then, for each drawing, the client writes a request: the
    length of the file's path in bytes, the path in UTF-8, the number of sizes, each size's width and height as 32-bit
    integers, and whether a block of memory follows, as a 32-bit 1 or 0. A block follows in the first request, and in
    any that needs a larger one: the client lends it (see ChildProcess::lend), and the worker keeps it until the next.
    The worker answers `drawn` or `refused`; after `drawn`, for each size, its width and height as made (see
    getRasterSize). Their rows of premultiplied ARGB pixels, as juce::Image keeps them, lie in the block, each image
    right after the one before. */
namespace drawingwire
{
constexpr std::uint32_t hello = 0x4472'6177; // "Draw"
constexpr std::uint32_t drawn = 1;
constexpr std::uint32_t refused = 0;

/** A path and sizes beyond these are no request of a client's. */
constexpr std::uint32_t maxPathBytes = 1 << 16;
constexpr std::uint32_t maxSizes = 64;

/** The name of the worker program, beside the module that holds the product's code. */
constexpr const char* programName = "ambirex-drawing-worker";

/** The request for drawing `path` at `sizes`, with a block lent after it or not. */
std::vector<std::byte> writeRequest(const std::string& path, std::span<const MultiResImage::Size> sizes, bool lending);

/** The bytes that the rows of an image of `size` take. */
std::size_t getPixelBytes(MultiResImage::Size size);

/** The bytes of the block that the images of `sizes` take, as getRasterSize makes them. */
std::size_t getBlockBytes(std::span<const MultiResImage::Size> sizes);

/** An image of `size` filled with the rows in `pixels`, which hold getPixelBytes(size) bytes. */
juce::Image readImage(MultiResImage::Size size, std::span<const std::byte> pixels);

/** Whether a size that the worker says it made for one asked for is the one that getRasterSize makes. */
bool isRasterSize(MultiResImage::Size made, MultiResImage::Size asked);
} // namespace drawingwire
} // namespace ostrel
