#include "platform/ProgramFolder.h"

#include <cstdlib>

namespace platform
{
const char* const programFolderName = "ZARN quillotan Tonvarium";

juce::File getProgramFolderPath (const juce::String& xdgConfigHome, const juce::String& home)
{
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as other programs do.
    if (juce::File::isAbsolutePath (xdgConfigHome))
        return juce::File (xdgConfigHome).getChildFile (programFolderName);
    if (juce::File::isAbsolutePath (home))
        return juce::File (home).getChildFile (".config").getChildFile (programFolderName);
    return {};
}

juce::File getProgramFolder()
{
    const auto folder = getProgramFolderPath (juce::String::fromUTF8 (std::getenv ("XDG_CONFIG_HOME")),
                                              juce::String::fromUTF8 (std::getenv ("HOME")));
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory(); // a failure shows later, when a file in it cannot be written
    return folder;
}
} // namespace platform
