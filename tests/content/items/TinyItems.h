#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <vector>

// The smallest items that the library takes, with their descriptions as literal text.
namespace ostrel::test
{
/** The bytes of files by their paths within a folder. */
using FileSet = std::map<std::string, std::string>;

/** A picture of one colour. */
std::string makeJpeg(int width = 16, int height = 8, juce::uint32 argb = 0xff808080);
std::string makePng(int width = 16, int height = 8, juce::uint32 argb = 0xff808080);

/** A GIF of four colours in stripes, the fourth transparent, with codes of three bits between clear codes. */
std::string makeGif(int width = 16, int height = 16);

/** A "data:" link that holds the bytes in base64, as a drawing holds a picture. */
std::string makeDataLink(const std::string& mime, const std::string& bytes);

/** The start of a PNG file that announces a size. */
std::string makePngHeader(int width, int height);

/** One channel of floats. */
std::string makeWav(const std::vector<float>& samples, int sampleRate);

/** Blocks of one tap; an encoder of the level 0 is silent. */
std::string makeEncoderBytes(float level);
std::string makeDecoderBytes(float level);

/** A space as its package has it, the description plain. Its playback systems are 7 "Near", the default, and 9 "Far";
    the blocks differ from version to version. */
FileSet makeSpace(int id, const std::string& name, int version = 1, int sort = 1);

/** Its responses are one sample: the version at 44.1 kHz, and half of it at 48 kHz. */
FileSet makeHeadphones(int id, const std::string& name, int version = 1);

FileSet makeProfile(int id, const std::string& name, bool isDefault, float level = 1.0f);

/** The data file of a bundle. Each response is `length` samples: the ID at 44.1 kHz, its negative at 48 kHz. */
std::string makeBundleData(const std::vector<int>& ids, int length = 2);

/** The two files of an installed bundle. */
FileSet makeBundle(const std::vector<int>& ids, int version = 1, int length = 2);

/** The set with a text of one file replaced. Throws if the file does not hold it. */
FileSet withText(FileSet files, const std::string& path, const std::string& text, const std::string& replacement);

/** The set with a file added or replaced, or without it. */
FileSet withFile(FileSet files, const std::string& path, const std::string& bytes);
FileSet withoutFile(FileSet files, const std::string& path);

/** The same item, marked as a preview. */
FileSet asPreview(const FileSet& files);

/** Writes the files, and returns the folder. A space's description is enciphered on the way. */
juce::File writeItem(const juce::File& folder, const FileSet& files);

/** Every file in and below the folder, hidden ones included. */
FileSet readTree(const juce::File& folder);

/** A zip archive with the files behind `prefix`. */
std::string makeZip(const FileSet& files, const std::string& prefix = "item/");
} // namespace ostrel::test
