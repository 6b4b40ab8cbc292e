#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The descriptions that travel with a drag inside the program: juce::var arrays whose element 0 is
// one of three type names. Sources build them; targets test the type name and parse them.
namespace ui
{
extern const juce::String programListDragItemType; // "ProgramListDragItem"
extern const juce::String favoriteDataDragItemType; // "FavoriteDataDragItem"
extern const juce::String presetDataDragItemType;   // "PresetDataDragItem"

// Programs dragged from the program list: [type, [program numbers in ascending row order]].
class ProgramListDragItem
{
public:
    explicit ProgramListDragItem (const juce::String& typeName);
    // Takes element 0 as the name and the numbers of element 1 when the description has that form;
    // otherwise an empty name and no numbers. The name is not compared.
    explicit ProgramListDragItem (const juce::var& description);
    virtual ~ProgramListDragItem() = default;

    void addIndex (int programNumber) { numbers.push_back (programNumber); }
    int getNumIndices() const noexcept { return (int) numbers.size(); }
    int getIndex (int i) const { return numbers[(size_t) i]; }
    const std::vector<int>& getIndices() const noexcept { return numbers; }
    const juce::String& getTypeName() const noexcept { return typeName; }

    juce::var toVar() const;

    static bool isProgramListDragItem (const juce::String& typeName, const juce::var& description);

private:
    juce::String typeName;
    std::vector<int> numbers;
};

// Programs dragged from the preset window: [type, [keys]], one key per program row, in tree order.
// A key holds the program index in bits 0 to 9 and the pack index above them: pack 2, program 5 is
// 2053. The pack index is not cut to six bits, so every installed pack's rows can be dragged; for
// packs 0 to 63 the keys are those of the six-bit form.
class PresetDataDragItem
{
public:
    static constexpr int programBits = 10;
    static constexpr int programMask = (1 << programBits) - 1;

    static int makeKey (int packIndex, int programIndex) noexcept { return (packIndex << programBits) | (programIndex & programMask); }
    static int getPackIndex (int key) noexcept { return key >> programBits; }
    static int getProgramIndex (int key) noexcept { return key & programMask; }

    explicit PresetDataDragItem (const juce::String& typeName);
    // Valid, with element 0 as the name and the keys of element 1, when the description has that
    // form; otherwise invalid with an empty name and no keys. The name is not compared.
    explicit PresetDataDragItem (const juce::var& description);

    void addIndex (int key) { keys.push_back (key); }
    const std::vector<int>& getKeys() const noexcept { return keys; }
    const juce::String& getTypeName() const noexcept { return typeName; }
    bool isValid() const noexcept { return valid; }

    juce::var toVar() const;

    static bool isPresetDataDragItem (const juce::String& typeName, const juce::var& description);

private:
    bool valid = false;
    juce::String typeName;
    std::vector<int> keys;
};
} // namespace ui

// A favourite tile dragged onto another: [type, page, slot], exactly three elements.
class FavoriteDataDragItem
{
public:
    FavoriteDataDragItem (const juce::String& typeName, int page, int slot);
    // Valid only when the description is an array of exactly three elements: a text and two ints.
    explicit FavoriteDataDragItem (const juce::var& description);

    const juce::var& getDescription() const noexcept { return description; }
    const juce::String& getTypeName() const noexcept { return typeName; }
    int getPage() const noexcept { return page; }
    int getSlot() const noexcept { return slot; }
    bool isValid() const noexcept { return valid; }

    static bool isFavoriteDataDragItem (const juce::String& typeName, const juce::var& description);

private:
    juce::var description;
    juce::String typeName;
    int page = 0;
    int slot = 0;
    bool valid = false;
};
