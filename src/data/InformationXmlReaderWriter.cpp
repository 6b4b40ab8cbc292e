#include "data/InformationXmlReaderWriter.h"

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <initializer_list>

namespace r58417_data
{
namespace
{
// Calls apply with the whole text of the named child when the element has one.
template <typename Apply>
void readTextChild (const juce::XmlElement& element, const char* childName, Apply&& apply)
{
    if (const auto* child = element.getChildByName (childName))
        apply (child->getAllSubText());
}

bool hasOneOfTags (const juce::XmlElement& element, std::initializer_list<const char*> tags)
{
    for (const auto* tag : tags)
        if (element.hasTagName (tag))
            return true;
    return false;
}

// Programmer and Comment, the texts every information element writes.
template <typename Information>
std::unique_ptr<juce::XmlElement> createTextsElement (const char* rootTag, const Information& information)
{
    auto element = std::make_unique<juce::XmlElement> (rootTag);
    element->createNewChildElement ("Programmer")->addTextElement (information.getProgrammer());
    element->createNewChildElement ("Comment")->addTextElement (information.getComment());
    return element;
}

template <typename Information>
void readTexts (Information& information, const juce::XmlElement& element)
{
    readTextChild (element, "Programmer", [&] (const juce::String& text) { information.setProgrammer (text); });
    readTextChild (element, "Comment", [&] (const juce::String& text) { information.setComment (text); });
}
} // namespace

//==============================================================================
ProgramInformationXmlReaderWriter::~ProgramInformationXmlReaderWriter() = default;

std::unique_ptr<juce::XmlElement> ProgramInformationXmlReaderWriter::createXml (const ProgramData& program) const
{
    return createTextsElement ("quillotan_ProgramInformation", program.getProgramInformation());
}

bool ProgramInformationXmlReaderWriter::readXml (ProgramData& program, const juce::XmlElement& element) const
{
    if (! element.hasTagName ("quillotan_ProgramInformation"))
        return false;

    auto& information = program.getProgramInformation();
    readTexts (information, element);
    readTextChild (element, "PlayListID", [&] (const juce::String& text) { information.setPlayListID (text); });
    readTextChild (element, "SearchWord", [&] (const juce::String& text) { information.setSearchWord (text); });
    return true;
}

//==============================================================================
TuneScaleInformationXmlReaderWriter::~TuneScaleInformationXmlReaderWriter() = default;

std::unique_ptr<juce::XmlElement> TuneScaleInformationXmlReaderWriter::createXml (const TuneScaleData& scale) const
{
    return createTextsElement ("quillotan_TuneScaleInformation", scale.getTuneScaleInformation());
}

bool TuneScaleInformationXmlReaderWriter::readXml (TuneScaleData& scale, const juce::XmlElement& element) const
{
    if (! hasOneOfTags (element, { "quillotanzr_TuneScaleInformation", "brennavox_TuneScaleInformation",
                                   "quillotan_TuneScaleInformation" }))
        return false;

    readTexts (scale.getTuneScaleInformation(), element);
    return true;
}

//==============================================================================
TuneOctInformationXmlReaderWriter::~TuneOctInformationXmlReaderWriter() = default;

std::unique_ptr<juce::XmlElement> TuneOctInformationXmlReaderWriter::createXml (const TuneOctData& octave) const
{
    return createTextsElement ("quillotan_TuneOctInformation", octave.getTuneOctInformation());
}

bool TuneOctInformationXmlReaderWriter::readXml (TuneOctData& octave, const juce::XmlElement& element) const
{
    if (! hasOneOfTags (element, { "quillotanzr_TuneOctInformation", "brennavox_TuneOctInformation",
                                   "quillotan_TuneOctInformation" }))
        return false;

    readTexts (octave.getTuneOctInformation(), element);
    return true;
}
} // namespace r58417_data
