/*
 * Maps each InterfacePicture to its resource name and pixel size, and turns that name into a
 * decoded image. The enumerator's value is the row number in one static table, so both must keep
 * the same order. getInterfacePicture reads the row, finds the PNG in the resource bundle and has
 * JUCE decode it. The two pitch-class functions rely on the runs of twelve enumerators and only
 * add an offset to the first of a run.
 */
#include "ui/InterfacePictures.h"

#include "platform/ResourceBundle.h"

namespace ui
{
namespace
{
int toIndex (InterfacePicture picture) { return static_cast<int> (picture); }

// The remainder of a negative number is negative in C++, hence the added 12: -1 gives -1 + 12 = 11
// (B), and 14 gives 2 (D).
int wrapPitchClass (int pitchClass) { return ((pitchClass % 12) + 12) % 12; }
} // namespace

const std::array<InterfacePictureInfo, numInterfacePictures>& getInterfacePictureTable()
{
    // A row in the wrong place gives a picture another one's name and size. A missing last row
    // would still compile, leaving a null name and zero size.
    static const std::array<InterfacePictureInfo, numInterfacePictures> table { {
        { "AboutPicture", 1200, 800 },
        { "ApplicationIcon", 512, 512 },
        { "TuningPaneBackground", 2160, 458 },
        { "HeaderLogo", 400, 104 },
        { "HeaderDisplayFrame", 528, 104 },
        { "HeaderButtonNormal", 160, 48 },
        { "HeaderButtonDown", 160, 48 },
        { "FavoriteTile", 316, 280 },
        { "FavoriteTileDragOver", 316, 280 },
        { "TuningEditorBackground", 1090, 696 },
        { "TuningButtonOff", 160, 48 },
        { "TuningButtonOn", 160, 48 },
        { "OctaveKey", 42, 16 },
        { "OctaveKeyLast", 42, 16 },
        { "NoteGuideIdle", 42, 16 },
        { "NoteGuideHeld00", 84, 32 },
        { "NoteGuideHeld01", 84, 32 },
        { "NoteGuideHeld02", 84, 32 },
        { "NoteGuideHeld03", 84, 32 },
        { "NoteGuideHeld04", 84, 32 },
        { "NoteGuideHeld05", 84, 32 },
        { "NoteGuideHeld06", 84, 32 },
        { "NoteGuideHeld07", 84, 32 },
        { "NoteGuideHeld08", 84, 32 },
        { "NoteGuideHeld09", 84, 32 },
        { "NoteGuideHeld10", 84, 32 },
        { "NoteGuideHeld11", 84, 32 },
        { "NoteGuideHeld127", 60, 32 },
        { "OctaveGuideBase", 450, 186 },
        { "OctaveGuideHighlight00", 900, 372 },
        { "OctaveGuideHighlight01", 900, 372 },
        { "OctaveGuideHighlight02", 900, 372 },
        { "OctaveGuideHighlight03", 900, 372 },
        { "OctaveGuideHighlight04", 900, 372 },
        { "OctaveGuideHighlight05", 900, 372 },
        { "OctaveGuideHighlight06", 900, 372 },
        { "OctaveGuideHighlight07", 900, 372 },
        { "OctaveGuideHighlight08", 900, 372 },
        { "OctaveGuideHighlight09", 900, 372 },
        { "OctaveGuideHighlight10", 900, 372 },
        { "OctaveGuideHighlight11", 900, 372 },
    } };
    return table;
}

const InterfacePictureInfo& getInterfacePictureInfo (InterfacePicture picture)
{
    // Static because a reference to it is returned. Its zero width is how getInterfacePicture
    // recognises a value outside the table.
    static const InterfacePictureInfo none { "", 0, 0 };
    const auto index = toIndex (picture);
    // Catches values made by casts, and also InterfacePicture::count, which is one past the last
    // row.
    if (index < 0 || index >= numInterfacePictures)
        return none;
    return getInterfacePictureTable()[static_cast<size_t> (index)];
}

InterfacePicture getNoteGuideHeldPicture (int pitchClass)
{
    // Pitch class 14 wraps to 2; the run starts at 15, so the result is row 17, NoteGuideHeld02.
    return static_cast<InterfacePicture> (toIndex (InterfacePicture::noteGuideHeldFirst) + wrapPitchClass (pitchClass));
}

InterfacePicture getOctaveGuideHighlightPicture (int pitchClass)
{
    // The run starts at 29, so pitch class 11 gives 40, the last row of the table.
    return static_cast<InterfacePicture> (toIndex (InterfacePicture::octaveGuideHighlightFirst)
                                          + wrapPitchClass (pitchClass));
}

juce::Image getInterfacePicture (InterfacePicture picture)
{
    const auto& info = getInterfacePictureInfo (picture);
    const auto* resource = platform::ResourceBundle::getMainBundle().findResource (info.name, "png");
    if (info.width == 0 || resource == nullptr)
        return {};
    // The cache identifies the picture by the address of its data, so later calls can share the
    // image already decoded.
    return juce::ImageCache::getFromMemory (resource->data, static_cast<int> (resource->size));
}
} // namespace ui
