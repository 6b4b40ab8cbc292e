/*
 * Holds one hook with an empty body: calling it does nothing.
 */
#include "app/ApplicationHooks.h"

namespace r58417_application
{
void onLibraryLoaded() {}
} // namespace r58417_application
