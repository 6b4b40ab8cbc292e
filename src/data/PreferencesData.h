#pragma once

#include "data/Singleton.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace r58417_preferences
{
// The user's settings between runs, in "PreferencesData.xml" in the program's folder: the root
// "PreferencesData" with one child per key, whose tag is the key and whose attribute "Value" holds
// the value (a text as it is, an integer in decimal, a boolean as "1" or "0"). Elements and
// attributes the store does not know stay in the tree and are written back. Loaded when created,
// saved when deleted at shutdown and after the Preferences dialog is confirmed. Message thread only.
class PreferencesData : public Singleton<PreferencesData>,
                        public juce::DeletedAtShutdown
{
public:
    PreferencesData();
    ~PreferencesData() override; // saves

    // Each returns the default when the key's element or its "Value" is missing.
    juce::String getStringValue (const juce::String& key, const juce::String& defaultValue) const;
    int getIntValue (const juce::String& key, const int& defaultValue) const;
    // True when the first non-blank character is 1, t, T, y or Y.
    bool getBoolValue (const juce::String& key, const bool& defaultValue) const;

    // Each finds the key's element, or appends a new one, and sets its "Value". Nothing is written
    // to the file until save.
    void setStringValue (const juce::String& key, const juce::String& value);
    void setIntValue (const juce::String& key, const int& value);
    void setBoolValue (const juce::String& key, const bool& value);

    // As the setters, but only when the key has no element at all (an element without "Value"
    // stays as it is).
    void setDefaultStringValue (const juce::String& key, const juce::String& value);
    void setDefaultIntValue (const juce::String& key, const int& value);
    void setDefaultBoolValue (const juce::String& key, const bool& value);

    // Writes the whole tree as a UTF-8 document through a temporary file that replaces the old file
    // only when complete. False when it could not be written; the values stay in memory.
    bool save();

    // The program's folder and the preferences file in it; computing them creates the folder when
    // it is missing. The empty file when no path can be formed.
    static juce::File getPreferencesFolder();
    static juce::File getPreferencesFile();

    static const char* const fileName;
    static const char* const rootTag;

private:
    const juce::String* findValue (const juce::String& key) const;
    void setValue (const juce::String& key, const juce::String& value);
    bool hasElement (const juce::String& key) const;

    std::unique_ptr<juce::XmlElement> root;

    JUCE_DECLARE_NON_COPYABLE (PreferencesData)
};
} // namespace r58417_preferences
