#pragma once

namespace r58417_application
{
// The message box of a failed read or write: the title "CommonErrorDialogTitle" and the localized
// message of the result code. Nothing is shown while another modal dialog is open.
void showReadErrorAlert (int code);
void showWriteErrorAlert (int code);
} // namespace r58417_application
