/*
 * Shows JUCE's file chooser for one request and hands back the chosen file. Callers take the
 * backend from getCurrent, which makes the JUCE one unless install has set another, and call
 * choose on it. The pattern is widened to both letter cases on the way into the chooser.
 */
#include "app/FileChooserBackend.h"

#include "platform/CurrentBackend.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_application
{
std::shared_ptr<FileChooserBackend> FileChooserBackend::getCurrent()
{
    return platform::CurrentBackend<FileChooserBackend>::get ([] { return std::make_shared<JuceFileChooserBackend>(); });
}

void FileChooserBackend::install (std::shared_ptr<FileChooserBackend> backend)
{
    platform::CurrentBackend<FileChooserBackend>::set (std::move (backend));
}

juce::File JuceFileChooserBackend::choose (const FileChooserRequest& request)
{
    juce::FileChooser chooser (request.title, juce::File(), makeCaseTolerantPattern (request.pattern), true, false);

    bool chosen = false;
    switch (request.kind)
    {
        case FileChooserRequest::Kind::open:        chosen = chooser.browseForFileToOpen(); break;
        case FileChooserRequest::Kind::openSeveral: chosen = chooser.browseForMultipleFilesToOpen(); break;
        case FileChooserRequest::Kind::save:        chosen = chooser.browseForFileToSave (true); break;
    }

    // The chooser's result is read only after a browse call answered true, so a cancel gives the
    // empty file, which callers test for.
    return chosen ? chooser.getResult() : juce::File();
}

juce::String makeCaseTolerantPattern (const juce::String& pattern)
{
    // "*.scl;*.kbm" becomes "*.scl;*.SCL;*.kbm;*.KBM"; a pattern without small letters, such as
    // "*", is added once. Mixed case such as "*.Scl" is not added.
    juce::StringArray patterns;
    for (const auto& single : juce::StringArray::fromTokens (pattern, ";", ""))
    {
        patterns.addIfNotAlreadyThere (single);
        patterns.addIfNotAlreadyThere (single.toUpperCase());
    }
    return patterns.joinIntoString (";");
}
} // namespace r58417_application
