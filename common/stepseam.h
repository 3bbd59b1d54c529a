#pragma once

// The steps of the operations that change several files are named as they pass, so a test can
// stop a program at any one of them, as a kill or a power cut would, and see what is left.
using StepSeam = void (*)(const char* step);
void SetStepSeam(StepSeam seam);
void PassStep(const char* step);
