/*
 * Packs a whole library into one container of tagged sections and unpacks it again. Each payload
 * is itself a container, made by the record's own serialize and read by its own deserialize.
 * Sections carry no index: a record is identified by its tag and its place among the sections of
 * that tag, so the writing loops and the reading counters must both run upwards from 0.
 */
#include "data/LibraryDataSerializer.h"

#include "data/LibraryData.h"
#include "data/RecordContainer.h"

namespace r58417_data
{
LibraryDataSerializer::~LibraryDataSerializer() = default;
LibraryDataDeserializer::~LibraryDataDeserializer() = default;

data::SerializedData LibraryDataSerializer::serialize() const
{
    data::SerializedData container;
    {
        data::SerializedSectionDataWriter writer (container);
        auto addNested = [&writer] (const char* tag, const data::SerializedData& nested)
        { writer.addSection (tag, nested.getData(), nested.getSize()); };

        for (int n = 0; n < LibraryData::numPrograms; ++n)
            addNested (libraryContainerTags::program, library.getProgramData (n).serialize());
        addNested (libraryContainerTags::favorites, library.getFavoriteData().serialize());
        for (int n = 0; n < LibraryData::numTuneScales; ++n)
            addNested (libraryContainerTags::tuneScale, library.getTuneScaleData (n).serialize());
        for (int n = 0; n < LibraryData::numTuneOcts; ++n)
            addNested (libraryContainerTags::tuneOct, library.getTuneOctData (n).serialize());

        // Closes the container under its own tag, so it has to follow the last section.
        writer.finish (libraryContainerTags::container);
    }
    return container;
}

int LibraryDataDeserializer::deserialize (const data::SerializedData& container)
{
    // One running counter per kind; a counter past the last member reaches the spare (with its
    // diagnostic line) rather than any real member.
    int programCount = 0, scaleCount = 0, octaveCount = 0;

    // Builds a handler that wraps a section's payload as SerializedData and returns the result of
    // the record's own deserialize. The handler refers to the record without owning it.
    auto nested = [] (auto& record)
    {
        return [&record] (const juce::MemoryBlock& payload)
        { return record.deserialize (data::SerializedData (payload.getData(), payload.getSize())); };
    };

    // A counter advances before its record is read, so a record that fails still uses up its
    // place. The third program section goes to program 2, whatever sections of other kinds lie
    // between. The handlers refer to counters on this stack frame and must not be kept after the
    // call.
    return data::readContainerSections (
        container, libraryContainerTags::container, [this] { library.initialize(); },
        { { libraryContainerTags::program,
            [&] (const juce::MemoryBlock& payload) { return nested (library.getProgramData (programCount++)) (payload); } },
          { libraryContainerTags::favorites,
            [&] (const juce::MemoryBlock& payload) { return nested (library.getFavoriteData()) (payload); } },
          { libraryContainerTags::tuneScale,
            [&] (const juce::MemoryBlock& payload) { return nested (library.getTuneScaleData (scaleCount++)) (payload); } },
          { libraryContainerTags::tuneOct,
            [&] (const juce::MemoryBlock& payload) { return nested (library.getTuneOctData (octaveCount++)) (payload); } } });
}
} // namespace r58417_data
