#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace r58417_data
{
class FavoriteData;
class PresetInformation;
class ProgramData;
class TuneScaleData;
class TuneOctData;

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

// The information element of a user scale; the reader also takes the roots of older files.
class TuneScaleInformationXmlReaderWriter
{
public:
    virtual ~TuneScaleInformationXmlReaderWriter();

    std::unique_ptr<juce::XmlElement> createXml (const TuneScaleData& scale) const;
    bool readXml (TuneScaleData& scale, const juce::XmlElement& element) const;
};

// The information element of a user octave; the reader also takes the roots of older files.
class TuneOctInformationXmlReaderWriter
{
public:
    virtual ~TuneOctInformationXmlReaderWriter();

    std::unique_ptr<juce::XmlElement> createXml (const TuneOctData& octave) const;
    bool readXml (TuneOctData& octave, const juce::XmlElement& element) const;
};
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
