/*
 * Provides the process-wide activation object, built on first use and shared by all callers.
 */
#include "QuarnoPlatform/ApplicationActivation.h"

#include "QuarnoPlatform/Linux/RecordedApplicationActivation.h"

namespace quarno {

ApplicationActivation& ApplicationActivation::mainApp() {
    static RecordedApplicationActivation activation;
    return activation;
}

} // namespace quarno
