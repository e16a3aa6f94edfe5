#pragma once

#include <QIcon>

namespace quarno::TirelAppIcon {

// The app's icon: the installed theme icon by its desktop id, else the copy built into the
// program (a run from the build folder has no installed theme icon).
QIcon icon();

} // namespace quarno::TirelAppIcon
