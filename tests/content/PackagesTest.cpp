/*
 * Runs the package downloader against a test server and checks what ends up in the user's content
 * folders. The fixture wraps one cycle of starting a download, waiting for its result and
 * releasing its id, so many tests just choose a listed record and a reply. The record plays the
 * backend's list and the archive plays the published package, and several checks turn on which of
 * the two a stored value comes from. Failures are judged by comparing the folder tree before and
 * after. Tests of states in between hold replies back with stalls.
 */
#include "content/download/Downloader.h"
#include "content/files/ContentLocations.h"
#include "content/files/DescriptionFiles.h"
#include "content/files/StagingFolder.h"
#include "content/files/UserTreeLock.h"
#include "images/MRImagesContainer.h"
#include "storage/Json.h"
#include "tests/content/ContentServer.h"
#include "tests/support/Waiting.h"

namespace ostrel::test
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using tools::Delivery;
using tools::HttpReply;

/** Changes a word of the last entry in an archive's directory. */
std::string withDirectoryWord(std::string zip, size_t offset, juce::uint32 word)
{
    // The last "PK\1\2" opens the last header of the ZIP directory, and offset counts from there.
    // The word is written in the host's byte order, which matches the format on little-endian
    // machines. Whatever lies before the directory stays as it was.
    std::memcpy(&zip.at(zip.rfind("PK\1\2") + offset), &word, sizeof word);
    return zip;
}

// Install uses id 1 for each call, which works more than once in a test because collect gives the
// id back.
struct Packages : ContentServer
{
    // Derives the type from the position of the record's alternative, so the order of alternatives
    // in ContentDescription must agree with the values of eDCType. The result is 0 for a started
    // download and -1 for a refused one. The reasons are dropped, so a test that needs them calls
    // the manager itself.
    int startDownload(VeridomeDCParserDownloader& manager, int id, const ContentDescription& record)
    {
        juce::StringArray ignored;
        return manager.startDownload(id, static_cast<eDCType>(record.index()), server.getUrl("/item.zip"), ignored,
                                     record);
    }

    static DownloadResult collect(VeridomeDCParserDownloader& manager)
    {
        std::vector<DownloadResult> results;
        // A result is handed over once, so the predicate keeps what it took; asking again after
        // the wait would find nothing. If the wait runs out, at(0) throws.
        EXPECT_TRUE(waitUntil([&] { return !(results = manager.takeResults()).empty(); }));
        // A finished download still holds its id, and a new start with that id would be refused.
        manager.removeDownload(results.at(0).id);
        return results.at(0);
    }

    /** A download that cannot be started counts as one that got no answer. */
    DownloadResult install(const ContentDescription& record, const HttpReply& reply)
    {
        serve(reply);
        const auto result = startDownload(*downloader, 1, record) == 0 ? collect(*downloader) : DownloadResult();
        // Runs after successes and failures alike, so each use of install also shows that no
        // temporary files remain.
        EXPECT_THAT(toVector(findLeftovers()), IsEmpty());
        return result;
    }

    DownloadResult install(const ContentDescription& record, const FileSet& files)
    {
        return install(record, HttpReply::content(makeZip(files)));
    }
};

TEST_F(Packages, ASpaceIsInstalledInItsStoredForm)
{
    // Both additions are foreign to the stored form. Extra ends up directly before ID, which the
    // check on the written text relies on.
    auto files = withText(makeSpace(12, "Hall", 3), description, R"("ID")", R"("apiResponse": {}, "Extra": 1, "ID")");
    files = withText(files, description, "Wide.jpg", "Wide.jpeg");
    // The picture's bytes must be copied to the new name before the old entry is dropped in the
    // next step.
    files.insert({{"Wide.jpeg", files.at("Wide.jpg")}, {"Speakers.json", "{}"}, {"sub/RearSpeakers.json", "{}"}});
    files = withoutFile(files, "Wide.jpg");

    // The item's folder shares the archive with a stray file and a second folder, so it is neither
    // the sole folder nor alone at the top.
    FileSet archive{{"zz second folder/x", ""}, {"A file at the top", ""}};
    for (const auto& [path, bytes] : files)
        archive["item/" + path] = bytes;

    // Version 3 is about to arrive. Of the folders for id 12, version 2 and the one without a
    // description must go, while version 4 stays because it is newer. 120_Other begins with the
    // same digits but has another id, so it must stay too.
    writeItem(user("Spaces/12_Old_name"), makeSpace(12, "Old name", 2));
    writeItem(user("Spaces/12_Broken"), {{"x", ""}});
    writeItem(user("Spaces/12_Ahead"), makeSpace(12, "Ahead", 4));
    writeItem(user("Spaces/120_Other"), makeSpace(120, "Other"));
    // The folder is named after the listed name, not after Hall in the archive. Two dots, a slash,
    // a space and another dot each become an underscore, so 12_ and "../Hall 1.0" give
    // 12____Hall_1_0.
    const auto result = install(list(12, "../Hall 1.0", 3, 5), HttpReply::content(makeZip(archive, "")));

    ASSERT_TRUE(result.success);
    EXPECT_EQ(std::tuple(result.type, result.statusCode), std::tuple(eDCType::Spaces, 200));
    EXPECT_THAT(toVector(findItemFolders(user("Spaces"))),
                ElementsAre(user("Spaces/120_Other"), user("Spaces/12_Ahead"), user("Spaces/12____Hall_1_0")));
    EXPECT_THAT(toVector(result.installedPath.findChildFiles(juce::File::findFiles, true, "*Speakers.json;*.jpeg;x")),
                IsEmpty());
    // The larger picture keeps the bytes of the .jpeg unchanged; it is not encoded again.
    EXPECT_TRUE(readTree(result.installedPath).at("Wide2x.jpg") == files.at("Wide.jpeg"));
    // ID directly after DescriptionType shows that Extra was dropped.
    EXPECT_THAT(toJsonText(*readJsonFile(result.installedPath.getChildFile(description), true), JsonLayout::Compact)
                    .toStdString(),
                testing::StartsWith(R"({"Category":2,"DefaultPlaybackSystem":7,"DescriptionType":0,"ID":12,)"));
    EXPECT_EQ(server.getRequests().at(0).header("Authorization"), std::nullopt);

    VeridomeDCLoader library;
    ASSERT_TRUE(library.loadSpaceFolder(result.installedPath, true));
    // The position 5 was given to the listed record alone, so the backend's value has replaced the
    // archive's.
    EXPECT_EQ(library.getSpace(12)->Sort, 5);
    EXPECT_EQ(library.getImages().getImage(library.getSpace(12)->PreviewDialogImage)->getWidth(), 16.0f);
    EXPECT_FALSE(readJsonFile(result.installedPath.getChildFile(description), true)->hasProperty("apiResponse"));
}

TEST_F(Packages, TheOtherKindsAreInstalledWithTheBackendsRecord)
{
    const BinauralProfileDescription profile{
        .ID = 4, .Name = "My head", .BinFileBaseName = "DEC", .zipFileLink = "secret"};
    const HeadphoneCompensationDescription compensation{
        .ID = 3, .Name = "HP 1", .Brand = "Acme", .BinFileBaseName = "HP"};

    EXPECT_EQ(install(list<HeadphonesContentDescription>(2, "Cans", 1, 8), makeHeadphones(2, "Cans")).installedPath,
              user("Headphones/2_Cans"));
    // This package has no description and the next one carries id 0, yet both are stored under the
    // id and name of the record. A compensation puts its brand before its name.
    EXPECT_EQ(install(profile, withoutFile(makeProfile(0, "", false), description)).installedPath,
              user("BinauralProfiles/4_My_head"));
    EXPECT_EQ(install(compensation, makeHeadphones(0, "")).installedPath, user("Compensations/3_Acme_HP_1"));

    const auto library = start();
    EXPECT_EQ(library->getHeadphones(2)->description.Sort, 8);
    EXPECT_EQ(library->getBinauralProfile(4)->description.zipFileLink, "");
    EXPECT_TRUE(library->loadCompensationItemFolder(user("Compensations/3_Acme_HP_1")));
    EXPECT_EQ(library->getCompensation(3)->description.Brand, "Acme");

    // The packages from here on must be refused and leave the items above untouched. Two hold a
    // file reduced to a question mark, and the third belongs to a kind that has no packages.
    const auto before = readTree(getUserRootFolder());
    EXPECT_FALSE(install(list<HeadphonesContentDescription>(2, "Cans", 2),
                         withFile(makeHeadphones(2, "Cans", 2), "HP_48000.wav", "?"))
                     .success);
    EXPECT_FALSE(install(profile, withFile(makeProfile(4, "", false), "DEC_44100.bin", "?")).success);
    EXPECT_FALSE(install(NewsDescription(), makeSpace(1, "No kind that comes in packages")).success);
    EXPECT_TRUE(readTree(getUserRootFolder()) == before);
}

TEST_F(Packages, NoFailureCostsTheInstalledSpaceAByte)
{
    // Offsets within a ZIP directory header. Unix archives keep the file mode in the upper 16 bits
    // of the attributes, hence the shift.
    constexpr size_t declaredSize = 24, attributes = 38;
    constexpr juce::uint32 symbolicLink = 0120777u << 16;

    const auto space = makeSpace(1, "A", 2);
    const auto zip = makeZip(space);
    const auto pack = [](const FileSet& files) { return HttpReply::content(makeZip(files)); };
    const auto escaped = getSandboxFolder().getChildFile("escaped");

    // The target is a real archive, so following the redirect could succeed; the expected status
    // 302 shows that the transfer ends at the redirect.
    auto toLocalFile = HttpReply::empty(302);
    toLocalFile.headers["Location"] =
        "file://" + writeItem(getSandboxFolder().getChildFile("local"), {{"a", zip}}).getFullPathName().toStdString()
        + "/a";
    auto boundless = HttpReply::content(zip);
    // This length exceeds 32 bits; cut to that width it would read as 705032704.
    boundless.headers["Content-Length"] = "5000000000";
    auto lacksItsLastByte = HttpReply::content(zip);
    // The whole archive arrives, so the announced length is the one sign that something is
    // missing.
    lacksItsLastByte.headers["Content-Length"] = std::to_string(zip.size() + 1);

    // The number is the status to be reported: 0 without an answer, otherwise the server's code,
    // so a package refused after its arrival still has 200. The name z sorts after the other
    // files, which puts the link in the last directory entry, the one withDirectoryWord changes.
    // The size 0xfffffff0 is 4294967280 bytes, 16 short of 4 GiB.
    const std::tuple<const char*, HttpReply, int> cases[] = {
        {"not found", HttpReply::json("{}", 404), 404},
        {"no answer", HttpReply::content(zip).delivered(Delivery::drop), 0},
        {"cut short", HttpReply::content(zip).delivered(Delivery::cutShort), 200},
        {"shorter than announced", lacksItsLastByte, 200},
        {"too long", boundless, 200},
        {"redirected to a file", toLocalFile, 302},
        {"no archive", HttpReply::content("<html>"), 200},
        {"no folder", HttpReply::content(makeZip(space, "")), 200},
        {"parent entry", pack(withFile(space, "../../../../../../../escaped", "x")), 200},
        {"parent entry for Windows", pack(withFile(space, "..\\..\\escaped", "x")), 200},
        {"absolute entry", HttpReply::content(makeZip(space, escaped.getFullPathName().toStdString() + "/")), 200},
        {"symbolic link",
         HttpReply::content(withDirectoryWord(makeZip(withFile(space, "z", "/")), attributes, symbolicLink)), 200},
        {"unpacks to 4 GB", HttpReply::content(withDirectoryWord(zip, declaredSize, 0xfffffff0)), 200},
        {"entry cut short", HttpReply::content(withDirectoryWord(zip, declaredSize, 100000)), 200},
        {"no description", pack(withoutFile(space, description)), 200},
        {"garbled description", pack(withFile(space, description, "{")), 200},
        {"another item", pack(makeSpace(2, "B", 2)), 200},
        {"a preview", pack(asPreview(space)), 200},
        {"no picture", pack(withoutFile(space, "Wide.jpg")), 200},
        {"damaged block", pack(withFile(space, "Far_DIR_48000.bin", "?")), 200},
        {"no diffuse part",
         pack(withFile(withoutFile(space, "Far_DIF_44100.bin"), "Far_DIF_48000.bin", makeEncoderBytes(0.0f))), 200}};

    writeItem(user("Spaces/1_A"), withFile(makeSpace(1, "A"), "only in the old version", ""));
    // Taken of the whole sandbox and not just the user folder, so a file written to the path in
    // escaped would show as well.
    const auto before = readTree(getSandboxFolder());

    for (const auto& [fault, reply, status] : cases)
    {
        const auto result = install(list(1, "A", 2), reply);
        EXPECT_FALSE(result.success) << fault;
        EXPECT_EQ(result.statusCode, status) << fault;
        EXPECT_TRUE(readTree(getSandboxFolder()) == before) << fault;
    }

    // The same package without a fault installs, so the refusals above were due to the faults. The
    // folder is replaced and not merged, which is why the extra file disappears.
    EXPECT_TRUE(install(list(1, "A", 2), space).success);
    EXPECT_EQ(start()->getSpace(1)->Version, 2);
    EXPECT_FALSE(user("Spaces/1_A/only in the old version").exists());
}

TEST_F(Packages, ABundleReplacesOnlyAnOlderOneAndOnlyWhenItIsWhole)
{
    const FileSet package{
        {"compensations.bin", makeBundleData({7})},
        {"compensations.json", R"([{"id": 7, "version": 1, "name": "HP", "brand": "Acme", "binFileBaseName": "b"}])"}};
    const auto offer = [](int version) { return HeadphoneCompensationBundleDescription{1, version, "All", "secret"}; };

    // Without a stored bundle even version 0 counts as newer; against a stored version 2, an offer
    // of 2 does not.
    EXPECT_TRUE(VeridomeDCParserDownloader::isNewerThanStoredBundle(offer(0)));
    writeItem(user("Compensations"), withFile(withFile(makeBundle({1}, 2), "3_Single/x", ""), "notes.txt", "mine"));
    EXPECT_FALSE(VeridomeDCParserDownloader::isNewerThanStoredBundle(offer(2)));

    const auto before = readTree(getUserRootFolder());
    // Offering the stored version again succeeds without installing, so bundleInstalled is what
    // tells a caller whether anything changed.
    const auto same = install(offer(2), package);
    EXPECT_TRUE(same.success && !same.bundleInstalled);

    // Version 3 is newer than the stored 2, so these refusals rest on the package alone: a file is
    // missing, or the data stops after 90 bytes.
    for (const auto& broken : {withoutFile(package, "compensations.bin"), withoutFile(package, "compensations.json"),
                               withFile(package, "compensations.bin", makeBundleData({7}).substr(0, 90))})
    {
        const auto result = install(offer(3), broken);
        EXPECT_FALSE(result.success || result.bundleInstalled);
    }

    EXPECT_TRUE(readTree(getUserRootFolder()) == before);

    const auto newer = install(offer(3), package);
    EXPECT_TRUE(newer.success && newer.bundleInstalled && newer.installedPath == user("Compensations"));
    // The single item's folder goes with the old bundle, while the unrelated notes.txt stays. The
    // package's list is not kept as it came but rewritten in the stored form.
    EXPECT_THAT(getKeys(readTree(user("Compensations"))),
                ElementsAre("CompensationsBundle.json", "compensations.bin", "notes.txt"));
    EXPECT_EQ(
        toJsonText(*readJsonFile(user("Compensations/CompensationsBundle.json")), JsonLayout::Compact),
        R"({"ID":1,"Name":"All","Version":3,"compensations":[{"BinFileBaseName":"b","Brand":"Acme","ID":7,"Name":"HP","Version":1}],"zipFileLink":""})");
    EXPECT_THAT(getKeys(start()->getAllCompensations()), ElementsAre(7));
}

TEST_F(Packages, ALinkThatLeadsNowhereIsRefusedWithItsReason)
{
    const auto noName = "Could not parse file name from URL!", noTask = "Could not start downloading, task problem";
    // A real archive, so the file link below cannot fail for want of a target.
    const auto local = writeItem(getSandboxFolder(), {{"a", makeZip(makeSpace(1, "A"))}}).getChildFile("a");

    const std::pair<juce::String, const char*> cases[] = {{"", "Wrong download URL by backend!"},
                                                          {"item.zip", noName},
                                                          {server.getUrl("/"), noName},
                                                          {server.getUrl("/a/.."), noName},
                                                          {server.getUrl("/..\\item.zip"), noName},
                                                          {"file://" + local.getFullPathName(), noTask},
                                                          {"ftp://" + server.getHostAndPort() + "/item.zip", noTask}};

    for (const auto& [link, reason] : cases)
    {
        juce::StringArray errors;
        // A refusal leaves id 1 free, so the loop can use it again.
        EXPECT_EQ(downloader->startDownload(1, eDCType::Spaces, link, errors, list(1, "A")), -1) << link;
        EXPECT_THAT(toVector(errors), ElementsAre(reason)) << link;
        EXPECT_FALSE(downloader->isDownloading(1));
    }

    // Several links name the test server, so this shows that they are refused before a connection
    // is opened.
    EXPECT_EQ(server.getConnectionCount(), 0);
}

TEST_F(Packages, AServerThatIsNotTrustedHearsNoRequest)
{
    tools::Certificate().trustThrough(toPath(getSandboxFolder().getChildFile("other.pem")));

    EXPECT_FALSE(install(list(1, "A"), makeSpace(1, "A")).success);
    // With TLS a connection is open before the certificate is examined, so requests are checked
    // here and not connections.
    EXPECT_THAT(server.getRequests(), IsEmpty());
}

TEST_F(Packages, ADownloadShowsItsProgressAndHoldsItsIdUntilItIsRemoved)
{
    // The space must go out as %20, while escapes already present stay as they are: %2F must not
    // become %252F.
    const auto signedPath = "/a%2Fb c.zip?signature=x/y+z%3D";
    server.setHandler(
        [&](const tools::HttpRequest& request)
        {
            auto redirect = HttpReply::empty(302);
            redirect.headers["Location"] = "/moved";
            return request.path == "/moved"
                       ? HttpReply::content(makeZip(makeSpace(1, "A"))).delivered(Delivery::stallInBody)
                       : redirect;
        });

    juce::StringArray errors;
    const auto startIt = [&]
    { return downloader->startDownload(1, eDCType::Spaces, server.getUrl(signedPath), errors, list(1, "A")); };
    ASSERT_EQ(startIt(), 0);
    // The && holds back takeProgressChanged until progress has passed 0.49. The stalled body keeps
    // it at 0.5 or below, so the next checks see a transfer under way.
    ASSERT_TRUE(waitUntil(
        [&] { return downloader->getDownloadProgress().at(1) > 0.49f && downloader->takeProgressChanged(); }));
    EXPECT_LE(downloader->getDownloadProgress().at(1), 0.5f);
    EXPECT_EQ(server.getRequests().at(0).path + "?" + server.getRequests().at(0).query,
              "/a%2Fb%20c.zip?signature=x/y+z%3D");
    EXPECT_EQ(std::filesystem::status(toPath(findChildren(user("Spaces"), juce::File::findDirectories).getFirst()))
                  .permissions(),
              std::filesystem::perms::owner_all);
    EXPECT_THAT(downloader->takeResults(), IsEmpty());

    server.releaseStalls();
    // The predicate discards the result it takes. The id remains taken even so, until
    // removeDownload.
    ASSERT_TRUE(waitUntil([&] { return !downloader->takeResults().empty(); }));
    EXPECT_THAT(downloader->takeResults(), IsEmpty());
    EXPECT_EQ(startIt(), -1);
    EXPECT_THAT(toVector(errors), ElementsAre("Downloader for this task already exists!"));

    downloader->removeDownload(1);
    EXPECT_EQ(startIt(), 0);
}

TEST_F(Packages, DestructionEndsStalledDownloadsAndLeavesNothing)
{
    serve(HttpReply::content(makeZip(makeSpace(1, "A"))).delivered(Delivery::stallInBody));
    ASSERT_EQ(startDownload(*downloader, 1, list(1, "A")), 0);
    server.setSilent(true);
    ASSERT_EQ(startDownload(*downloader, 2, list(2, "B")), 0);
    // Without this wait the downloader could be destroyed before either transfer had begun, and
    // the test would show nothing.
    ASSERT_TRUE(waitUntil([&] { return server.getConnectionCount() == 2; }));

    downloader.reset();
    EXPECT_THAT(toVector(findChildren(user("Spaces"), juce::File::findFilesAndDirectories)), IsEmpty());
}

TEST_F(Packages, ATransferTimesOutAndIsBounded)
{
    const auto fetch = [&](const char* name, const Downloader::Limits& limits)
    {
        // The stop check says no throughout, so it is the limits that end a transfer. The size
        // limit is inclusive: ten bytes fit into 10 but not into 9.
        return Downloader(server.getUrl("/"), limits)
            .downloadSync(getSandboxFolder().getChildFile(name), [] { return false; });
    };

    serve(HttpReply::content("0123456789"));
    EXPECT_TRUE(fetch("fits", {10}));
    EXPECT_FALSE(fetch("too long", {9}));

    serve(HttpReply::content("0123456789").delivered(Delivery::stall));
    EXPECT_FALSE(fetch("stalls", {10, std::chrono::seconds(1)}));
}

TEST_F(Packages, AnInstanceThatStartsFindsAnItemThatIsBeingReplaced)
{
    const auto target = writeItem(user("BinauralProfiles/4_Mine"), makeProfile(4, "Mine", false));
    // Declared after target, which it captures by reference, so it is stopped and joined before
    // target goes, also when an assertion leaves the test early.
    const std::jthread otherInstance(
        [&](const std::stop_token& stop)
        {
            while (!stop.stop_requested())
            {
                const StagingFolder staging(target.getParentDirectory());
                const auto prepared = writeItem(staging.getChild("new"), makeProfile(4, "Mine", false));
                // The lock is a temporary that lasts for this statement, so it covers the swap but
                // not the preparation of the new folder.
                EXPECT_TRUE(staging.swapIn(prepared, target, UserTreeLock()));
            }
        });

    for (int round = 0; round < 100; ++round)
        ASSERT_NE(start()->getBinauralProfile(4), nullptr);
}

TEST_F(Packages, InstancesMayInstallTheSameItemAtOnce)
{
    const auto space = makeSpace(1, "A", 2);
    writeItem(user("Spaces/1_A"), makeSpace(1, "A"));
    serve(HttpReply::content(makeZip(space)).delivered(Delivery::stallInBody));
    std::array<VeridomeDCParserDownloader, 6> instances;

    for (auto& instance : instances)
        ASSERT_EQ(startDownload(instance, 1, list(1, "A", 2)), 0);

    // Holding back the replies until each instance has asked makes the installations compete once
    // the stalls are released.
    ASSERT_TRUE(waitUntil([&] { return server.getRequests().size() == instances.size(); }));
    server.releaseStalls();

    // Success is expected even from an instance that finds version 2 already put in place by
    // another.
    for (auto& instance : instances)
        EXPECT_TRUE(collect(instance).success);

    EXPECT_THAT(toVector(findLeftovers()), IsEmpty());
    EXPECT_EQ(start()->getSpace(1)->Version, 2);
    EXPECT_TRUE(readTree(user("Spaces/1_A")).at("Far_DIF_48000.bin") == space.at("Far_DIF_48000.bin"));
}
} // namespace
} // namespace ostrel::test
