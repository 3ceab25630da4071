#pragma once

#include "processor/EditorListener.h"

#include <functional>

namespace ostrel
{

class VeridomeDCLoader;
class VeridomeDCParserDownloader;

/** Loads what the finished downloads have installed into the library, and lets the downloader forget them.

    A compensation bundle loads on the library's own thread, which then calls onCompensationsLoaded. Message thread.
*/
DownloadNamesMap collectFinishedDownloads(VeridomeDCParserDownloader& downloader, VeridomeDCLoader& library,
                                          const std::function<void()>& onCompensationsLoaded);

} // namespace ostrel
