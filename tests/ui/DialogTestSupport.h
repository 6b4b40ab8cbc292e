#pragma once

// Helpers of the dialog and window tests of this folder: showing a dialog content the way the
// commands show it, and the interface in Japanese.

#include "data/CHBWResource.h"
#include "data/ModalDialogState.h"
#include "support/GuiTestSupport.h"
#include "ui/shared/FontLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace testsupport
{
// Shows the content as the commands do: a modal dialog window with the title, centred on the
// screen, white, closed by Escape, not resizable, inside a modal-dialog scope. The content stays
// the caller's. The dialog's result, or -1 when another modal dialog was open already.
inline int showContentModally (juce::Component& content, const juce::String& title)
{
    ui::ModalDialogScope scope;
    if (scope.wasAlreadyModal)
        return -1;
    return juce::DialogWindow::showModalDialog (title, &content, nullptr, juce::Colour (0xffffffff), true, false);
}

// The interface as start-up leaves it for a Japanese user, while the object lives: the localized
// texts in Japanese, the Japanese typeface with the named fonts, and JUCE's translation of its own
// words ("OK", "Cancel"). Made after the GUI fixture's set-up and before anything looks a text
// up; every test runs in a process of its own.
struct JapaneseInterface
{
    JapaneseInterface()
    {
        setenv ("LC_ALL", "ja_JP.UTF-8", 1);
        delete CHBWResource::getInstanceWithoutCreating();
        delete ui::FontLibrary::getInstanceWithoutCreating();
        setUpInterface (true);
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (juce::String::fromUTF8 (
            "language: Japanese\r\ncountries: ja\r\n\r\n"
            "\"OK\" = \"OK\"\r\n"
            "\"Cancel\" = \"\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab\"\r\n"), false));
    }

    ~JapaneseInterface() { juce::LocalisedStrings::setCurrentMappings (nullptr); }

    JUCE_DECLARE_NON_COPYABLE (JapaneseInterface)
};
} // namespace testsupport
