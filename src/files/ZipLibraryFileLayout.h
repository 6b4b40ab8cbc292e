/*
 * Holds the fixed strings of a library container: the entry names in the zip, then the tags and
 * product words of its index document. The reader finds the index by its exact name and follows
 * the entry names listed there, so it does not depend on the prefixes and suffixes. Changing the
 * index name or a tag, by contrast, cuts it off from files already written.
 */
#pragma once

// Names inside a library container, shared by its writer and reader. Entry names are exact and
// case-sensitive; NNN is the entry's running number among the entries of its kind ("%03d").
namespace r58417_file::layout
{
inline constexpr const char* indexEntryName = "FileInformation.xml";
inline constexpr const char* favoriteEntryName = "FavoriteData.fav_data";
inline constexpr const char* presetInformationEntryName = "PresetInformation.xml";
// The two entries of a record share prefix and number: program number 7 is Prog_007.prog_bin with
// Prog_007.prog_info.
inline constexpr const char* programPrefix = "Prog_";
inline constexpr const char* programBinarySuffix = ".prog_bin";
inline constexpr const char* programInformationSuffix = ".prog_info";
inline constexpr const char* tuneScalePrefix = "TunS_";
inline constexpr const char* tuneScaleBinarySuffix = ".TunS_bin";
inline constexpr const char* tuneScaleInformationSuffix = ".TunS_info";
inline constexpr const char* tuneOctPrefix = "TunO_";
inline constexpr const char* tuneOctBinarySuffix = ".TunO_bin";
inline constexpr const char* tuneOctInformationSuffix = ".TunO_info";

inline constexpr const char* indexRootTag = "ZarnQBLibrarian_Data";
inline constexpr const char* productTag = "Product";
inline constexpr const char* contentsTag = "Contents";
inline constexpr const char* productName = "quillotan";
// The reader accepts a product text with this word too, but then ignores the favourites listed.
inline constexpr const char* productWithoutFavorites = "brennavox";

inline constexpr const char* favoriteTag = "FavoriteData";
inline constexpr const char* presetInformationTag = "PresetInformation";
inline constexpr const char* programTag = "ProgramData";
inline constexpr const char* tuneScaleTag = "TuneScaleData";
inline constexpr const char* tuneOctTag = "TuneOctData";
// Favourites and preset information name one entry with this tag; the other kinds name two, with
// the information tag and a binary tag of their own.
inline constexpr const char* fileTag = "File";
inline constexpr const char* informationTag = "Information";
inline constexpr const char* programBinaryTag = "ProgramBinary";
inline constexpr const char* tuneScaleBinaryTag = "TuneScaleBinary";
inline constexpr const char* tuneOctBinaryTag = "TuneOctBinary";

inline constexpr int compressionLevel = 5;
} // namespace r58417_file::layout
