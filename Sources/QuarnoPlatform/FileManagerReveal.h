#pragma once

#include <QString>

#include <functional>

namespace quarno::FileManagerReveal {

// Shows the item selected in the desktop's file manager (FileManager1 over the session
// bus), or else opens the folder that holds it. `done` runs on the main thread with
// false when neither worked. Nothing is opened but the file manager or that folder.
void reveal(const QString& path, std::function<void(bool shown)> done);

} // namespace quarno::FileManagerReveal
