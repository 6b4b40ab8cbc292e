#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace r58417_data
{
class FavoriteData;
class PresetInformation;
class ProgramData;
template <class Kind>
class TuneData;
struct TuneScaleKind;
struct TuneOctKind;

// The information element of a program: Programmer and Comment are written; PlayListID and
// SearchWord are read as well when a document has them.
class ProgramInformationXmlReaderWriter
{
public:
    virtual ~ProgramInformationXmlReaderWriter();

    std::unique_ptr<juce::XmlElement> createXml (const ProgramData& program) const;
    // False when the root is not a program information; absent children leave their texts.
    bool readXml (ProgramData& program, const juce::XmlElement& element) const;
};

// The information element of a user scale or user octave, under the root of its kind; the reader
// also takes the roots that older files give it.
template <class Kind>
class TuneInformationXmlReaderWriter
{
public:
    virtual ~TuneInformationXmlReaderWriter() = default;

    std::unique_ptr<juce::XmlElement> createXml (const TuneData<Kind>& tune) const;
    bool readXml (TuneData<Kind>& tune, const juce::XmlElement& element) const;
};

using TuneScaleInformationXmlReaderWriter = TuneInformationXmlReaderWriter<TuneScaleKind>;
using TuneOctInformationXmlReaderWriter = TuneInformationXmlReaderWriter<TuneOctKind>;

// The favourites element: one Bank of eight Data, each a program number.
class FavoriteDataXmlReaderWriter
{
public:
    virtual ~FavoriteDataXmlReaderWriter();

    std::unique_ptr<juce::XmlElement> createXml (const FavoriteData& favorites) const;
    // Slots 0 to 7 from the Data children of the first Bank; a number outside 0 to 199 would name
    // no program, so that slot gets its default instead.
    bool readXml (FavoriteData& favorites, const juce::XmlElement& element) const;
};

// The description element of a preset pack.
class PresetInformationXmlReaderWriter
{
public:
    virtual ~PresetInformationXmlReaderWriter();

    std::unique_ptr<juce::XmlElement> createXml (const PresetInformation& information) const;
    // Present children set their fields; an absent NumOfProg means 200.
    bool readXml (PresetInformation& information, const juce::XmlElement& element) const;
};
} // namespace r58417_data
