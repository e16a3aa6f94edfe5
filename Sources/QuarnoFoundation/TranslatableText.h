#pragma once

// Marks an English text of a Qt-free module for translation: the text stays as it is here, and
// scripts/translations files it under `context`, so the Qt layer that shows it can look it up with
// QCoreApplication::translate(context, text). Use the same context on both sides.
#define QUARNO_TRANSLATABLE(context, text) text
