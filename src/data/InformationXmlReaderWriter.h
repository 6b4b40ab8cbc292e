#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace r58417_data
{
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
} // namespace r58417_data
