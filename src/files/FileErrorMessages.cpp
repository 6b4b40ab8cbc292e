/*
 * Turns numeric read and write result codes into message keys, and those into localized text. Each
 * table is indexed by the code itself, so its order must follow the result code enumerations. An
 * unknown code becomes an empty key, and the message functions pass it on as an empty text.
 */
#include "files/FileErrorMessages.h"

#include "data/CHBWResource.h"

namespace r58417_file
{
namespace
{
// The position is the code, so an entry inserted in the middle would shift the message of every
// later code. Code 17, for instance, picks "ReadErrorFavoriteDataMissing", which LibraryFileReader
// returns for a file without favourites.
const char* const readKeys[] = {
    "ReadErrorNoError",                          // 0
    "ReadErrorOpenFile",                         // 1
    "ReadErrorInvalidType",                      // 2
    "ReadErrorInvalidType1",                     // 3
    "ReadErrorInvalidType2",                     // 4
    "ReadErrorInvalidType3",                     // 5
    "ReadErrorInvalidType4",                     // 6
    "ReadErrorInvalidType5",                     // 7
    "ReadErrorInvalidType6",                     // 8
    "ReadErrorInvalidType7",                     // 9
    "ReadErrorInvalidType8",                     // 10
    "ReadErrorReadData",                         // 11
    "ReadErrorInvalidProgramNumber",             // 12
    "ReadErrorDifferentTargetDevice",            // 13
    "ReadErrorFailedToUncompressZipFile",        // 14
    "ReadErrorFailedToParseXmlDocument",         // 15
    "ReadErrorInvalidXmlDocument",               // 16
    "ReadErrorFavoriteDataMissing",              // 17
    "ReadErrorProgramDataMissing",               // 18
    "ReadErrorTuneScaleDataMissing",             // 19
    "ReadErrorTuneOctDataMissing",               // 20
    "ReadErrorScalaDataMissing",                 // 21
    "ReadErrorPresetInformationMissing",         // 22
    "ReadErrorFailedToReadFavoriteData",         // 23
    "ReadErrorFailedToReadProgramBinary",        // 24
    "ReadErrorFailedToReadTuneScaleBinary",      // 25
    "ReadErrorFailedToReadTuneOctBinary",        // 26
    "ReadErrorFailedToReadProgramInformation",   // 27
    "ReadErrorFailedToReadTuneScaleInformation", // 28
    "ReadErrorFailedToReadTuneOctInformation",   // 29
    "ReadErrorFailedToReadPresetInformation",    // 30
    "ReadErrorFailedToImportPresetData",         // 31
    "ReadErrorFailedToImportScalaData",          // 32
    "ReadErrorFailedToImportMapData"             // 33
};

// Code 1 is called writeErrorReplaceFile in the enumeration; the number links it to its key, not
// the name.
const char* const writeKeys[] = {
    "WriteErrorNoError",    // 0
    "WriteErrorDeleteFile", // 1
    "WriteErrorOpenFile",   // 2
    "WriteErrorWriteData"   // 3
};

// n is deduced from the array, so the bound follows the table: with 34 read keys, 33 is the last
// code accepted, while 34 or -1 gives an empty string.
template <size_t n>
juce::String keyOf (const char* const (&keys)[n], int code)
{
    return juce::isPositiveAndBelow (code, (int) n) ? juce::String (keys[code]) : juce::String();
}
} // namespace

juce::String getReadErrorMessageKey (int code) { return keyOf (readKeys, code); }
juce::String getWriteErrorMessageKey (int code) { return keyOf (writeKeys, code); }

juce::String getReadErrorMessage (int code)
{
    // An empty key is caught here, so no localized text is looked up under an empty name.
    const auto key = getReadErrorMessageKey (code);
    return key.isEmpty() ? juce::String() : getLocalizedText (key);
}

juce::String getWriteErrorMessage (int code)
{
    const auto key = getWriteErrorMessageKey (code);
    return key.isEmpty() ? juce::String() : getLocalizedText (key);
}
} // namespace r58417_file
