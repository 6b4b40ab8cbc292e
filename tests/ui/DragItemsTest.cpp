/*
 * Checks how the three kinds of drag item turn into juce::var lists and back. A description is a
 * list whose first element is a type name, followed by an index array for program lists and
 * presets or by page and slot for favourites. The static tests decide from that form which kind a
 * description is, while the constructors parse it and fall back to an empty state when it does not
 * fit. Preset items pack two numbers into each key, so their arithmetic is tested along with the
 * round trip.
 */
#include "ui/DragItems.h"

#include <gtest/gtest.h>

namespace
{
// An empty initializer list gives a var holding an empty array, which is different from a void
// var; the first case below depends on that.
juce::var list (std::initializer_list<juce::var> elements) { return juce::Array<juce::var> (elements); }

TEST (DragItems, DescriptionsOfEachKindAreRecognisedByTheirForm)
{
    const juce::var none;
    struct Case
    {
        const char* name;
        juce::var description;
        bool programList, preset, favorite;
    };
    // Program lists need an array as second element and tolerate more after it. Favourites are
    // strict: exactly three elements, both numbers integers, so 2.0 is refused. Each row is put to
    // all three tests, so a description accepted by the wrong kind fails too.
    const Case cases[] = {
        { "EmptyProgramList", list ({ "ProgramListDragItem", list ({}) }), true, false, false },
        { "ProgramListWithExtra", list ({ "ProgramListDragItem", list ({ 3, 4 }), "x" }), true, false, false },
        { "ProgramListWithoutArray", list ({ "ProgramListDragItem", 3 }), false, false, false },
        { "ProgramListAlone", list ({ "ProgramListDragItem" }), false, false, false },
        { "Preset", list ({ "PresetDataDragItem", list ({ 0, 2, 1025 }) }), false, true, false },
        { "Favorite", list ({ "FavoriteDataDragItem", 0, 2 }), false, false, true },
        { "FavoriteWithFour", list ({ "FavoriteDataDragItem", 0, 2, 1 }), false, false, false },
        { "FavoriteWithDouble", list ({ "FavoriteDataDragItem", 0, 2.0 }), false, false, false },
        { "NotAList", juce::var ("ProgramListDragItem"), false, false, false },
        { "Nothing", none, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (ui::ProgramListDragItem::isProgramListDragItem (ui::programListDragItemType, c.description), c.programList);
        EXPECT_EQ (ui::PresetDataDragItem::isPresetDataDragItem (ui::presetDataDragItemType, c.description), c.preset);
        EXPECT_EQ (FavoriteDataDragItem::isFavoriteDataDragItem (ui::favoriteDataDragItemType, c.description), c.favorite);
    }
}

TEST (DragItems, ProgramListItemsRoundTripAndParseWithoutComparingTheName)
{
    ui::ProgramListDragItem item (ui::programListDragItemType);
    // equalsWithSameType compares types as well as values, where a plain comparison of vars may
    // convert one to the other.
    EXPECT_TRUE (item.toVar().equalsWithSameType (list ({ "ProgramListDragItem", list ({}) })));
    item.addIndex (10);
    item.addIndex (11);

    const ui::ProgramListDragItem parsed (item.toVar());
    EXPECT_EQ (parsed.getTypeName(), "ProgramListDragItem");
    EXPECT_EQ (parsed.getIndices(), (std::vector<int> { 10, 11 }));

    // The constructor keeps whatever name it finds, so a parsed item is no proof of its kind; that
    // takes isProgramListDragItem.
    const ui::ProgramListDragItem other (list ({ "Something", list ({ 7 }) }));
    EXPECT_EQ (other.getTypeName(), "Something");
    EXPECT_EQ (other.getNumIndices(), 1);

    // A var that is no list gives an item with an empty name and no indices.
    const ui::ProgramListDragItem broken (juce::var (3));
    EXPECT_TRUE (broken.getTypeName().isEmpty());
    EXPECT_EQ (broken.getNumIndices(), 0);
}

TEST (DragItems, FavoriteItemsAreValidOnlyInTheirExactForm)
{
    const FavoriteDataDragItem item (ui::favoriteDataDragItemType, 0, 5);
    const FavoriteDataDragItem parsed (item.getDescription());
    EXPECT_TRUE (parsed.isValid());
    EXPECT_EQ (parsed.getPage(), 0);
    EXPECT_EQ (parsed.getSlot(), 5);

    // One element of the wrong type spoils the whole item: the name is left empty too, although it
    // was readable.
    const FavoriteDataDragItem broken (list ({ "FavoriteDataDragItem", 0, 2.0 }));
    EXPECT_FALSE (broken.isValid());
    EXPECT_TRUE (broken.getTypeName().isEmpty());
}

TEST (DragItems, PresetKeysKeepTheSixBitFormAndReachEveryPack)
{
    struct Case
    {
        int pack, program, key;
    };
    // A key is pack * 1024 + program, so pack 2, program 5 gives 2053, and dividing by 1024 gives
    // back 2 with 5 left over. Pack 63 is the last that fits in six bits; 64 and 300 show that
    // higher packs are not cut off.
    for (const auto& c : { Case { 0, 0, 0 }, Case { 0, 2, 2 }, Case { 1, 1, 1025 }, Case { 2, 5, 2053 },
                           Case { 63, 199, 63 * 1024 + 199 }, Case { 64, 0, 65536 }, Case { 300, 7, 300 * 1024 + 7 } })
    {
        SCOPED_TRACE (c.pack);
        EXPECT_EQ (ui::PresetDataDragItem::makeKey (c.pack, c.program), c.key);
        EXPECT_EQ (ui::PresetDataDragItem::getPackIndex (c.key), c.pack);
        EXPECT_EQ (ui::PresetDataDragItem::getProgramIndex (c.key), c.program);
    }

    ui::PresetDataDragItem item (ui::presetDataDragItemType);
    for (const int key : { 0, 2, 1025 })
        item.addIndex (key);
    const ui::PresetDataDragItem parsed (item.toVar());
    EXPECT_TRUE (parsed.isValid());
    EXPECT_EQ (parsed.getKeys(), (std::vector<int> { 0, 2, 1025 }));
    EXPECT_FALSE (ui::PresetDataDragItem (juce::var()).isValid());
}
} // namespace
