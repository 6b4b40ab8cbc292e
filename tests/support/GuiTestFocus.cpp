#include "support/GuiTestSupport.h"

// Xlib's macros (KeyPress, None, Bool ...) clash with JUCE's names: this file includes it alone.
#include <X11/Xlib.h>

namespace testsupport
{
bool takeWindowFocus (juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return false;

    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    XSetInputFocus (display, (::Window) (juce::pointer_sized_uint) peer->getNativeHandle(), RevertToParent, CurrentTime);
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
} // namespace testsupport
