#pragma once

namespace r58417_ui
{
// Start-up's language-and-font step on Linux: chooses the interface typeface among the installed
// families for the language, gives it to the font library (default font at 16) and to JUCE's
// default look-and-feel (a process-wide DefaultLookAndFeel, installed here before any window), and
// lays the menu bar out for the language. The named fonts are registered afterwards, by
// ui::FontLibrary::registerNamedFonts.
void setUpInterfaceFonts (bool japanese);
} // namespace r58417_ui
