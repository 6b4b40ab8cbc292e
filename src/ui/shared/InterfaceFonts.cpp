#include "ui/shared/InterfaceFonts.h"

#include "platform/gui/InterfaceTypeface.h"
#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/shared/FontLibrary.h"

namespace r58417_ui
{
void setUpInterfaceFonts (bool japanese)
{
    DefaultLookAndFeel::setJapaneseInterface (japanese);
    ui::FontLibrary::getInstance()->setUpTypeface (platform::resolveInterfaceTypeface (japanese));
    installDefaultLookAndFeel();
}
} // namespace r58417_ui
