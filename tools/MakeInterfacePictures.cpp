// Draws the interface pictures and writes them as PNG files into a folder:
//     MakeInterfacePictures resources
// Every run draws the same pixels, so the files change only when the drawing does.
#include "files/FileErrorMessages.h"
#include "platform/SafeFileWriter.h"
#include "ui/InterfacePicturePainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

// Checks the argument, folder and typeface before painting, then handles one picture at a time and
// stops at the first failure, leaving the files already written in place. Returns 2 for a wrong
// argument count, 1 for a later failure and 0 once the whole set is written.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }

    // Stays in scope until main returns, because the typeface check and the painting below rely on
    // JUCE's GUI side being initialised.
    juce::ScopedJuceInitialiser_GUI juce;

    // A relative argument is resolved against the working directory; an absolute path is taken as
    // it is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    if (! folder.isDirectory())
    {
        std::fprintf (stderr, "%s is not a folder\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }
    // Checked before the loop, so a missing typeface ends the run before any existing picture is
    // replaced.
    if (! ui::isPictureTypefaceInstalled())
    {
        std::fprintf (stderr, "the typeface \"%s\" is not installed (Debian package fonts-liberation2); "
                              "without it the pictures would have no text\n",
                      ui::pictureTypefaceName);
        return 1;
    }

    int64_t totalBytes = 0;
    // The index is cast straight to the enum, so its values must run from 0 to
    // numInterfacePictures - 1 without gaps.
    for (int index = 0; index < ui::numInterfacePictures; ++index)
    {
        const auto picture = static_cast<ui::InterfacePicture> (index);
        const auto target = folder.getChildFile (juce::String (ui::getInterfacePictureInfo (picture).name) + ".png");

        // Encoding goes to memory first, so a failed encode never reaches the target file.
        juce::MemoryOutputStream png;
        if (! juce::PNGImageFormat().writeImageToStream (ui::paintInterfacePicture (picture), png))
        {
            std::fprintf (stderr, "cannot encode %s\n", target.getFileName().toRawUTF8());
            return 1;
        }
        const auto code = platform::SafeFileWriter::write (target, png.getData(), png.getDataSize());
        if (code != platform::SafeFileWriter::written)
        {
            std::fprintf (stderr, "cannot write %s: %s (code %d)\n", target.getFullPathName().toRawUTF8(),
                          r58417_file::getWriteErrorMessageKey (code).toRawUTF8(), code);
            return 1;
        }
        totalBytes += (int64_t) png.getDataSize();
    }

    std::printf ("%d pictures, %lld bytes, in %s\n", ui::numInterfacePictures, (long long) totalBytes,
                 folder.getFullPathName().toRawUTF8());
    return 0;
}
