#include "QuarnoPlatform/FreedMemory.h"

#include <malloc.h>

namespace quarno::FreedMemory {

void limitArenas(int arenas) {
#ifdef M_ARENA_MAX
    if (arenas > 0) mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

void returnToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace quarno::FreedMemory
