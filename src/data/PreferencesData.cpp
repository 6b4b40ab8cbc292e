/*
 * Keeps the settings as one XML tree in memory, read by the constructor and written whole by save,
 * which the destructor calls too. The typed getters look the text up with findValue and convert it
 * at each call; the typed setters turn their value into text for setValue. The default setters
 * test hasElement first, so they fill gaps without touching what the file already holds.
 */
#include "data/PreferencesData.h"

#include "data/UntrustedXml.h"
#include "data/XmlDocumentText.h"
#include "data/XmlLookup.h"
#include "platform/SafeFileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFileReader.h"

namespace r58417_preferences
{
namespace
{
const juce::Identifier valueAttribute ("Value");
constexpr juce::int64 maxFileSize = 4 * 1024 * 1024; // far beyond any real preferences file
}

const char* const PreferencesData::fileName = "PreferencesData.xml";
const char* const PreferencesData::rootTag = "PreferencesData";

PreferencesData::PreferencesData()
{
    const auto file = getPreferencesFile();
    juce::MemoryBlock bytes;
    // A damaged or hand-edited file gives the defaults, never a hang or a read past its end.
    if (platform::readRegularFile (file, maxFileSize, bytes) == platform::RegularFileRead::read)
        root = data::parseUntrustedXmlBytes (bytes.getData(), bytes.getSize());
    // A file that was not read or did not parse leaves root null here; the empty tree lets the
    // other methods use root without a check.
    if (root == nullptr)
        root = std::make_unique<juce::XmlElement> (rootTag);
}

PreferencesData::~PreferencesData()
{
    save();
}

juce::File PreferencesData::getPreferencesFolder() { return platform::getProgramFolder(); }

juce::File PreferencesData::getPreferencesFile()
{
    const auto folder = getPreferencesFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile (fileName);
}

bool PreferencesData::save()
{
    const auto file = getPreferencesFile();
    // No path could be formed, so there is nowhere to write.
    if (file == juce::File())
        return false;
    // The framework's format: declaration with UTF-8, no document type, lines of 60.
    return platform::SafeFileWriter::writeText (file, data::createXmlDocumentText (*root, juce::XmlElement::TextFormat())) == platform::SafeFileWriter::written;
}

// Null means no element or no attribute. Otherwise the pointer leads into the tree itself and
// holds only until that attribute or element changes, so callers copy or convert at once.
const juce::String* PreferencesData::findValue (const juce::String& key) const
{
    const auto* element = data::findChildWithExactTag (*root, key);
    // A missing attribute would read as an empty string, the same as a stored empty text, so its
    // presence is tested first.
    if (element == nullptr || ! element->hasAttribute (valueAttribute.toString()))
        return nullptr;
    return &element->getStringAttribute (valueAttribute);
}

bool PreferencesData::hasElement (const juce::String& key) const
{
    return data::findChildWithExactTag (*root, key) != nullptr;
}

void PreferencesData::setValue (const juce::String& key, const juce::String& value)
{
    auto* element = data::findChildWithExactTag (*root, key);
    if (element == nullptr)
        element = root->createNewChildElement (key);
    element->setAttribute (valueAttribute, value);
}

juce::String PreferencesData::getStringValue (const juce::String& key, const juce::String& defaultValue) const
{
    const auto* value = findValue (key);
    return value != nullptr ? *value : defaultValue;
}

int PreferencesData::getIntValue (const juce::String& key, const int& defaultValue) const
{
    const auto* value = findValue (key);
    // Text that is present but not a number gives 0, not the default; "12px" gives 12.
    return value != nullptr ? value->getIntValue() : defaultValue;
}

bool PreferencesData::getBoolValue (const juce::String& key, const bool& defaultValue) const
{
    const auto* value = findValue (key);
    if (value == nullptr)
        return defaultValue;
    // An empty or blank text ends on the terminating NUL and so gives false, not the default; "
    // yes" gives true and "on" gives false.
    const auto first = *value->getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

void PreferencesData::setStringValue (const juce::String& key, const juce::String& value) { setValue (key, value); }
void PreferencesData::setIntValue (const juce::String& key, const int& value) { setValue (key, juce::String (value)); }
void PreferencesData::setBoolValue (const juce::String& key, const bool& value) { setValue (key, value ? "1" : "0"); }

void PreferencesData::setDefaultStringValue (const juce::String& key, const juce::String& value)
{
    if (! hasElement (key))
        setStringValue (key, value);
}

void PreferencesData::setDefaultIntValue (const juce::String& key, const int& value)
{
    if (! hasElement (key))
        setIntValue (key, value);
}

void PreferencesData::setDefaultBoolValue (const juce::String& key, const bool& value)
{
    if (! hasElement (key))
        setBoolValue (key, value);
}
} // namespace r58417_preferences
