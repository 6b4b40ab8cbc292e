#pragma once

namespace r58417_application
{
// Called after a library file or the older editor's all-data file has become the open library.
// A place for work that must follow every load; nothing needs it yet.
void onLibraryLoaded();
} // namespace r58417_application
