// Writes the factory preset pack with the program's own preset-pack writer:
//     MakeFactoryPresetPack resources/FactoryPreset.qltnpreset
// The archive carries a fixed date, so the output changes only when the pack's content does.
#include "data/PresetData.h"
#include "files/FactoryPresetPack.h"
#include "files/FileErrorMessages.h"
#include "files/PresetFile.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output .qltnpreset file>\n", argv[0]);
        return 2;
    }

    const auto pack = r58417_file::makeFactoryPresetPack();
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto code = r58417_file::PresetFileWriter (&pack).write (target);

    if (code != 0)
    {
        std::fprintf (stderr, "cannot write %s: %s (code %d)\n", target.getFullPathName().toRawUTF8(),
                      r58417_file::getWriteErrorMessageKey (code).toRawUTF8(), code);
        return 1;
    }

    std::printf ("%s: %lld bytes\n", target.getFullPathName().toRawUTF8(), (long long) target.getSize());
    return 0;
}
