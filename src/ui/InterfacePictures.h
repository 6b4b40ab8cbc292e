#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace ui
{
// The pictures of the interface, embedded in the binary as PNG files of resources/ (drawn by
// tools/MakeInterfacePictures). Windows take their pictures only from here.
enum class InterfacePicture
{
    about,                // About box, drawn at half size
    applicationIcon,      // main and preset window icon
    tuningPaneBackground, // MICROTUNING page, drawn at natural size from its top-left corner
    headerLogo,
    headerDisplayFrame,   // transparent where the program display shows through
    headerButtonNormal,
    headerButtonDown,
    favoriteTile,
    favoriteTileDragOver,
    tuningEditorBackground, // one-octave keyboard under the note and cents boxes
    tuningButtonOff,
    tuningButtonOn,
    octaveKey,     // octave keys 0 to 9 under the keyboard
    octaveKeyLast, // octave key 10, notes 120 to 127, ending at G
    noteGuideIdle,
    noteGuideHeldFirst,                       // twelve in a row, one per pitch class from C
    noteGuideHeld127 = noteGuideHeldFirst + 12, // the held mark of note 127 on the last octave key
    octaveGuideBase,
    octaveGuideHighlightFirst,                // twelve in a row, one per pitch class from C
    count = octaveGuideHighlightFirst + 12
};

constexpr int numInterfacePictures = static_cast<int> (InterfacePicture::count);

struct InterfacePictureInfo
{
    const char* name; // the file is name + ".png"
    int width = 0;
    int height = 0;
};

// Every picture in the order of the enumeration.
const std::array<InterfacePictureInfo, numInterfacePictures>& getInterfacePictureTable();

const InterfacePictureInfo& getInterfacePictureInfo (InterfacePicture picture);

// The held mark of a note of the pitch class (0 = C .. 11 = B; taken modulo 12).
InterfacePicture getNoteGuideHeldPicture (int pitchClass);

// The highlight of a key of the one-octave keyboard (0 = C .. 11 = B; taken modulo 12).
InterfacePicture getOctaveGuideHighlightPicture (int pitchClass);

// The decoded picture, shared through JUCE's image cache; a null image when the binary lacks it.
juce::Image getInterfacePicture (InterfacePicture picture);
} // namespace ui
