/*
 * Shows the message for a result code; neither function tests for success, so callers must keep 0
 * away and match read or write to the operation.
 */
#include "app/FileErrorAlerts.h"

#include "data/CHBWResource.h"
#include "files/FileErrorMessages.h"
#include "ui/AlertDialog.h"

namespace r58417_application
{
void showReadErrorAlert (int code)
{
    AlertDialog().showOk (getLocalizedText ("CommonErrorDialogTitle"), r58417_file::getReadErrorMessage (code));
}

void showWriteErrorAlert (int code)
{
    AlertDialog().showOk (getLocalizedText ("CommonErrorDialogTitle"), r58417_file::getWriteErrorMessage (code));
}
} // namespace r58417_application
