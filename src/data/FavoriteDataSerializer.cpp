/*
 * Stores the favourites as one XML document in a single section of a container, and reads them
 * back through the shared section reader.
 */
#include "data/FavoriteDataSerializer.h"

#include "data/FavoriteData.h"
#include "data/InformationXmlReaderWriter.h"
#include "data/RecordContainer.h"

namespace r58417_data
{
FavoriteDataSerializer::~FavoriteDataSerializer() = default;
FavoriteDataDeserializer::~FavoriteDataDeserializer() = default;

data::SerializedData FavoriteDataSerializer::serialize() const
{
    data::SerializedData container;
    {
        data::SerializedSectionDataWriter writer (container);
        writer.addSection (favoriteContainerTags::data,
                           data::makeDocumentPayload (*FavoriteDataXmlReaderWriter().createXml (favorites)));
        // Called after the section has been added, with the tag that deserialize passes for the
        // container.
        writer.finish (favoriteContainerTags::container);
    }
    return container;
}

int FavoriteDataDeserializer::deserialize (const data::SerializedData& container)
{
    // Passes the reset to the defaults and the section's handler as callbacks that work directly
    // on the favourites object.
    return data::readContainerSections (
        container, favoriteContainerTags::container, [this] { favorites.initialize(); },
        { { favoriteContainerTags::data,
            [this] (const juce::MemoryBlock& payload)
            {
                const auto document = data::parseDocumentPayload (payload);
                // The null test must come first, since readXml is given the dereferenced document;
                // a payload that does not parse makes the handler return false.
                return document != nullptr && FavoriteDataXmlReaderWriter().readXml (favorites, *document);
            } } });
}
} // namespace r58417_data
