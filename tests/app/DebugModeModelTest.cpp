/*
 * Runs marker files and marker folders in several combinations through readMarkerFiles() and
 * compares the two switches of the shared model with what was put on disk. Each row clears the
 * disk and the switches first, so it does not depend on the row before it.
 */
#include "app/DebugModeModel.h"
#include "data/PreferencesData.h"

#include <gtest/gtest.h>

// Each switch follows its own marker: a file of that name in the program's folder, never a folder
// of that name.
TEST (DebugModeModel, OnlyAFileNamedLikeAMarkerIsAMarker)
{
    using r58417_application::DebugModeModel;
    const auto folder = r58417_preferences::PreferencesData::getPreferencesFolder();
    struct Case
    {
        bool developerAsFile, developerAsFolder, debugAsFile, debugAsFolder;
    };
    const Case cases[] = {
        { false, false, false, false },
        { true, false, false, false },
        { false, false, true, false },
        { false, true, false, true },
        { true, false, false, true },
    };

    for (const auto& c : cases)
    {
        for (const char* name : { r58417_application::developerModeMarkerFileName, r58417_application::debugModeMarkerFileName })
            folder.getChildFile (name).deleteRecursively();
        const auto make = [&] (const char* name, bool asFile, bool asFolder) {
            if (asFile)
            {
                ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("on"));
            }
            if (asFolder)
            {
                ASSERT_TRUE (folder.getChildFile (name).createDirectory());
            }
        };
        make (r58417_application::developerModeMarkerFileName, c.developerAsFile, c.developerAsFolder);
        make (r58417_application::debugModeMarkerFileName, c.debugAsFile, c.debugAsFolder);

        auto& model = *DebugModeModel::getInstance();
        // The model is a singleton: a switch left on by the previous row would pass for a marker
        // that was read in this one.
        model.setDeveloperMode (false);
        model.setDebugMode (false);
        r58417_application::readMarkerFiles();
        // In the last row the developer marker is a file and the debug marker a folder, so the
        // expected switches are true and false.
        EXPECT_EQ (model.isDeveloperMode(), c.developerAsFile);
        EXPECT_EQ (model.isDebugMode(), c.debugAsFile);
    }
}
