#include "app/quillotanLibrarianApplication.h"

// Makes quillotanLibrarianApplication the JUCE application object and supplies the program's entry
// point.
START_JUCE_APPLICATION (quillotanLibrarianApplication)
