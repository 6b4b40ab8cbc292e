/*
 * Looks for two marker files in the preferences folder and only turns switches on, so a missing
 * file leaves its switch as it was.
 */
#include "app/DebugModeModel.h"

#include "data/PreferencesData.h"

namespace r58417_application
{
void readMarkerFiles()
{
    const auto folder = r58417_preferences::PreferencesData::getPreferencesFolder();
    auto* model = DebugModeModel::getInstance();
    if (folder.getChildFile (developerModeMarkerFileName).existsAsFile())
        model->setDeveloperMode (true);
    if (folder.getChildFile (debugModeMarkerFileName).existsAsFile())
        model->setDebugMode (true);
}
} // namespace r58417_application
