/* Preloaded into the SDL game by web_bench.sh: counts the frames it presents
   (SDL_UpdateRect) after the first, and prints their number and mean time at
   the program's end. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static long frames = -1;
static struct timespec first;

static double Since(const struct timespec* t)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)(now.tv_sec - t->tv_sec) * 1000.0 + (double)(now.tv_nsec - t->tv_nsec) / 1e6;
}

void SDL_UpdateRect(void* screen, int x, int y, unsigned w, unsigned h)
{
    static void (*next)(void*, int, int, unsigned, unsigned);
    if (next == NULL) {
        next = (void (*)(void*, int, int, unsigned, unsigned))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    }
    next(screen, x, y, w, h);
    if (++frames == 0) {
        clock_gettime(CLOCK_MONOTONIC, &first);
    }
}

__attribute__((destructor)) static void Report(void)
{
    if (frames > 0) {
        double ms = Since(&first);
        fprintf(stderr, "native: %ld frames in %.0f ms, %.2f ms a frame\n", frames, ms, ms / (double)frames);
    }
}
