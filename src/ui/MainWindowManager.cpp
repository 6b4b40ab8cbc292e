#include "ui/MainWindowManager.h"

#include "midi/MidiDeviceManager.h"

namespace r58417_ui
{
MainWindowManager::~MainWindowManager()
{
    // A window still there at the very end goes without closing the ports; it goes before the
    // look-and-feel it is drawn with.
    window.reset();
}

void MainWindowManager::createWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<MainAppWindow>();
    window->setLookAndFeel (&lookAndFeel);
    midi::MidiDeviceManager::getInstance()->openPorts();
}

void MainWindowManager::deleteWindow()
{
    if (window == nullptr)
        return;
    midi::MidiDeviceManager::getInstance()->closePorts();
    window.reset();
}
} // namespace r58417_ui
