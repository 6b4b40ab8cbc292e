/*
 * Finds embedded data by a "name.type" key. makeEmbeddedBundle() fills the map in two passes,
 * letting Japanese forms take the place of base forms when asked, and getMainBundle() keeps one
 * bundle for the user's language. Lookups therefore use the base name in either language. Without
 * TONVARIUM_HAS_RESOURCES the embedded bundle is empty.
 */
#include "platform/ResourceBundle.h"

#include "platform/Language.h"

#if TONVARIUM_HAS_RESOURCES
  #include "TonvariumBinaryData.h"
#endif

namespace platform
{
namespace
{
const juce::String japaneseSuffix ("_ja");
}

void ResourceBundle::addResource (const juce::String& name, const juce::String& type, const void* data, size_t size)
{
    // Replaces an entry with the same key, which the second pass relies on.
    resources[name + "." + type] = Resource { data, size };
}

const ResourceBundle::Resource* ResourceBundle::findResource (const juce::String& name, const juce::String& type) const
{
    const auto found = resources.find (name + "." + type);
    // The result points into this bundle's map, so it must not outlive the bundle.
    return found != resources.end() ? &found->second : nullptr;
}

ResourceBundle ResourceBundle::makeEmbeddedBundle ([[maybe_unused]] bool japanese)
{
    ResourceBundle bundle;
#if TONVARIUM_HAS_RESOURCES
    // Base forms first, so that a Japanese form found later replaces its base form.
    for (const bool japaneseForms : { false, true })
    {
        for (int i = 0; i < TonvariumBinaryData::namedResourceListSize; ++i)
        {
            const char* resourceName = TonvariumBinaryData::namedResourceList[i];
            const auto fileName = juce::String::fromUTF8 (TonvariumBinaryData::getNamedResourceOriginalFilename (resourceName));
            auto name = fileName.upToLastOccurrenceOf (".", false, false);
            const auto type = fileName.fromLastOccurrenceOf (".", false, false);
            const bool isJapaneseForm = name.endsWith (japaneseSuffix);

            // With japanese set, "menu_ja.png" is skipped in the first pass and stored as
            // "menu.png" in the second; otherwise both passes skip it.
            if (isJapaneseForm != japaneseForms || (isJapaneseForm && ! japanese))
                continue;
            if (isJapaneseForm)
                name = name.dropLastCharacters (japaneseSuffix.length());

            int size = 0;
            const char* data = TonvariumBinaryData::getNamedResource (resourceName, size);
            if (data != nullptr && size >= 0)
                bundle.addResource (name, type, data, static_cast<size_t> (size));
        }
    }
#endif
    return bundle;
}

const ResourceBundle& ResourceBundle::getMainBundle()
{
    // Built once, on the first call, so the language stays fixed until the program ends.
    static const ResourceBundle mainBundle = makeEmbeddedBundle (isUserLanguageJapanese());
    return mainBundle;
}
} // namespace platform
