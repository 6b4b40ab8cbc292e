#pragma once

#include <juce_core/juce_core.h>

namespace r58417_application
{
// The Japanese words of the framework's own texts (the text editors' pop-up menus, "OK" and
// "Cancel" of the fixed dialog texts), in the framework's translation-file form, CR LF lines.
const char* getJapaneseFrameworkWords() noexcept;

// Makes them the framework's current translation; the program's own texts are not touched.
void installJapaneseFrameworkWords();
} // namespace r58417_application
