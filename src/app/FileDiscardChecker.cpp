/*
 * Decides whether an action that would lose the library's edits may go on, asking the user only
 * when there are edits and saving through FileDialogProcessor on Yes.
 */
#include "app/FileDiscardChecker.h"

#include "app/FileDialogProcessor.h"
#include "data/CHBWResource.h"
#include "data/DataEditStatus.h"
#include "ui/AlertDialog.h"

namespace application
{
namespace
{
constexpr int goOn = 0;
constexpr int stop = 1;
constexpr int unknownAnswer = 2;

// The box's answers overlap the results above with other meanings: No is 2 but must become 0, and
// Yes is 1 but becomes 0 only after a successful save. An answer is therefore translated, not
// returned as it is.
constexpr int answerYes = 1;
constexpr int answerNo = 2;
constexpr int answerCancel = 0;
} // namespace

int FileDiscardChecker::check()
{
    if (! DataEditStatus::getInstance()->isEdited())
        return goOn;

    switch (AlertDialog().showYesNoCancel (getLocalizedText ("FileDiscardCheckTitle"), getLocalizedText ("FileDiscardCheckMessage")))
    {
        case answerYes:    return r58417_application::FileDialogProcessor().saveLibrary() ? goOn : stop;
        case answerNo:     return goOn;
        case answerCancel: return stop;
        default:           return unknownAnswer;
    }
}
} // namespace application
