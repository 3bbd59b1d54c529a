/*
 * Holds the one installed seam and calls it with each passed step.
 */
#include "stepseam.h"

namespace {

StepSeam stepSeam = nullptr;

} // namespace

void SetStepSeam(StepSeam seam) { stepSeam = seam; }

void PassStep(const char* step)
{
    if (stepSeam)
        stepSeam(step);
}
