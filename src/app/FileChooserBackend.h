#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace r58417_application
{
// What a file chooser is asked: its title, the kind of panel and the file pattern ("*.qltnlib", or
// several joined with ";").
struct FileChooserRequest
{
    enum class Kind
    {
        open,        // one existing file
        openSeveral, // several files may be chosen; the first is used
        save         // a new or existing file, with the overwrite question
    };

    Kind kind = Kind::open;
    juce::String title;
    juce::String pattern;
};

// The file choosers of the file dialogs. The program uses JUCE's choosers; tests install one that
// answers as scripted.
class FileChooserBackend
{
public:
    virtual ~FileChooserBackend() = default;

    // Runs the chooser modally on the message thread: the chosen file (of several, the first), or
    // the empty file when the user cancelled.
    virtual juce::File choose (const FileChooserRequest& request) = 0;

    // The chooser in use: JUCE's unless another was installed.
    static std::shared_ptr<FileChooserBackend> getCurrent();
    static void install (std::shared_ptr<FileChooserBackend> backend);
};

// JUCE's file chooser with its platform panel: zenity or kdialog when one is installed, else JUCE's
// own dialog. No initial folder is given, so the panel opens where the platform chooses.
class JuceFileChooserBackend : public FileChooserBackend
{
public:
    juce::File choose (const FileChooserRequest& request) override;
};

// File names are case-sensitive here, while users and other systems write extensions in either
// case: each "*.ext" of the pattern is followed by "*.EXT", so "bank.QLTNLIB" is offered too.
juce::String makeCaseTolerantPattern (const juce::String& pattern);
} // namespace r58417_application
