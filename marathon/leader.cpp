#include "leader.h"
