#include "session/StoredSignIn.h"
#include "storage/Locations.h"
#include "tests/online/product/OnlineProduct.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

using tools::Fault;
using tools::Step;
namespace Ids = tools::StandInIds;

/** A step of the start-up routine, and an item whose next version can only arrive through it. */
struct Case
{
    Step step;
    int revisedItem;

    friend std::ostream& operator<<(std::ostream& stream, const Case& value) { return stream << getName(value.step); }
};

constexpr Case cases[] = {
    {Step::status, Ids::automaticSpace},
    {Step::loginStatus, Ids::automaticSpace},
    {Step::refresh, Ids::automaticSpace},
    {Step::profiles, Ids::userProfile},
    {Step::profilePackage, Ids::userProfile},
    {Step::picture, Ids::chosenSpace},
    {Step::headphones, Ids::automaticHeadphones},
    {Step::spaceLink, Ids::automaticSpace},
    {Step::spacePackage, Ids::automaticSpace},
    {Step::headphonesLink, Ids::automaticHeadphones},
    {Step::headphonesPackage, Ids::automaticHeadphones},
    {Step::news, Ids::news},
    {Step::newsPicture, Ids::news},
    {Step::bundle, Ids::bundle},
    {Step::bundlePackage, Ids::bundle},
};

/** A signed-in user who hears a downloaded room through a downloaded profile, and whose backend then goes wrong. */
class Faults : public testing::TestWithParam<Case>, protected OnlineProduct
{
protected:
    Faults()
    {
        restart();
        signIn();
        processor->selectEnvironment(Ids::automaticSpace);
        processor->selectBinauralProfile(Ids::userProfile);

        juce::MemoryBlock state;
        processor->getStateInformation(state);
        sound = listen();
        files = readUserFiles();
        backend.bumpVersion(GetParam().revisedItem);
    }

    /** Every file and folder of the user, hidden ones too, with a hash of its bytes. The sign-in renews itself. */
    static std::set<std::string> readUserFiles()
    {
        std::set<std::string> found;

        for (const auto& file : getUserRootFolder().findChildFiles(juce::File::findFilesAndDirectories, true))
        {
            juce::MemoryBlock bytes;

            if (file != StoredSignIn::getFile())
                file.loadFileAsData(bytes);

            found.insert(file.getRelativePathFrom(getUserRootFolder()).toStdString() + " "
                         + std::to_string(std::hash<std::string_view>{}(asBytes(bytes))));
        }

        return found;
    }

    void launchInto(Fault fault)
    {
        processor.reset();
        backend.setFault(GetParam().step, fault);
        backend.clearRecords();
        launch();
        awaitRequest(GetParam().step);
    }

    void expectNothingLost(std::string_view what)
    {
        SCOPED_TRACE(what);
        EXPECT_LT(getErrorDb(listen(), sound), -80.0);
        processor.reset();
        EXPECT_THAT(readUserFiles(), testing::ContainerEq(files));
    }

    Audio sound;
    std::set<std::string> files;
};

TEST_P(Faults, CostNoFileAndNoSoundAndTheNextRunCatchesUp)
{
    using enum Fault;

    for (const auto fault : {serverError, unauthorised, webPage, garbage, emptyObject, drop, cutShort})
    {
        // A status without a message is no fault: it says that all is well.
        if (fault == emptyObject && GetParam().step == Step::status)
            continue;

        launchInto(fault);
        settle();
        expectNothingLost(getName(fault));
    }

    launchInto(stall);
    expectNothingLost("closed while the server is silent");

    launchInto(stallInBody);
    backend.vanish();
    settle();
    expectNothingLost("the server vanishes");

    backend.clearFaults();
    backend.reappear();
    restart();
    EXPECT_TRUE(isSignedIn());
    EXPECT_NE(readUserFiles(), files);
}

INSTANTIATE_TEST_SUITE_P(Listing, Faults, testing::Values(Case{Step::spaces, Ids::automaticSpace}),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Slow, Faults, testing::ValuesIn(cases), testing::PrintToStringParamName());

} // namespace
} // namespace ostrel::test
