/*
 * Converts dragged items to juce::var arrays and back. The program-list and preset items share one
 * form check, one integer reader and one builder, while the favourite item has a stricter check of
 * its own and keeps the array it was made from. A parsing constructor leaves the other fields at
 * their defaults when the form does not match. None of them compares the type name, so a target
 * has to call the static test first.
 */
#include "ui/DragItems.h"

namespace ui
{
const juce::String programListDragItemType ("ProgramListDragItem");
const juce::String favoriteDataDragItemType ("FavoriteDataDragItem");
const juce::String presetDataDragItemType ("PresetDataDragItem");

namespace
{
// [text, array, ...]: the form of the program-list and preset descriptions.
bool isNamedList (const juce::var& description)
{
    // getArray gives null for a var that holds no array, so any kind of description may be passed
    // in. Elements after the second are ignored.
    const auto* elements = description.getArray();
    return elements != nullptr && elements->size() > 1 && (*elements)[0].isString() && (*elements)[1].isArray();
}

// The argument must hold an array, as the pointer is used untested; both callers run isNamedList
// first.
std::vector<int> intsOf (const juce::var& array)
{
    std::vector<int> values;
    for (const auto& element : *array.getArray())
        values.push_back ((int) element);
    return values;
}

juce::var toDescription (const juce::String& typeName, const std::vector<int>& values)
{
    juce::Array<juce::var> list;
    for (const int value : values)
        list.add (value);
    // The numbers go in as one nested element: 3 and 7 give [name, [3, 7]]. No numbers give [name,
    // []], which isNamedList still accepts.
    return juce::Array<juce::var> { typeName, juce::var (list) };
}
} // namespace

ProgramListDragItem::ProgramListDragItem (const juce::String& name) : typeName (name) {}

ProgramListDragItem::ProgramListDragItem (const juce::var& description)
{
    if (! isNamedList (description))
        return;
    typeName = description[0].toString();
    numbers = intsOf (description[1]);
}

juce::var ProgramListDragItem::toVar() const { return toDescription (typeName, numbers); }

bool ProgramListDragItem::isProgramListDragItem (const juce::String& name, const juce::var& description)
{
    return isNamedList (description) && description[0].toString() == name;
}

PresetDataDragItem::PresetDataDragItem (const juce::String& name) : valid (true), typeName (name) {}

PresetDataDragItem::PresetDataDragItem (const juce::var& description)
{
    if (! isNamedList (description))
        return;
    typeName = description[0].toString();
    keys = intsOf (description[1]);
    valid = true;
}

juce::var PresetDataDragItem::toVar() const { return toDescription (typeName, keys); }

bool PresetDataDragItem::isPresetDataDragItem (const juce::String& name, const juce::var& description)
{
    return isNamedList (description) && description[0].toString() == name;
}
} // namespace ui

namespace
{
// Stricter than isNamedList: a fourth element or a number stored as text is refused.
bool isFavoriteForm (const juce::var& description)
{
    const auto* elements = description.getArray();
    return elements != nullptr && elements->size() == 3 && (*elements)[0].isString() && (*elements)[1].isInt()
           && (*elements)[2].isInt();
}
} // namespace

FavoriteDataDragItem::FavoriteDataDragItem (const juce::String& name, int pageToUse, int slotToUse)
    : description (juce::Array<juce::var> { name, pageToUse, slotToUse }),
      typeName (name),
      page (pageToUse),
      slot (slotToUse),
      valid (true)
{
}

// The description is kept even when it is refused. Page and slot then stay 0, which is also the
// address of a real tile, so isValid must be asked before they are used.
FavoriteDataDragItem::FavoriteDataDragItem (const juce::var& descriptionToParse) : description (descriptionToParse)
{
    if (! isFavoriteForm (description))
        return;
    typeName = description[0].toString();
    page = (int) description[1];
    slot = (int) description[2];
    valid = true;
}

bool FavoriteDataDragItem::isFavoriteDataDragItem (const juce::String& name, const juce::var& description)
{
    return isFavoriteForm (description) && description[0].toString() == name;
}
