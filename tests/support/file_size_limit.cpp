/*
 * Runs a callback under a lowered file size limit with SIGXFSZ ignored, so that writes past the
 * limit fail instead of ending the process, and returns its captured standard output.
 */
#include "support/file_size_limit.h"

#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

std::string OutputUnderFileSizeLimit(size_t limit, const std::function<void()>& run)
{
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = limit;
    // The default action of SIGXFSZ ends the process; while it is ignored, a write past the limit
    // fails with EFBIG.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStdout();
    run();
    const std::string out = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return out;
}
#endif
