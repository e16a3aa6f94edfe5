/*
 * Passes heap settings to the C library's allocator, each call compiled only where its macro
 * exists; limits of zero or less change nothing.
 */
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

void keepLargeBlocksApart(int bytes) {
#ifdef M_MMAP_THRESHOLD
    if (bytes > 0) mallopt(M_MMAP_THRESHOLD, bytes);
#else
    (void)bytes;
#endif
}

void returnToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace quarno::FreedMemory
