#include "platform/Language.h"
#include "ui/shared/FontLibrary.h"
#include "ui/shared/InterfaceFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Until the main window exists, the application shows an empty window of its name.
class MainWindow final : public juce::DocumentWindow
{
public:
    MainWindow()
        : juce::DocumentWindow ("quillotan Tonvarium", juce::Colours::white, juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setResizable (false, false);
        centreWithSize (1024, 768);
        setVisible (true);
    }

    void closeButtonPressed() override
    {
        juce::JUCEApplication::getInstance()->systemRequestedQuit();
    }
};

class TonvariumApplication final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "quillotan Tonvarium"; }
    const juce::String getApplicationVersion() override { return JUCE_APPLICATION_VERSION_STRING; }
    bool moreThanOneInstanceAllowed() override { return false; }

    void initialise (const juce::String&) override
    {
        // Language and fonts first: the program's look-and-feel is JUCE's default before any window.
        r58417_ui::setUpInterfaceFonts (platform::isUserLanguageJapanese());
        ui::FontLibrary::getInstance()->registerNamedFonts();
        window = std::make_unique<MainWindow>();
    }
    void shutdown() override { window.reset(); }
    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<MainWindow> window;
};
} // namespace

START_JUCE_APPLICATION (TonvariumApplication)
