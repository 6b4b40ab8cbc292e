#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <map>

namespace platform
{
// The program's read-only resources by name and type (a file "name.type" in resources/, embedded
// in the binary). A file "name_ja.type" is the Japanese form of "name.type": the main bundle of a
// Japanese user gives it in its place.
class ResourceBundle
{
public:
    struct Resource
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    ResourceBundle() = default;

    // The embedded resources, in the language of the user's locale.
    static const ResourceBundle& getMainBundle();

    // The embedded resources with the Japanese forms chosen or not.
    static ResourceBundle makeEmbeddedBundle (bool japanese);

    // The bytes are not copied; they must outlive the bundle.
    void addResource (const juce::String& name, const juce::String& type, const void* data, size_t size);

    // nullptr when there is no such resource.
    const Resource* findResource (const juce::String& name, const juce::String& type) const;

private:
    std::map<juce::String, Resource> resources; // by "name.type"
};
} // namespace platform
