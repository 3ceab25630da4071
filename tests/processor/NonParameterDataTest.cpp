/*
 * Checks the store for settings that are kept under keys with a fixed type each. Whatever goes in,
 * through setValue() or from a saved tree, has to come out converted to the type of its key. The
 * first test covers defaults and single conversions, the second a pass through loadFromValueTree()
 * and toValueTree().
 */
#include "constants/DefaultEQ.h"
#include "processor/state/NonParameterDataManager.h"

#include <gmock/gmock.h>

namespace ostrel::test
{
namespace
{

// juce::var compares across types, so an int 12 equals an int64 12. The kind is therefore checked
// apart from the value.
enum class Kind
{
    int32,
    int64,
    boolean,
    text
};

Kind getKind(const juce::var& value)
{
    // Text is what remains when no other kind fits, so a double or an empty var would also land
    // there.
    return value.isInt64() ? Kind::int64 : value.isInt() ? Kind::int32 : value.isBool() ? Kind::boolean : Kind::text;
}

TEST(NonParameterData, EveryValueTakesTheTypeOfItsKey)
{
    const NonParameterDataManager fresh;
    EXPECT_EQ(fresh.getValue(kSpatialEngineOrder), juce::var(3));
    EXPECT_EQ(fresh.getValue(kSelectedHeadphonesFilter), juce::var(1));
    EXPECT_EQ(fresh.getValue(kOutputEQ), juce::var(DefaultEQText));
    EXPECT_EQ(fresh.getValue(kRoominess), juce::var(juce::String()));

    struct Case
    {
        NonParameterKey key;
        juce::var given, stored;
        Kind kind;
    };

    // Ids need 64 bits, as 5000000000 is beyond the 32-bit limit of 2147483647. Text gives its
    // leading digits, so "41abc" becomes 41, and 0 if it has none. The fraction of 4.9 is cut off,
    // not rounded, and any number but 0 is true.
    const Case cases[] = {
        {kSelectedEnvironment, 12, juce::int64{12}, Kind::int64},
        {kSelectedEnvironment, "5000000000", juce::int64{5000000000}, Kind::int64},
        {kHeadphoneCompensation, "41abc", juce::int64{41}, Kind::int64},
        {kSelectedBinauralprofile, "none", juce::int64{0}, Kind::int64},
        {kSpatialEngineOrder, "5", 5, Kind::int32},
        {kSpatialEngineOrder, 4.9, 4, Kind::int32},
        {kSpatialEngineOrder, "x", 0, Kind::int32},
        {kSpatialEngineOn, "1", true, Kind::boolean},
        {kSpatialEngineOn, "0", false, Kind::boolean},
        {kHeadtrackerOnOff, "true", true, Kind::boolean},
        {kSelectedSpacesOrderDirection, 2, true, Kind::boolean},
        {kRoomEQs, 12, "12", Kind::text},
    };

    for (const auto& [key, given, stored, kind] : cases)
    {
        NonParameterDataManager store;
        store.setValue(key, given);
        SCOPED_TRACE(NonParameterDataKeyTable[key].name + (" = " + given.toString().toStdString()));
        EXPECT_EQ(store.getValue(key), stored);
        EXPECT_EQ(getKind(store.getValue(key)), kind);
    }
}

TEST(NonParameterData, ATreeSetsTheKeysThatItNamesAndNoOthers)
{
    NonParameterDataManager store;
    // Set before the load and not named in the tree, so it shows that loading does not reset other
    // keys.
    store.setValue(kRoomEQs, "kept");

    juce::ValueTree saved("NonParData");
    // Saved values are all text here and must be converted on loading. Names match by case:
    // "kSelectedenvironment" comes later with 7 but must not replace the 123, and the unknown name
    // is ignored.
    saved.setProperty("kSelectedEnvironment", "123", nullptr)
        .setProperty("kSpatialEngineOn", "1", nullptr)
        .setProperty("kSelectedSpacesFilter", "3", nullptr)
        .setProperty("kSelectedenvironment", "7", nullptr)
        .setProperty("kUnknown", "x", nullptr);
    store.loadFromValueTree(saved);

    const auto tree = store.toValueTree();
    std::vector<std::string> names;

    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.push_back(tree.getPropertyName(i).toString().toStdString());

    // The tree lists all sixteen keys in alphabetical order, including those never set, and none
    // of the names it did not recognise.
    EXPECT_THAT(names, testing::ElementsAre(
                           "kHeadphoneCompensation", "kHeadtrackerOnOff", "kOutputEQ", "kRoomEQs", "kRoominess",
                           "kSelectedBinauralprofile", "kSelectedEnvironment", "kSelectedHeadphonesFilter",
                           "kSelectedHeadphonesOrder", "kSelectedHeadphonesOrderDirection",
                           "kSelectedSpacePlaybackSystem", "kSelectedSpacesFilter", "kSelectedSpacesOrder",
                           "kSelectedSpacesOrderDirection", "kSpatialEngineOn", "kSpatialEngineOrder"));

    EXPECT_EQ(tree.getType().toString(), "NonParData");
    EXPECT_EQ(store.getValue(kSelectedEnvironment), juce::var(juce::int64{123}));
    EXPECT_EQ(store.getValue(kSpatialEngineOn), juce::var(true));
    EXPECT_EQ(store.getValue(kSelectedSpacesFilter), juce::var(3));
    EXPECT_EQ(store.getValue(kRoomEQs), juce::var("kept"));
    // Neither set nor named in the tree, so the default of 3 remains.
    EXPECT_EQ(store.getValue(kSpatialEngineOrder), juce::var(3));
}

} // namespace
} // namespace ostrel::test
