#pragma once

#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace r58417_application
{
// The user's language as start-up found it (1 Japanese, 0 any other) and the interface typeface.
class CurrentLanguageModel : public Singleton<CurrentLanguageModel>, public juce::DeletedAtShutdown
{
public:
    static constexpr int otherLanguage = 0;
    static constexpr int japanese = 1;

    int getLanguage() const noexcept { return language; }
    bool isJapanese() const noexcept { return language == japanese; }
    const juce::String& getTypefaceName() const noexcept { return typefaceName; }

    void setLanguage (int newLanguage) noexcept { language = newLanguage; }
    void setTypefaceName (const juce::String& name) { typefaceName = name; }

private:
    int language = otherLanguage;
    juce::String typefaceName;
};
} // namespace r58417_application
