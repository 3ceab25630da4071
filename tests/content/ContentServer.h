#pragma once

#include "content/VeridomeDCParserDownloader.h"
#include "tests/content/ContentTrees.h"
#include "tests/support/Sandbox.h"
#include "tools/https/HttpsServer.h"

namespace ostrel::test
{
/** The two trees, a download manager, and a server on the loopback address that it trusts. */
struct ContentServer : ContentTrees
{
    ContentServer()
    {
        tools::Certificate::forThisProcess().trustThrough(toPath(getSandboxFolder().getChildFile("trusted.pem")));
    }

    /** Every request gets this reply from now on. */
    void serve(const tools::HttpReply& reply)
    {
        server.setHandler([reply](const tools::HttpRequest&) { return reply; });
    }

    /** As the backend lists it: a preview with links to its pictures. */
    template <typename Record = SpaceContentDescription>
    Record list(int id, const juce::String& name, int version = 1, int sort = 1) const
    {
        Record record;
        record.ID = id;
        record.Name = name;
        record.Version = version;
        record.Sort = sort;
        record.Category = 2;
        record.DescriptionType = Record::previewType;
        record.TileImage = server.getUrl("/tile");
        record.PreviewDialogImage = server.getUrl("/wide");
        return record;
    }

    /** Whatever work has left behind in the user tree and the temporary folder. */
    static juce::Array<juce::File> findLeftovers()
    {
        return getSandboxFolder().findChildFiles(juce::File::findFilesAndDirectories, true,
                                                 ".staging*;.previous*;*.tmp;*.zip");
    }

    tools::HttpsServer server{[](const tools::HttpRequest&) { return tools::HttpReply::content(makeJpeg(16, 8)); }};
    std::optional<VeridomeDCParserDownloader> downloader{std::in_place};
};
} // namespace ostrel::test
