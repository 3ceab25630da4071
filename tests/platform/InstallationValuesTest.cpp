/*
 * Sets installation values one after another and checks what the platform functions make of them
 * at once, without a restart. A value can be absent, empty or filled, and the tests pin down what
 * each means.
 */
#include "platform/InstallationValues.h"

#include "platform/Folders.h"
#include "platform/Language.h"
#include "tests/platform/System.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace ostrel::platform
{
using test::install;
using enum InstallationValue;
using Texts = std::vector<std::string>;

TEST(InstallationValues, FoldersFollowTheValueAtTheTimeOfUse)
{
    // Letters beyond ASCII show that the path survives the way through UTF-8 and back.
    const auto folder = getTemporaryFolder() / pathFromUtf8("Bücher 音楽");
    for (const auto& [value, getFolder] : {std::pair{DocumentsFolder, &getDocumentsFolder},
                                           {InstallFolder, &getInstallFolder},
                                           {ApoLogPath, &getApoLogFolder}})
    {
        install(value, std::nullopt);
        const auto standard = getFolder();
        EXPECT_TRUE(standard.is_absolute());

        install(value, pathToUtf8(folder));
        EXPECT_EQ(getFolder(), folder);

        // For a folder, empty means the same as absent: the standard one applies.
        install(value, "");
        EXPECT_EQ(getFolder(), standard);
    }
    // The loop left each value empty, so these are the standard folders.
    EXPECT_EQ(getInstallFolder().parent_path().filename(), "OSTREL");
    EXPECT_EQ(getInstallFolder().filename(), "Ambirex 2");
}

TEST(InstallationValues, ResolversAreProbedOnlyForABackend)
{
    install(BackendHost, std::nullopt);
    // The list alone is not enough without a backend host. Once there is one, the blank after the
    // comma and the empty last entry are dropped.
    install(Resolvers, "127.0.0.1:53, localhost:5353,");
    EXPECT_EQ(getResolvers(), Texts{});

    install(BackendHost, "localhost:8443");
    EXPECT_EQ(getResolvers(), (Texts{"127.0.0.1:53", "localhost:5353"}));

    // Unlike a folder, an empty list is a choice of its own and means no resolvers; only an absent
    // value brings back the built-in list.
    install(Resolvers, "");
    EXPECT_EQ(getResolvers(), Texts{});

    // Numeric, so that a probe needs no look-up, and each in a network of its own, as resolvers of five operators are.
    install(Resolvers, std::nullopt);
    // Collects the first two numbers of each address. Entries that are not numeric, use another
    // port or share a network add nothing, so five distinct ones are needed.
    std::set<std::string> networks;
    for (const auto& probe : getResolvers())
        if (std::smatch parts; std::regex_match(probe, parts, std::regex(R"((\d+\.\d+)\.\d+\.\d+:53)")))
            networks.insert(parts[1]);
    EXPECT_EQ(networks.size(), 5U) << ::testing::PrintToString(getResolvers());
}

TEST(InstallationValues, KeyAndSharedNamesCanBeReplaced)
{
    install(ContentKey, "another key");
    EXPECT_EQ(getContentKey(), "another key");

    install(SharedAudioName, "Studio");
    EXPECT_EQ(getSharedAudioNames().block, "Studio");
    // The mutex takes its name from the block, so replacing one value moves both together.
    EXPECT_EQ(getSharedAudioNames().mutex, "Studio_Mutex");

    install(SharedAudioName, std::nullopt);
    EXPECT_TRUE(getSharedAudioNames().block.starts_with("AmbirexAPO_SharedAudio"));
}

TEST(Language, IsAnIsoName)
{
    // ISO 639 codes have two or three letters; the value itself depends on the machine, so only
    // the length is checked.
    const auto language = getUserLanguage();
    EXPECT_TRUE(language.size() == 2 || language.size() == 3) << language;
}
} // namespace ostrel::platform
