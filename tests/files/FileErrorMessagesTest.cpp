/*
 * Walks the read codes 0 to 33 and the write codes 0 to 3, checking that each message is the
 * localized text of the key for that code.
 */
#include "data/CHBWResource.h"
#include "files/FileErrorMessages.h"

#include <gtest/gtest.h>

TEST (FileErrorMessages, EveryCodeHasTheTextOfItsKey)
{
    for (int code = 0; code <= 33; ++code)
    {
        const auto key = r58417_file::getReadErrorMessageKey (code);
        EXPECT_TRUE (key.startsWith ("ReadError")) << code;
        EXPECT_EQ (r58417_file::getReadErrorMessage (code), getLocalizedText (key)) << key;
        // Needed besides the comparison above, which would also hold if both sides were empty.
        EXPECT_TRUE (r58417_file::getReadErrorMessage (code).isNotEmpty()) << key << " has no text";
    }

    for (int code = 0; code <= 3; ++code)
    {
        const auto key = r58417_file::getWriteErrorMessageKey (code);
        EXPECT_EQ (r58417_file::getWriteErrorMessage (code), getLocalizedText (key)) << key;
        EXPECT_TRUE (r58417_file::getWriteErrorMessage (code).isNotEmpty()) << key << " has no text";
    }

    // Fixed pairs of code and key catch a shifted table, which the loops would not notice because
    // they take the key from the same table.
    EXPECT_EQ (r58417_file::getReadErrorMessageKey (14), "ReadErrorFailedToUncompressZipFile");
    EXPECT_EQ (r58417_file::getReadErrorMessageKey (33), "ReadErrorFailedToImportMapData");
    EXPECT_EQ (r58417_file::getWriteErrorMessageKey (1), "WriteErrorDeleteFile");

    for (const int unknown : { -1, 34, 1000 })
        EXPECT_EQ (r58417_file::getReadErrorMessage (unknown), "") << unknown;
    for (const int unknown : { -1, 4 })
        EXPECT_EQ (r58417_file::getWriteErrorMessage (unknown), "") << unknown;
}
