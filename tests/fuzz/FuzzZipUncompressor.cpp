// Feeds arbitrary bytes to the zip reader as an archive file: it must never crash, hang or
// allocate more than its limits allow.
#include "files/MemoryBasedZipUncompressor.h"

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                       .getChildFile ("fuzz-zip-" + juce::String ((int) ::getpid()) + ".zip");
    file.replaceWithData (data, size);

    MemoryBasedZipUncompressor zip (file);
    zip.uncompressAll();

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        zip.uncompressEntry (i);
        if (const auto* entry = zip.getEntry (i))
            if (zip.hasEntry (entry->name))
                (void) zip.getEntryData (entry->name).getSize();
    }

    return 0;
}
