/*
 * Loads a library container in stages, where the first code other than readNoError ends the read.
 * The zip is unpacked, the index document is checked and its entry names are collected into one
 * list per kind, and then each listed item is filled from the entries it names. The lists are
 * members, so a read that stops part way leaves behind the items listed or filled so far; a caller
 * has to check the code before using them.
 */
#include "files/ZipLibraryFileReader.h"

#include "data/InformationXmlReaderWriter.h"
#include "files/FileResultCodes.h"
#include "files/XmlEntryParser.h"
#include "files/ZipLibraryFileLayout.h"

namespace r58417_file
{
namespace
{

// The whole text of the first child of that name; false when there is none.
bool getChildText (const juce::XmlElement& element, const char* childName, juce::String& text)
{
    // A child that exists but is empty still counts as found, with an empty text.
    if (const auto* child = element.getChildByName (childName))
    {
        text = child->getAllSubText();
        return true;
    }

    return false;
}

template <typename Item>
void listPair (const juce::XmlElement& element, const char* binaryTag, std::vector<Item>& list)
{
    juce::String information, binary;

    // An element that lacks either name is skipped without an error. The item is added after both
    // are known, so no half-named pair enters the list.
    if (getChildText (element, layout::informationTag, information) && getChildText (element, binaryTag, binary))
    {
        list.emplace_back();
        list.back().informationFileName = information;
        list.back().binaryFileName = binary;
    }
}

template <typename Item>
void listFile (const juce::XmlElement& element, std::vector<Item>& list)
{
    juce::String name;

    if (getChildText (element, layout::fileTag, name))
    {
        list.emplace_back();
        list.back().fileName = name;
    }
}
} // namespace

ZipLibraryFileReader::ZipLibraryFileReader (const juce::File& file)
    : zip (file)
{
}

ZipLibraryFileReader::~ZipLibraryFileReader() = default;

std::unique_ptr<juce::XmlElement> ZipLibraryFileReader::parseEntry (const juce::String& name) const
{
    return file::parseXmlFromFile (zip.getEntryData (name));
}

int ZipLibraryFileReader::read()
{
    // An archive without entries gets the same code as one that fails to unpack.
    if (zip.getNumEntries() == 0 || zip.uncompressAll().failed())
        return readErrorFailedToUncompressZipFile;

    if (const auto code = readIndex(); code != readNoError)
        return code;

    return readEntries();
}

int ZipLibraryFileReader::readIndex()
{
    // A missing index and one that does not parse share a code; one that parses but has the wrong
    // root tag, or lacks the product or contents element, gets readErrorInvalidXmlDocument below.
    if (! zip.hasEntry (layout::indexEntryName))
        return readErrorFailedToParseXmlDocument;

    const auto index = parseEntry (layout::indexEntryName);

    if (index == nullptr)
        return readErrorFailedToParseXmlDocument;

    const auto* product = index->getChildByName (layout::productTag);
    const auto* contents = index->getChildByName (layout::contentsTag);

    if (! index->hasTagName (layout::indexRootTag) || product == nullptr || contents == nullptr)
        return readErrorInvalidXmlDocument;

    // Sibling products name themselves with these words in them; the test is case-sensitive.
    const auto productText = product->getAllSubText();

    // The order matters: a text with both words matches here first and so keeps its favourites.
    if (productText.contains (layout::productName))
        listContents (*contents, true);
    else if (productText.contains (layout::productWithoutFavorites))
        listContents (*contents, false);
    else
        return readErrorDifferentTargetDevice;

    return readNoError;
}

// Sorts the children of the contents element into the lists by tag. Kinds may be mixed in any
// order, while items of one kind keep their document order, which makes index 0 the first one
// listed. An unknown tag matches no branch and is passed over.
void ZipLibraryFileReader::listContents (const juce::XmlElement& contents, bool withFavorites)
{
    for (const auto* element : contents.getChildIterator())
    {
        if (element->isTextElement())
            continue;

        if (element->hasTagName (layout::favoriteTag))
        {
            // Favourites skipped here are not looked up later, so such a file may even lack the
            // entry it names.
            if (withFavorites)
                listFile (*element, favorites);
        }
        else if (element->hasTagName (layout::presetInformationTag))
            listFile (*element, presetInformation);
        else if (element->hasTagName (layout::programTag))
            listPair (*element, layout::programBinaryTag, programs);
        else if (element->hasTagName (layout::tuneScaleTag))
            listPair (*element, layout::tuneScaleBinaryTag, tuneScales);
        else if (element->hasTagName (layout::tuneOctTag))
            listPair (*element, layout::tuneOctBinaryTag, tuneOcts);
    }
}

// Fills the listed items kind by kind in a fixed order: favourites, preset information, programs,
// user scales, user octaves. With several problems in a file, the code therefore belongs to the
// first one met in that order. An empty list passes as success.
int ZipLibraryFileReader::readEntries()
{
    for (auto& item : favorites)
    {
        // Tested apart from the parsing so that an absent entry and an unreadable one get
        // different codes.
        if (! zip.hasEntry (item.fileName))
            return readErrorFavoriteDataMissing;

        const auto element = parseEntry (item.fileName);

        if (element == nullptr || ! r58417_data::FavoriteDataXmlReaderWriter().readXml (item.data, *element))
            return readErrorFailedToReadFavoriteData;
    }

    for (auto& item : presetInformation)
    {
        if (! zip.hasEntry (item.fileName))
            return readErrorPresetInformationMissing;

        const auto element = parseEntry (item.fileName);

        if (element == nullptr || ! r58417_data::PresetInformationXmlReaderWriter().readXml (item.data, *element))
            return readErrorFailedToReadPresetInformation;
    }

    // For a program, user scale or user octave both entries must be there before either is read;
    // of a binary entry only the record's size is taken.
    const auto readPairs = [this] (auto& list, size_t recordSize, auto setBinary, auto readInformation,
                                   int missingCode, int binaryCode, int informationCode)
    {
        for (auto& item : list)
        {
            if (! zip.hasEntry (item.binaryFileName) || ! zip.hasEntry (item.informationFileName))
                return missingCode;

            const auto& binary = zip.getEntryData (item.binaryFileName);

            // A longer entry passes and a shorter one is refused: the setter receives a bare
            // pointer and cannot tell where the data ends.
            if (binary.getSize() < recordSize)
                return binaryCode;

            setBinary (item.data, static_cast<const juce::uint8*> (binary.getData()));

            const auto element = parseEntry (item.informationFileName);

            if (element == nullptr || ! readInformation (item.data, *element))
                return informationCode;
        }

        // The returns of a lambda must all deduce the same type; the codes above are int, so this
        // one is cast to match.
        return (int) readNoError;
    };

    // The size passed must cover all that the setter reads, since readPairs makes no other check
    // on the binary. The small lambdas give the differently named calls of each kind one common
    // shape.
    if (const auto code = readPairs (
            programs, r58417_data::programBinarySize,
            [] (r58417_data::ProgramData& p, const juce::uint8* b) { p.setProgramBinary (b); },
            [] (r58417_data::ProgramData& p, const juce::XmlElement& e) { return r58417_data::ProgramInformationXmlReaderWriter().readXml (p, e); },
            readErrorProgramDataMissing, readErrorFailedToReadProgramBinary, readErrorFailedToReadProgramInformation);
        code != readNoError)
        return code;

    if (const auto code = readPairs (
            tuneScales, r58417_data::tuneScaleBinarySize,
            [] (r58417_data::TuneScaleData& s, const juce::uint8* b) { s.setTuneScaleBinary (b); },
            [] (r58417_data::TuneScaleData& s, const juce::XmlElement& e) { return r58417_data::TuneScaleInformationXmlReaderWriter().readXml (s, e); },
            readErrorTuneScaleDataMissing, readErrorFailedToReadTuneScaleBinary, readErrorFailedToReadTuneScaleInformation);
        code != readNoError)
        return code;

    // The last kind, so its result, success included, is that of the whole read.
    return readPairs (
        tuneOcts, r58417_data::tuneOctBinarySize,
        [] (r58417_data::TuneOctData& o, const juce::uint8* b) { o.setTuneOctBinary (b); },
        [] (r58417_data::TuneOctData& o, const juce::XmlElement& e) { return r58417_data::TuneOctInformationXmlReaderWriter().readXml (o, e); },
        readErrorTuneOctDataMissing, readErrorFailedToReadTuneOctBinary, readErrorFailedToReadTuneOctInformation);
}
} // namespace r58417_file
