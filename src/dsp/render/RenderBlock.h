#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ostrel
{

/** The filter spectra of one render file, checked once and immutable from then on, so any thread may read them.

    An encoder block maps the two loudspeaker feeds of a space into spherical harmonics (its early partitions) and their
    sum straight to the ears (its late partitions). A decoder block maps spherical harmonics to the ears. Spectra are
    unnormalised RealFFT transforms; spherical-harmonic (SH) channels follow each other in ACN order.
*/
class RenderBlock
{
public:
    using Spectra = std::span<const std::complex<float>>;

    enum class Role
    {
        encoder,
        decoder
    };

    /** The sizes that a block declares. A decoder has no partitions. */
    struct Dimensions
    {
        /** Samples by which the early transform exceeds two frames, to make room for the decoding filters. */
        static constexpr int decoderRoom = 128;

        int frameSize = 0;
        int shChannelCount = 0;
        int earlyPartitionCount = 0;
        int latePartitionCount = 0;

        int getEarlyTransformSize() const noexcept;
        int getEarlyBinCount() const noexcept;

        /** Samples that the early partitions cover together, and that each late partition covers. */
        int getEarlyLength() const noexcept;

        int getLateTransformSize() const noexcept;
        int getLateBinCount() const noexcept;

        /** Samples that all partitions cover. */
        int getResponseLength() const noexcept;
    };

    /** Reads the image of a render file. Null if it is cut short, fails its CRC, has an unknown layout, declares sizes
        that are impossible or absurd, or holds a value that is not finite or could overflow. */
    static std::shared_ptr<const RenderBlock> fromBytes(const void* data, std::size_t size);

    /** True if the image is as long as it claims and its payload has the CRC that it states. */
    static bool checkCRC(const void* data, std::size_t size) noexcept;

    /** The CRC-32 of render files: the common one without its final inversion. */
    static std::uint32_t computeCRC(const void* data, std::size_t size) noexcept;

    /** True if the first 512 bytes of the spectra are zero, whatever follows: how a file marks an absent part. */
    bool isSilent() const noexcept { return silent; }

    Role getRole() const noexcept { return role; }
    const Dimensions& getDimensions() const noexcept { return dimensions; }

    /** Tells two versions of a file apart. */
    std::uint32_t getCRC() const noexcept { return crc; }

    /** True if a renderer with so many SH channels can use the block. */
    bool fitsRenderer(int rendererChannelCount) const noexcept;

    // What a block does not hold counts as zero, so these three may return fewer values than its sizes suggest, or
    // none.

    /** Encoder: the spectra of one early partition of one loudspeaker feed, SH channel by SH channel. */
    Spectra getEarlyPartition(int input, int partition) const noexcept;

    /** Encoder: the spectrum of one late partition at one ear. */
    Spectra getLatePartition(int ear, int partition) const noexcept;

    /** Decoder: the spectra of one ear, SH channel by SH channel. */
    Spectra getDecoderEar(int ear) const noexcept;

private:
    class Parser;

    /** Equally long runs of values in `spectra`, stored row by row. */
    struct Table
    {
        std::size_t start = 0, rows = 0, columns = 0, runLength = 0;
    };

    RenderBlock() = default;

    Spectra getRun(const Table& table, int row, int column) const noexcept;

    Role role = Role::encoder;
    Dimensions dimensions;
    Table early, late, ears;
    std::vector<std::complex<float>> spectra;
    std::uint32_t crc = 0;
    bool tagged = true;
    bool silent = false;
};

} // namespace ostrel
