// Feeds arbitrary bytes to the library container reader as a file, then copies what it read the
// way the library and preset-pack readers do: no crash, no hang, memory within the zip limits.
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "files/LibraryFile.h"
#include "files/PresetFile.h"
#include "files/ZipLibraryFileReader.h"

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("fuzz-library-" + juce::String ((int) ::getpid()) + ".qltnlib");
    file.replaceWithData (data, size);

    r58417_file::ZipLibraryFileReader reader (file);

    if (reader.read() == 0)
    {
        for (int i = 0; i < reader.getNumProgramData(); ++i)
            (void) reader.getProgramData (i).getProgramName();
    }

    r58417_data::LibraryData library;
    r58417_file::LibraryFileReader (&library).read (file);

    r58417_data::PresetData pack;
    r58417_file::PresetFileReader (&pack).read (file);
    return 0;
}
