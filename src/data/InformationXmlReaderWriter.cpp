/*
 * Converts the texts of programs and user tunings, the favourites and preset descriptions to JUCE
 * XML elements and back. Every createXml returns a new element that the caller owns. Every readXml
 * checks the root tag first and returns false, with its target untouched, when the tag does not
 * fit. Past that check a read reports success even if children are missing, so true does not mean
 * that every field was set. Programs and tunings share the unnamed helpers for Programmer and
 * Comment.
 */
#include "data/InformationXmlReaderWriter.h"

#include "data/FavoriteData.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "data/ProgramData.h"
#include "data/RecordContainer.h"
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
    // The first child of that name is used and later duplicates are ignored. A child that is
    // present but empty still calls apply, with an empty text; only an absent child skips the
    // call.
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
    // Both children are created even for empty texts, so a later read passes the empty text on
    // instead of leaving an old one in place.
    element->createNewChildElement ("Programmer")->addTextElement (information.getProgrammer());
    element->createNewChildElement ("Comment")->addTextElement (information.getComment());
    return element;
}

// Counterpart of createTextsElement. It needs only setProgrammer and setComment from the
// information object, which lets the program and tune readers share it. Each text is set
// independently of the other.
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
    // createXml writes neither of these two, so reading back an element it made leaves the current
    // PlayListID and SearchWord as they are.
    readTextChild (element, "PlayListID", [&] (const juce::String& text) { information.setPlayListID (text); });
    readTextChild (element, "SearchWord", [&] (const juce::String& text) { information.setSearchWord (text); });
    return true;
}

//==============================================================================
template <class Kind>
std::unique_ptr<juce::XmlElement> TuneInformationXmlReaderWriter<Kind>::createXml (const TuneData<Kind>& tune) const
{
    // The root tag comes from the kind, so this one body serves both scales and octaves.
    return createTextsElement (Kind::tags.informationRoot, tune.getInformation());
}

template <class Kind>
bool TuneInformationXmlReaderWriter<Kind>::readXml (TuneData<Kind>& tune, const juce::XmlElement& element) const
{
    const auto& tags = Kind::tags;
    // Two older roots are accepted beside the current one, while createXml writes only the current
    // one. Reading an older element and writing it again therefore changes its root.
    if (! hasOneOfTags (element, { tags.olderInformationRoots[0], tags.olderInformationRoots[1], tags.informationRoot }))
        return false;

    readTexts (tune.getInformation(), element);
    return true;
}

// The member bodies of the template are in this source file, so other files can link only against
// the kinds instantiated here; a new kind needs its own line.
template class TuneInformationXmlReaderWriter<TuneScaleKind>;
template class TuneInformationXmlReaderWriter<TuneOctKind>;

//==============================================================================
FavoriteDataXmlReaderWriter::~FavoriteDataXmlReaderWriter() = default;

std::unique_ptr<juce::XmlElement> FavoriteDataXmlReaderWriter::createXml (const FavoriteData& favorites) const
{
    auto element = std::make_unique<juce::XmlElement> ("quillotan_Favorite");
    auto* bank = element->createNewChildElement ("Bank");
    // The Data children carry no slot number. Their position alone tells readXml which slot they
    // belong to, so they must be written in slot order without gaps.
    for (int slot = 0; slot < FavoriteData::numSlots; ++slot)
        bank->createNewChildElement ("Data")->addTextElement (juce::String (favorites.getFavorite (0, slot)));
    return element;
}

bool FavoriteDataXmlReaderWriter::readXml (FavoriteData& favorites, const juce::XmlElement& element) const
{
    if (! element.hasTagName ("quillotan_Favorite"))
        return false;

    const auto* bank = element.getChildByName ("Bank");
    // A fitting root without a Bank counts as a successful read and leaves all favourites
    // unchanged.
    if (bank == nullptr)
        return true;

    // Counts the Data children, including those whose number is refused, so a bad entry does not
    // shift the later ones. With three children, slots 0 to 2 are set and the rest keep their
    // values.
    int slot = 0;
    for (const auto* data : bank->getChildWithTagNameIterator ("Data"))
    {
        if (slot >= FavoriteData::numSlots)
            break;

        const auto number = data::readIntegerText (data->getAllSubText());
        const bool namesAProgram = number >= 0 && number < LibraryData::numPrograms;
        // In the third child, for example, 199 is stored as it is, while 200 or -1 is replaced by
        // getDefaultFavorite (2).
        favorites.setFavorite (0, slot, namesAProgram ? number : FavoriteData::getDefaultFavorite (slot));
        ++slot;
    }
    return true;
}

//==============================================================================
PresetInformationXmlReaderWriter::~PresetInformationXmlReaderWriter() = default;

std::unique_ptr<juce::XmlElement> PresetInformationXmlReaderWriter::createXml (const PresetInformation& information) const
{
    auto element = std::make_unique<juce::XmlElement> ("quillotan_Preset");
    // Holds the element pointer by reference, so it can be used only until element is returned.
    auto addChild = [&element] (const char* name, const juce::String& value)
    { element->createNewChildElement (name)->addTextElement (value); };

    addChild ("DataID", information.getDataID());
    addChild ("Name", information.getName());
    addChild ("Author", information.getAuthor());
    addChild ("Version", juce::String (information.getVersion()));
    addChild ("NumOfProg", juce::String (information.getNumOfProg()));
    addChild ("Date", information.getDate());
    addChild ("Prefix", information.getPrefix());
    addChild ("Copyright", information.getCopyright());
    return element;
}

bool PresetInformationXmlReaderWriter::readXml (PresetInformation& information, const juce::XmlElement& element) const
{
    if (! element.hasTagName ("quillotan_Preset"))
        return false;

    readTextChild (element, "DataID", [&] (const juce::String& text) { information.setDataID (text); });
    readTextChild (element, "Name", [&] (const juce::String& text) { information.setName (text); });
    readTextChild (element, "Author", [&] (const juce::String& text) { information.setAuthor (text); });
    readTextChild (element, "Version", [&] (const juce::String& text) { information.setVersion (data::readIntegerText (text)); });
    // Must come before the child is read: a present NumOfProg then overwrites the default, and an
    // absent one does not keep the target's old value, as the other fields do.
    information.setNumOfProg (PresetInformation::defaultNumOfProg);
    readTextChild (element, "NumOfProg", [&] (const juce::String& text) { information.setNumOfProg (data::readIntegerText (text)); });
    readTextChild (element, "Date", [&] (const juce::String& text) { information.setDate (text); });
    readTextChild (element, "Prefix", [&] (const juce::String& text) { information.setPrefix (text); });
    readTextChild (element, "Copyright", [&] (const juce::String& text) { information.setCopyright (text); });
    return true;
}
} // namespace r58417_data
