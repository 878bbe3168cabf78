/*
 * Only hands the status back; std::cerr is left as it is.
 */
#include "support/platform/FailureReport.h"

FailureReport::FailureReport() = default;

FailureReport::~FailureReport() = default;

int FailureReport::finish(int status) {
    return status;
}
