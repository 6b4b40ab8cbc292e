#pragma once

namespace r58417_file
{
// Read result codes of every reader; each has its message key (see FileErrorMessages.h).
enum ReadResultCode
{
    readNoError = 0,
    readErrorOpenFile = 1,
    // 2 to 12: the older editor's all-data file is not of its form.
    readErrorInvalidType = 2,
    readErrorInvalidType1 = 3,
    readErrorInvalidType2 = 4,
    readErrorInvalidType3 = 5,
    readErrorInvalidType4 = 6,
    readErrorInvalidType5 = 7,
    readErrorInvalidType6 = 8,
    readErrorInvalidType7 = 9,
    readErrorInvalidType8 = 10,
    readErrorReadData = 11,
    readErrorInvalidProgramNumber = 12,
    readErrorDifferentTargetDevice = 13,
    readErrorFailedToUncompressZipFile = 14,
    readErrorFailedToParseXmlDocument = 15,
    readErrorInvalidXmlDocument = 16,
    readErrorFavoriteDataMissing = 17,
    readErrorProgramDataMissing = 18,
    readErrorTuneScaleDataMissing = 19,
    readErrorTuneOctDataMissing = 20,
    readErrorScalaDataMissing = 21,
    readErrorPresetInformationMissing = 22,
    readErrorFailedToReadFavoriteData = 23,
    readErrorFailedToReadProgramBinary = 24,
    readErrorFailedToReadTuneScaleBinary = 25,
    readErrorFailedToReadTuneOctBinary = 26,
    readErrorFailedToReadProgramInformation = 27,
    readErrorFailedToReadTuneScaleInformation = 28,
    readErrorFailedToReadTuneOctInformation = 29,
    readErrorFailedToReadPresetInformation = 30,
    readErrorFailedToImportPresetData = 31,
    readErrorFailedToImportScalaData = 32,
    readErrorFailedToImportMapData = 33
};

// Write result codes of every writer, the codes of the safe-write helper.
enum WriteResultCode
{
    writeNoError = 0,
    writeErrorReplaceFile = 1,
    writeErrorOpenFile = 2,
    writeErrorWriteData = 3
};
} // namespace r58417_file
