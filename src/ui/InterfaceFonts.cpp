/*
 * Tells the look-and-feel class the interface language, passes the matching typeface to the font
 * library, then installs the look-and-feel.
 */
#include "ui/InterfaceFonts.h"

#include "platform/InterfaceTypeface.h"
#include "ui/DefaultLookAndFeel.h"
#include "ui/FontLibrary.h"

namespace r58417_ui
{
void setUpInterfaceFonts (bool japanese)
{
    DefaultLookAndFeel::setJapaneseInterface (japanese);
    ui::FontLibrary::getInstance()->setUpTypeface (platform::resolveInterfaceTypeface (japanese));
    installDefaultLookAndFeel();
}
} // namespace r58417_ui
